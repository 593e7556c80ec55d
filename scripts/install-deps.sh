#!/usr/bin/env bash
# Installs what crewcall needs to build, test and speak, when it is missing (Debian 12).
#   scripts/install-deps.sh            the Linux build (scripts/deps/linux.txt)
#   scripts/install-deps.sh NAME ...   the package lists scripts/deps/NAME.txt (windows, ...)
# Each list is one package name or more a line; '#' starts a comment. A line "source: NAME..."
# names Debian source packages to unpack into the source cache (scripts/fetch-sources.sh), once
# the binary packages are in.
set -euo pipefail
cd "$(dirname "$0")/deps"

lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=(linux)
packages=()
sources=()
for list in "${lists[@]}"; do
  [ -f "$list.txt" ] || { echo "install-deps: no package list named '$list'" >&2; exit 2; }
  read -r -a words <<<"$(sed -e 's/#.*//' -e '/^ *source:/d' "$list.txt" | tr '\n' ' ')"
  packages+=("${words[@]}")
  read -r -a words <<<"$(sed -n -e 's/#.*//' -e 's/^ *source://p' "$list.txt" | tr '\n' ' ')"
  sources+=("${words[@]}")
done
fetch_sources() {
  [ ${#sources[@]} -eq 0 ] || ../fetch-sources.sh "${sources[@]}"
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then fetch_sources; exit 0; fi

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fetch_sources
