# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's mingw-w64 compiler (posix
# threads). The Windows builds of Qt, curl and GoogleTest come from one prefix,
# made by scripts/windows/build-deps.sh; Debian's own moc, uic, rcc and lrelease
# (the same Qt version) are the host tools.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#         [-DTRINKETEER_WINDOWS_PREFIX=/path/to/prefix]
#
# The prefix defaults to build-windows-deps/prefix in the source tree.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRINKETEER_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRINKETEER_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRINKETEER_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TRINKETEER_MINGW_TRIPLET}-windres)

if(NOT TRINKETEER_WINDOWS_PREFIX)
  if(DEFINED ENV{TRINKETEER_WINDOWS_PREFIX})
    set(TRINKETEER_WINDOWS_PREFIX "$ENV{TRINKETEER_WINDOWS_PREFIX}")
  else()
    get_filename_component(TRINKETEER_WINDOWS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build-windows-deps/prefix" ABSOLUTE)
  endif()
endif()
# try_compile projects read this file again; they must see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRINKETEER_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${TRINKETEER_MINGW_TRIPLET} ${TRINKETEER_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${TRINKETEER_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's host tools from Debian's Linux packages (qt6-base-dev-tools, qt6-l10n-tools).
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
