#!/usr/bin/env bash
# Starts the game in a window. With no display the game says so itself and plays its demo
# offscreen, leaving pictures in build/.
set -eu
cd "$(dirname "$0")/.."
exec build/curbside "$@"
