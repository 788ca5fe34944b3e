#!/bin/sh
# SPDX-License-Identifier: MIT
# Measures the two ways Qt can send the windows' pictures to an X server, shared memory
# (Qt's default) and plain requests, from which the game's choice is made
# (vcl::PreferPlainImages, which QT_XCB_NO_MITSHM=0 or 1 overrides for every benchmark
# program alike). On Xvfb and on XWayland under weston, as the test desktop starts it, the
# real program and its yardstick, the game's windows in plain Qt, are played both ways, in
# rounds, in a random order within each round; each run gives the program's CPU and the X
# server's over the same seconds of running game, once the program has stopped placing its
# window (5 s), and their sum (weston's beside it, for XWayland). Prints the medians and, per server and program, shared memory's sum against
# plain requests' (the median of the rounds' ratios, and the middle half of them). Exits
# with code 1 when a figure could not be measured. Needs weston and xwayland;
# BLOBRUSH_BENCH_BUILD and BLOBRUSH_BENCH_SECONDS as for bench/run.sh,
# BLOBRUSH_TRANSPORT_ROUNDS the rounds (7).
set -eu
cd "$(dirname "$0")/.."
root="$(pwd)"
for tool in weston Xwayland Xvfb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "bench/transport.sh needs $tool (Debian packages weston, xwayland, xvfb)" >&2; exit 1
  fi
done
build="${BLOBRUSH_BENCH_BUILD:-$root/build-bench}"
seconds="${BLOBRUSH_BENCH_SECONDS:-10}"
rounds="${BLOBRUSH_TRANSPORT_ROUNDS:-7}"
window="$(awk -v s="$seconds" 'BEGIN { print s / 2 }')"

out="$(mktemp -d)"
. "$root/bench/servers.sh"
cleanup() {
  end_servers
  rm -rf "$out"
}
trap cleanup EXIT INT TERM

sh "$root/bench/build.sh" "$build"
bin="$build/bench"

unset WAYLAND_DISPLAY
start_xvfb "$out" xvfb
xvfb="DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb BLOBRUSH_BENCH_SERVER_PID=$xvfb_pid"
start_weston "$out" "$bin/bench_launch" 0 "$bin/bench_minimal"
# As on a Wayland desktop, and as the test desktop runs the program there.
xwayland="DISPLAY=$xwayland_display WAYLAND_DISPLAY=blobrush-bench QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$out/runtime"
xwayland="$xwayland BLOBRUSH_BENCH_SERVER_PID=$xwayland_pid BLOBRUSH_BENCH_COMPOSITOR_PID=$weston_pid"

echo "Measuring: $rounds rounds, on Xvfb and on XWayland, the real program and the game's windows in plain Qt," \
  "each with shared memory and with plain requests, ${window} s running" >&2
r=1
while [ "$r" -le "$rounds" ]; do
  for server in Xvfb XWayland; do
    setting=$([ "$server" = Xvfb ] && echo "$xvfb" || echo "$xwayland")
    for run in $(printf 'shm:game\nshm:plain\nplain:game\nplain:plain\n' | shuf); do
      transport=${run%%:*}
      program=$([ "${run##*:}" = game ] && echo "$build/blobrush" || echo "$bin/bench_plaingame")
      nomitshm=$([ "$transport" = shm ] && echo 0 || echo 1)
      env $setting QT_XCB_NO_MITSHM=$nomitshm "$bin/bench_launch" --play --settle 6 "$window" "$program" \
        >"$out/$server-$run.$r" 2>"$out/errors" || sed "s/^/$server, $run, round $r: /" "$out/errors" >&2
    done
  done
  r=$((r + 1))
done

# One line per run: server program transport round program% server% sum% compositor%.
for f in "$out"/Xvfb-* "$out"/XWayland-*; do
  name="${f##*/}"
  server="${name%%-*}"
  rest="${name#*-}"
  awk -F= -v server="$server" -v transport="${rest%%:*}" -v program="${rest#*:}" '
    { v[$1] = $2 }
    END {
      split(program, p, ".")
      printf "%s %s %s %s %s %s %s %s\n", server, p[1], transport, p[2], v["running_cpu_pct"],
        v["running_server_cpu_pct"], v["running_sum_cpu_pct"], ("running_compositor_cpu_pct" in v) ? v["running_compositor_cpu_pct"] : "-"
    }' "$f"
done >"$out/runs"

awk '
  function median(list, n,   i, j, t, a) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    if (n == 0) return ""
    return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  # The value at a quarter (q = 1) or three quarters (q = 3) of the sorted list.
  function quartile(list, q,   n, i, j, t, a, k) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    k = int((n - 1) * q / 4 + 1.5)
    return a[k]
  }
  {
    key = $1 " " $2 " " $3
    if ($5 == "" || $7 == "") { missing = missing " " key " round " $4; next }
    program[key] = program[key] " " $5; server[key] = server[key] " " $6; sum[key] = sum[key] " " $7
    if ($8 != "-") compositor[key] = compositor[key] " " $8
    summed[$1 " " $2 " " $3 " " $4] = $7
  }
  END {
    printf "%-9s %-20s %-13s %9s %9s %9s %11s\n", "server", "program", "transport", "program", "server", "sum", "compositor"
    split("Xvfb XWayland", servers, " "); split("game plain", programs, " "); split("shm plain", transports, " ")
    name["game"] = "the real program"; name["plain"] = "its windows, plain"
    way["shm"] = "shared memory"; way["plain"] = "plain requests"
    for (s = 1; s <= 2; s++) for (p = 1; p <= 2; p++) for (t = 1; t <= 2; t++) {
      key = servers[s] " " programs[p] " " transports[t]
      printf "%-9s %-20s %-13s %8.3f%% %8.3f%% %8.3f%% %10s\n", servers[s], name[programs[p]], way[transports[t]],
        median(program[key]), median(server[key]), median(sum[key]),
        (key in compositor) ? sprintf("%.3f%%", median(compositor[key])) : "-"
    }
    print ""
    print "Shared memory against plain requests, program and server together (the median of the rounds, the middle half):"
    for (s = 1; s <= 2; s++) for (p = 1; p <= 2; p++) {
      ratios = ""
      for (k in summed) {
        split(k, f, " ")
        if (f[1] != servers[s] || f[2] != programs[p] || f[3] != "shm") continue
        other = f[1] " " f[2] " plain " f[4]
        if ((other in summed) && summed[other] > 0) ratios = ratios " " summed[k] / summed[other]
      }
      if (ratios == "") { missing = missing " " servers[s] " " programs[p]; continue }
      low = quartile(ratios, 1); high = quartile(ratios, 3)
      verdict = (low > 1) ? "plain requests cost less" : (high < 1) ? "shared memory costs less" : "a tie"
      printf "  %-9s %-20s %.2fx [%.2f-%.2f]: %s\n", servers[s], name[programs[p]], median(ratios), low, high, verdict
    }
    if (missing != "") { printf "Not measured:%s\n", missing > "/dev/stderr"; exit 1 }
  }' "$out/runs"
