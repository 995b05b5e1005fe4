#!/usr/bin/env bash
# The Windows programs: installs what is missing (as root) of the MinGW-w64
# compilers, Wine (64- and 32-bit), Xvfb and imagemagick, cross-builds the
# presets mingw-i686 and mingw-x64 with warnings as errors, and runs the
# end-to-end cases of korvatexw.exe under Wine for both.
#
# Usage: scripts/test-windows.sh [NATIVE_BUILD_DIR]
# The Wine suite is the CTest test "wine_suite" (label wine) of the native
# build; without NATIVE_BUILD_DIR one is made in build/scripts/native.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

step_windows_packages() {
  ensure_i386_architecture
  ensure_packages "${KORVATEX_BUILD_PACKAGES[@]}" "${KORVATEX_TEST_PACKAGES[@]}" "${KORVATEX_WINDOWS_PACKAGES[@]}"
  ensure_locale "$KORVATEX_WINE_OTHER_LOCALE"
}

# The page for the zips, where emscripten is at hand (step web of
# scripts/test.sh has built it by then); else the zips go without it.
KORVATEX_ZIP_PAGE="$KORVATEX_BUILD_ROOT/web/src/web/korvatex.html"
step_windows_builds() {
  local preset
  if command -v emcmake >/dev/null 2>&1; then
    "$KORVATEX_ROOT/scripts/build-web.sh" "$KORVATEX_BUILD_ROOT/web" >/dev/null
  else
    echo "no emscripten: the zips go without korvatex.html"
  fi
  local page=""
  [ -f "$KORVATEX_ZIP_PAGE" ] && page="$KORVATEX_ZIP_PAGE"
  for preset in mingw-i686 mingw-x64; do
    cmake -S "$KORVATEX_ROOT" --preset "$preset" -DKORVATEX_WARNINGS_AS_ERRORS=ON -DKORVATEX_WEB_PAGE="$page"
    cmake --build "$KORVATEX_ROOT/build/$preset" -j "$(jobs_count)"
  done
}

# The zip of each build: both programs, and README.txt and LICENSE.txt with
# CR LF line ends throughout, so that Notepad shows them.
step_windows_zips() {
  local preset zip unpacked file
  for preset in mingw-i686 mingw-x64; do
    (cd "$KORVATEX_ROOT/build/$preset" && cpack >/dev/null)
    zip="$(find "$KORVATEX_ROOT/build/$preset" -maxdepth 1 -name 'korvatex-*.zip' | head -n 1)"
    [ -n "$zip" ] || die "cpack made no zip in build/$preset"
    unpacked="$(mktemp -d)"
    (cd "$unpacked" && cmake -E tar xf "$zip")
    for file in korvatexw.exe korvatex.exe README.txt LICENSE.txt; do
      [ -f "$unpacked/$file" ] || die "$zip: $file missing"
    done
    if [ -f "$KORVATEX_ZIP_PAGE" ] && ! cmp -s "$KORVATEX_ZIP_PAGE" "$unpacked/korvatex.html"; then
      die "$zip: korvatex.html missing or not the page built"
    fi
    for file in README.txt LICENSE.txt; do
      if grep -q $'[^\r]$' "$unpacked/$file" || grep -q '^$' "$unpacked/$file"; then
        die "$zip: $file has a line without CR LF"
      fi
    done
    rm -rf "$unpacked"
    echo "$(basename "$zip"): both programs, README.txt and LICENSE.txt with CR LF"
  done
}

step_wine_suite() {
  local native="${1:-$KORVATEX_BUILD_ROOT/native}"
  [ -f "$native/CMakeCache.txt" ] || configure_native "$native"
  cmake "$native" -DKORVATEX_MINGW_I686_DIR="$KORVATEX_ROOT/build/mingw-i686" \
                  -DKORVATEX_MINGW_X64_DIR="$KORVATEX_ROOT/build/mingw-x64"
  cmake --build "$native" -j "$(jobs_count)" --target korvatex
  # Everything was installed above: a missing piece is a failure, not a skip.
  KORVATEX_WINE_REQUIRED=1 ctest --test-dir "$native" -L wine --output-on-failure
}

say "windows packages"
step_windows_packages
say "windows builds"
step_windows_builds
say "windows zips"
step_windows_zips
say "wine suite"
step_wine_suite "$@"
