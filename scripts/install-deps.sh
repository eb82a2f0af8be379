#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only when some are missing.
# Works as root or, through sudo, as a normal user.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  freeglut3-dev libglew-dev libopenal-dev libgl1-mesa-dri
  liblodepng-dev libstb-dev libjpeg62-turbo-dev console-data
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libx11-dev xvfb xdotool imagemagick x11-utils
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
