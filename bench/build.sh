#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the game and the benchmarks, optimised, into the directory BUILD, saying which
# file it compiles and which target it has finished; on a failure, its errors, and exit 1.
# Used by bench/run.sh and bench/transport.sh. Usage: build.sh BUILD
set -eu
cd "$(dirname "$0")/.."
build="$1"
log="$(mktemp -d)"
trap 'rm -rf "$log"' EXIT INT TERM

echo "Configuring the optimised benchmark build in $build"
if ! cmake --preset bench -B "$build" >"$log/configure.log" 2>&1; then
  echo "Configuring failed:" >&2; tail -n 30 "$log/configure.log" >&2; exit 1
fi
echo "Building the game and the benchmarks (a few minutes the first time, on $(nproc) cores)"
{ status=0; cmake --build "$build" -j"$(nproc)" 2>&1 || status=$?; echo "$status" >"$log/build.status"; } | tee "$log/build.log" |
  sed -n -e 's/^\[ *\([0-9]*\)%\] Built target \(.*\)$/  [\1%] built \2/p' \
    -e 's/^\[ *\([0-9]*\)%\] Building CXX object \(.*\/\)\{0,1\}CMakeFiles\/\([^/]*\)\.dir\/\(.*\/\)\{0,1\}\([^/]*\)\.o$/  [\1%] compiling \5 for \3/p'
if [ "$(cat "$log/build.status")" != 0 ]; then
  echo "The build failed:" >&2; grep -E -B2 -A8 'error|Error' "$log/build.log" | tail -n 40 >&2; exit 1
fi
