#!/usr/bin/env bash
# What the game costs when the player leaves it alone: a window on Xvfb, paced as a player's
# would be, for 10 s after the last input has settled; prints CPU in share of one core.
#   tools/perf/idle-cpu.sh [--screen title|menu|modes|garage|paused|paused-ad] [--max PCT]
#                          [more compare.sh options]
# Without --screen it measures the main menu. A window left alone rests after a few seconds
# (see the note on power saving in the README); --warmup 0 measures the first seconds instead.
# --max PCT fails (exit 1) when the screen costs more than PCT % of a core, so a script or a
# developer sees a regression without reading the figures.
here=$(dirname "$0")
screen=menu max=""
rest=()
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --max) max=$2; shift 2 ;;
    *) rest+=("$1"); shift ;;
  esac
done
set -- ${rest[@]+"${rest[@]}"}
case "$screen" in
  title) set -- --label "idle title screen" "$@" ;;
  menu) set -- --to-menu --label "idle main menu" "$@" ;;
  # PLAY, then the first mode card's level list stays up.
  modes) set -- --to-menu --click 208,199 --label "idle mode selection" "$@" ;;
  garage) set -- --to-menu --click 208,338 --label "idle garage" "$@" ;;
  # The first Basic Parking level paused with Escape; the interstitial that pausing brings up
  # is closed, leaving the pause panel over the level.
  paused) set -- --level "Basic Parking" 0 --key Escape --wait 2 --click 838,193 \
                 --label "idle paused level" "$@" ;;
  # The same, with the interstitial left open: it shows ~1 s after the pause and can be closed
  # 3 s later, so 6 s of warm-up measure it waiting to be closed.
  paused-ad) set -- --level "Basic Parking" 0 --key Escape --warmup 6 \
                    --label "idle paused level under its ad" "$@" ;;
  *) echo "idle-cpu.sh: unknown screen $screen (title, menu, modes, garage, paused, paused-ad)" >&2; exit 2 ;;
esac
[ -z "$max" ] && exec "$here/compare.sh" --warmup 4 --seconds 10 "$@"
out=$("$here/compare.sh" --warmup 4 --seconds 10 "$@") || { echo "$out"; exit 1; }
echo "$out"
cpu=$(echo "$out" | sed -n 's/.*CPU \([0-9.]*\)% of a core.*/\1/p' | head -1)
[ -n "$cpu" ] || { echo "idle-cpu.sh: no CPU figure in the output" >&2; exit 1; }
if awk -v c="$cpu" -v m="$max" 'BEGIN { exit !(c > m) }'; then
  echo "idle-cpu.sh: $screen costs $cpu% of a core, over the $max% allowed" >&2
  exit 1
fi
