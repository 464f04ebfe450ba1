#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb, 1600x1200, 24 bits), then stops the server.
# The server picks a free display number itself (-displayfd), so that many of these can start at
# once without two of them trying the same display. Exit status: the command's.
set -u
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$folder/display" 2>"$folder/server.log" &
server=$!
for _ in $(seq 600); do
  [ -s "$folder/display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$folder/display" ]; then
  echo "Xvfb did not give a display within a minute" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
DISPLAY=":$(head -n 1 "$folder/display")" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
