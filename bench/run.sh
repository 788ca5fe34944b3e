#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the benchmarks (installing what they need), measures every figure beside its
# reference in one run, and has bench/report.sh print one table: figure, measured,
# reference, target, met. Every yardstick runs with the game's platform settings
# (bench/Platform.h), and on Xvfb the server's own CPU is measured beside each program's.
# Exits with code 1, naming each one, when a figure misses its target or could not be
# measured. BLOBRUSH_BENCH_BUILD names another build directory; BLOBRUSH_BENCH_SECONDS
# shortens the timed windows (10 s by default) for a quick look; BLOBRUSH_SOAK_MINUTES
# shortens the long soak (15 minutes by default).
set -eu
cd "$(dirname "$0")/.."
root="$(pwd)"
scripts/deps.sh bench
build="${BLOBRUSH_BENCH_BUILD:-$root/build-bench}"
seconds="${BLOBRUSH_BENCH_SECONDS:-10}"
# Start-ups of each program, the game's and the minimal program's taken in turn: one lasts
# some 40 ms and single runs spread over 10 ms or more, so the median of fewer runs came
# out either side of its target on unchanged code.
runs=21

out="$(mktemp -d)"
. "$root/bench/servers.sh"
cleanup() {
  end_servers
  rm -rf "$out"
}
trap cleanup EXIT INT TERM

sh "$root/bench/build.sh" "$build"
bin="$build/bench"

# A private X server, whose own CPU is measured beside each program's on it.
start_xvfb "$out" xvfb
x11="DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb BLOBRUSH_BENCH_SERVER_PID=$xvfb_pid"
headless="QT_QPA_PLATFORM=offscreen"
# The programs take the private Xvfb for what it is, whatever desktop runs this script:
# on a Wayland desktop they would take it for its XWayland (vcl::PreferPlainImages).
unset WAYLAND_DISPLAY

step() { echo "Measuring: $1" >&2; }
# A measurement that fails leaves its figures empty; the table then says NO DATA.

# The tick gaps and the CPU are measured in rounds, as the handlers below are: in each, the
# game, the lone timer and the plain widget run once, in a random order, for half the timed
# window each; report.sh takes each figure's median over the rounds, so that a moment of
# load elsewhere on the machine moves one round, not the figure.
rounds=5
window="$(awk -v s="$seconds" 'BEGIN { print s / 2 }')"
for platform in offscreen xcb; do
  where=$([ "$platform" = xcb ] && echo Xvfb || echo offscreen)
  setting=$([ "$platform" = xcb ] && echo "$x11" || echo "$headless")
  step "tick delivery and CPU, $where ($rounds rounds: the game ${window} s running and ${window} s paused, a lone timer and a plain widget ${window} s each)"
  r=1
  while [ "$r" -le "$rounds" ]; do
    for kind in $(printf 'game\nbare\nplain\n' | shuf); do
      mode=$([ "$kind" = game ] && echo "" || echo "--$kind")
      env $setting "$bin/bench_game" $mode "$window" >"$out/$kind-$platform.$r" 2>/dev/null || true
    done
    r=$((r + 1))
  done
done
handler_runs=15
step "tick handlers (Google Benchmark), offscreen and Xvfb, $handler_runs runs of each, interleaved"
# A moment of load elsewhere on the machine slows one run, not a figure: each figure is the
# median of the runs, and the game's runs and the plain widget's take turns in a random
# order. Single runs of a tick spread by a fifth either way on a shared 2-core machine, and
# the median of five came out either side of its target on unchanged code.
judged="--benchmark_filter=BM_(Timer1Time|Timer3Timer|PlainPlayers|PlainScout)(Alone)?/"
judged="$judged --benchmark_repetitions=$handler_runs"
judged="$judged --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true"
for platform in offscreen xcb; do
  setting=$([ "$platform" = xcb ] && echo "$x11" || echo "$headless")
  env $setting "$bin/bench_handlers" --benchmark_format=csv $judged >"$out/handlers-$platform" 2>/dev/null || true
done
step "start-up to the first window, $runs runs each, Xvfb"
: >"$out/start-game"
: >"$out/start-minimal"
i=0
while [ "$i" -lt "$runs" ]; do
  env $x11 "$bin/bench_launch" 0 "$build/blobrush" 2>/dev/null | sed -n 's/^startup_ms=//p' >>"$out/start-game"
  env $x11 "$bin/bench_launch" 0 "$bin/bench_minimal" 2>/dev/null | sed -n 's/^startup_ms=//p' >>"$out/start-minimal"
  i=$((i + 1))
done
played_rounds=5
step "the real program played under Xvfb, $played_rounds rounds: CPU ${window} s running and ${window} s paused, peak memory; the game's windows in plain Qt played alike; the minimal program"
r=1
while [ "$r" -le "$played_rounds" ]; do
  for kind in $(printf 'game\nplain\n' | shuf); do
    program=$([ "$kind" = game ] && echo "$build/blobrush" || echo "$bin/bench_plaingame")
    name=$([ "$kind" = game ] && echo played || echo played-plain)
    env $x11 "$bin/bench_launch" --play "$window" "$program" >"$out/$name.$r" 2>/dev/null || true
  done
  env $x11 "$bin/bench_launch" 3 "$bin/bench_minimal" >"$out/memory-minimal.$r" 2>/dev/null || true
  r=$((r + 1))
done
soak="${BLOBRUSH_SOAK_MINUTES:-15}"
step "a ${soak}-minute game of the real program with \"Totally screwed\" on, Xvfb: memory and Scout ticks/s"
env $x11 "$bin/bench_soak" "$soak" "$bin/soak_counter.so" "$build/blobrush" >"$out/soak" 2>"$out/soak.err" || true

# The table, and the exit code it gives.
sh "$root/bench/report.sh" "$out" "$runs" "$soak" "$handler_runs" "$played_rounds"
