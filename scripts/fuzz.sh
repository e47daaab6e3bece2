#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and runs each for a bounded time:
# scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
seconds="$2"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVIRAN3K_FUZZ=ON >/dev/null
targets=$(cmake --build "$dir" --target help | sed -n 's/^\.\.\. \(fuzz_[a-z_]*\).*/\1/p' | grep -v '_autogen$')
[[ -n "$targets" ]] || { echo "no fuzz targets"; exit 1; }
for target in $targets; do
  cmake --build "$dir" -j "$(nproc)" --target "$target"
  exe=$(find "$dir" -type f -name "$target" -perm -u+x | head -1)
  corpus="$dir/corpus-$target"
  mkdir -p "$corpus"
  echo "== $target for ${seconds}s"
  QT_QPA_PLATFORM=offscreen "$exe" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 | tail -5
done
