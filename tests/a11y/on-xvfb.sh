#!/bin/sh
# Runs a command on a display of its own (Xvfb picks a free one) inside a fresh D-Bus session,
# where the accessibility bus starts on demand, with Qt talking to it as if a screen reader ran.
set -eu
dir=$(mktemp -d)
xvfb=
# The server is waited for: one still shutting down holds its display's lock, and a server
# started meanwhile for the next test may name that display and then give up on it.
stop() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap stop EXIT
for attempt in 1 2 3; do
    : >"$dir/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb=$!
    i=0
    # The number is written with its newline once the server listens.
    while ! grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
        i=$((i + 1))
        if [ "$i" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    DISPLAY=:$(cat "$dir/display")
    export DISPLAY
    if grep -q '^[0-9][0-9]*$' "$dir/display" && xdotool getdisplaygeometry >/dev/null 2>&1; then
        break
    fi
    echo "Xvfb did not start (attempt $attempt):" >&2
    cat "$dir/xvfb.log" >&2
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    if [ "$attempt" -eq 3 ]; then
        exit 1
    fi
done
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
