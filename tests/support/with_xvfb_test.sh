#!/usr/bin/env bash
# The X test launcher: several started at once, beside a server of another
# root (its socket taken, its lock file out of sight), each run their command
# on a server of their own with the screen asked for; the command's exit
# status is the launcher's, and the server ends with the command.
set -u
launcher=$(dirname "$0")/with_xvfb.sh
work=$(mktemp -d)
other=
trap '[ -n "$other" ] && kill "$other" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A server of 640x480 stands for another root's: it holds its display's
# socket, but its lock file is not where ours are looked for.
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$work/other" 2>/dev/null &
other=$!
for _ in $(seq 1 100); do grep -q . "$work/other" && break; sleep 0.1; done
taken=$(head -n 1 "$work/other")
[ -n "$taken" ] || fail "the other server did not start"
rm -f "/tmp/.X$taken-lock"

runs=()
for i in 1 2 3 4; do
  "$launcher" -screen 0 1024x768x24 -- sh -c \
    'echo "${DISPLAY#:}" >"$0"; xdpyinfo | grep -o "dimensions: *[0-9x]*" | tr -s " " >>"$0"' "$work/run$i" &
  runs+=($!)
done
wait "${runs[@]}"
for i in 1 2 3 4; do
  [ "$(sed -n 2p "$work/run$i")" = "dimensions: 1024x768" ] || fail "run $i: $(cat "$work/run$i")"
  [ "$(head -n 1 "$work/run$i")" != "$taken" ] || fail "run $i took the other root's display :$taken"
done
[ "$(head -qn 1 "$work"/run* | sort -u | wc -l)" -eq 4 ] || fail "two runs shared a display: $(head -qn 1 "$work"/run*)"

# Once the launcher is back its server must be gone (its display number may
# already serve another test): the command names the server, the Xvfb that
# the launcher started beside it.
"$launcher" -- sh -c 'out=$0
  for stat in /proc/[0-9]*/stat; do
    set -- $(cat "$stat" 2>/dev/null)
    [ "${2:-}" = "(Xvfb)" ] && [ "${4:-}" = "$PPID" ] && echo "$1" >"$out"
  done
  exit 7' "$work/server"
status=$?
[ "$status" -eq 7 ] || fail "exit status $status, not the command's 7"
server=$(cat "$work/server" 2>/dev/null)
[ -n "$server" ] || fail "the command found no server beside it"
! kill -0 "$server" 2>/dev/null || fail "the server $server outlived its command"
echo "passed"
