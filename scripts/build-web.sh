#!/usr/bin/env bash
# Builds the page build/web/src/web/korvatex.html (or in DIR): the core
# compiled with emscripten into one self-contained file that works offline.
# Needs Debian's emscripten (as root it is installed when missing).
# Usage: scripts/build-web.sh [DIR]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build="${1:-$KORVATEX_ROOT/build/web}"
ensure_packages "${KORVATEX_WEB_BUILD_PACKAGES[@]}"
# Debian's emscripten runs its node tools against Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S "$KORVATEX_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVATEX_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j "$(jobs_count)"
echo "the page: $build/src/web/korvatex.html"
