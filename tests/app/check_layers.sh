#!/bin/bash
# Every quoted #include under app/ must follow an allowed edge between the
# program's folders: a layer reaches only the layers below it, so the graph of
# folders has no cycle. Usage: check_layers.sh APP_DIR
set -u
app=${1:?usage: check_layers.sh APP_DIR}

# folder -> the folders it may include (besides itself)
declare -A allowed=(
  [platform]=""
  [core]="platform"
  [files]="platform core"
  [market]="platform core files"
  [chart]="platform core files market"
  [scanner]="platform core files market chart"
  [simulator]="platform core files market chart"
  [gui/widgets]="platform core files market chart"
  [gui/settings_window]="platform core files market chart gui/widgets"
  [gui/chart_window]="platform core files market chart gui/widgets"
  [gui/scan_window]="platform core files market chart scanner gui/widgets gui/chart_window"
  [gui/simulator_window]="platform core files market chart simulator gui/widgets"
  [gui/select_window]="platform core files market gui/widgets"
  [gui/main_window]="platform core files market chart scanner simulator gui/widgets gui/settings_window gui/chart_window gui/scan_window gui/simulator_window gui/select_window"
  [cli]="platform core files market chart scanner simulator gui/widgets gui/settings_window gui/chart_window gui/scan_window gui/simulator_window gui/select_window gui/main_window"
)

# Sets `folder` to the table's folder that holds a path relative to app/.
folder_of() {
  local path=$1
  if [[ $path == gui/* ]]; then
    path=${path#gui/}
    folder=gui/${path%%/*}
  else
    folder=${path%%/*}
  fi
}

status=0
cd "$app" || exit 2
while IFS= read -r match; do
  file=${match%%:*}
  file=${file#./}
  target=${match#*\"}
  target=${target%%\"*}
  folder_of "$file"
  from=$folder
  if [[ -z ${allowed[$from]+set} ]]; then
    echo "$file: the folder '$from' is not in the table of layers"
    status=1
    continue
  fi
  [[ $target == */* ]] || continue          # same-folder or library headers
  [[ -e $target ]] || continue              # not one of the program's files
  folder_of "$target"
  to=$folder
  [[ $to == "$from" ]] && continue
  if [[ " ${allowed[$from]} " != *" $to "* ]]; then
    echo "$file: includes $target ($from -> $to is not an allowed edge)"
    status=1
  fi
done < <(grep -rE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' .)
[[ $status -eq 0 ]] && echo "every include follows an allowed edge"
exit $status
