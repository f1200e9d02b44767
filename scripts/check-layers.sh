#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder it may not use:
# base <- storage, definition, trucks, gamedata <- app, cli (storage may also use
# definition, whose AccessoryDefinition a project holds).
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A allowed=(
  [base]="base"
  [definition]="base definition"
  [storage]="base definition storage"
  [trucks]="base trucks"
  [gamedata]="base gamedata"
  [app]="base definition storage trucks gamedata app"
  [cli]="base definition storage trucks gamedata cli"
)
status=0
for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  while IFS=: read -r file line used; do
    if [[ " ${allowed[$folder]} " != *" $used "* ]]; then
      echo "src/$file:$line: $folder may not include $used/" >&2
      status=1
    fi
  done < <(grep -rnoE '^#include "[a-z]+/' "$folder" | sed -E 's/#include "([a-z]+)\//\1/')
done
((status == 0)) && echo "Layers: every include goes downwards"
exit "$status"
