# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: install what is missing, then configure and build.
# Sourced, not executed.

TRINKETEER_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libcurl4-openssl-dev
  qt6-image-formats-plugins # WebP, TIFF and more pictures for the accessory's icon
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n # lrelease and its CMake functions; Qt's own qtbase_ja.qm
  libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev
  openssl xvfb xauth fonts-noto-cjk fonts-noto-mono clang clang-format
  libclang-rt-14-dev # libFuzzer and the sanitizer run-times; clang only recommends it
  zlib1g-dev libzip-dev # the game's archives
  zip unzip # the packing benchmark's baseline (bench/run); a second reader of the packages we write
  zipcmp zipmerge ziptool # Debian's libzip CMake files name these programs and fail without them
  python3 # the build turns CHANGELOG.md into the packages' lists of changes (packaging/changelog.py)
  # The Debian package and its checks: lintian, the desktop entry's and the
  # AppStream file's validators, the MIME type's database, man for the manual pages.
  dpkg-dev file lintian desktop-file-utils appstream shared-mime-info man-db
)

# The Windows cross build and its tests under Wine (scripts/windows/); the
# Qt host tools and lrelease serve the cross build too. ninja-build, dpkg-dev
# and patch build Qt and curl from Debian's sources when no ready copy exists.
TRINKETEER_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  binutils-mingw-w64-x86-64 wine64 qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n
  qt6-base-dev qt6-tools-dev cmake googletest locales python3 zip unzip ninja-build dpkg-dev patch xz-utils
  libz-mingw-w64-dev # zlib for the archives, and for libzip, which build-deps.sh builds
  libcurl4 # its copyright file gives the zip's notices of libcurl (scripts/windows/third_party_notices.py)
  nsis # the installer, through CPack's NSIS generator
)

# trinketeer_install_packages [PACKAGE...]: installs those of the packages
# (default: TRINKETEER_PACKAGES) that are missing.
trinketeer_install_packages() {
  local wanted=("$@")
  ((${#wanted[@]} > 0)) || wanted=("${TRINKETEER_PACKAGES[@]}")
  local missing=()
  local pkg
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# trinketeer_build DIR [TARGET...]: configures DIR once (Release), then
# builds the given targets, or everything.
trinketeer_build() {
  local build_dir=$1
  shift
  if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
  fi
  local targets=()
  (($# > 0)) && targets=(--target "$@")
  cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
}
