#!/usr/bin/env bash
# Runs the game in a window on a private Xvfb for a while and prints what the frame costs:
# opening-frame time (the window's first picture, the launching screen's colour), the first
# whole picture (the launching screen painted on the CPU, or GL's first frame), first-frame
# time (the first frame GL drew) and where it went, the longest main-thread frame until GL
# was up and warmed, frames a second, p50/p95/p99
# frame time (from Mesa's HUD dump, which needs no code of ours), CPU per drawn frame, CPU in
# cores, resident memory and what it is made of. Saves, logs and the
# pictures folder live in a throw-away folder, never in the player's own.
#
#   tools/perf/compare.sh [--seconds N] [--warmup N] [--scene NAME] [--threads N|all|game]
#                         [--fps N] [--size WxH] [--label TEXT] [--to-menu] [--shot FILE] [--quality low|medium|high]
#                         [--power-saving on|off]
#                         [--level MODE N] [--click X,Y]... [--key NAME]... [--wait S]...
#                         [--drive] [--frames FILE] [-- more game options]
#
# --fps 0 measures the uncapped rate; without --fps the game paces itself as a player's would.
# --quality saves that graphics quality first (otherwise the game picks the machine's default).
# --power-saving on|off writes the run's desktop setting (on by default: a window left alone
# rests); the run never reads or writes the player's own settings.json.
# --level MODE N starts the driving scene (or --scene) on that mode's level N, counted from 0:
# --level "Advanced Parking" 19 is the heaviest parking level.
# --threads sets llvmpipe's rasteriser threads (LP_NUM_THREADS); "all" is one per core (Mesa's
# own default); "game" (the default) sets nothing and leaves the choice to the game.
# --to-menu clicks through the title screens and the daily reward into the main menu (needs
# xdotool); the warm-up counts from the last click. --shot FILE keeps the last frame (F9, needs
# xdotool) as a PNG. --click X,Y (thousandths of the window, after --to-menu's clicks) and
# --key NAME (an xdotool key name) act in the order given, a second apart, before the warm-up;
# --wait S adds S seconds between two of them. --drive holds the throttle (W) through the
# measured seconds and swings the wheel (A, D) every 2.5 s, as a player driving about would.
# --frames FILE keeps the measured frame times (ms), in the order drawn.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=10 warmup=3 scene="" threads=game fps="" size=1280x720 label="" tomenu="" shot="" quality=""
powersaving=""
mode="" level="" drive="" keep=""
extra=() acts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --scene) scene=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --fps) fps=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --label) label=$2; shift 2 ;;
    --to-menu) tomenu=1; shift ;;
    --shot) shot=$2; shift 2 ;;
    --quality) quality=$2; shift 2 ;;
    --power-saving) powersaving=$2; shift 2 ;;
    --level) mode=$2; level=$3; shift 3 ;;
    --click) acts+=("click:$2"); shift 2 ;;
    --key) acts+=("key:$2"); shift 2 ;;
    --wait) acts+=("wait:$2"); shift 2 ;;
    --drive) drive=1; shift ;;
    --frames) keep=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "compare.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
game=${CURBSIDE_BIN:-build/curbside}
[ -x "$game" ] || { echo "compare.sh: $game is not built (make build)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "compare.sh: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 2; }

tmp=$(mktemp -d /tmp/curbside-perf.XXXXXX)
xpid="" gpid=""
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# A display of our own: -displayfd picks a free number and tells us which.
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
display=":$(head -1 "$tmp/display")"

args=(--prefs "$tmp/prefs.sqlite3" --analytics-log "$tmp/events.jsonl" --size "$size" --windowed)
[ -n "$mode" ] && { args+=(--level "$mode" "$level"); [ -n "$scene" ] || scene="Driving School+Pakring"; }
[ -n "$scene" ] && args+=(--scene "$scene")
[ -n "$fps" ] && args+=(--fps "$fps")
envs=(DISPLAY="$display" XDG_DATA_HOME="$tmp/data" XDG_STATE_HOME="$tmp/state"
      XDG_CONFIG_HOME="$tmp/config"
      XDG_PICTURES_DIR="$tmp/pictures" SDL_AUDIODRIVER=dummy
      GALLIUM_HUD=frametime GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0
      GALLIUM_HUD_DUMP_DIR="$tmp")
case "$threads" in
  game) ;;
  all) envs+=(LP_NUM_THREADS="$(nproc)") ;;
  *) envs+=(LP_NUM_THREADS="$threads") ;;
esac

if [ -n "$quality" ]; then
  printf 'pref set Quality "%s"\npref set GraphicsSettled 1\n' "$quality" |
    "$game" --headless --prefs "$tmp/prefs.sqlite3" --console >/dev/null
fi
# The desktop settings are the run's own too (default: a window that rests when left alone).
if [ -n "$powersaving" ]; then
  case "$powersaving" in on) ps=true ;; off) ps=false ;;
    *) echo "compare.sh: --power-saving on|off" >&2; exit 2 ;; esac
  mkdir -p "$tmp/config/curbside"
  printf '{"powerSaving": %s}\n' "$ps" >"$tmp/config/curbside/settings.json"
fi
launched=$(date +%s%3N)
env "${envs[@]}" "$game" "${args[@]}" "${extra[@]}" >"$tmp/out" 2>"$tmp/err" &
gpid=$!

hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$gpid/stat"; }
frames() { [ -f "$tmp/frametime_(ms)" ] && wc -l <"$tmp/frametime_(ms)" || echo 0; }

if [ -n "$tomenu" ]; then
  command -v xdotool >/dev/null || { echo "compare.sh: --to-menu needs xdotool" >&2; exit 2; }
  w=${size%x*} h=${size#*x}
  # Seconds to wait, then where to click, in thousandths of the window: the welcome button,
  # DRIVE, the daily reward's close button.
  for step in 4.6:500,685 7.5:500,740 2.5:838,194; do
    sleep "${step%%:*}"
    xy=${step#*:}
    DISPLAY="$display" xdotool mousemove $((w * ${xy%,*} / 1000)) $((h * ${xy#*,} / 1000)) click 1
  done
fi
if [ ${#acts[@]} -gt 0 ]; then
  command -v xdotool >/dev/null || { echo "compare.sh: --click and --key need xdotool" >&2; exit 2; }
  w=${size%x*} h=${size#*x}
  [ -n "$tomenu" ] || sleep 4
  for act in "${acts[@]}"; do
    sleep 1
    case "$act" in
      click:*) xy=${act#click:}
               DISPLAY="$display" xdotool mousemove $((w * ${xy%,*} / 1000)) $((h * ${xy#*,} / 1000)) click 1 ;;
      key:*) DISPLAY="$display" xdotool key "${act#key:}" ;;
      wait:*) sleep "${act#wait:}" ;;
    esac
  done
fi
sleep "$warmup"
kill -0 "$gpid" 2>/dev/null || { echo "compare.sh: the game quit early:" >&2; cat "$tmp/err" >&2; exit 1; }
cpu0=$(cpu) f0=$(frames) t0=$(date +%s%N)
if [ -n "$drive" ]; then
  command -v xdotool >/dev/null || { echo "compare.sh: --drive needs xdotool" >&2; exit 2; }
  DISPLAY="$display" xdotool keydown w
  end=$(( $(date +%s%N) + seconds * 1000000000 )) turn=a
  while [ "$(date +%s%N)" -lt "$end" ]; do
    DISPLAY="$display" xdotool keydown $turn
    sleep 2.5
    DISPLAY="$display" xdotool keyup $turn
    turn=$([ $turn = a ] && echo d || echo a)
  done
  DISPLAY="$display" xdotool keyup w
else
  sleep "$seconds"
fi
cpu1=$(cpu) f1=$(frames) t1=$(date +%s%N)
if [ -n "$shot" ]; then
  DISPLAY="$display" xdotool key F9
  sleep 0.5
  newest=$(ls -t "$tmp/pictures"/*.png 2>/dev/null | head -1)
  [ -n "$newest" ] && cp "$newest" "$shot" || echo "compare.sh: no screenshot was written" >&2
fi
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$gpid/status")
peak=$(awk '/^VmHWM/ {print $2}' "/proc/$gpid/status")
# What the resident memory is: the GL driver's compiler (LLVM) and the driver itself are most of
# it on a software rasteriser; heap and anonymous memory hold the game's data and the driver's
# textures, targets and compiled shaders.
memory=$(awk '
  /^[0-9a-f]+-[0-9a-f]+ / {
    name = $6; group = "other"
    if (name == "") group = "anon"
    else if (name == "[heap]") group = "heap"
    else if (name ~ /libLLVM/) group = "llvm"
    else if (name ~ /_dri\.so|libGLX|libGL\.|libEGL|libglapi|libgbm/) group = "driver"
    else if (name ~ /SYSV|\/dev\/shm/) group = "shm"
    else if (name ~ /curbside/) group = "game"
    else if (name ~ /^\//) group = "libs"
    next
  }
  /^Rss:/ { kb[group] += $2 }
  # The unique set size: pages no other process maps (a library only the game loads counts).
  /^Private_(Clean|Dirty):/ { own += $2 }
  END {
    printf "memory (MiB): LLVM %.1f, GL driver %.1f, heap %.1f, anonymous %.1f, ",
           kb["llvm"] / 1024, kb["driver"] / 1024, kb["heap"] / 1024, kb["anon"] / 1024
    printf "game binary %.1f, other libraries %.1f, shared %.1f, other %.1f; private %.1f\n",
           kb["game"] / 1024, kb["libs"] / 1024, kb["shm"] / 1024, kb["other"] / 1024,
           own / 1024
  }' "/proc/$gpid/smaps")
kill "$gpid"; wait "$gpid" 2>/dev/null || true; gpid=""

shown=$(sed -n 's/.*first frame shown at unix ms \([0-9]*\).*/\1/p' "$tmp/err" | head -1)
first=$([ -n "$shown" ] && echo $((shown - launched)) || echo "?")
# The window's opening frame (the launching screen's colour, before the first drawn frame).
opened=$(sed -n 's/.*opening frame shown at unix ms \([0-9]*\).*/\1/p' "$tmp/err" | head -1)
opening=$([ -n "$opened" ] && echo $((opened - launched)) || echo "?")
# The first whole picture (the launching screen drawn on the CPU, or the first frame by GL).
whole=$(sed -n 's/.*first whole picture shown at unix ms \([0-9]*\).*/\1/p' "$tmp/err" | head -1)
wholems=$([ -n "$whole" ] && echo $((whole - launched)) || echo "?")
# The frames inside the measured window, slowest last.
sed -n "$((f0 + 1)),${f1}p" "$tmp/frametime_(ms)" >"$tmp/ordered"
[ -n "$keep" ] && cp "$tmp/ordered" "$keep"
sort -g "$tmp/ordered" >"$tmp/window"
n=$(wc -l <"$tmp/window")
pct() { [ "$n" -gt 0 ] && sed -n "$(( (n * $1 + 99) / 100 ))p" "$tmp/window" || echo "?"; }
[ -z "$label" ] && label=${scene:-menu}${mode:+, $mode level $level}
awk -v label="$label" -v threads="$threads" -v first="$first" -v opening="$opening" -v n="$n" \
    -v whole="$wholems" \
    -v ns=$((t1 - t0)) -v ticks=$((cpu1 - cpu0)) -v hz="$hz" -v rss="$rss" -v peak="$peak" \
    -v over="$(awk -v m="$(pct 50)" '$1 > 2 * m' "$tmp/window" | wc -l)" \
    -v p50="$(pct 50)" -v p95="$(pct 95)" -v p99="$(pct 99)" -v max="$(tail -1 "$tmp/window")" \
    'BEGIN {
       s = ns / 1e9; cpu = ticks / hz
       printf "%s (threads %s): opening frame %s ms, first whole picture %s ms, first frame %s ms, %.1f fps, frame p50 %s p95 %s p99 %s max %s ms, ",
              label, threads, opening, whole, first, n / s, p50, p95, p99, max
       printf "CPU %.1f%% of a core, %.1f ms CPU per frame, RSS %.1f MiB (peak %.1f), ",
              100 * cpu / s, n ? 1000 * cpu / n : 0, rss / 1024, peak / 1024
       printf "%d frames over twice the median\n", over
     }'
echo "$memory"
# Where the time to the first frame went, step by step (ms on the game's own clock from main).
sed -n 's/.*start-up: /start-up: /p' "$tmp/err" | head -1
# What the 3D warm-up behind the screens without 3D cost, and each scene's first 3D frame.
sed -n 's/.*render: \(3D programs warmed.*\)/\1/p; s/.*window: \(first frame with 3D.*\)/\1/p' "$tmp/err"
# GL brought up on the loading thread, and the longest main-thread frame until it and the
# 3D warm-up were done.
sed -n 's/.*window: \(GL brought up on the loading thread.*\)/\1/p; s/.*window: \(GL could not come up.*\)/\1/p; s/.*window: \(start-up frames.*\)/\1/p' "$tmp/err"
# With CURBSIDE_PASS_TIMES=1 the game logs where its frames went, pass by pass.
grep "pass times" "$tmp/err" | tail -1 || true
