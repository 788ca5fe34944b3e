#!/bin/sh
# Builds everything (installing what it needs) and runs every test: the unit and
# end-to-end suites, then the whole unit suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs="$(nproc)"

cmake --preset default
cmake --build --preset default -j"$jobs"
ctest --preset default

cmake --preset sanitize
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize
