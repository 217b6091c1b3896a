#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed game there: it must find its
# scenes under PREFIX/share, not in the source tree it was built from. Usage: installed.sh BUILD
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/curbside share/applications/io.curbside.Curbside.desktop \
         share/metainfo/io.curbside.Curbside.metainfo.xml \
         share/icons/hicolor/256x256/apps/io.curbside.Curbside.png \
         share/icons/hicolor/16x16/apps/io.curbside.Curbside.png \
         share/curbside/assets/scenes/Menu.json share/curbside/assets/fonts/DejaVuSans.ttf; do
  test -f "$prefix/$f" || { echo "missing $f"; exit 1; }
done
script=$prefix/check.txt
printf 'frames 2\nexpect scene.name == "Menu"\n' > "$script"
out=$("$prefix/bin/curbside" --headless --prefs :memory: --script "$script" 2>&1) || { echo "$out"; exit 1; }
echo "$out" | grep -q "1 passed, 0 failed" || { echo "$out"; exit 1; }
# Take the installed menu away: the installed game must now miss it, naming the prefix.
rm "$prefix/share/curbside/assets/scenes/Menu.json"
if out=$("$prefix/bin/curbside" --headless --prefs :memory: --script "$script" 2>&1); then
  echo "the installed game still started: it reads the source tree"; exit 1
fi
echo "$out" | grep -q "$prefix/share/curbside/assets" || { echo "$out"; exit 1; }
echo "installed game runs from $prefix"
