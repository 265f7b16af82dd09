#!/usr/bin/env bash
# Idle CPU of the game while it waits for the human's move. Starts the program on its own Xvfb
# display with the board window at the given size (logical pixels, the window's client area) and
# Qt scale factor, waits until the human is to move (about 1.4 s into a game), then reads the
# process's own CPU time (utime + stime in /proc/PID/stat) over the measuring period. The X
# server's share is printed beside it. Other load on the machine hardly moves these figures:
# they count only the time the two processes themselves ran.
#
#   tools/idle-cpu.sh [-s SCALE] [-t SECONDS] [-p PROGRAM] [-g GAME.json] [-o SCREENSHOT.png]
#                     WIDTHxHEIGHT
#
# With -g, the game starts from that kept game instead of a new one (for example one whose last
# checker is about to come off, to measure the finished game's idle CPU).
#
# SCALE defaults to 1, SECONDS to 60, PROGRAM to build/app/gammon. With -o, a screenshot of the
# whole screen, which the window fills, is taken once the measurement is done. Needs Xvfb
# (xvfb), and for the window's size and the screenshot xwininfo (x11-utils) and ImageMagick.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

scale=1
seconds=60
program="$root/build/app/gammon"
shot=""
game=""
while getopts "s:t:p:g:o:" option; do
    case $option in
    s) scale=$OPTARG ;;
    t) seconds=$OPTARG ;;
    p) program=$OPTARG ;;
    o) shot=$OPTARG ;;
    g) game=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [[ $# -ne 1 || ! $1 =~ ^([0-9]+)x([0-9]+)$ ]]; then
    echo "usage: $0 [-s SCALE] [-t SECONDS] [-p PROGRAM] [-g GAME.json] [-o SCREENSHOT.png] WIDTHxHEIGHT" >&2
    exit 2
fi
width=${BASH_REMATCH[1]}
height=${BASH_REMATCH[2]}
[[ -x $program ]] || { echo "no program at $program" >&2; exit 2; }

# The screen holds the window at its device size; Qt scales -geometry with the scale factor.
device_width=$(awk -v w="$width" -v s="$scale" 'BEGIN { printf "%d", w * s + 0.5 }')
device_height=$(awk -v h="$height" -v s="$scale" 'BEGIN { printf "%d", h * s + 0.5 }')
screen_width=$device_width
screen_height=$device_height

display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do
    display=$((display + 1))
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
finish() {
    if [[ -n $game_pid ]]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap finish EXIT

Xvfb ":$display" -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    sleep 0.1
done
export DISPLAY=":$display"

if [[ -n $game ]]; then
    mkdir -p "$work/data/orvik/nardy"
    cp "$game" "$work/data/orvik/nardy/game.json"
fi

# Private settings and data folders: neither a window place nor a game kept by an earlier run
# may take the place of a new game at our size.
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
    "$program" -geometry "${width}x${height}+0+0" >"$work/game.log" 2>&1 &
game_pid=$!

# Well past the roll and the dice pause of the first turn.
sleep 5
kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log" >&2; echo "the game ended" >&2; exit 1; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
game_before=$(cpu_ticks "$game_pid")
xvfb_before=$(cpu_ticks "$xvfb_pid")
sleep "$seconds"
game_after=$(cpu_ticks "$game_pid")
xvfb_after=$(cpu_ticks "$xvfb_pid")

hz=$(getconf CLK_TCK)
# The caption in either language.
window=$(xwininfo -root -tree 2>/dev/null \
    | awk '/"(Нарды Orvik|Orvik Backgammon) 1.2"/ { print $(NF-1); exit }' || true)
awk -v g=$((game_after - game_before)) -v x=$((xvfb_after - xvfb_before)) -v hz="$hz" \
    -v t="$seconds" -v size="${width}x${height}" -v scale="$scale" -v window="$window" \
    'BEGIN { printf "size %s scale %s (window %s device pixels): game %.2f %% CPU, X server %.2f %% over %d s\n",
                    size, scale, window, 100 * g / hz / t, 100 * x / hz / t, t }'

if [[ -n $shot ]]; then
    import -window root "$shot"
fi
