#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages that a build step needs and that are missing, and says
# which, in one line. As root it runs apt-get itself, otherwise through sudo; where there
# is no sudo (a Debian installed with a root password has none) it prints the one command
# to run as root and exits with code 1. apt's own output is shown only when it fails.
# Usage: scripts/deps.sh play|test|bench|windows
set -eu

common="cmake g++ make pkg-config qt6-base-dev libgl-dev libxcb1-dev fonts-liberation2"
case "${1:-play}" in
  play)  wanted="$common qt6-wayland" ;;
  # The end-to-end tests run the real program on private X servers, under real window
  # managers and a Wayland compositor, and read them as a screen reader does over AT-SPI;
  # the package test builds the .deb and judges it.
  test)  wanted="$common clang-format qt6-wayland libgtest-dev googletest libx11-dev xvfb xauth xdotool wmctrl imagemagick
                 mutter kwin-x11 kwin-style-breeze xfwm4 openbox weston xwayland dbus dbus-x11 at-spi2-core python3-pyatspi
                 desktop-file-utils appstream dpkg-dev file lintian man-db" ;;
  bench) wanted="$common libbenchmark-dev libx11-dev xvfb xauth" ;;
  # The Windows build: MinGW-w64's compilers, Qt's source package and the tools that
  # unpack and build it (the host's Qt runs its moc, rcc and uic), GoogleTest's source;
  # and Wine with its fonts, an X server and a window manager to test under.
  windows) wanted="$common ninja-build dpkg-dev xz-utils g++-mingw-w64-x86-64-posix googletest
                 wine wine64 fonts-wine xvfb xauth xdotool openbox" ;;
  *) echo "usage: $0 play|test|bench|windows" >&2; exit 2 ;;
esac

missing=""
for p in $wanted; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then
  echo "All needed Debian packages are installed."
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "Missing Debian packages:$missing"
  echo "There is no sudo here to install them with. Run this line as root (for example"
  echo "after su -), then run this command again:"
  echo
  echo "    apt-get install --no-install-recommends$missing"
  exit 1
fi
echo "Installing the missing Debian packages with apt-get${sudo:+ through sudo}:$missing"
log=$(mktemp)
# shellcheck disable=SC2086
if ! { $sudo apt-get update -q && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing; } >"$log" 2>&1; then
  cat "$log"
  rm -f "$log"
  echo "Installing the packages failed; apt-get's output is above."
  exit 1
fi
rm -f "$log"
