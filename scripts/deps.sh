#!/usr/bin/env bash
# Installs the Debian packages that building and testing Pelora needs, when
# they are missing. Sourced by run.sh and test.sh.
set -euo pipefail

PELORA_PACKAGES=(
    g++ cmake ninja-build pkg-config clang-format git
    zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
    fonts-noto-cjk python3
    opencc libopencc-data golang-github-mozillazg-go-pinyin-dev
)

pelora_install_missing() {
    local missing=()
    for p in "${PELORA_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
