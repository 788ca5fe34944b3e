# SPDX-License-Identifier: MIT
# Sourced by the benchmark scripts: private display servers, each on a display number it
# picks itself, so that scripts and tests running side by side never meet on one server.
# end_servers ends every one of them; call it on exit.

servers=""

# start_xvfb DIR NAME: an Xvfb of 1280x1024, its log in DIR/NAME.log; sets xvfb_pid and
# xvfb_display (":N").
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1/$2.display" >"$1/$2.log" 2>&1 &
  xvfb_pid=$!
  servers="$xvfb_pid $servers"
  i=0
  while ! grep -q '^[0-9]' "$1/$2.display" 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 150 ]; then echo "Xvfb did not start:" >&2; cat "$1/$2.log" >&2; return 1; fi
    sleep 0.1
  done
  xvfb_display=":$(head -n 1 "$1/$2.display")"
}

# start_weston DIR FIRST-CLIENT...: weston with XWayland, drawing on an Xvfb of its own,
# started as the test desktop starts it (pixman, no panel, a plain background); its runtime
# directory and log in DIR. Weston starts XWayland for the first X client, FIRST-CLIENT,
# which is run once for it. Sets weston_pid, xwayland_pid and xwayland_display.
start_weston() {
  dir="$1"
  shift
  start_xvfb "$dir" weston-xvfb || return 1
  mkdir -m 700 "$dir/runtime"
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff203040\nlocking=false\n' \
    >"$dir/weston.ini"
  DISPLAY="$xvfb_display" XDG_RUNTIME_DIR="$dir/runtime" weston --backend=x11-backend.so --use-pixman \
    --socket=blobrush-bench --config="$dir/weston.ini" --width=1280 --height=1024 --xwayland >"$dir/weston.log" 2>&1 &
  weston_pid=$!
  servers="$weston_pid $servers"
  i=0
  while ! grep -q 'xserver listening on display' "$dir/weston.log" 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 300 ]; then echo "weston did not start XWayland:" >&2; tail -n 20 "$dir/weston.log" >&2; return 1; fi
    sleep 0.1
  done
  xwayland_display="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$dir/weston.log" | head -n 1)"
  DISPLAY="$xwayland_display" XDG_RUNTIME_DIR="$dir/runtime" QT_QPA_PLATFORM=xcb "$@" >/dev/null 2>&1 || true
  xwayland_pid="$(pgrep -P "$weston_pid" -x Xwayland | head -n 1)"
  if [ -z "$xwayland_pid" ]; then echo "weston started no XWayland:" >&2; tail -n 20 "$dir/weston.log" >&2; return 1; fi
}

end_servers() {
  for pid in $servers; do kill "$pid" 2>/dev/null || true; done
  for pid in $servers; do wait "$pid" 2>/dev/null || true; done
  servers=""
}
