#!/usr/bin/env bash
# Installs what crewcall needs to build, test and speak, when it is missing (Debian 12).
#   scripts/install-deps.sh           the Linux build
#   scripts/install-deps.sh windows   the Windows cross build and Wine to test it
set -euo pipefail

if [ "${1:-}" = "windows" ]; then
  packages=(
    cmake make
    g++-mingw-w64-x86-64 googletest
    wine64 xvfb xauth
  )
else
packages=(
  cmake g++ make pkg-config
  libgtest-dev libbenchmark-dev
  libsndfile1-dev
  qt6-base-dev libsdl2-mixer-dev fonts-dejavu-extra
  espeak-ng sox
)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
