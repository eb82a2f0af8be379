#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing when none is:
#   install-deps.sh play   what building and playing the game need (the default)
#   install-deps.sh test   those and what the tests, benchmarks and fuzzing add
# Works as root or, through sudo, as a normal user; never stops to ask a question. Without
# root and without sudo it says in one line what to run as root, and fails.
# The names are those Debian keeps across releases: no version in a name (clang's runtime
# follows the default clang), and no transitional or dummy package (libglut-dev, not
# freeglut3-dev; pkgconf, not pkg-config; libjpeg62-turbo-dev, not libjpeg-dev).
# tests/scripts/install_deps_test.sh checks them against apt-cache.
set -euo pipefail

play_packages=(
  build-essential cmake pkgconf
  libglut-dev libglew-dev libopenal-dev libgl1-mesa-dri libx11-dev libxext-dev
  liblodepng-dev libjpeg62-turbo-dev
  console-data  # the 8 x 16 font, read once while building
)
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev valgrind
  libstb-dev  # writes the BMP files the unit tests read
  xvfb xdotool imagemagick
  clang libclang-rt-dev
  openbox metacity wmctrl x11-utils  # real window managers for the end-to-end tests, and xprop
)

case "${1:-play}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# sudo resets the environment, so the front end is set on the far side of it: console-data
# would otherwise stop the install with a keyboard-layout question. Another apt run (an
# automatic update, say) holds the lock for a while; wait for it instead of failing.
as_root=(env DEBIAN_FRONTEND=noninteractive)
apt_options=(-o DPkg::Lock::Timeout=600)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages and no sudo: as root, run: apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo "${as_root[@]}")
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get "${apt_options[@]}" update
"${as_root[@]}" apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
