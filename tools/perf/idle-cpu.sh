#!/usr/bin/env bash
# What the game costs when the player leaves it alone in the menu: a window on Xvfb, paced as a
# player's would be, for 10 s after the start-up has settled; prints CPU in share of one core.
#   tools/perf/idle-cpu.sh [more compare.sh options]
exec "$(dirname "$0")/compare.sh" --warmup 4 --seconds 10 --label "idle menu" "$@"
