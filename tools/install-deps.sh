#!/bin/sh
# Installs the Debian 12 packages the build and the tests need (as root).
# The CUDA toolkit is used when it is installed; without it the build uses a
# stand-in runtime that reports no device.
set -eu
PACKAGES="build-essential cmake pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libwxgtk3.2-dev libcairo2-dev libx11-dev
  xvfb xdotool x11-utils libopencv-dev nlohmann-json3-dev libcxxopts-dev libfmt-dev
  valgrind python3"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
