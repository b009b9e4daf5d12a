#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks what a desktop gets:
# the executable runs from another folder without --assets, the desktop entry
# and the AppStream metadata validate, and every icon size is in place.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"

fail() { echo "install test: $*" >&2; exit 1; }

[ -x "$prefix/bin/mergedig" ] || fail "no executable at bin/mergedig"
[ -f "$prefix/share/mergedig/assets/Scenes/Main.json" ] || fail "no assets under share/mergedig/assets"
desktop="$prefix/share/applications/io.mergedig.MergeDig.desktop"
metainfo="$prefix/share/metainfo/io.mergedig.MergeDig.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no AppStream metadata"
for size in 16 24 32 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/mergedig.png" ] || fail "no ${size}x${size} icon"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metadata"

# From a folder that holds nothing of the game, with no --assets.
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
"$prefix/bin/mergedig" --headless --frames 60 --data-dir "$scratch/data" >"$scratch/run.log" 2>&1 \
  || { cat "$scratch/run.log" >&2; fail "the installed game did not run"; }
