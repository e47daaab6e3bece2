#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, with apt-get, only those Debian 12 packages the build, the tests
# and the run need that this machine does not have yet.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  qt6-base-dev libgtest-dev
  libqt6sql6-sqlite libsqlite3-dev sqlite3 qt6-charts-dev libqt6opengl6-dev
  libqt6sql6-psql libpq-dev postgresql postgresql-common
  libxlsxwriter-dev
  python3
  fonts-liberation
  poppler-utils
  libreoffice-calc-nogui
  clang libclang-rt-14-dev
  xauth
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  dpkg-dev file desktop-file-utils scdoc lintian appstream man-db
  bash-completion
  libudev-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
