#!/bin/sh
# Start-up to first paint and memory after load: the built program against two bare WebKitGTK
# windows (a small static page; the program's own built page as one static file), on a private
# Xvfb display. Prints a Markdown table of medians.
#
#   bench/startup/run.sh [RUNS] [PROGRAM]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${1:-9}
program=$(realpath "${2:-$root/build/host/src/shell/quirrel-browser}")
scratch=$(mktemp -d /tmp/quirrel-bench-startup-XXXXXX)
cc -O2 -o "$scratch/bare_window" "$here/bare_window.c" $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)
python3 "$here/inline_page.py" "$root/dist" "$scratch/page.html"
cc -O2 -o "$scratch/window_colours" "$root/e2e/tools/window_colours.c" $(pkg-config --cflags --libs x11)

display=:$((60 + $$ % 30))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
sleep 1
DISPLAY=$display python3 "$here/measure.py" "$runs" "$scratch/window_colours" "$program" \
    "$scratch/bare_window" "$scratch/bare_window $scratch/page.html"
