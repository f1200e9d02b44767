#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Trinketeer and its test programs for Windows and runs them
# under Wine, headless, in Japanese (ANSI code page 932):
#   - every GoogleTest program once (GUI ones on Qt's offscreen platform),
#     with a TLS server on the Linux side for the HTTPS tests;
#   - the release zip (scripts/windows/build.sh), unpacked: its
#     trinketeer-cli.exe must write byte for byte the tree that the Linux
#     trinketeer-cli writes for the same project and list, pack them into the
#     same package, and its trinketeer.exe must start on a real (virtual) display and stay up;
#   - the installer, silent: installed, run, replaced and uninstalled
#     (scripts/windows/installer_checks.sh).
# Every result goes to build-windows/test-run/results/ as JUnit XML: each
# program's own, and results.xml for the checks made here (a program that
# left no result counts there as failed). Ends with the line
# "Windows (Wine): N passed, N failed, N skipped" that scripts/test_results.py
# reads from them; exits non-zero when anything failed.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh

trap 'echo "scripts/windows/test.sh: stopped at line $LINENO: $BASH_COMMAND (exit status $?)" >&2' ERR

build=$TRINKETEER_WINDOWS_BUILD
work=$build/test-run
results=$work/results
# Cleared first: a run that stops before its tests leaves no result behind
# for an old one to be counted.
rm -rf "$work"

windows_prepare
windows_build trinketeer trinketeer-cli windows_tests
TRINKETEER_WINDOWS_PLATFORMS="qwindows qoffscreen" windows_copy_runtime "$build" "$build"/*.exe
windows_wine_prefix
scripts/windows/build.sh >/dev/null
# The Linux program that the Windows one is compared with.
trinketeer_build build trinketeer-cli >/dev/null

mkdir -p "$results"
checks=$results/results.xml
pass() {
  echo "  ok  $1"
  /usr/bin/python3 scripts/test_results.py record "$checks" windows "$1" passed
}
fail() {
  echo "  FAILED  $1" >&2
  /usr/bin/python3 scripts/test_results.py record "$checks" windows "$1" failed "$1"
}

server_pids=()
cleanup() {
  local pid
  for pid in "${server_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

# --- the TLS servers, each serving data/Trucks.txt: one with a certificate
# of the test CA for this host, one of the test CA for another host, one for
# this host from a CA that the tests do not know (the last two for the
# refusals, which only a real Windows can test).
tls=$work/tls
mkdir -p "$tls"
date_header="Sat, 01 Mar 2025 09:00:00 GMT"
# tls_ca NAME: a CA of its own.
tls_ca() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Trinketeer $1" \
    -keyout "$tls/$1.key" -out "$tls/$1.pem" 2>/dev/null
}
# tls_server NAME CA ALT_NAMES: a server certificate of CA for ALT_NAMES, and
# a server with it; its port goes to $tls/NAME.port.
tls_server() {
  local name=$1 ca=$2 names=$3
  openssl req -newkey rsa:2048 -nodes -subj "/CN=$name" -keyout "$tls/$name.key" -out "$tls/$name.csr" 2>/dev/null
  printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$names" >"$tls/$name.ext"
  openssl x509 -req -in "$tls/$name.csr" -CA "$tls/$ca.pem" -CAkey "$tls/$ca.key" -CAcreateserial -days 2 \
    -extfile "$tls/$name.ext" -out "$tls/$name.pem" 2>/dev/null
  /usr/bin/python3 scripts/windows/tls_server.py "$tls/$name.pem" "$tls/$name.key" data/Trucks.txt \
    "$date_header" "$tls/$name.port" >"$tls/$name.log" 2>&1 &
  server_pids+=($!)
  for _ in $(seq 50); do [[ -s $tls/$name.port ]] && break; sleep 0.1; done
  [[ -s $tls/$name.port ]] || { echo "the TLS test server $name did not start" >&2; exit 1; }
}
tls_ca test-ca
tls_ca unknown-ca
tls_server server test-ca "IP:127.0.0.1,DNS:localhost"
tls_server other-host test-ca "DNS:otherhost.invalid"
tls_server unknown-ca-server unknown-ca "IP:127.0.0.1,DNS:localhost"
# By name: curl's Schannel matches the host against the certificate's DNS
# names only.
export TRINKETEER_TEST_HTTPS_URL="https://localhost:$(cat "$tls/server.port")"
export TRINKETEER_TEST_HTTPS_OTHER_HOST_URL="https://localhost:$(cat "$tls/other-host.port")"
export TRINKETEER_TEST_HTTPS_UNKNOWN_CA_URL="https://localhost:$(cat "$tls/unknown-ca-server.port")"
export TRINKETEER_TEST_HTTPS_CA
TRINKETEER_TEST_HTTPS_CA=$(windows_path "$tls/test-ca.pem")
export TRINKETEER_TEST_HTTPS_DATE=$date_header

# The offscreen platform on Windows finds no fonts of the system; the GUI
# tests get Noto Sans CJK, as on Linux (see tests/support/gui_main.cpp).
export TRINKETEER_TEST_FONTDIR
TRINKETEER_TEST_FONTDIR=$(windows_path /usr/share/fonts/opentype/noto)

# --- the test programs, each run once. A program copied elsewhere by a test
# finds its DLLs through WINEPATH.
export WINEPATH
WINEPATH=$(windows_path "$build")
echo "Windows test programs under Wine:"
while read -r program kind; do
  [[ -n $program ]] || continue
  name=${program%.exe}
  args=()
  [[ $kind == gui ]] && args=(-platform offscreen)
  xml=$results/$name.xml
  status=0
  (cd "$work" && timeout 900 "${TRINKETEER_WINE[@]}" "$build/$program" "${args[@]}" \
    "--gtest_output=xml:$(windows_path "$xml")") >"$work/$name.log" 2>&1 || status=$?
  if [[ ! -s $xml ]]; then
    rm -f "$xml"
    fail "$name: no result (exit status $status); its output:"
    tail -n 40 "$work/$name.log" >&2
    continue
  fi
  # Each program's own line; its failures and skips are listed at the end.
  if /usr/bin/python3 scripts/test_results.py --quiet --no-total --group "  $name" 0 "$xml"; then
    ((status == 0)) || fail "$name: exit status $status although no test failed"
  fi
done <"$build/windows-tests.txt"

# --- the release zip, unpacked where nothing else is
echo "The release zip:"
version=$(windows_version)
unpacked=$work/unpacked
mkdir -p "$unpacked"
unzip -q "$build/trinketeer-$version-windows-x64.zip" -d "$unpacked"
app=$unpacked/trinketeer-$version-windows-x64
unset WINEPATH

# The same project and truck list on both systems: the list in each one's
# narrow encoding (UTF-8, and Shift-JIS for code page 932), with a Japanese
# truck, a backslash level and the shipped trucks.
compare=$work/compare
mkdir -p "$compare"
for system in linux windows; do
  if [[ $system == linux ]]; then base=$compare/linux/mod; else base=$(windows_path "$compare/windows/mod"); fi
  mkdir -p "$compare/$system"
  sed "s|@BASE@|${base//\\/\\\\}|" tests/cli/fixtures/revision2.trnprj >"$compare/$system/duck.trnprj"
  { cat data/Trucks.txt; printf 'スカニア.テスト\r\nscania\\r_2024\r\n'; } >"$compare/$system/trucks.txt"
done
iconv -f UTF-8 -t CP932 "$compare/windows/trucks.txt" >"$compare/windows/trucks.sjis" &&
  mv "$compare/windows/trucks.sjis" "$compare/windows/trucks.txt"
build/trinketeer-cli generate --trucks "$compare/linux/trucks.txt" "$compare/linux/duck.trnprj" \
  >"$compare/linux.log" 2>&1 || true
status=0
(cd "$compare" && timeout 300 "${TRINKETEER_WINE[@]}" "$app/trinketeer-cli.exe" generate \
  --trucks "$(windows_path "$compare/windows/trucks.txt")" "$(windows_path "$compare/windows/duck.trnprj")") \
  >"$compare/windows.log" 2>&1 || status=$?
count=$(find "$compare/linux/mod" -name '*.sii' 2>/dev/null | wc -l)
if [[ $status -eq 0 && $count -gt 25 ]] && diff -r "$compare/linux/mod" "$compare/windows/mod" >"$compare/diff.log" 2>&1; then
  pass "trinketeer-cli.exe generate writes the same $count files, byte for byte, as trinketeer-cli on Linux"
else
  fail "trinketeer-cli.exe generate (exit status $status, $count files on Linux) differs from Linux:"
  head -n 20 "$compare/diff.log" "$compare/windows.log" >&2
fi

# One version: the zip's name, its README and trinketeer-cli.exe --version
# all give CMake's project version.
cli_version=$(cd "$compare" && timeout 300 "${TRINKETEER_WINE[@]}" "$app/trinketeer-cli.exe" --version 2>/dev/null | tr -d '\r') ||
  true
if [[ $cli_version == "trinketeer-cli $version" ]] && [[ $(head -n 1 "$app/README.txt" | tr -d '\r') == "Trinketeer $version for Windows (64-bit)" ]]; then
  pass "the zip, its README.txt and trinketeer-cli.exe --version give the version $version"
else
  fail "the zip says $version, trinketeer-cli.exe --version says \"$cli_version\", README.txt: $(head -n 1 "$app/README.txt")"
fi

# Both programs declare that they take paths past 260 characters.
for program in trinketeer trinketeer-cli; do
  if grep -q '<longPathAware[^>]*>true</longPathAware>' "$app/$program.exe"; then
    pass "$program.exe declares itself long-path aware in its manifest"
  else
    fail "$program.exe has no longPathAware in its manifest"
  fi
done

# The licences: Trinketeer's, and a notice for every component made by others
# (scripts/windows/third_party_notices.py refuses to build the zip without).
if cmp -s <(tr -d '\r' <"$app/LICENSE.txt") LICENSE && grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$app/THIRD-PARTY-NOTICES.txt" &&
  grep -q 'qt6-base' "$app/THIRD-PARTY-NOTICES.txt" && grep -q 'Runtime Library Exception' "$app/THIRD-PARTY-NOTICES.txt"; then
  pass "the zip holds LICENSE.txt and THIRD-PARTY-NOTICES.txt with the licences of Qt and the GCC run-times"
else
  fail "the zip's LICENSE.txt or THIRD-PARTY-NOTICES.txt is missing or incomplete"
fi

# same_in_archive PACKAGE FOLDER: the Linux build's own reader lists and
# reads the package as it lists and reads the folder it was packed from.
same_in_archive() {
  local package=$1 folder=$2 path
  for path in "" def/vehicle/truck def/vehicle/truck/daf.xf/accessory/flag_l; do
    diff <(build/trinketeer-cli archive ls "$package" $path) <(build/trinketeer-cli archive ls "$folder" $path) || return 1
  done
  for path in manifest.sii mod_description.txt def/vehicle/truck/daf.xf/accessory/flag_l/duck.sii; do
    cmp <(build/trinketeer-cli archive cat "$package" "$path") "$folder/$path" || return 1
  done
}

# The same projects packed on both systems, with mod details and a picture
# for the icon: the package that trinketeer-cli.exe writes must hold the same
# members, byte for byte, as the Linux one (the icon aside: the two Qt builds
# encode JPEG each with its own libjpeg), read by Python's zipfile.
for system in linux windows; do
  if [[ $system == linux ]]; then icon=$PWD/packaging/icons/trinketeer-256.png; else
    icon=$(windows_path packaging/icons/trinketeer-256.png); fi
  printf '[Mod]\r\nDisplayName=Duck\r\nAuthor=Mia\r\nCategories=interior\r\nIcon=%s\r\nDescriptionCount=1\r\nDescription00=アヒル\r\n' \
    "$icon" >>"$compare/$system/duck.trnprj"
done
build/trinketeer-cli pack "$compare/linux/duck.trnprj" >"$compare/linux-pack.log" 2>&1 || true
status=0
(cd "$compare" && timeout 300 "${TRINKETEER_WINE[@]}" "$app/trinketeer-cli.exe" pack \
  "$(windows_path "$compare/windows/duck.trnprj")") >"$compare/windows-pack.log" 2>&1 || status=$?
if [[ $status -eq 0 ]] && members=$(/usr/bin/python3 - "$compare/linux/mod.scs" "$compare/windows/mod.scs" \
  2>"$compare/pack-diff.log" <<'PY'
import sys, zipfile
linux, windows = (zipfile.ZipFile(path) for path in sys.argv[1:3])
for z in (linux, windows):
    if z.testzip() is not None:
        sys.exit("bad CRC in " + z.filename)
names = [i.filename for i in windows.infolist()]
if names != [i.filename for i in linux.infolist()]:
    sys.exit("members differ: %s" % sorted(set(names) ^ {i.filename for i in linux.infolist()}))
if names[:3] != ["manifest.sii", "mod_icon.jpg", "mod_description.txt"] or any(n.endswith("/") for n in names):
    sys.exit("unexpected names: %s" % names[:5])
for name in names:
    if name != "mod_icon.jpg" and linux.read(name) != windows.read(name):
        sys.exit("differs: " + name)
print(len(names))
PY
) && file -b "$compare/windows/mod/mod_icon.jpg" | grep -q 'JPEG image data.*276x162' &&
  same_in_archive "$compare/windows/mod.scs" "$compare/linux/mod" 2>>"$compare/pack-diff.log"; then
  pass "trinketeer-cli.exe pack writes the same $members members as trinketeer-cli on Linux, a 276x162 JPEG icon, and the Linux archive ls/cat reads them"
else
  fail "trinketeer-cli.exe pack (exit status $status) differs from Linux:"
  head -n 20 "$compare/pack-diff.log" "$compare/windows-pack.log" >&2
fi

source scripts/windows/installer_checks.sh

# trinketeer.exe on a real (virtual) display with the zip's own platform
# plugin: it must start and stay up.
gui=$work/gui.log
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$@" >"'"$gui"'" 2>&1 & pid=$!
  sleep 15
  if kill -0 "$pid" 2>/dev/null; then echo up >>"'"$gui"'"; fi
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  wait "$pid" 2>/dev/null || true' _ "${TRINKETEER_WINE[@]}" "$app/trinketeer.exe" || true
if grep -qx up "$gui"; then
  pass "trinketeer.exe from the zip starts on a display and stays up"
else
  fail "trinketeer.exe from the zip did not stay up; its output:"
  tail -n 20 "$gui" >&2
fi

echo "All the results:"
trap - ERR
# Not exec: the servers must still be ended on the way out, or they would
# hold the output open for whoever reads it.
status=0
/usr/bin/python3 scripts/test_results.py --no-total --group "Windows (Wine)" 0 "$results" || status=$?
exit "$status"
