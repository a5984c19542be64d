#!/usr/bin/env bash
# Installs what is missing, builds Pelora with its library and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/deps.sh"
pelora_install_missing
build=${PELORA_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target pelora pelora_library
exec "$build/bin/pelora" "$@"
