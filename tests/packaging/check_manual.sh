#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_manual.sh TRINKETEER_CLI PAGES: the manual pages (trinketeer.1 and
# trinketeer-cli.1 in the folder PAGES) against the program.
#   - Both pages render without a warning from man (as lintian runs it).
#   - trinketeer-cli(1) lists the commands and the options that
#     "trinketeer-cli --help" lists, no more and no fewer.
#   - Each command's synopsis in the page names exactly the options that
#     trinketeer-cli takes for that command: every option named anywhere is
#     tried on every command, and the program's answer (refused as unknown,
#     or not) must match the synopsis.
set -euo pipefail
cli=$1
pages=$2
source "$(dirname "$0")/package_checks.sh"
page=$pages/trinketeer-cli.1

for name in trinketeer trinketeer-cli; do
  if ! LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$pages/$name.1" \
    2>"$tmp/man.log" >/dev/null || [[ -s $tmp/man.log ]]; then
    cat "$tmp/man.log" >&2
    fail "man warns about $name(1)"
  fi
done

# The page's roff source, one section: section NAME.
section() {
  sed -n "/^\\.SH $1\$/,/^\\.SH /p" "$page" | sed '$d'
}
# Option names in roff (\-\-keep\-existing) or text, one a line, sorted.
options_in() {
  grep -oE '(\\?-){2}[a-z]([a-z]|\\?-)*' | tr -d '\\' | LC_ALL=C sort -u
}

help=$("$cli" --help)

# The commands: "Commands:" of --help, the .TP items of COMMANDS.
diff -u --label 'trinketeer-cli --help' --label 'trinketeer-cli(1) COMMANDS' \
  <(sed -n '/^Commands:/,/^$/p' <<<"$help" | sed -nE 's/^  ([a-z]+( [a-z]+)?)  .*/\1/p' | LC_ALL=C sort) \
  <(section COMMANDS | sed -n '/^\.TP$/{n;p}' | sed -E 's/^\.B "?([^"]*)"?$/\1/' | LC_ALL=C sort) ||
  fail "the manual page and --help list different commands (- --help, + the page)"

# The options: every one that --help names, every one that OPTIONS describes.
diff -u --label 'trinketeer-cli --help' --label 'trinketeer-cli(1) OPTIONS' \
  <(options_in <<<"$help") <(section OPTIONS | options_in) ||
  fail "the manual page and --help name different options (- --help, + the page)"

# Each command's synopsis: a .SY block whose first .B line is the command.
all_options=$({
  options_in <<<"$help"
  options_in <"$page"
} | LC_ALL=C sort -u | grep -vxE -- '--help|--version')
commands=$(section SYNOPSIS | sed -n '/^\.SY/{n;p}' | sed -nE 's/^\.B "?([a-z][a-z ]*)"?$/\1/p')
[[ -n $commands ]] || fail "the synopsis of the manual page names no command"
mkdir -p "$tmp/work"
while read -r command; do
  documented=$(section SYNOPSIS | awk -v command=".B $command" '
    /^\.SY/ { block = 0; first = 1; next }
    first { first = 0; block = ($0 == command || $0 == ".B \"" substr(command, 4) "\"") }
    block && /^\.YS/ { block = 0 }
    block' | options_in)
  taken=$(while read -r option; do
    # A value after the option, so that it never waits for one; the work
    # folder is empty and HOME points there, so nothing real is read.
    # shellcheck disable=SC2086 # the command's words
    if ! (cd "$tmp/work" && HOME=$tmp/work XDG_CONFIG_HOME=$tmp/work XDG_DATA_HOME=$tmp/work \
      timeout 20 "$cli" $command "$option" x </dev/null >/dev/null 2>"$tmp/err"); then :; fi
    grep -qF "unknown option '$option'" "$tmp/err" || echo "$option"
  done <<<"$all_options")
  diff -u --label "what trinketeer-cli $command takes" --label "the synopsis of $command" \
    <(echo "$taken" | sed '/^$/d') <(echo "$documented" | sed '/^$/d') ||
    fail "the synopsis of '$command' differs from the options that trinketeer-cli takes (- taken, + documented)"
done <<<"$commands"

exit "$status"
