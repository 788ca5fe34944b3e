#!/bin/sh
# Installs the Debian packages that a build step needs and that are missing, and says
# which. Usage: scripts/deps.sh play|test|bench
set -eu

common="cmake g++ make qt6-base-dev libgl-dev fonts-liberation2"
case "${1:-play}" in
  play)  wanted="$common" ;;
  test)  wanted="$common libgtest-dev googletest xvfb xauth xdotool imagemagick desktop-file-utils appstream dpkg-dev" ;;
  bench) wanted="$common libbenchmark-dev libx11-dev xvfb xauth" ;;
  *) echo "usage: $0 play|test|bench" >&2; exit 2 ;;
esac

missing=""
for p in $wanted; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then
  echo "All needed Debian packages are installed."
  exit 0
fi

echo "Installing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
