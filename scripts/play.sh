#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the game (installing what it needs) and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh play
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-play -j"$(nproc)" --target blobrush
exec build-play/blobrush
