# Sourced: starts a throw-away PostgreSQL server on a Unix socket for the tests and
# exports ZK_PG_HOST / ZK_PG_PORT / ZK_PG_USER / ZK_PG_PASSWORD. Without a server the
# PostgreSQL tests skip themselves; ZK_PG_REQUIRED=1 (set here) turns that into failure.
zk_pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
zk_pg_dir=$(mktemp -d /tmp/zkpg.XXXXXX)
zk_pg_port=${ZK_PG_PORT:-54329}
zk_pg_run() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
zk_pg_stop() {
  zk_pg_run "$zk_pg_bin/pg_ctl" -D "$zk_pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$zk_pg_dir"
}
if [ -n "$zk_pg_bin" ]; then
  [ "$(id -u)" -eq 0 ] && chown postgres "$zk_pg_dir"
  echo "zkpass" > "$zk_pg_dir/pw"
  zk_pg_run "$zk_pg_bin/initdb" -D "$zk_pg_dir/data" -U zktest --pwfile="$zk_pg_dir/pw" \
     -A scram-sha-256 -E UTF8 --locale=C.UTF-8 >/dev/null
  zk_pg_run "$zk_pg_bin/pg_ctl" -D "$zk_pg_dir/data" -w -l "$zk_pg_dir/log" \
     -o "-k $zk_pg_dir -p $zk_pg_port -c listen_addresses='127.0.0.1' -c fsync=off" start >/dev/null
  export ZK_PG_HOST=127.0.0.1 ZK_PG_PORT=$zk_pg_port ZK_PG_USER=zktest ZK_PG_PASSWORD=zkpass
  export ZK_PG_REQUIRED=1
fi
