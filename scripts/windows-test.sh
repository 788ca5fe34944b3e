#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the Windows build's unit suite under Wine, every test binary once, side by side: one
# X server and one Wine server for the whole run, in the build's own Wine prefix, which
# gets Wine's fonts where Windows keeps them (Debian's Wine does not find them where it
# puts them). Called by scripts/windows.sh test, after the build.
# Usage: scripts/windows-test.sh BUILD-DIR
set -eu
build="$1"
jobs="$(nproc)"
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all
if [ ! -d "$WINEPREFIX/drive_c/windows/Fonts" ]; then
    echo "Making the Wine prefix $WINEPREFIX."
    env -u DISPLAY wineboot -i >/dev/null 2>&1
    # Its server and the desktop process it started without a display end before the tests begin.
    wineserver -w
fi
cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

# Wine's windows, even the offscreen platform's hidden ones, need an X server.
screen="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$screen/display" 2>"$screen/log" &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$screen"' EXIT
while [ ! -s "$screen/display" ]; do
    kill -0 "$xvfb" 2>/dev/null || { cat "$screen/log"; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(cat "$screen/display")"
# One server for every test, started once: each binary then starts in a second, not in five. The helper processes
# that live as long as the server (the desktop, the services) start here too: started by a test, they would hold
# its output open, and ctest would wait for them to end.
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1
# The binaries spend most of their time waiting on Wine, so twice as many run as there are cores.
ctest --test-dir "$build" -j"$((jobs * 2))" --output-on-failure --no-tests=error
