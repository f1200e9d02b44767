#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a Release in build-package/ and makes the Debian package there:
# build-package/trinketeer_<version>_<arch>.deb, installable with
#   apt install ./build-package/trinketeer_<version>_<arch>.deb
# Arguments go to CMake's configure step, e.g. -DTRINKETEER_TRUCK_SERVER=host.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/common.sh

trinketeer_install_packages
# Tests are not built here: ./test.sh builds and runs them, and makes the
# same package from its own build.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@"
cmake --build build-package --parallel "$(nproc)"
(cd build-package && cpack -G DEB)
ls build-package/trinketeer_*.deb
