#!/bin/sh
# Divides the X server's one screen into monitors (RandR 1.5), as a desktop of
# several screens shows them to a program, and runs the command. The first
# monitor takes the server's output; the server has to keep what a client set
# after the client has gone (Xvfb -noreset).
#
#   with_monitors.sh WIDTHxHEIGHT+X+Y ... -- command [arguments ...]
set -eu
output=$(xrandr | awk '/ connected/ { print $1; exit }')
n=0
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  size=${1%%+*}
  place=${1#"$size"}
  # Millimetres as at 96 dots per inch; Qt reads the monitor's pixels.
  w=${size%x*}
  h=${size#*x}
  if [ "$n" -eq 0 ]; then on=$output; else on=none; fi
  xrandr --setmonitor "monitor$n" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))$place" "$on" >/dev/null
  n=$((n + 1))
  shift
done
if [ "${1:-}" != -- ] || [ $# -lt 2 ] || [ "$n" -eq 0 ]; then
  echo "usage: $0 WIDTHxHEIGHT+X+Y ... -- command [arguments ...]" >&2
  exit 2
fi
shift
exec "$@"
