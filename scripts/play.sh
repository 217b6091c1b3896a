#!/usr/bin/env bash
# Starts the game in a window; on a machine with no display it says so and runs offscreen.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; running the demo offscreen under Xvfb (screenshots land in build/)"
  exec xvfb-run -a -s "-screen 0 1280x720x24" build/curbside --demo "$@"
fi
exec build/curbside "$@"
