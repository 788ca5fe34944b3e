#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds Qt for 64-bit Windows once, into the folder given, from Debian's own source of the
# Qt that this machine has (qt6-base, the version of qt6-base-dev, whose tools the build
# runs): cross-configured with CMake for MinGW-w64, with only the modules the game uses,
# stripped, with its licences and a note of where its source is. The source and the build
# tree are removed again; only the installed Qt stays.
# Usage: scripts/windows-qt.sh QT-DIR
set -eu
cd "$(dirname "$0")/.."
qt="$1"
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    sudo="none"
fi
# apt-get source needs a deb-src line for the archive the packages come from.
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $version\$"; then
    list=/etc/apt/sources.list.d/debian-src.sources
    if [ "$sudo" = none ]; then
        echo "Qt's source needs apt's deb-src lines, and there is no sudo here to add them with."
        echo "As root, add the source packages of your Debian archive to apt (in $list, as the"
        echo "\"deb\" lines of /etc/apt/sources.list.d/debian.sources with \"Types: deb-src\"), run"
        echo "apt-get update, then run this command again."
        exit 1
    fi
    echo "Adding the source packages of the Debian archive to apt ($list) for Qt's source."
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
    else
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "${list%.sources}.list" >/dev/null
    fi
    $sudo apt-get update -q >/dev/null
fi

work="$qt.work"
rm -rf "$work" "$qt"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
echo "Fetching Qt's source: Debian's qt6-base $version (46 MB)."
# apt checks what it fetches against the archive's signed lists; dpkg-source has no keys of its own to check with.
(cd "$work" && apt-get source -q --download-only "qt6-base=$version" >/dev/null 2>&1 &&
    dpkg-source -q --no-check -x qt6-base_*.dsc source >/dev/null)

# The modules the game does not use are left out; Debian's source lacks the tablet library.
options="-DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF -DFEATURE_pkg_config=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF"
# The libraries name Qt's source files (in their warnings); by their place in Qt's source, not on this machine.
names="-ffile-prefix-map=$work/source=qt6-base -ffile-prefix-map=$work/build=qt6-base"
echo "Building Qt $version for Windows into $qt: on two cores this takes about 15 minutes."
start=$(date +%s)
log="$work/build.log"
# shellcheck disable=SC2086
if ! { cmake -G Ninja -S "$work/source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW-w64.cmake" -DCMAKE_INSTALL_PREFIX="$qt" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake $options \
        -DCMAKE_C_FLAGS="$names" -DCMAKE_CXX_FLAGS="$names" &&
        cmake --build "$work/build" -j"$(nproc)" && cmake --install "$work/build" --strip; } >"$log" 2>&1; then
    tail -n 60 "$log"
    rm -rf "$qt"
    echo "Building Qt for Windows failed; the end of its output is above."
    exit 1
fi

# What the zip must carry beside Qt: its licences and where its source is.
mkdir -p "$qt/licenses"
cp "$work/source/LICENSES/LGPL-3.0-only.txt" "$work/source/LICENSES/GPL-3.0-only.txt" "$qt/licenses/"
cp "$work/source/debian/copyright" "$qt/licenses/copyright.txt"
cat >"$qt/licenses/SOURCE.txt" <<TEXT
This Qt was built from Debian's source package qt6-base, version $version,
which is Qt's own source of that version with Debian's changes. It is at

    https://snapshot.debian.org/package/qt6-base/$(echo "$version" | sed 's/+/%2B/g')/

and in any Debian 12 archive ("apt-get source qt6-base"). It was cross-built for
64-bit Windows with Debian's MinGW-w64 compilers (g++-mingw-w64-x86-64-posix),
configured with CMake as follows:

    -DCMAKE_BUILD_TYPE=Release -DQT_HOST_PATH=/usr
$(echo "$options" | sed 's/^ */    /')

The script that does so is scripts/windows-qt.sh in Blobrush's source.
TEXT
echo "Built Qt for Windows in $(($(date +%s) - start)) s: $(du -sh "$qt" | cut -f1) in $qt."
