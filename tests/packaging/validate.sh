#!/usr/bin/env bash
# The desktop entry and the AppStream data pass their validators (install-deps installs both).
set -u
dir=$(cd "$(dirname "$0")/../../packaging" && pwd)
for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done
desktop-file-validate "$dir/io.curbside.Curbside.desktop" || exit 1
appstreamcli validate --no-net "$dir/io.curbside.Curbside.metainfo.xml" || exit 1
