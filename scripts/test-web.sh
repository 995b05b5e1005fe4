#!/usr/bin/env bash
# The page in a real browser: builds it (scripts/build-web.sh) and the
# native program, installs the test's npm packages as the lock file pins
# them, and runs tests/web in headless Chromium against the command line.
# Usage: scripts/test-web.sh [BUILD_ROOT]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

root="${1:-$KORVATEX_BUILD_ROOT}"
ensure_packages "${KORVATEX_BUILD_PACKAGES[@]}" "${KORVATEX_WEB_PACKAGES[@]}"
ensure_npm
"$KORVATEX_ROOT/scripts/build-web.sh" "$root/web"
configure_native "$root/native"
cmake --build "$root/native" -j "$(jobs_count)" --target korvatex
(cd "$KORVATEX_ROOT/tests/web" && npm ci --no-audit --no-fund)
[ -d "$KORVATEX_SAMPLES" ] || echo "no samples at $KORVATEX_SAMPLES: the page is compared on the examples only"
(cd "$KORVATEX_ROOT/tests/web" &&
  KORVATEX_PAGE="$root/web/src/web/korvatex.html" KORVATEX="$root/native/src/cli/korvatex" \
  KORVATEX_SAMPLES="$KORVATEX_SAMPLES" node --test page.test.mjs)
