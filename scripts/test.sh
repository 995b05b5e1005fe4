#!/usr/bin/env bash
# Installs what is missing (as root), builds everything with warnings as
# errors, and runs every test. Each step is one function; add a step by
# writing a function and naming it in STEPS. Usage: scripts/test.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

step_packages() {
  ensure_packages "${KORVATEX_BUILD_PACKAGES[@]}" "${KORVATEX_TEST_PACKAGES[@]}"
}

# The native build and the unit, command-line and sample tests.
step_native() {
  local build="$KORVATEX_BUILD_ROOT/native"
  cmake -S "$KORVATEX_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATEX_WARNINGS_AS_ERRORS=ON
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
  ensure_packages libbenchmark-dev
  local build="$KORVATEX_BUILD_ROOT/bench"
  cmake -S "$KORVATEX_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATEX_WARNINGS_AS_ERRORS=ON \
    -DKORVATEX_BUILD_BENCH=ON -DKORVATEX_BUILD_TESTS=OFF
  cmake --build "$build" -j "$(jobs_count)" --target korvatex-bench
  "$build/bench/korvatex-bench" --benchmark_min_time=0.01
}

STEPS=(step_packages step_native step_package step_windows step_examples step_bench step_asan step_fuzz)

for step in "${STEPS[@]}"; do
  say "${step#step_}"
  "$step"
done
say "all tests passed"
