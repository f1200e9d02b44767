# SPDX-License-Identifier: GPL-3.0-or-later
# The installer's checks under Wine, sourced by scripts/windows/test.sh after
# the zip's (it uses that script's $build, $work, $version, $app, pass and
# fail). Silent installs, as an administrator or a software-deployment tool
# would run them:
#   1. "setup.exe /S" installs for the current user in its default folder,
#      with a Start menu entry, the .trnprj type and an uninstaller;
#   2. "setup.exe /S /D=…" into another folder replaces that installation:
#      the first folder goes;
#   3. the installed trinketeer-cli.exe gives the version and generates, from
#      the list installed in share\trinketeer, the files the Linux build
#      writes, without writing into the installation;
#   4. the uninstaller leaves no file, shortcut or registry key behind.

installer=$build/trinketeer-$version-windows-x64-setup.exe
echo "The installer:"

# reg_value KEY [VALUE]: a registry value of the current user (the default
# one without VALUE), or nothing when it is not there.
reg_value() {
  local which=(/ve)
  [[ -n ${2:-} ]] && which=(/v "$2")
  "${TRINKETEER_WINE[@]}" reg query "HKCU\\$1" "${which[@]}" 2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r' |
    sed -nE 's/^ +[^ ]+ +REG_[A-Z_]+ +//p' || true
}
# The current user's folders of this Wine prefix, as Linux paths.
user_folder() {
  local folder
  folder=$("${TRINKETEER_WINE[@]}" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r') || true
  "${TRINKETEER_WINE[@]}" winepath -u "$folder" 2>/dev/null | tr -d '\r' || echo "/nonexistent/%$1%"
}
local_app_data=$(user_folder LOCALAPPDATA)
start_menu=$(user_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs
default_folder=$local_app_data/Programs/Trinketeer
chosen_folder=$work/installed/トリンケッティア
shortcut=$start_menu/Trinketeer.lnk
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Trinketeer'

# What the zip holds, as the installation lays it out.
installed_files() {
  (cd "$app" && find . -type f -printf '%P\n') | sed -E '
    s#^(Trucks|TrucksATS)\.txt$#share/trinketeer/&#
    /^(README|LICENSE|THIRD-PARTY-NOTICES|CHANGELOG)\.txt$/!{ /^share\//!s#^#bin/# }'
  echo Uninstall.exe
}

# What a run stopped half-way may have left in the prefix goes first: the
# installer would take an installation it finds as the one to replace.
for key in "$uninstall_key" 'Software\Classes\.trnprj' 'Software\Classes\Trinketeer.Project'; do
  "${TRINKETEER_WINE[@]}" reg delete "HKCU\\$key" /f >/dev/null 2>&1 || true
done
rm -rf "$default_folder" "$shortcut"

status=0
timeout 300 "${TRINKETEER_WINE[@]}" "$installer" /S >"$work/install-default.log" 2>&1 || status=$?
if [[ $status -eq 0 && -f $default_folder/bin/trinketeer-cli.exe && -f $shortcut ]] &&
  [[ $(reg_value "$uninstall_key" InstallLocation) == *'\AppData\Local\Programs\Trinketeer' ]]; then
  pass "the installer, silent, installs for the current user into %LOCALAPPDATA%\\Programs\\Trinketeer with a Start menu entry"
else
  fail "the silent installer (exit status $status) did not install into $default_folder with a Start menu entry"
fi

mkdir -p "$(dirname "$chosen_folder")"
status=0
timeout 300 "${TRINKETEER_WINE[@]}" "$installer" /S "/D=$(windows_path "$chosen_folder")" \
  >"$work/install-chosen.log" 2>&1 || status=$?
# installed_differences: what the chosen folder holds beyond or short of the zip's files.
installed_differences() {
  diff <(installed_files | LC_ALL=C sort) <({ cd "$chosen_folder" && find . -type f -printf '%P\n'; } 2>/dev/null |
    LC_ALL=C sort) || true
}
differences=$(installed_differences)
if [[ $status -eq 0 && ! -e $default_folder && -z $differences ]]; then
  pass "the installer with /D= puts the zip's files into the chosen folder and removes the earlier installation"
else
  fail "the installer with /D= (exit status $status): the earlier folder is $(test -e "$default_folder" ||
    echo "not ")left; the files differ from the zip's by:"
  head -n 20 <<<"$differences" >&2
fi
for file in LICENSE.txt THIRD-PARTY-NOTICES.txt CHANGELOG.txt; do
  cmp -s "$app/$file" "$chosen_folder/$file" || fail "the installed $file is not the zip's"
done

program='"'$(windows_path "$chosen_folder/bin/trinketeer.exe")'" "%1"'
if [[ $(reg_value 'Software\Classes\.trnprj') == Trinketeer.Project &&
  $(reg_value 'Software\Classes\Trinketeer.Project\shell\open\command') == "$program" ]]; then
  pass "the installer makes .trnprj files open with the installed trinketeer.exe"
else
  fail "the .trnprj type does not open with $program: $(reg_value 'Software\Classes\Trinketeer.Project\shell\open\command')"
fi

cli_version=$(timeout 300 "${TRINKETEER_WINE[@]}" "$chosen_folder/bin/trinketeer-cli.exe" --version 2>/dev/null |
  tr -d '\r') || true
[[ $cli_version == "trinketeer-cli $version" ]] ||
  fail "the installed trinketeer-cli.exe --version says \"$cli_version\", not $version"

# The shipped list, found in share\trinketeer while the user has no list of
# their own: the same files as the Linux build writes from that list.
installed_run=$work/installed-run
mkdir -p "$installed_run/linux" "$installed_run/windows"
sed "s|@BASE@|$installed_run/linux/mod|" tests/cli/fixtures/revision2.trnprj >"$installed_run/linux/duck.trnprj"
base=$(windows_path "$installed_run/windows/mod")
sed "s|@BASE@|${base//\\/\\\\}|" tests/cli/fixtures/revision2.trnprj >"$installed_run/windows/duck.trnprj"
build/trinketeer-cli generate --trucks data/Trucks.txt "$installed_run/linux/duck.trnprj" >/dev/null 2>&1 || true
user_files() { { find "$local_app_data/trinketeer" 2>/dev/null || true; } | LC_ALL=C sort; }
user_files_before=$(user_files)
status=0
(cd "$installed_run" && timeout 300 "${TRINKETEER_WINE[@]}" "$chosen_folder/bin/trinketeer-cli.exe" generate \
  "$(windows_path "$installed_run/windows/duck.trnprj")") >"$installed_run/windows.log" 2>&1 || status=$?
count=$(find "$installed_run/linux/mod" -name '*.sii' 2>/dev/null | wc -l)
if [[ $status -eq 0 && $count -eq $(grep -c '' data/Trucks.txt) ]] &&
  diff -r "$installed_run/linux/mod" "$installed_run/windows/mod" >/dev/null &&
  [[ -z $(installed_differences) && $(user_files) == "$user_files_before" ]]; then
  pass "the installed trinketeer-cli.exe (version $version) writes the $count files of the installed list, as Linux does, and nothing else"
else
  fail "the installed trinketeer-cli.exe generate (exit status $status, $count files on Linux) differs from Linux, or wrote elsewhere:"
  head -n 10 "$installed_run/windows.log" >&2
fi

# The uninstaller copies itself elsewhere and returns at once; Wine's server
# ends when that copy has.
status=0
timeout 300 "${TRINKETEER_WINE[@]}" "$chosen_folder/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || status=$?
timeout 120 /usr/lib/wine/wineserver -w || true
if [[ $status -eq 0 && ! -e $chosen_folder && ! -e $shortcut ]] && [[ -z $(reg_value "$uninstall_key" DisplayName) ]] &&
  [[ -z $(reg_value 'Software\Classes\.trnprj') && -z $(reg_value 'Software\Classes\Trinketeer.Project') ]]; then
  pass "the uninstaller removes every installed file, the Start menu entry, the .trnprj type and its own entry"
else
  fail "the uninstaller (exit status $status) left something behind:"
  { find "$chosen_folder" "$shortcut" 2>/dev/null || true; } | head -n 10 >&2
fi
