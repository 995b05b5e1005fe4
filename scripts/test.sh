#!/usr/bin/env bash
# Installs what is missing (as root), builds everything with warnings as
# errors, and runs every test. Each step is one function; add a step by
# writing a function and naming it in STEPS. Usage: scripts/test.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

# Every package of the whole run, before anything is built.
step_packages() {
  ensure_all_packages
}

# Every C++ file as clang-format writes it (.clang-format at the root).
step_format() {
  local files
  mapfile -t files < <(git -C "$KORVATEX_ROOT" ls-files '*.cpp' '*.h' '*.h.in')
  (cd "$KORVATEX_ROOT" && clang-format --dry-run --Werror "${files[@]}") ||
    die "clang-format would change the files above (clang-format -i FILE writes them)"
  echo "${#files[@]} files formatted as clang-format writes them"
}

# The native build and the unit, command-line and sample tests.
step_native() {
  local build="$KORVATEX_BUILD_ROOT/native"
  configure_native "$build"
  cmake --build "$build" -j "$(jobs_count)"
  ctest --test-dir "$build" --output-on-failure -LE wine -j "$(jobs_count)"
}

# The page, built with emscripten, in headless Chromium against the native
# program: every sample and example, its listing, findings and bytes.
step_web() {
  "$KORVATEX_ROOT/scripts/test-web.sh" "$KORVATEX_BUILD_ROOT"
}

# The native build and its tests once more, with the C library headers of a
# fresh Debian 12 image laid over the system's: this machine's may come from
# a later point release that fixed a header (2.36-9+deb12u15 fixed the C++
# declaration of pidfd_open), and nothing may depend on such a fix.
KORVATEX_FRESH_LIBC_DEV="${KORVATEX_FRESH_LIBC_DEV:-2.36-9+deb12u14}"
step_fresh_image_headers() {
  command -v apt-get >/dev/null 2>&1 || { echo "not Debian: the check with a fresh image's headers is skipped"; return 0; }
  local version="$KORVATEX_FRESH_LIBC_DEV" headers="$KORVATEX_BUILD_ROOT/fresh-libc-dev"
  local build="$KORVATEX_BUILD_ROOT/fresh-headers" multiarch
  rm -rf "$headers"
  mkdir -p "$headers"
  if ! (cd "$headers" && apt-get download -qq "libc6-dev=$version" </dev/null) && [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq </dev/null  # the lists may be missing or old when nothing had to be installed
  fi
  if [ ! -f "$headers"/libc6-dev_*.deb ] && ! (cd "$headers" && apt-get download -qq "libc6-dev=$version" </dev/null); then
    # A point release takes the image's version out of the registry; the
    # oldest one it still serves is then the nearest to a fresh machine.
    version="$(apt-cache madison libc6-dev | awk -F'|' '{gsub(/ /, "", $2); print $2}' | sort -V | head -n 1)"
    [ -n "$version" ] || die "apt-get download libc6-dev=$KORVATEX_FRESH_LIBC_DEV failed and apt knows no other version"
    echo "libc6-dev $KORVATEX_FRESH_LIBC_DEV is no longer served; checking with $version, the oldest served"
    (cd "$headers" && apt-get download -qq "libc6-dev=$version" </dev/null) || die "apt-get download libc6-dev=$version failed"
  fi
  dpkg -x "$headers"/libc6-dev_*.deb "$headers/root"
  multiarch="$(gcc -print-multiarch)"
  echo "headers of libc6-dev $version over the system's ($(dpkg-query -W -f='${Version}' libc6-dev) installed)"
  configure_native "$build" \
    -DCMAKE_CXX_FLAGS="-isystem $headers/root/usr/include/$multiarch -isystem $headers/root/usr/include"
  cmake --build "$build" -j "$(jobs_count)"
  ctest --test-dir "$build" --output-on-failure -LE wine -j "$(jobs_count)"
}

# The manual page lint, and the Debian package built with Debian's flags in
# a folder of its own, checked by lintian, installed with apt-get, run and
# removed again.
step_package() {
  "$KORVATEX_ROOT/scripts/test-package.sh" "$KORVATEX_BUILD_ROOT/package"
}

# The bundled tokenised example is generated; it must match its generator.
step_examples() {
  if ! command -v python3 >/dev/null 2>&1; then
    echo "python3 not found: the check of examples/reaktion.z80 against its generator is skipped"
    return 0
  fi
  local tmp
  tmp="$(mktemp)"
  python3 "$KORVATEX_ROOT/examples/make_reaktion.py" "$tmp"
  if ! cmp "$tmp" "$KORVATEX_ROOT/examples/reaktion.z80"; then
    rm -f "$tmp"
    die "examples/reaktion.z80 differs from what examples/make_reaktion.py writes"
  fi
  rm -f "$tmp"
}

# The whole unit test suite again, under AddressSanitizer and
# UndefinedBehaviorSanitizer.
step_asan() {
  local build="$KORVATEX_BUILD_ROOT/asan"
  cmake -S "$KORVATEX_ROOT" -B "$build" --preset asan -DKORVATEX_WARNINGS_AS_ERRORS=ON
  cmake --build "$build" -j "$(jobs_count)"
  ctest --test-dir "$build" --output-on-failure -LE wine -j "$(jobs_count)"
}

# Every fuzz target for a bounded time (KORVATEX_FUZZ_SECONDS, default 60).
step_fuzz() {
  "$KORVATEX_ROOT/scripts/fuzz.sh" "${KORVATEX_FUZZ_SECONDS:-60}"
}

# The Windows programs: both MinGW builds, and korvatexw.exe under Wine.
step_windows() {
  "$KORVATEX_ROOT/scripts/test-windows.sh" "$KORVATEX_BUILD_ROOT/native"
}

# The benchmarks build and run once, briefly; their timings are not checked.
step_bench() {
  ensure_packages "${KORVATEX_BENCH_PACKAGES[@]}"
  local build="$KORVATEX_BUILD_ROOT/bench"
  configure_native "$build" -DKORVATEX_BUILD_BENCH=ON -DKORVATEX_BUILD_TESTS=OFF
  cmake --build "$build" -j "$(jobs_count)" --target korvatex-bench
  "$build/bench/korvatex-bench" --benchmark_min_time=0.01
}

STEPS=(step_packages step_format step_native step_web step_fresh_image_headers step_package step_windows step_examples step_bench step_asan step_fuzz)

for step in "${STEPS[@]}"; do
  say "${step#step_}"
  "$step"
done
say "all tests passed"
