#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the code style, builds everything (installing what it needs) and runs every
# test: the unit and end-to-end suites and the package test (the .deb built, judged by
# lintian and unpacked), then the whole unit suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs="$(nproc)"

# Every C++ file must already be in the style that .clang-format states.
echo "Checking the code style with clang-format"
find bench forms game res tests vcl -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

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
