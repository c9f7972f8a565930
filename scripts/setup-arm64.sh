#!/usr/bin/env bash
# Installs what the 64-bit ARM cross-build needs (preset "arm64"): Debian's cross compiler, the
# arm64 builds of the libraries the game links, and qemu-user to run the result here. Not part of
# scripts/setup.sh: the x86 build and CI never need it. Idempotent and quiet.
#
# The arm64 -dev packages install beside the amd64 ones (Multi-Arch: same). Before installing, the
# script asks apt what it would do and stops if any installed package would be removed, so the x86
# build cannot be broken by it.
set -euo pipefail

CROSS=(g++-aarch64-linux-gnu gcc-aarch64-linux-gnu qemu-user-static pkg-config)
ARM=(
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev librecast-dev
  libcurl4-openssl-dev libsqlite3-dev libspdlog-dev libfmt-dev libcpp-httplib-dev libssl-dev
)
# SDL_mixer's MIDI backend pulls in a JACK -dev package; take the one the amd64 side already has,
# since the two JACK flavours conflict across architectures.
if dpkg-query -W -f='${Status}' libjack-jackd2-dev:amd64 2>/dev/null | grep -q "install ok installed"; then
  ARM+=(libjack-jackd2-dev)
else
  ARM+=(libjack-dev)
fi
PACKAGES=("${CROSS[@]}")
for p in "${ARM[@]}"; do PACKAGES+=("$p:arm64"); done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $SUDO dpkg --add-architecture arm64
  $SUDO apt-get update -qq >/dev/null
elif [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*binary-arm64_Packages*' 2>/dev/null | head -1)" ]; then
  $SUDO apt-get update -qq >/dev/null
fi

plan=$(apt-get install -s --no-install-recommends "${missing[@]}" 2>&1) || { echo "$plan" >&2; exit 1; }
if grep -q '^Remv ' <<<"$plan"; then
  echo "setup-arm64: apt would remove installed packages; nothing installed:" >&2
  grep '^Remv ' <<<"$plan" >&2
  exit 1
fi
upgrades=$(grep -cE '^Inst [^ ]+ \[' <<<"$plan" || true)
echo "setup-arm64: installing ${missing[*]} (apt also upgrades $upgrades installed packages to match versions)"
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
