#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the files, when a source file (C++, CMake, shell, Python, or
# any other script with a #! line) does not say its licence, the line
# "SPDX-License-Identifier: GPL-3.0-or-later", within its first 5 lines (as
# a comment: after the #! line of a script, or at the top of a C++ file).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard)
missing=()
checked=0
for file in "${files[@]}"; do
  [[ -f $file ]] || continue
  case $file in
  *.cpp | *.h | *.cmake | *CMakeLists.txt | *.sh | *.py) ;;
  *) [[ $(head -c 2 "$file" | tr -d '\000') == '#!' ]] || continue ;;
  esac
  checked=$((checked + 1))
  if ! head -n 5 "$file" | grep -q 'SPDX-License-Identifier: GPL-3\.0-or-later'; then
    missing+=("$file")
  fi
done
if ((${#missing[@]} > 0)); then
  echo "No line \"SPDX-License-Identifier: GPL-3.0-or-later\" in the first 5 lines of:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "Licence lines: $checked files checked"
