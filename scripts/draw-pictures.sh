#!/usr/bin/env bash
# Redraws the main window's pictures and the program's icon (resources/icons/): builds
# tools/draw_pictures in a scratch folder and runs it with resources/ as the output folder.
# Usage: scripts/draw-pictures.sh [output-folder]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/resources}"
# The icon's SVG file is written through Qt's SVG module, which the program itself does not need.
dpkg-query -W -f='${Status}' qt6-svg-dev 2>/dev/null | grep -q "install ok installed" ||
    apt-get install -y -qq --no-install-recommends qt6-svg-dev >/dev/null
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT

generator=()
if command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
fi
cmake -S "$root/tools/draw_pictures" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 2 >/dev/null
QT_QPA_PLATFORM=offscreen "$build/draw_pictures" "$out"
