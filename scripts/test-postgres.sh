#!/usr/bin/env bash
# A throw-away PostgreSQL 15 server for the shared archive's tests: its own
# cluster in a folder of its own, reached only through a Unix socket in that
# folder, so it never meets the machine's own server or another test's.
#
#   test-postgres.sh start DIR    make the cluster if DIR has none, start it,
#                                 and write its connection string to DIR/conninfo
#   test-postgres.sh stop DIR     stop it, keeping its data (start brings it back)
#   test-postgres.sh destroy DIR  stop it and remove DIR
#
# The server refuses to run as root, so as root it runs as the postgres user.
set -euo pipefail

action="${1:-}"
dir="${2:-}"
if [[ -z "$action" || -z "$dir" ]]; then
  echo "usage: $0 start|stop|destroy DIR" >&2
  exit 2
fi

bin="${VIRAN3K_PG_BIN:-/usr/lib/postgresql/15/bin}"
if [[ ! -x "$bin/pg_ctl" ]]; then
  echo "no PostgreSQL 15 in $bin (install the postgresql package)" >&2
  exit 1
fi

as_server() {
  if [[ $(id -u) -eq 0 ]]; then
    setpriv --reuid=postgres --regid=postgres --init-groups -- "$@"
  else
    "$@"
  fi
}

data="$dir/data"

case "$action" in
  start)
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    data="$dir/data"
    if [[ $(id -u) -eq 0 ]]; then chown postgres:postgres "$dir"; fi
    chmod 0700 "$dir"
    if [[ ! -f "$data/PG_VERSION" ]]; then
      as_server "$bin/initdb" -D "$data" -U postgres --auth=trust --encoding=UTF8 \
        --locale=C.UTF-8 >"$dir/initdb.log"
    fi
    # No TCP at all: the socket in DIR is the only way in.
    as_server "$bin/pg_ctl" -D "$data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -k $dir -c max_connections=200" start >/dev/null
    # The lab's layout in small: a role that owns the archive's database.
    as_server "$bin/psql" -h "$dir" -U postgres -d postgres -qAt -v ON_ERROR_STOP=1 <<'SQL'
SELECT 'CREATE ROLE inspector LOGIN CREATEDB CREATEROLE'
  WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'inspector') \gexec
SELECT 'CREATE DATABASE viran3k OWNER inspector'
  WHERE NOT EXISTS (SELECT FROM pg_database WHERE datname = 'viran3k') \gexec
SQL
    echo "host=$dir port=5432 dbname=viran3k user=inspector" >"$dir/conninfo"
    chmod 0755 "$dir"
    ;;
  stop)
    if [[ -f "$data/postmaster.pid" ]]; then
      as_server "$bin/pg_ctl" -D "$data" -m fast -w -t 60 stop >/dev/null
    fi
    ;;
  destroy)
    if [[ -f "$data/postmaster.pid" ]]; then
      as_server "$bin/pg_ctl" -D "$data" -m immediate -w -t 60 stop >/dev/null || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop|destroy DIR" >&2
    exit 2
    ;;
esac
