#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_docs.sh TRINKETEER_CLI PAGES SOURCE: the user's documents against the
# program and against each other.
#   - What generate writes: a real dry run of a project with a picture for the
#     icon and a translated name lists every file it would write. Each kind of
#     file (the truck, type, name, icon, language and key made into the words
#     truck, type, name, icon, lang, key) and the number of language folders
#     must be named in generate's entry of "trinketeer-cli --help", in its
#     entry of trinketeer-cli(1) (in PAGES, as man shows it) and in the guide's
#     paragraph that begins with "`generate` writes"; the entries of
#     --keep-existing and --remove-stale must say they take the icon's and the
#     locale files too.
#   - README.md, README.ja.md and docs/guide.md (in SOURCE): every picture and
#     every link to a file of the clone leads to a file that is there, every
#     link to a heading (#anchor) to a heading that is there, and every picture
#     in docs/ is shown by one of them.
set -euo pipefail
cli=$1
pages=$2
source_dir=$3
source "$(dirname "$0")/package_checks.sh"

# One line of text, placeholders such as <icon> as the bare word.
flat() {
  tr '\n' ' ' | tr -d '<>`' | tr -s ' '
}

# --- what generate writes ---------------------------------------------------

# A copy of the program in a folder of its own, so no settings file beside the
# real one chooses another truck source; HOME and the user's folders are empty.
mkdir -p "$tmp/bin" "$tmp/home" "$tmp/mod/duck"
cp "$cli" "$tmp/bin/"
# A 2 x 1 picture, 24 bits a pixel: a red and a blue one, the row padded to 8 bytes.
perl -e 'my $pixels = pack("C8", 0, 0, 255, 255, 0, 0, 0, 0);
  print pack("a2 V v v V", "BM", 54 + length $pixels, 0, 0, 54),
    pack("V l< l< v v V V l< l< V V", 40, 2, 1, 1, 24, 0, length $pixels, 2835, 2835, 0, 0), $pixels' \
  >"$tmp/duck.bmp"
printf 'daf.xf\r\n' >"$tmp/trucks.txt"
printf '[ProjectFormat]\r\nRevision=2\r\n[Data1]\r\nBasePath=%s\r\nCategory=toyhang\r\nAccName=duck\r\n[Data2]\r\nMenuName=Duck\r\nMenuPrice=100\r\nMenuUnlock=1\r\nMenuIcon=duck_icon\r\nMenuModel=/model/duck/duck.pmd\r\n[Icon]\r\nPicture=duck.bmp\r\n[Names]\r\nde_de=Ente\r\n' \
  "$tmp/mod/duck" >"$tmp/duck.trnprj"
if ! HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home XDG_DATA_HOME=$tmp/home \
  "$tmp/bin/$(basename "$cli")" generate --dry-run --lang en --trucks "$tmp/trucks.txt" "$tmp/duck.trnprj" \
  >"$tmp/run.out" 2>"$tmp/run.err"; then
  cat "$tmp/run.err" >&2
  fail "the dry run of generate failed"
fi
written=$(sed -n "s#^would write $tmp/mod/duck/##p" "$tmp/run.out")
[[ -n $written ]] || fail "the dry run of generate named no file: $(cat "$tmp/run.out")"
kinds=$(sed -E -e 's#^(def/vehicle/truck/)daf\.xf/accessory/toyhang/duck\.sii$#\1truck/accessory/type/name.sii#' \
  -e 's#^(material/ui/accessory/)duck_icon\.#\1icon.#' \
  -e 's#^locale/[^/]+/local_module\.duck_x_toyhang\.sii$#locale/lang/local_module.key.sii#' <<<"$written" |
  LC_ALL=C sort -u)
languages=$(grep -c '^locale/' <<<"$written" || true)
for kind in def/vehicle/truck/truck/accessory/type/name.sii material/ui/accessory/icon.dds locale/lang/local_module.key.sii; do
  grep -qxF "$kind" <<<"$kinds" || fail "the dry run of generate wrote no $kind: $written"
done
((languages > 1)) || fail "the dry run of generate wrote $languages locale files"

# names_every_kind PLACE TEXT: TEXT names every kind of file and the number of
# language folders. A file of the same name with another extension may be
# named by its extension alone (icon.mat, .tobj and .dds).
names_every_kind() {
  local place=$1 text=$2 kind
  while read -r kind; do
    if [[ $text != *"$kind"* ]] && ! { [[ $text == *"${kind%.*}."* ]] && [[ $text == *".${kind##*.}"* ]]; }; then
      fail "$place does not name $kind, which generate writes"
    fi
  done <<<"$kinds"
  [[ $text == *"$languages "* ]] || fail "$place does not say that the locale files are $languages"
}

# names_icon_and_locale PLACE TEXT: an option's entry that takes in every file.
names_icon_and_locale() {
  [[ $2 == *icon* && $2 == *locale* ]] || fail "$1 does not say it takes the icon's and the locale files: $2"
}

"$cli" --help >"$tmp/help.txt"
LC_ALL=C.UTF-8 MANWIDTH=2000 man --nh --nj -l "$pages/trinketeer-cli.1" >"$tmp/page.txt" 2>/dev/null ||
  fail "man cannot show trinketeer-cli(1)"

# An entry of --help: from its line ("  generate ", "  --keep-existing ") to
# the next entry.
help_entry() {
  awk -v name="$1" '
    /^  [^ ]/ { split($0, words, " "); inside = (words[1] == name) }
    /^[^ ]/ { inside = 0 }
    inside' "$tmp/help.txt" | flat
}
# An entry of trinketeer-cli(1) as man shows it: from its tag in SECTION to
# the next tag.
page_entry() {
  awk -v section="$1" -v name="$2" '
    /^[^ ]/ { in_section = ($0 == section); inside = 0; next }
    in_section && /^       [^ ]/ { split($0, words, " "); inside = (words[1] == name) }
    in_section && inside' "$tmp/page.txt" | flat
}

names_every_kind "generate's entry of --help" "$(help_entry generate)"
names_every_kind "generate's entry of trinketeer-cli(1)" "$(page_entry COMMANDS generate)"
guide_paragraph=$(awk '/^`generate` writes/ { inside = 1 } inside && /^$/ { exit } inside' \
  "$source_dir/docs/guide.md" 2>/dev/null | flat || true)
if [[ -z $guide_paragraph ]]; then
  fail "docs/guide.md has no paragraph that begins with \`generate\` writes"
else
  names_every_kind "the guide's paragraph on generate" "$guide_paragraph"
  for option in --keep-existing --remove-stale; do
    [[ $guide_paragraph == *"$option"* ]] || fail "the guide's paragraph on generate does not say what $option does"
  done
fi
for option in --keep-existing --remove-stale; do
  names_icon_and_locale "$option in --help" "$(help_entry "$option")"
  names_icon_and_locale "$option in trinketeer-cli(1)" "$(page_entry OPTIONS "$option")"
done

# --- the documents' links ---------------------------------------------------

documents=(README.md README.ja.md docs/guide.md)

# anchors FILE: the anchor of each heading outside code blocks, as GitHub
# makes it: lower case, punctuation out, each space a hyphen, a repeated one
# numbered.
anchors() {
  perl -CSD -ne '
    $code = !$code if /^```/;
    next if $code || !/^#{1,6} +(.*?)\s*$/;
    (my $anchor = lc $1) =~ s/[^\p{L}\p{N}\p{M} _-]//g;
    $anchor =~ tr/ /-/;
    print $seen{$anchor}++ ? "$anchor-" . ($seen{$anchor} - 1) : $anchor, "\n"' "$1"
}

shown=()
for document in "${documents[@]}"; do
  if [[ ! -f $source_dir/$document ]]; then
    fail "$document is missing"
    continue
  fi
  folder=$(dirname "$source_dir/$document")
  # Outside code blocks: every ](target) of a link or a picture.
  targets=$(awk '/^```/ { code = !code; next } !code' "$source_dir/$document" |
    grep -oE '\]\([^) ]+\)' | sed -E 's/^\]\((.*)\)$/\1/' || true)
  while read -r target; do
    [[ -n $target ]] || continue
    case $target in
    http://* | https://* | mailto:*) continue ;;
    esac
    file=${target%%#*}
    anchor=${target#"$file"}
    anchor=${anchor#\#}
    path=$folder/${file:-$(basename "$document")}
    [[ -z $file ]] && path=$source_dir/$document
    if [[ ! -e $path ]]; then
      fail "$document links to $target, which is not there"
      continue
    fi
    [[ $file == *.png ]] && shown+=("$(realpath "$path")")
    if [[ -n $anchor ]] && ! grep -qxF -- "$anchor" <<<"$(anchors "$path")"; then
      fail "$document links to $target: no heading of $(realpath --relative-to="$source_dir" "$path") makes #$anchor"
    fi
  done <<<"$targets"
done
for picture in "$source_dir"/docs/*.png; do
  printf '%s\n' "${shown[@]}" | grep -qxF "$(realpath "$picture")" ||
    fail "docs/$(basename "$picture") is shown by none of ${documents[*]}"
done

exit "$status"
