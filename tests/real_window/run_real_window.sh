#!/usr/bin/env bash
# Starts an X server of its own, then lets the driver play the game in it.
# run_real_window.sh DRIVER GAME OUTPUT_DIR LAYOUT
set -euo pipefail
driver=$1 game=$2 out=$3 layout=$4
command -v Xvfb >/dev/null || { echo "real window run: Xvfb is not installed" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "real window run: xdotool is not installed" >&2; exit 1; }
mkdir -p "$out"
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1280x24 -nolisten tcp 3>"$fifo" 2>"$out/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo" || { echo "real window run: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$driver" "$game" "$out" "$layout"
