#!/usr/bin/env bash
# Runs a command on an X server of its own. The server picks a display number
# that is free (Xvfb -displayfd) and says which, so tests started at once, under
# any -j, and the X servers of other users or other roots on the machine never
# meet: a number whose socket anyone holds is passed over.
#
#   with_xvfb.sh [Xvfb options ...] -- command [arguments ...]
#
# Without options the screen is 1280x1024 at 24 bits. The command runs with
# DISPLAY set to the server, which admits local clients without a cookie; the
# server ends with the command, whose exit status is the launcher's.
set -u
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
if [ "${1:-}" != -- ] || [ $# -lt 2 ]; then
  echo "usage: $0 [Xvfb options ...] -- command [arguments ...]" >&2
  exit 2
fi
shift
[ ${#options[@]} -gt 0 ] || options=(-screen 0 1280x1024x24)

work=$(mktemp -d) || exit 2
server=
finish() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server writes its display number and a newline to descriptor 3 once it
# listens; until then the command must not start.
Xvfb -displayfd 3 -nolisten tcp "${options[@]}" 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 1 300); do
  grep -q . "$work/display" 2>/dev/null && [ "$(wc -l <"$work/display")" -ge 1 ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "$0: Xvfb ended before it listened:" >&2
    cat "$work/log" >&2
    exit 2
  fi
  sleep 0.1
done
display=$(head -n 1 "$work/display")
if [ -z "$display" ]; then
  echo "$0: Xvfb gave no display number within 30 s" >&2
  exit 2
fi
DISPLAY=":$display" XAUTHORITY= "$@"
