#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the benchmarks (installing what they need), measures every figure beside its
# reference in one run, and has bench/report.sh print one table: figure, measured,
# reference, target, met. Exits with code 1, naming each one, when a figure misses its
# target or could not be measured. BLOBRUSH_BENCH_BUILD names another build directory; BLOBRUSH_BENCH_SECONDS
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
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$out"
}
trap cleanup EXIT INT TERM

# The build says which file it compiles and which target it has finished; on a
# failure, its errors.
echo "Configuring the optimised benchmark build in $build"
if ! cmake --preset bench -B "$build" >"$out/configure.log" 2>&1; then
  echo "Configuring failed:" >&2; tail -n 30 "$out/configure.log" >&2; exit 1
fi
echo "Building the game and the benchmarks (a few minutes the first time, on $(nproc) cores)"
{ status=0; cmake --build "$build" -j"$(nproc)" 2>&1 || status=$?; echo "$status" >"$out/build.status"; } | tee "$out/build.log" |
  sed -n -e 's/^\[ *\([0-9]*\)%\] Built target \(.*\)$/  [\1%] built \2/p' \
    -e 's/^\[ *\([0-9]*\)%\] Building CXX object \(.*\/\)\{0,1\}CMakeFiles\/\([^/]*\)\.dir\/\(.*\/\)\{0,1\}\([^/]*\)\.o$/  [\1%] compiling \5 for \3/p'
if [ "$(cat "$out/build.status")" != 0 ]; then
  echo "The build failed:" >&2; grep -E -B2 -A8 'error|Error' "$out/build.log" | tail -n 40 >&2; exit 1
fi
bin="$build/bench"

# A private X server on the first free display number.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ]; do
  i=$((i + 1))
  if [ "$i" -gt 100 ]; then echo "Xvfb did not start:" >&2; cat "$out/xvfb.log" >&2; exit 1; fi
  sleep 0.1
done
x11="DISPLAY=:$n QT_QPA_PLATFORM=xcb"
headless="QT_QPA_PLATFORM=offscreen"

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
# A moment of load elsewhere on the machine slows one run, not a figure: each judged figure
# is the median of the runs, and the game's runs and the plain widget's take turns in a
# random order. Single runs of a tick spread by a fifth either way on a shared 2-core
# machine, and the median of five came out either side of its target on unchanged code.
# The ticks timed alone, shown beside them, run once: each of their iterations repaints
# untimed, which on Xvfb makes a run long.
judged="--benchmark_filter=BM_(Timer1Time|Timer3Timer|PlainPlayers|PlainScout)/ --benchmark_repetitions=$handler_runs"
judged="$judged --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true"
for platform in offscreen xcb; do
  setting=$([ "$platform" = xcb ] && echo "$x11" || echo "$headless")
  env $setting "$bin/bench_handlers" --benchmark_format=csv $judged >"$out/handlers-$platform" 2>/dev/null || true
  env $setting "$bin/bench_handlers" --benchmark_format=csv --benchmark_filter=Alone/ 2>/dev/null |
    sed 1d >>"$out/handlers-$platform" || true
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
step "the real program played under Xvfb, 3 rounds: CPU ${window} s running and ${window} s paused, peak memory; the game's windows in plain Qt played alike; the minimal program"
r=1
while [ "$r" -le 3 ]; do
  env $x11 "$bin/bench_launch" --play "$window" "$build/blobrush" >"$out/played.$r" 2>/dev/null || true
  env $x11 "$bin/bench_launch" --play "$window" "$bin/bench_plaingame" >"$out/played-plain.$r" 2>/dev/null || true
  env $x11 "$bin/bench_launch" 3 "$bin/bench_minimal" >"$out/memory-minimal.$r" 2>/dev/null || true
  r=$((r + 1))
done
soak="${BLOBRUSH_SOAK_MINUTES:-15}"
step "a ${soak}-minute game of the real program with \"Totally screwed\" on, Xvfb: memory and Scout ticks/s"
env $x11 "$bin/bench_soak" "$soak" "$bin/soak_counter.so" "$build/blobrush" >"$out/soak" 2>"$out/soak.err" || true

# The table, and the exit code it gives.
sh "$root/bench/report.sh" "$out" "$runs" "$soak" "$handler_runs"
