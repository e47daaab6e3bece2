#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${VIRAN3K_BUILD_DIR:-$root/build-release}"
"$root/scripts/build.sh" "$build" -DVIRAN3K_WERROR=ON
cd "$build"
ctest --output-on-failure -j "$(nproc)"
