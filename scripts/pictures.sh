#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the windows and the printed page into docs/ (offscreen, no display
# needed): scripts/pictures.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-release}" && pwd)"
cmake --build "$build" --target viran3k-pictures -j "$(nproc)"
QT_QPA_PLATFORM=offscreen "$build/tools/pictures/viran3k-pictures" "$root/docs" >/dev/null
# The windows in English: the main window, the editor and the archive.
english="$(mktemp -d)"
QT_QPA_PLATFORM=offscreen "$build/tools/pictures/viran3k-pictures" "$english" en >/dev/null
mkdir -p "$root/docs/en"
cp "$english"/{main-window,editor,archive}.png "$root/docs/en/"
rm -r "$english"
pdftoppm -png -r 60 -singlefile "$root/docs/printout.pdf" "$root/docs/printout"
pdftoppm -png -r 60 -singlefile "$root/docs/protocol.pdf" "$root/docs/protocol"
rm "$root/docs/printout.pdf" "$root/docs/protocol.pdf"
ls -l "$root/docs"
