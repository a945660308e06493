#!/usr/bin/env bash
# Takes screenshots of the window in its phases (Start, Listed, TrackersFound, two sites kept from
# the grid's menu, the removal's end box with Undo, Done, the Restore dialog, and the listed grid
# with a row's browser and profile in its tooltip) as a user
# would see them: the program runs over sample profiles and the reference service on a virtual
# display, and is clicked through with xdotool. Then, once more at a scale factor of 2 (as on a
# HiDPI screen), the listed window. Writes docs/screenshots/*.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/screenshots}"
mkdir -p "$out"

for tool in Xvfb xdotool import; do
  command -v "$tool" > /dev/null || {
    apt-get install -y -qq --no-install-recommends xvfb xdotool imagemagick > /dev/null
    break
  }
done

# Large enough for the window at scale 2 (1288 x 966).
display=:87
Xvfb "$display" -screen 0 2560x1600x24 > /dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"

run=""
window=""
trap '[ -n "$run" ] && kill -- -"$run" 2>/dev/null; kill "$xvfb" 2>/dev/null || true' EXIT

# Starts the program over the sample profiles, at the scale factor given, and finds its window.
# run.sh leads a process group of its own, so that the program and the service it started end
# with it, and no other program of that name on this machine does.
start_program() {
  QT_SCALE_FACTOR="$1" setsid "$root/scripts/run.sh" --demo > "$out/../run.log" 2>&1 &
  run=$!
  window=""
  for _ in $(seq 300); do
    window="$(xdotool search --name '^Crumbwarden$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 1
  done
  [ -n "$window" ] || { echo "the program did not start; see $out/../run.log" >&2; exit 1; }
  sleep 2
}

# Positions are the window's own at scale 1; at scale 2 they double.
scale=1
at() { echo $(($1 * scale)) $(($2 * scale)); }
# The phase button stands at 16, 428 in the 640 x 479 client area, inside a 2-pixel border. On
# Linux the Chromium-format tab is the row's first, at 16, 96.
click_phase_button() { xdotool mousemove --window "$window" $(at 86 448) click 1; }
click_chrome_tab() { xdotool mousemove --window "$window" $(at 100 119) click 1; }
shot() { xdotool mousemove 5 5; sleep 0.5; import -window "$window" "$out/$1.png"; }
# A tooltip is a window of its own: the screen is taken and cut to the main window.
tooltip_shot() {
  xdotool mousemove --window "$window" "$2" "$3"
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1.png"
}

start_program 1
shot start
click_phase_button; sleep 2
click_chrome_tab; sleep 1
shot listed
# Scrolled down to where the Chromium profiles' rows follow Google Chrome's.
xdotool mousemove --window "$window" 200 300 click 5 click 5
tooltip_shot profiles 200 384
click_phase_button; sleep 8
shot trackers-found
# The first and third rows' sites are kept, through the grid's menu from the keyboard.
for row in 0 2; do
  xdotool mousemove --window "$window" $(at 100 $((170 + row * 18))) click 1
  sleep 1
  xdotool key shift+F10
  sleep 1
  xdotool key Down Return
  sleep 1
done
shot kept
click_phase_button; sleep 8
# The summary box of the removal, with its Undo, comes before the window's last step: it is taken
# with the window under it, then answered.
boxes=""
for box in $(xdotool search --name '^Crumbwarden$' 2>/dev/null); do
  [ "$box" = "$window" ] || boxes="$boxes $box"
done
for box in $boxes; do
  xdotool windowmove "$box" $(($(xdotool getwindowgeometry --shell "$window" | sed -n 's/^X=//p') + 120)) \
    $(($(xdotool getwindowgeometry --shell "$window" | sed -n 's/^Y=//p') + 180))
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/undo-offered.png"
  xdotool windowfocus --sync "$box" key Return 2> /dev/null || true
done
sleep 2
shot done
# The Restore link beside Update opens the dialog of the backups and the kept sites.
xdotool mousemove --window "$window" $(at 402 46) click 1
sleep 2
dialog="$(xdotool search --name '^Restore$' 2>/dev/null | head -1 || true)"
if [ -n "$dialog" ]; then
  xdotool mousemove --window "$dialog" 150 45 click 1
  sleep 1
  xdotool mousemove 5 5
  import -window "$dialog" "$out/restore-dialog.png"
  xdotool windowfocus --sync "$dialog" key Escape 2> /dev/null || true
  sleep 1
fi
click_phase_button
wait "$run" || true

scale=2
start_program 2
click_phase_button; sleep 2
shot listed-scale2
kill -- -"$run" 2>/dev/null || true
wait "$run" || true
run=""
rm -f "$out/../run.log"
echo "screenshots in $out"
