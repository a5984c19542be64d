#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; the window
# tests run on Qt's offscreen platform.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/deps.sh"
# The tests also read our printed PDF back and have LibreOffice Writer open
# the RTF we write.
pelora_install_missing poppler-utils libreoffice-writer-nogui
build=${PELORA_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELORA_WERROR=ON
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
