# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/windows/build.sh and test.sh: the cross build's folders,
# its configuration, the DLLs a Windows program needs, and Wine.
# Sourced, not executed; the sourcing script has cd'd to the repository.

source scripts/common.sh

TRINKETEER_WINDOWS_BUILD=${TRINKETEER_WINDOWS_BUILD:-$PWD/build-windows}
TRINKETEER_WINDOWS_DEPS=${TRINKETEER_WINDOWS_DEPS:-$PWD/build-windows-deps}
TRINKETEER_WINDOWS_PREFIX=$TRINKETEER_WINDOWS_DEPS/prefix
TRINKETEER_MINGW=x86_64-w64-mingw32

# Installs the packages and makes the Windows Qt, curl and GoogleTest.
windows_prepare() {
  trinketeer_install_packages "${TRINKETEER_WINDOWS_PACKAGES[@]}"
  scripts/windows/build-deps.sh "$TRINKETEER_WINDOWS_DEPS"
}

# windows_build [TARGET...]: configures the cross build once, then builds the
# given targets, or everything.
windows_build() {
  local build=$TRINKETEER_WINDOWS_BUILD
  if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
      -DTRINKETEER_WINDOWS_PREFIX="$TRINKETEER_WINDOWS_PREFIX"
  fi
  local targets=()
  (($# > 0)) && targets=(--target "$@")
  cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
}

# The project's version, as CMake has it.
windows_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$TRINKETEER_WINDOWS_BUILD/CMakeCache.txt"
}

# Where the DLLs of the cross build come from: Qt and curl, then mingw's
# run-times (libstdc++, libgcc_s, winpthread).
windows_dll_folders() {
  echo "$TRINKETEER_WINDOWS_PREFIX/bin"
  dirname "$($TRINKETEER_MINGW-g++-posix -print-file-name=libstdc++-6.dll)"
  echo "/usr/$TRINKETEER_MINGW/lib"
}

# windows_needed_dlls FILE...: the paths of every DLL that the given
# executables or DLLs need, directly or through another, that is not part of
# Windows itself (those are found in none of windows_dll_folders).
windows_needed_dlls() {
  local -a queue=("$@") folders
  local -A seen=()
  mapfile -t folders < <(windows_dll_folders)
  while ((${#queue[@]} > 0)); do
    local file=${queue[0]}
    queue=("${queue[@]:1}")
    local dll
    while read -r dll; do
      local key=${dll,,}
      [[ -n ${seen[$key]:-} ]] && continue
      seen[$key]=1
      local folder
      for folder in "${folders[@]}"; do
        if [[ -f $folder/$dll ]]; then
          echo "$folder/$dll"
          queue+=("$folder/$dll")
          break
        fi
      done
    done < <($TRINKETEER_MINGW-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
  done
}

# windows_copy_runtime FOLDER EXE...: puts beside the executables in FOLDER
# the DLLs they and Qt's plugins need, and the plugins themselves: the
# platform plugins named in TRINKETEER_WINDOWS_PLATFORMS (default: qwindows),
# the Windows style, the JPEG plugin that writes the mod's icon, and the GIF
# and ICO plugins, so that the accessory's icon is made from those pictures too.
windows_copy_runtime() {
  local folder=$1
  shift
  local plugins=(styles/qwindowsvistastyle.dll imageformats/qjpeg.dll imageformats/qgif.dll imageformats/qico.dll)
  local plugin
  for plugin in ${TRINKETEER_WINDOWS_PLATFORMS:-qwindows}; do
    plugins+=("platforms/$plugin.dll")
  done
  for plugin in "${plugins[@]}"; do
    mkdir -p "$folder/$(dirname "$plugin")"
    cp -u "$TRINKETEER_WINDOWS_PREFIX/plugins/$plugin" "$folder/$plugin"
  done
  local dll
  while read -r dll; do
    cp -u "$dll" "$folder/"
  done < <(windows_needed_dlls "$@" "${plugins[@]/#/$folder/}" | sort -u)
  # Qt's own texts (standard buttons, file dialogs) in Japanese: Debian's
  # translation of the same Qt version, in a folder the program looks in.
  mkdir -p "$folder/translations"
  cp -u /usr/share/qt6/translations/qtbase_ja.qm "$folder/translations/"
}

# Wine: one prefix per build folder, made once (the first start takes
# 10-20 s). Programs run in Japanese: Wine takes its ANSI code page (932)
# from the Linux locale, which glibc must know, so the locale is compiled
# into the build folder (no change to the system's locales).
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$TRINKETEER_WINDOWS_BUILD/wine}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
TRINKETEER_WINDOWS_LOCALES=$TRINKETEER_WINDOWS_BUILD/locale
# Wine links the prefix's Documents, Desktop and the like to folders of the
# Linux home it runs with: a home of its own in the build folder keeps every
# Windows program, the real trinketeer.exe's lookups included, away from the
# user's files.
TRINKETEER_WINE_HOME=$TRINKETEER_WINDOWS_BUILD/wine-home
# The command that runs a Windows program under Wine, in Japanese.
# Only LANG: a program that a test starts with another LANG gets that one.
TRINKETEER_WINE=(env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME
  "HOME=$TRINKETEER_WINE_HOME" "LOCPATH=$TRINKETEER_WINDOWS_LOCALES" LANG=ja_JP.UTF-8
  /usr/lib/wine/wine64)

windows_wine_prefix() {
  if [[ ! -d $TRINKETEER_WINDOWS_LOCALES/ja_JP.UTF-8 ]]; then
    mkdir -p "$TRINKETEER_WINDOWS_LOCALES"
    localedef -i ja_JP -f UTF-8 "$TRINKETEER_WINDOWS_LOCALES/ja_JP.UTF-8"
  fi
  mkdir -p "$TRINKETEER_WINE_HOME"
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "Setting up the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # Made in the C locale: a program that runs with LANG=C then gets the
    # prefix's own language, English, as a system without Japanese would.
    "${TRINKETEER_WINE[@]/#LANG=ja_JP.UTF-8/LANG=C.UTF-8}" wineboot --init >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w || true
  fi
}

# windows_run PROGRAM [ARG...]: runs a Windows program under Wine, in Japanese.
windows_run() {
  "${TRINKETEER_WINE[@]}" "$@"
}

# The Windows path (Wine's drive Z:) of a Linux path.
windows_path() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}
