#!/usr/bin/env bash
# Installs what crewcall needs to build, test and speak, when it is missing (Debian 12).
#   scripts/install-deps.sh            the Linux build (scripts/deps/linux.txt)
#   scripts/install-deps.sh NAME ...   the package lists scripts/deps/NAME.txt (windows, ...)
# Each list is one package name or more a line; '#' starts a comment.
set -euo pipefail
cd "$(dirname "$0")/deps"

lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=(linux)
packages=()
for list in "${lists[@]}"; do
  [ -f "$list.txt" ] || { echo "install-deps: no package list named '$list'" >&2; exit 2; }
  read -r -a words <<<"$(sed 's/#.*//' "$list.txt" | tr '\n' ' ')"
  packages+=("${words[@]}")
done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
