#!/usr/bin/env bash
# What the game costs when the player leaves it alone: a window on Xvfb, paced as a player's
# would be, for 10 s after the last input has settled; prints CPU in share of one core.
#   tools/perf/idle-cpu.sh [--screen title|menu|modes|garage|paused|paused-ad] [more compare.sh options]
# Without --screen it measures the main menu. A window left alone rests after a few seconds
# (see the note on power saving in the README); --warmup 0 measures the first seconds instead.
here=$(dirname "$0")
screen=menu
if [ "${1:-}" = --screen ]; then screen=$2; shift 2; fi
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
exec "$here/compare.sh" --warmup 4 --seconds 10 "$@"
