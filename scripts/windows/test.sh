#!/usr/bin/env bash
# Cross-builds Trinketeer and its test programs for Windows and runs them
# under Wine, headless, in Japanese (ANSI code page 932):
#   - every GoogleTest program once (GUI ones on Qt's offscreen platform),
#     with a TLS server on the Linux side for the HTTPS tests;
#   - the release zip (scripts/windows/build.sh), unpacked: its
#     trinketeer-cli.exe must write byte for byte the tree that the Linux
#     trinketeer-cli writes for the same project and list, pack them into the
#     same package, and its trinketeer.exe must start on a real (virtual)
#     display and stay up.
# Ends with one line "N passed, N failed, N skipped"; exits non-zero when
# anything failed.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh

windows_prepare
windows_build trinketeer trinketeer-cli windows_tests
build=$TRINKETEER_WINDOWS_BUILD
TRINKETEER_WINDOWS_PLATFORMS="qwindows qoffscreen" windows_copy_runtime "$build" "$build"/*.exe
windows_wine_prefix
scripts/windows/build.sh >/dev/null
# The Linux program that the Windows one is compared with.
trinketeer_build build trinketeer-cli >/dev/null

work=$build/test-run
rm -rf "$work"
mkdir -p "$work/results"
passed=0 failed=0 skipped=0
pass() { passed=$((passed + 1)); echo "  ok  $1"; }
fail() { failed=$((failed + 1)); echo "  FAILED  $1" >&2; }

server_pid=
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null || true
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

# --- the TLS server: a test CA, a certificate for 127.0.0.1, data/Trucks.txt
tls=$work/tls
mkdir -p "$tls"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Trinketeer test CA" \
  -keyout "$tls/ca.key" -out "$tls/ca.pem" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout "$tls/server.key" -out "$tls/server.csr" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' >"$tls/ext"
openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial -days 2 \
  -extfile "$tls/ext" -out "$tls/server.pem" 2>/dev/null
date_header="Sat, 01 Mar 2025 09:00:00 GMT"
/usr/bin/python3 scripts/windows/tls_server.py "$tls/server.pem" "$tls/server.key" data/Trucks.txt \
  "$date_header" "$tls/port" &
server_pid=$!
for _ in $(seq 50); do [[ -s $tls/port ]] && break; sleep 0.1; done
# By name: curl's Schannel matches the host against the certificate's DNS
# names only.
export TRINKETEER_TEST_HTTPS_URL="https://localhost:$(cat "$tls/port")"
export TRINKETEER_TEST_HTTPS_CA
TRINKETEER_TEST_HTTPS_CA=$(windows_path "$tls/ca.pem")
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
  xml=$work/results/$name.xml
  status=0
  (cd "$work" && timeout 900 "${TRINKETEER_WINE[@]}" "$build/$program" "${args[@]}" \
    "--gtest_output=xml:$(windows_path "$xml")") >"$work/$name.log" 2>&1 || status=$?
  if [[ ! -s $xml ]]; then
    fail "$name: no result (exit status $status); its output:"
    tail -n 40 "$work/$name.log" >&2
    continue
  fi
  read -r p f s < <(/usr/bin/python3 scripts/windows/gtest_results.py "$name" "$xml")
  passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
  echo "  $name: $p passed, $f failed, $s left out"
  if ((f == 0 && status != 0)); then
    fail "$name: exit status $status although no test failed"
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
  pass "trinketeer-cli.exe pack writes the same $members members as trinketeer-cli on Linux, a 276x162 JPEG icon," \
    "and the Linux archive ls/cat reads them"
else
  fail "trinketeer-cli.exe pack (exit status $status) differs from Linux:"
  head -n 20 "$compare/pack-diff.log" "$compare/windows-pack.log" >&2
fi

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

echo "$passed passed, $failed failed, $skipped skipped"
((failed == 0))
