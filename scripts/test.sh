#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds everything (installing what it needs) and runs every test: the unit and
# end-to-end suites and the package test (the .deb built, judged by lintian and
# unpacked), then the whole unit suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs="$(nproc)"

# The robustness storm runs with a fixed seed and a fresh one; ctest shows a passing
# test's output to no one, so its seeds and tallies are printed from ctest's log.
robustness_seeds() {
    grep -h -e '^\[ seed     \]' -e '^\[ events   \]' "$1/Testing/Temporary/LastTest.log" || true
}

cmake --preset default
cmake --build --preset default -j"$jobs"
ctest --preset default
robustness_seeds build

cmake --preset sanitize
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize
robustness_seeds build-sanitize
