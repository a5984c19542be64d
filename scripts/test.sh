#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then
# builds the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer in a second build folder and runs it there. The
# window tests run on Qt's offscreen platform.
#
# PELORA_BUILD_DIR names the first build folder (build/ by default), the
# second is beside it with "-sanitize" added. ccache is used when it is
# installed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/deps.sh"
# The tests also read our printed PDF back, have LibreOffice Writer open the
# RTF we write, and check the Debian package and its desktop files.
pelora_install_missing poppler-utils libreoffice-writer-nogui lintian desktop-file-utils appstream dpkg-dev file ccache
build=${PELORA_BUILD_DIR:-$here/build}
sanitize_build=$build-sanitize
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    # Paths inside the checkout are hashed relative to it, so a clone in
    # another folder (as CI makes) finds what an earlier build compiled.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR=true
fi
export QT_QPA_PLATFORM=offscreen

start=$SECONDS
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELORA_WERROR=ON
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
plain_seconds=$((SECONDS - start))

# Every finding stops the program (the build also runs pelora-vyl to pack
# the library). Leaks are reported; lsan.supp names the only ones left to
# the system's libraries, and why.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$here/scripts/lsan.supp:print_suppressions=0
start=$SECONDS
cmake -S "$here" -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELORA_WERROR=ON \
    -DPELORA_SANITIZE=ON -DPELORA_BUILD_BENCHMARKS=OFF
cmake --build "$sanitize_build"
ctest --test-dir "$sanitize_build" --output-on-failure -j"$(nproc)"
sanitize_seconds=$((SECONDS - start))

echo "Build and tests: ${plain_seconds} s; under the sanitizers: ${sanitize_seconds} s"
