#!/usr/bin/env bash
# Installs the Debian 12 packages the suite needs to build, run and test,
# asking apt only when something is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build qt6-base-dev libicu-dev libxml2-dev
    fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
    poppler-utils xvfb xauth
    pkg-config libsodium-dev
    libarchive-dev libssl-dev
    dpkg-dev file lintian desktop-file-utils
    libqrencode-dev zbar-tools libzbar-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Instaluję brakujące pakiety: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
