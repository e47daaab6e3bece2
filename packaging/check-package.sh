#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in BUILD_DIR, checks it with lintian and
# appstreamcli, installs it, and starts the installed program headless
# against the installed simulated instrument:
#   packaging/check-package.sh BUILD_DIR
# Needs root (or sudo) for apt-get. Safe to run again: it reinstalls.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if (($# != 1)); then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
mkdir -p "$1"
build="$(cd "$1" && pwd)"

failures=0
pass() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
check() {  # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

work="$(mktemp -d)"
sim_pid=""
app_pid=""
stop() {  # stop PID: ends one process this script started
  if [[ -n $1 ]] && kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}
cleanup() {
  stop "$app_pid"
  stop "$sim_pid"
  rm -rf "$work"
}
trap cleanup EXIT

echo "== Build"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target viran3k viran3k-cli viran3k-sim viran3k-package-docs

echo "== Package"
rm -f "$build"/viran3k_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/viran3k_*.deb)
if ((${#debs[@]} != 1)) || [[ ! -f ${debs[0]} ]]; then
  echo "FAIL cpack left no single viran3k_*.deb in $build" >&2
  exit 1
fi
deb="${debs[0]}"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
depends_names="$(sed 's/([^)]*)//g; s/[,|]/\n/g' <<<"$depends" | tr -d ' ')"
# Qt Charts and Qt PrintSupport through the modules the program loads.
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6charts6 libc6 \
               libstdc++6 libpq5 libudev1 libxlsxwriter4 fonts-liberation qt6-translations-l10n; do
  check "depends on $package" grep -Fxq "$package" <<<"$depends_names"
done
# The remaining info-level tags are listed in the README.
check "lintian finds no errors or warnings" lintian --fail-on error,warning "$deb"
# validate-tree also checks that the metadata's desktop entry is in the
# package under the name the metadata gives it.
dpkg-deb -x "$deb" "$work/unpacked"
check "AppStream metadata and desktop entry are valid together" \
  appstreamcli validate-tree --no-net --pedantic "$work/unpacked"

echo "== Install"
# --reinstall: a second run with the same version must still put this
# build's files in place.
(cd "$build" && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --reinstall "./$(basename "$deb")")
check "package installed as version $(dpkg-deb -f "$deb" Version)" \
  test "$(dpkg-query -W -f='${Status} ${Version}' viran3k)" = "install ok installed $(dpkg-deb -f "$deb" Version)"
for file in /usr/bin/viran3k /usr/bin/viran3k-cli /usr/bin/viran3k-sim; do
  check "$file is an installed program" test -x "$file"
done
for file in /usr/share/icons/hicolor/scalable/apps/viran3k.svg \
            /usr/share/doc/viran3k/README.serial \
            /usr/share/bash-completion/completions/viran3k-cli \
            /usr/share/doc/viran3k/copyright \
            /usr/share/doc/viran3k/changelog.Debian.gz \
            /usr/lib/viran3k/modules/viran3k-charts.so \
            /usr/lib/viran3k/modules/viran3k-printing.so; do
  check "$file is installed" test -s "$file"
done
check "/usr/bin/viran3k belongs to the package" dpkg -S /usr/bin/viran3k
check "the changelog's top entry is this version" \
  test "$(zcat /usr/share/doc/viran3k/changelog.Debian.gz | dpkg-parsechangelog -l - -S Version)" = \
       "$(dpkg-deb -f "$deb" Version)"
installed="$(dpkg -L viran3k)"
desktop="$(grep -E '^/usr/share/applications/[^/]+[.]desktop$' <<<"$installed" || true)"
metainfo="$(grep -E '^/usr/share/metainfo/[^/]+[.]metainfo[.]xml$' <<<"$installed" || true)"
check "one desktop entry is installed ($desktop)" test -f "$desktop"
check "desktop entry is valid" desktop-file-validate "$desktop"
check "one AppStream file is installed ($metainfo)" test -f "$metainfo"
check "installed AppStream metadata is valid" appstreamcli validate --no-net --pedantic "$metainfo"
# dpkg can be told to leave manual pages out (minimal images do); then
# this fails, rightly, since nobody would find the pages. lintian has
# already checked that they render without warnings.
for page in viran3k viran3k-cli viran3k-sim; do
  check "man finds $page(1)" test "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz"
done

echo "== Run"
/usr/bin/viran3k-sim --demo >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
port=""
for _ in $(seq 50); do
  port="$(head -n 1 "$work/sim.out" 2>/dev/null || true)"
  [[ -n $port ]] && break
  sleep 0.1
done
check "simulator gives its port ($port)" test -c "$port"

# COM1 is the simulated instrument; the other names lead nowhere, so the
# start-up probe fails on COM4..COM2 and opens COM1.
(
  export VIRAN3K_COM1="$port" VIRAN3K_COM2=/nonexistent VIRAN3K_COM3=/nonexistent VIRAN3K_COM4=/nonexistent
  export QT_QPA_PLATFORM=offscreen
  exec /usr/bin/viran3k >"$work/app.out" 2>"$work/app.err"
) &
app_pid=$!
sleep 3
check "installed viran3k is still running after 3 s" kill -0 "$app_pid"
check "the running program is /usr/bin/viran3k" test "$(readlink "/proc/$app_pid/exe")" = /usr/bin/viran3k

mapfile -t lines <"$work/app.out"
probe_failed=1
for i in 0 2 4; do
  [[ ${lines[i]:-} == "INVALID_HANDLE_VALUE!" && ${lines[i + 1]:-} == "-1" ]] || probe_failed=0
done
check "start-up probe: COM4, COM3, COM2 fail (INVALID_HANDLE_VALUE!, -1)" test "$probe_failed" = 1
check "start-up probe: COM1 opens (handle '${lines[6]:-}')" grep -Eq '^[0-9]+$' <<<"${lines[6]:-}"

stop "$app_pid"

# The command line downloads from the same simulator with no display at all.
cli_status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM VIRAN3K_ARCHIVE="$work/cli-archive.sqlite" \
  /usr/bin/viran3k-cli results --port "$port" --format json >"$work/cli.json" 2>"$work/cli.err" ||
  cli_status=$?
check "installed viran3k-cli downloads without a display (exit status $cli_status)" test "$cli_status" = 0
check "its JSON ends as a complete download" grep -q '"end": "complete"' "$work/cli.json"
stop "$sim_pid"

if ((failures)); then
  echo "== Program output"
  cat "$work/app.out" "$work/app.err"
  echo "== Command line output"
  cat "$work/cli.json" "$work/cli.err" 2>/dev/null || true
  echo "== Simulator output"
  cat "$work/sim.out" "$work/sim.err"
  echo "check-package: $failures check(s) failed"
  exit 1
fi
echo "check-package: all checks passed"
