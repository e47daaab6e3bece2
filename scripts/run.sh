#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the program. With no port
# mapped (VIRAN3K_COM1 ... VIRAN3K_COM4, or a device chosen in the port
# settings), COM1 is the simulated instrument with its demo data, which stops
# when the program ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${VIRAN3K_BUILD_DIR:-$root/build-release}"
"$root/scripts/build.sh" "$build"

settings="${XDG_CONFIG_HOME:-$HOME/.config}/viran3k/viran3k.conf"
if [[ -z "${VIRAN3K_COM1:-}${VIRAN3K_COM2:-}${VIRAN3K_COM3:-}${VIRAN3K_COM4:-}" ]] &&
  ! grep -qs '^COM[1-4]=.' "$settings"; then
  coproc SIM { exec "$build/sim/viran3k-sim" --demo; }
  trap 'kill "$SIM_PID" 2>/dev/null; wait "$SIM_PID" 2>/dev/null || true' EXIT
  read -r slave <&"${SIM[0]}"
  echo "Simulated instrument on $slave (COM1)"
  export VIRAN3K_COM1="$slave"
fi
"$build/app/viran3k"
