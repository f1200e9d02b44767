#!/usr/bin/env bash
# Makes what the Windows cross build needs from outside Debian's Linux
# packages into one prefix (default: build-windows-deps/prefix):
#   - Qt 6.4.2 (Core, Gui, Widgets, Test) and curl 7.88.1 (Schannel) for
#     x86_64-w64-mingw32. When ../shared/windows-deps/windows-deps.tar.xz is
#     there and has the expected checksum, it is unpacked; otherwise both are
#     built from Debian's source packages, as that folder's make-deps.sh did
#     (Qt takes most of an hour on 2 cores).
#   - GoogleTest for Windows, from the sources Debian ships in /usr/src/googletest.
#   - libzip for Windows (a DLL), from Debian's libzip source package, against
#     the zlib of libz-mingw-w64-dev (about 30 s).
# A second run does nothing unless the inputs changed.
#
# Usage: scripts/windows/build-deps.sh [DEPS_FOLDER]
# Environment: TRINKETEER_WINDOWS_DEPS_ARCHIVE overrides the archive's path.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/scripts/common.sh"

deps=$(realpath -m "${1:-$repo/build-windows-deps}")
prefix=$deps/prefix
archive=${TRINKETEER_WINDOWS_DEPS_ARCHIVE:-$repo/../shared/windows-deps/windows-deps.tar.xz}
# The checksum of the archive that ../shared/windows-deps/README.md describes.
archive_sha256=3088505b826e38d61a2ef60e1e0e766c521e31ffe1fb51c453b5fd9812aa38f6
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

trinketeer_install_packages "${TRINKETEER_WINDOWS_PACKAGES[@]}"
mkdir -p "$deps"

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# Source packages need deb-src lines for the suites of the deb lines.
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  echo "build-deps: adding deb-src lines for the suites of the deb lines"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    sed 's/^Types: *deb$/Types: deb-src/' "$file" | as_root tee "${file%.sources}-src.sources" >/dev/null
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    grep -E '^deb ' "$file" | sed 's/^deb /deb-src /' | as_root tee "${file%.list}-src.list" >/dev/null || true
  done
  as_root apt-get update -qq
}

# Qt and curl from Debian's sources: the commands and flags of make-deps.sh.
build_qt_and_curl() {
  local work
  work=$(mktemp -d "$deps/source.XXXX")
  ensure_deb_src
  (
    cd "$work"
    apt-get source -qq --download-only qt6-base curl >/dev/null 2>&1
    # curl: Debian's whole patch series. Qt: only Debian's security fixes
    # (cve-*); its other patches are for Debian's Linux build.
    dpkg-source -x curl_*.dsc curl >/dev/null
    dpkg-source --skip-patches -x qt6-base_*.dsc qt >/dev/null
    grep -E '^cve-' qt/debian/patches/series | while read -r p; do
      patch -d qt -p1 --forward <"qt/debian/patches/$p"
    done
    # tabletevent off: Debian's source leaves out the WinTab header. dynamicgl
    # off: with OpenGL off, Qt 6.4's Windows plugin does not compile otherwise.
    cmake -G Ninja -S qt -B qtbuild -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTRINKETEER_WINDOWS_PREFIX="$prefix" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
      -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
      -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON -DFEATURE_vulkan=OFF \
      -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF \
      -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
      -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
    cmake --build qtbuild --parallel "$jobs"
    cmake --install qtbuild
    cmake -G Ninja -S curl -B curlbuild -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTRINKETEER_WINDOWS_PREFIX="$prefix" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
      -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DCURL_ZLIB=OFF \
      -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DCURL_USE_LIBPSL=OFF -DENABLE_MANUAL=OFF
    cmake --build curlbuild --parallel "$jobs"
    cmake --install curlbuild
  )
  rm -rf "$work"
}

# libzip from Debian's source (the version of the Linux build), reading and
# writing zips only: no encryption, no compression but zlib's, no tools.
build_libzip() {
  local work
  work=$(mktemp -d "$deps/source.XXXX")
  ensure_deb_src
  (
    cd "$work"
    apt-get source -qq --download-only libzip >/dev/null 2>&1
    dpkg-source -x libzip_*.dsc libzip >/dev/null
    cmake -G Ninja -S libzip -B build -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTRINKETEER_WINDOWS_PREFIX="$prefix" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
      -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
      -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
      -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >/dev/null
    cmake --build build --parallel "$jobs" >/dev/null
    cmake --install build >/dev/null
  )
  rm -rf "$work"
}

# Step 1: Qt and curl.
archive_ok=false
if [[ -f $archive ]]; then
  if [[ $(sha256sum "$archive" | cut -d' ' -f1) == "$archive_sha256" ]]; then
    archive_ok=true
  else
    echo "build-deps: $archive does not have the expected checksum; building from source instead" >&2
  fi
fi
if $archive_ok; then
  qt_key="archive $archive_sha256"
else
  qt_key="source qt6-base 6.4.2 curl 7.88.1 $(sha256sum "$0" | cut -d' ' -f1)"
fi
if [[ $(cat "$deps/qt-curl.done" 2>/dev/null) != "$qt_key" ]]; then
  rm -rf "$prefix" "$deps/gtest.done" "$deps/libzip.done" "$deps/qt-curl.done"
  if $archive_ok; then
    echo "build-deps: unpacking $archive"
    tar -C "$deps" -xJf "$archive"
  else
    echo "build-deps: building Qt and curl for Windows from Debian's sources (this takes long)"
    build_qt_and_curl
  fi
  echo "$qt_key" >"$deps/qt-curl.done"
fi

# Step 2: GoogleTest (with GoogleMock), static, into the same prefix.
gtest_key="googletest $(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo unknown)"
if [[ $(cat "$deps/gtest.done" 2>/dev/null) != "$gtest_key" ]]; then
  echo "build-deps: building GoogleTest for Windows"
  rm -rf "$deps/gtest-build"
  cmake -G Ninja -S /usr/src/googletest -B "$deps/gtest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DTRINKETEER_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$deps/gtest-build" --parallel "$jobs"
  cmake --install "$deps/gtest-build" >/dev/null
  rm -rf "$deps/gtest-build"
  echo "$gtest_key" >"$deps/gtest.done"
fi
# Step 3: libzip, into the same prefix; again when its version or this
# script changes.
libzip_key="libzip $(dpkg-query -W -f='${Version}' libzip-dev 2>/dev/null || echo unknown) $(sha256sum "$0" | cut -d' ' -f1)"
if [[ $(cat "$deps/libzip.done" 2>/dev/null) != "$libzip_key" ]]; then
  echo "build-deps: building libzip for Windows from Debian's source"
  build_libzip
  echo "$libzip_key" >"$deps/libzip.done"
fi
echo "build-deps: Windows dependencies ready in $prefix"
