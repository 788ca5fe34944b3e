#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Windows program and its zip, build-windows/blobrush-<version>-windows-x64.zip,
# installing what it needs: Qt for Windows is built once into a cache outside the clone
# (scripts/windows-qt.sh), then the game is cross-built against it with MinGW-w64.
# With "test" it also builds the unit suite for Windows and runs it under Wine, every
# binary once, with one Wine server for them all (scripts/windows-test.sh); the test
# command then plays the zip's program under Wine with real keys (tests/windows/e2e/Play.cpp).
# Usage: scripts/windows.sh [test]
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh windows
jobs="$(nproc)"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/blobrush"
qt="$cache/qt-$(dpkg-query -W -f='${source:Version}' qt6-base-dev)-windows-x64"
if [ ! -f "$qt/licenses/SOURCE.txt" ]; then
    sh scripts/windows-qt.sh "$qt"
fi

cmake -G Ninja -S . -B build-windows -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_TESTING="$([ "${1:-}" = test ] && echo ON || echo OFF)" >/dev/null
cmake --build build-windows -j"$jobs"
(cd build-windows && cpack -G ZIP >/dev/null)
zip="$(ls build-windows/blobrush-*-windows-x64.zip)"
echo "Wrote $zip ($(du -h "$zip" | cut -f1))."
[ "${1:-}" = test ] || exit 0

sh scripts/windows-test.sh build-windows
