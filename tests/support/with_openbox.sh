#!/bin/sh
# Runs a test program under openbox, a window manager that frames, places,
# maximizes and minimizes windows, on the X server of $DISPLAY; ends the
# window manager when the program has ended.
openbox --sm-disable --config-file /dev/null >/dev/null 2>&1 &
wm=$!
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
