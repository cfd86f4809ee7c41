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

folder_of() {  # the table's folder that holds a path relative to app/
  case "$1" in
    gui/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "$1" | cut -d/ -f1 ;;
  esac
}

status=0
cd "$app" || exit 2
while IFS= read -r file; do
  from=$(folder_of "${file#./}")
  if [[ -z ${allowed[$from]+set} ]]; then
    echo "$file: the folder '$from' is not in the table of layers"
    status=1
    continue
  fi
  while IFS= read -r target; do
    [[ $target == */* ]] || continue          # same-folder or library headers
    [[ -e $target ]] || continue              # not one of the program's files
    to=$(folder_of "$target")
    [[ $to == "$from" ]] && continue
    if [[ " ${allowed[$from]} " != *" $to "* ]]; then
      echo "$file: includes $target ($from -> $to is not an allowed edge)"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
[[ $status -eq 0 ]] && echo "every include follows an allowed edge"
exit $status
