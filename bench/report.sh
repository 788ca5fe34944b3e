#!/bin/sh
# SPDX-License-Identifier: MIT
# The report of bench/run.sh: reads the figures that its measurements left in OUT and
# prints one table, each figure beside its reference measured in the same run, its target
# and whether it is met. Exits with code 1, naming each one, when a figure misses its
# target or was not measured.
# Usage: report.sh OUT START-UP-RUNS SOAK-MINUTES HANDLER-RUNS PLAYED-ROUNDS
set -eu
out="$1"
runs="$2"
soak="$3"
handler_runs="$4"
played_rounds="$5"

middle() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# A figure from a measurement's key=value lines; from a measurement made in rounds
# (NAME.1, NAME.2, ...), the median of the rounds.
get() {
  if [ -e "$out/$1" ]; then
    sed -n "s/^$2=//p" "$out/$1"
  else
    for f in "$out/$1".*; do if [ -e "$f" ]; then sed -n "s/^$2=//p" "$f"; fi; done | middle
  fi
}
# Whether every round of a measurement printed KEY=1.
every() {
  for f in "$out/$1".*; do
    if [ "$(sed -n "s/^$2=//p" "$f")" != 1 ]; then return 1; fi
  done
}
median() { middle <"$out/$1"; }
# The time per iteration in microseconds of one benchmark, the median where it ran more than
# once; column 3 is wall, 4 is CPU.
bench() {
  awk -F, -v name="\"$2" -v col="$3" 'index($1, name) == 1 && $1 !~ /_(mean|stddev|cv)"$/ { printf "%.2f", $col / 1000 }' "$out/$1"
}

for f in game-offscreen game-xcb; do
  if ! every "$f" ran_throughout; then
    echo "warning: the game stopped while being measured ($f)" >&2
  fi
done
if ! every played played || ! every played paused_after; then
  echo "warning: the real program did not run after p or did not stop after the second p" >&2
fi
if ! every played-plain played || ! every played-plain paused_after; then
  echo "warning: the game's windows in plain Qt did not run after p or did not stop after the second p" >&2
fi

grep '^bench_soak:' "$out/soak.err" | sed 's/^bench_soak: /warning: the soak: /' >&2 || true
if [ -n "$(get soak matches)" ]; then
  echo "The soak: $(get soak matches) matches (seconds in: VmRSS KiB before the Confirm box > after), $(get soak matches_at_s_rss_kib);"
  echo "  VmRSS KiB, minute by minute: $(get soak rss_by_minute_kib)"
fi

rows="$out/rows"
: >"$rows"
# row FIGURE MEASURED UNIT REFERENCE REFERENCE-NUMBER TARGET
# TARGET is the one statement of a figure's target, which the table shows and the check
# below reads: "-" (none), "<= N x reference" or ">= N x reference" (against the
# reference's number, measured in the same run); for a change over the soak, which is its
# own reference, "<= N ..." or "within N ..." (either side of zero).
row() { printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" "$6" >>"$rows"; }

for platform in offscreen xcb; do
  where=$([ "$platform" = xcb ] && echo Xvfb || echo offscreen)
  for t in timer1 timer3; do
    name=$([ "$t" = timer1 ] && echo Timer1 || echo Timer3)
    row "$name ticks/s, $where" "$(get "game-$platform" "${t}_rate")" "" \
      "lone 10 ms timer $(get "bare-$platform" bare_rate)" "$(get "bare-$platform" bare_rate)" ">= 0.99 x reference"
    row "$name median gap, $where" "$(get "game-$platform" "${t}_median_ms")" "ms" \
      "10 nominal; lone timer $(get "bare-$platform" bare_median_ms) ms" "" "-"
    row "$name 99th pct gap, $where" "$(get "game-$platform" "${t}_p99_ms")" "ms" \
      "lone timer $(get "bare-$platform" bare_p99_ms) ms" "$(get "bare-$platform" bare_p99_ms)" "<= 1.05 x reference"
  done
done
# The CPU of a running game, each beside its yardstick's, which runs with the same platform
# settings; on Xvfb, then the program's and the X server's together over the same seconds,
# against the target of the program's alone: the way pictures go to the server moves work
# between the two.
row "CPU, running game, real program, Xvfb" "$(get played running_cpu_pct)" "%" \
  "the game's windows in plain Qt $(get played-plain running_cpu_pct) %; paused $(get played paused_cpu_pct) %" \
  "$(get played-plain running_cpu_pct)" "<= 1.2 x reference"
row "CPU and Xvfb's, running game, real program" "$(get played running_sum_cpu_pct)" "%" \
  "its windows in plain Qt $(get played-plain running_sum_cpu_pct) % (Xvfb $(get played-plain running_server_cpu_pct) %); the game's Xvfb $(get played running_server_cpu_pct) %" \
  "$(get played-plain running_sum_cpu_pct)" "<= 1.2 x reference"
row "CPU, running game, Xvfb, in bench_game" "$(get game-xcb running_cpu_pct)" "%" \
  "plain widget $(get plain-xcb plain_cpu_pct) %; paused $(get game-xcb paused_cpu_pct) %" \
  "$(get plain-xcb plain_cpu_pct)" "<= 1.2 x reference"
row "CPU and Xvfb's, running game, in bench_game" "$(get game-xcb running_sum_cpu_pct)" "%" \
  "plain widget $(get plain-xcb plain_sum_cpu_pct) % (Xvfb $(get plain-xcb plain_server_cpu_pct) %); the game's Xvfb $(get game-xcb running_server_cpu_pct) %" \
  "$(get plain-xcb plain_sum_cpu_pct)" "<= 1.2 x reference"
row "CPU, running game, offscreen, in bench_game" "$(get game-offscreen running_cpu_pct)" "%" \
  "plain widget $(get plain-offscreen plain_cpu_pct) %; paused $(get game-offscreen paused_cpu_pct) %" \
  "$(get plain-offscreen plain_cpu_pct)" "<= 1.2 x reference"
# A tick with its repaint guards what a tick costs the game in all, against the plain
# widget's step and repaint; the tick alone guards the handler's own work, which is a tenth
# of that, against the plain widget's step alone.
for platform in offscreen xcb; do
  where=$([ "$platform" = xcb ] && echo Xvfb || echo offscreen)
  for h in Timer1Time:Players Timer3Timer:Scout; do
    tick=${h%%:*}
    plain="$(bench "handlers-$platform" "BM_Plain${h##*:}/" 4)"
    row "$tick + repaint (CPU), $where" "$(bench "handlers-$platform" "BM_$tick/" 4)" "us" \
      "plain widget $plain us" "$plain" "<= 1.25 x reference"
    alone="$(bench "handlers-$platform" "BM_Plain${h##*:}Alone/" 3)"
    row "$tick alone, $where" "$(bench "handlers-$platform" "BM_${tick}Alone/" 3)" "us" \
      "plain widget's step alone $alone us" "$alone" "<= 2 x reference"
  done
done
sg="$(median start-game)"
sm="$(median start-minimal)"
row "start-up to splash on screen, Xvfb (median of $runs)" "$sg" "ms" "minimal Qt program $sm ms" "$sm" \
  "<= 1.25 x reference"
# Memory is judged against a plain Qt program that has the game's windows: what the game
# needs to show them costs the same in any Qt program. The minimal program beside it shows
# what those windows cost.
mg="$(get played peak_rss_kib)"
mp="$(get played-plain peak_rss_kib)"
mm="$(get memory-minimal peak_rss_kib)"
mib() { awk -v k="$1" 'BEGIN { if (k != "") printf "%.1f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b > 0) printf "%.2fx", a / b; else print "n/a" }'; }
row "peak memory (VmHWM), game running, Xvfb" "$(mib "$mg")" "MiB" \
  "the game's windows in plain Qt $(mib "$mp") MiB" "$(awk -v k="$mp" 'BEGIN { printf "%.4f", k / 1024 }')" \
  "<= 1.10 x reference"
row "peak memory (VmHWM) beside a minimal Qt program, Xvfb" "$(mib "$mg")" "MiB" \
  "minimal Qt program $(mib "$mm") MiB: the game $(ratio "$mg" "$mm"), its windows in plain Qt $(ratio "$mp" "$mm")" \
  "" "-"

# The soak: the last minute against the first (the last and first half of a soak shorter
# than two minutes). The first "Confirm" box loads, once, what nothing before it used: the
# growth judged is the last minute's against the minute after the first match; the growth
# since the first minute is shown beside it.
w="$(get soak window_seconds)"
span=$([ "$w" = 60.0 ] && echo minute || echo "$w s")
kib() { awk -v k="$1" 'BEGIN { if (k != "") printf "%.2f", k / 1024 }'; }
row "memory growth (VmRSS), last minute vs first, ${soak}-min soak, Xvfb" "$(kib "$(get soak rss_growth_kib)")" "MiB" \
  "first $span $(kib "$(get soak rss_first_kib)") MiB, last $span $(kib "$(get soak rss_last_kib)") MiB" "" "-"
row "memory growth (VmRSS), last minute vs after the first match, ${soak}-min soak, Xvfb" \
  "$(kib "$(get soak rss_settled_growth_kib)")" "MiB" \
  "$span from $(get soak rss_settled_from_s) s $(kib "$(get soak rss_settled_kib)") MiB, last $span $(kib "$(get soak rss_last_kib)") MiB" \
  "" "<= 1 MiB"
row "Scout ticks/s, last minute vs first, ${soak}-min soak, Xvfb" "$(get soak tick_rate_change_pct)" "%" \
  "first $span $(get soak tick_rate_first)/s (load $(get soak load_first)), last $span $(get soak tick_rate_last)/s (load $(get soak load_last))" \
  "" "within 1 %"

echo
echo "Medians: the tick gaps and the CPU of 5 rounds, the real program's CPU and the three peak memories of $played_rounds, each"
echo "handler benchmark of $handler_runs runs, the start-ups of $runs."
awk -F'\t' -f "$(dirname "$0")/table.awk" "$rows"
