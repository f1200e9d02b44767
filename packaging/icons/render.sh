#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program icon from trinketeer.svg: one PNG per size and the
# multi-size Windows icon. The results are committed, so a build needs no
# renderer; run this again after changing the SVG.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")"

for tool in rsvg-convert convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "render.sh: $tool is missing (apt-get install librsvg2-bin imagemagick)" >&2
    exit 1
  fi
done

sizes=(16 24 32 48 64 128 256)
pngs=()
for size in "${sizes[@]}"; do
  rsvg-convert --width "$size" --height "$size" trinketeer.svg --output "trinketeer-$size.png"
  pngs+=("trinketeer-$size.png")
done
# -strip keeps dates out of the files, so an unchanged SVG gives unchanged bytes.
for png in "${pngs[@]}"; do
  convert "$png" -strip "PNG32:$png"
done
convert "${pngs[@]}" -strip trinketeer.ico
echo "Rendered ${pngs[*]} trinketeer.ico"
