#!/usr/bin/env bash
# Setup, build, make the demo data when it is missing, then open the editor on
# the demo scenario; without a display, run the command line on it instead:
# check, info and a rendered picture of the map.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" -DVELMORA_BUILD_TESTS=OFF
build="${VELMORA_BUILD_DIR:-$root/build}"
demo="$root/demo"
if [[ ! -d "$demo/data" ]]; then
  echo "== generating the demo data in $demo"
  "$build/tools/demo/velmora-demo-data" "$demo"
fi
# The editor, when there is a display to show it on.
editor=("$build/src/app/velmora-editor" /data "$demo/data" /documents "$demo/docs")
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "== velmora-editor main Outskirts"
  exec "${editor[@]}" main Outskirts
fi
echo "== no display (DISPLAY or WAYLAND_DISPLAY): the editor needs one; the command line runs instead"

mod=("$build/src/cli/velmora-mod" /data "$demo/data" /documents "$demo/docs")
echo "== velmora-mod list"
"${mod[@]}" list
echo "== velmora-mod check main Outskirts"
"${mod[@]}" check main Outskirts && echo "no load errors"
echo "== velmora-mod info main Outskirts --json"
"${mod[@]}" info main Outskirts --json
picture="$demo/Outskirts.png"
echo "== velmora-mod render main Outskirts $picture"
if "${mod[@]}" render main Outskirts "$picture" --zone 1; then
  echo "The map picture is at $picture"
else
  tonemap="$demo/Outskirts-tonemap.bmp"
  "${mod[@]}" tonemap main Outskirts "$tonemap"
  echo "The tone map is at $tonemap"
fi
