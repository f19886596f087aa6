#!/usr/bin/env bash
# Makes sure the Debian packages the build, the program and its tests need are
# installed: installs them when run as root, otherwise prints the one line to run.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config
          qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-tools-dev qt6-translations-l10n libgl1-mesa-dev libssl-dev libgmp-dev
          espeak-ng sox libsox-fmt-mp3
          poppler-utils fonts-liberation2 fonts-dejavu-core
          gstreamer1.0-plugins-good qt6-qpa-plugins)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Il manque des paquets. Lancez d'abord :"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
