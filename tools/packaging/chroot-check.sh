#!/usr/bin/env bash
# Installs a built .deb into a clean Debian chroot and starts the game there the way the desktop
# menu would (the installed entry's Exec=, under Xvfb), with an empty home: proof that the
# package brings every dependency and finds its assets with no source tree around. Needs root
# and the Debian archive; the chroot is kept in ROOT for the next run (delete it to start over).
#   tools/packaging/chroot-check.sh build/curbside_0.1.0_amd64.deb [ROOT] [SUITE]
# Prints the screenshot it took; exits non-zero when the game did not start or save it.
set -euo pipefail
deb=$(realpath "${1:?usage: chroot-check.sh DEB [ROOT] [SUITE]}")
root=${2:-/tmp/curbside-chroot}
suite=${3:-bookworm}
[ "$(id -u)" = 0 ] || { echo "chroot-check: needs root (debootstrap, chroot)"; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y debootstrap >/dev/null
[ -f "$root/etc/debian_version" ] || debootstrap --variant=minbase "$suite" "$root" >/dev/null

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
trap 'umount -l "$root/dev" "$root/proc"' EXIT
cp "$deb" "$root/tmp/curbside.deb"
chroot "$root" bash -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --reinstall --no-install-recommends /tmp/curbside.deb xvfb xauth xdotool" \
  >"$root/tmp/apt.log" 2>&1 || { cat "$root/tmp/apt.log"; exit 1; }

# Inside: start the entry's command, give it time to show the menu scene, press the screenshot
# key, then end it as a desktop session would.
cat >"$root/tmp/curbside-run.sh" <<'EOF'
#!/bin/bash
cmd=$(sed -n 's/^Exec=//p' /usr/share/applications/io.curbside.Curbside.desktop)
mkdir -p "$HOME"
cd /
$cmd >"$HOME/run.log" 2>&1 &
pid=$!
sleep 15
xdotool key F9
sleep 3
kill -TERM $pid
wait $pid
EOF
chmod +x "$root/tmp/curbside-run.sh"
rm -rf "$root/tmp/home"
status=0
chroot "$root" env -i HOME=/tmp/home XDG_CONFIG_HOME=/tmp/home/config \
  XDG_DATA_HOME=/tmp/home/data XDG_CACHE_HOME=/tmp/home/cache PATH=/usr/bin:/bin \
  xvfb-run -a -s "-screen 0 1280x720x24" /tmp/curbside-run.sh || status=$?
shot=$(find "$root/tmp/home/Pictures" -name "curbside-*.png" 2>/dev/null | head -1)
if [ $status -ne 0 ] || [ -z "$shot" ]; then
  echo "chroot-check: the installed game did not start and save a screenshot (exit $status):"
  cat "$root/tmp/home/run.log" 2>/dev/null
  exit 1
fi
echo "chroot-check: the installed game ran from $(chroot "$root" sh -c 'command -v curbside')" \
  "with an empty home; screenshot $shot"
