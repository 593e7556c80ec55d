#!/usr/bin/env bash
# Fetches Debian source packages and unpacks them into a cache folder outside the checkout, each
# checked against its .dsc's checksums (dpkg-source refuses a file that does not match). The
# system's apt configuration is left as it is: the source entries live in a folder of their own.
#   scripts/fetch-sources.sh PACKAGE...   each into CACHE/PACKAGE
#   scripts/fetch-sources.sh --folder       prints CACHE
# CACHE is CREWCALL_SOURCES, else /var/cache/crewcall-sources for root (CI), else
# $XDG_CACHE_HOME/crewcall-sources (~/.cache when unset). A package already unpacked there is not
# fetched again; nothing is printed then.
set -euo pipefail
if [ -n "${CREWCALL_SOURCES:-}" ]; then cache=$CREWCALL_SOURCES
elif [ "$(id -u)" -eq 0 ]; then cache=/var/cache/crewcall-sources
else cache=${XDG_CACHE_HOME:-$HOME/.cache}/crewcall-sources
fi
if [ "${1:-}" = --folder ]; then echo "$cache"; exit 0; fi
mkdir -p "$cache"

missing=()
for package in "$@"; do
  [ -e "$cache/$package/.unpacked" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# deb-src entries for the archives the system already uses, in a private apt state.
apt_dir=$cache/.apt
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for list in /etc/apt/sources.list.d/*.sources; do
  [ -e "$list" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$list" >"$apt_dir/sources/$(basename "$list")"
done
apt_options=(-o Dir::Etc::SourceParts="$apt_dir/sources" -o Dir::Etc::SourceList=/dev/null
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root)
echo "fetch-sources: ${missing[*]} (into $cache)"
apt-get "${apt_options[@]}" update -qq

for package in "${missing[@]}"; do
  work=$cache/.download-$package
  rm -rf "$work" "${cache:?}/$package"
  mkdir -p "$work"
  (cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "$package")
  dsc=$(ls "$work"/*.dsc)
  # Checks every file against the .dsc's checksums, then unpacks with Debian's patches applied.
  # (The archive's signed index already vouches for the .dsc itself; its own signature's key is
  # not at hand and need not be.) dpkg-source leaves a copy of the upstream tarball beside.
  log=$work/unpack.log
  dpkg-source -x "$dsc" "$cache/$package" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
  rm -f "$cache/${package}_"*.orig.tar.*
  touch "$cache/$package/.unpacked"
  rm -rf "$work"
done
