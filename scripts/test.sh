#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the code style, builds everything (installing what it needs) and runs every
# test: the unit and end-to-end suites and the package test (the .deb built, judged by
# lintian and unpacked), then the unit suite, the program without a desktop and the input
# storm again under AddressSanitizer and UndefinedBehaviorSanitizer; and the Windows phase:
# the cross build, its unit suite under Wine and the zip's program played under Wine.
# Independent tests run side by side; it ends with a table of its phases, their times and
# results.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/deps.sh windows
jobs="$(nproc)"
# The end-to-end tests spend most of their time waiting for an X server, a window manager
# or the program, so twice as many run as there are cores.
tests_at_once=$((jobs * 2))

summary=""
failed=""
start_all=$(date +%s)
# Runs one phase: its time and result go into the table printed at the end.
phase() {
    name="$1"
    shift
    start=$(date +%s)
    echo "== $name"
    if "$@"; then result=passed; else result=FAILED; failed="$failed $name"; fi
    summary="$summary$(printf '%-26s %5ss  %s' "$name" $(($(date +%s) - start)) "$result")
"
}

# The seeds and tallies of the random-input tests, from ctest's log: ctest shows a passing
# test's output to no one.
figures() {
    grep -h -e '^\[ seed     \]' -e '^\[ events   \]' -e '^\[ keys     \]' "$1/Testing/Temporary/LastTest.log" 2>/dev/null || true
}

finish() {
    echo
    echo "== Summary"
    printf '%s' "$summary"
    printf '%-26s %5ss\n' "all" $(($(date +%s) - start_all))
    echo
    echo "Random input:"
    figures build
    figures build-sanitize
    figures build-windows
    if [ -n "$failed" ]; then
        echo
        echo "Failed:$failed"
        exit 1
    fi
}

# Every C++ file must already be in the style that .clang-format states.
style() { find bench forms game res tests util vcl -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror; }
phase "code style" style

phase "build" sh -c "cmake --preset default >/dev/null && cmake --build --preset default -j$jobs"
[ -z "$failed" ] || finish

# The sanitizer tree builds beside the default tests, at the lowest priority: they spend a sixth of their time
# waiting on X servers, window managers and the program, and the build takes only the time they leave. It runs in a
# process group of its own, stopped with the command; its output shows if it fails.
sanitizer_log="$(mktemp)"
sanitizer_start=$(date +%s)
setsid -w sh -c "cmake --preset sanitize >/dev/null && nice -n 19 cmake --build --preset sanitize -j$jobs" \
    >"$sanitizer_log" 2>&1 &
sanitizer_build=$!
# The Windows phase runs beside them too, as low: the cross build (the first run builds Qt for Windows into its
# cache, scripts/windows.sh), its unit suite under Wine, then the zip's program played under Wine: a test of the
# default tree, run by itself so that its log does not mix with the default tests' own.
windows_log="$(mktemp)"
windows_start=$(date +%s)
setsid -w sh -c "nice -n 19 sh scripts/windows.sh test && build/tests/windows_e2e" \
    >"$windows_log" 2>&1 &
windows_phase=$!
trap 'kill -TERM -- "-$sanitizer_build" "-$windows_phase" 2>/dev/null || true; rm -f "$sanitizer_log" "$windows_log"' EXIT
trap 'exit 130' INT TERM

phase "tests" ctest --preset default -j"$tests_at_once"

echo "== sanitizer build (begun beside the tests)"
if wait "$sanitizer_build"; then
    result=passed
else
    result=FAILED
    failed="$failed sanitizer build"
    tail -n 60 "$sanitizer_log"
fi
summary="$summary$(printf '%-26s %5ss  %s' "sanitizer build" $(($(date +%s) - sanitizer_start)) "$result")
"
[ -z "$failed" ] || finish
# The four storms play for two minutes of real time each, waiting on their input most of it: beside them the
# other tests get twice as many places as there are cores, so that both robustness runs start at once.
phase "sanitizer tests" ctest --preset sanitize -j"$((4 + tests_at_once))"

echo "== windows (begun beside the tests)"
if wait "$windows_phase"; then
    result=passed
else
    result=FAILED
    failed="$failed windows"
    tail -n 80 "$windows_log"
fi
summary="$summary$(printf '%-26s %5ss  %s' "windows" $(($(date +%s) - windows_start)) "$result")
"
finish
