#!/usr/bin/env bash
# make play: starts the local publisher server on loopback beside the game, so the game takes the
# online path, and stops it when the game ends (however it ends). PUBLISHER=off plays offline with
# no server; PUBLISHER=URL plays against that server. When port 8765 is taken the server takes a
# free port and the game is pointed at it; if it cannot start at all, the game plays offline.
set -uo pipefail
build="${1:?build folder}"
shift
game="$build/apps/skylinehero/skylinehero"
server="$build/apps/publisher-server/publisher-server"
publisher="${PUBLISHER:-local}"

if [ "$publisher" != "local" ]; then
  exec "$game" --publisher "$publisher" "$@"
fi

state="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi
  rm -rf "$state"
}
trap cleanup EXIT INT TERM

start_server() {  # $1: port (0 = any free one)
  rm -f "$state/port"
  "$server" --port "$1" --port-file "$state/port" 2>"$state/server.log" &
  server_pid=$!
  for _ in $(seq 1 50); do
    [ -s "$state/port" ] && return 0
    kill -0 "$server_pid" 2>/dev/null || { server_pid=""; return 1; }
    sleep 0.1
  done
  kill "$server_pid" 2>/dev/null; server_pid=""
  return 1
}

if start_server 8765 || start_server 0; then
  port="$(cat "$state/port")"
  echo "play: publisher server on http://127.0.0.1:$port (stopped when the game ends)"
  "$game" --publisher "http://127.0.0.1:$port" "$@"
else
  echo "play: the publisher server could not start ($(tail -1 "$state/server.log")); playing offline"
  "$game" --publisher off "$@"
fi
