# Shared by the scripts: the project root, messages, and the packages that a
# step needs. Source it; it defines functions and the settings below.

KORVATEX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Where the scripts build; kept apart from the presets' build/<preset> folders.
KORVATEX_BUILD_ROOT="${KORVATEX_BUILD_ROOT:-$KORVATEX_ROOT/build/scripts}"
# The real program files from AC1 users, which live beside the project.
KORVATEX_SAMPLES="${KORVATEX_SAMPLES:-$KORVATEX_ROOT/../shared/samples}"

say() { printf '\n==> %s\n' "$*"; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# Parallel jobs of every build and test run: KORVATEX_JOBS, else one a core.
jobs_count() { echo "${KORVATEX_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# Installs the Debian packages among "$@" that are missing. Only root
# installs; anyone else is told what is missing. Without dpkg (not Debian)
# nothing is checked and the build says what it lacks.
ensure_packages() {
  command -v dpkg-query >/dev/null 2>&1 || return 0
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    die "missing packages: ${missing[*]} (as root: apt-get install ${missing[*]})"
  fi
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq </dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# Configures a native build in DIR with the project's one native configure
# line (warnings as errors); later -D arguments override it, as the demo's
# release build does. Usage: configure_native DIR [CMAKE_ARGUMENTS...]
configure_native() {
  local dir=$1
  shift
  cmake -S "$KORVATEX_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATEX_WARNINGS_AS_ERRORS=ON "$@"
}

# What building the command line needs, and what the tests need besides.
KORVATEX_BUILD_PACKAGES=(g++ make cmake libcli11-dev)
KORVATEX_TEST_PACKAGES=(libgtest-dev libgmock-dev clang-format git)
# The manual page lint and the Debian package.
KORVATEX_PACKAGE_PACKAGES=(groff-base mandoc man-db dpkg-dev file gzip lintian)
# The Windows programs and their Wine suite (wine32 is an i386 package).
KORVATEX_WINDOWS_PACKAGES=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 wine32:i386 fonts-wine
                           fonts-liberation xvfb imagemagick locales)
# The fuzz targets and the generated examples and seeds; the benchmarks.
KORVATEX_FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev python3)
KORVATEX_BENCH_PACKAGES=(libbenchmark-dev)
# The page (emscripten) and its tests in a real browser (Chromium, driven
# from node by the npm packages of tests/web).
KORVATEX_WEB_BUILD_PACKAGES=(emscripten)
KORVATEX_WEB_PACKAGES=("${KORVATEX_WEB_BUILD_PACKAGES[@]}" chromium nodejs)

# npm, which Debian packages apart from nodejs; a nodejs of other origin
# brings its own (and conflicts with Debian's npm).
ensure_npm() {
  command -v npm >/dev/null 2>&1 || ensure_packages npm
}
# The Wine suite runs a pass under this locale, whose ANSI code page is not 1252.
KORVATEX_WINE_OTHER_LOCALE=ru_RU.UTF-8

# Adds the i386 architecture (as root) that wine32 needs, when it is missing.
ensure_i386_architecture() {
  command -v dpkg >/dev/null 2>&1 || return 0
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  [ "$(id -u)" -eq 0 ] || die "the i386 architecture is missing for wine32 (as root: dpkg --add-architecture i386)"
  say "adding the i386 architecture for wine32"
  dpkg --add-architecture i386
}

# Generates the locale (as root) when it is missing; a fresh Debian has only C.
ensure_locale() {
  local name=$1
  # locale -a spells it ru_RU.utf8
  locale -a 2>/dev/null | grep -qiE "^${name%%.*}\.utf-?8\$" && return 0
  [ "$(id -u)" -eq 0 ] || die "the locale $name is missing (as root: enable it in /etc/locale.gen, run locale-gen)"
  say "generating the locale $name"
  if grep -q "^# *$name " /etc/locale.gen; then
    sed -i "s/^# *\($name .*\)/\1/" /etc/locale.gen
  elif ! grep -q "^$name " /etc/locale.gen; then
    echo "$name UTF-8" >> /etc/locale.gen
  fi
  locale-gen
}

# Everything that any step of scripts/test.sh needs, in one install: a
# package may upgrade the C library (wine32 does), and that must happen
# before the first compile, never between two builds of one run.
ensure_all_packages() {
  ensure_i386_architecture
  ensure_packages "${KORVATEX_BUILD_PACKAGES[@]}" "${KORVATEX_TEST_PACKAGES[@]}" "${KORVATEX_PACKAGE_PACKAGES[@]}" \
                  "${KORVATEX_WINDOWS_PACKAGES[@]}" "${KORVATEX_FUZZ_PACKAGES[@]}" "${KORVATEX_BENCH_PACKAGES[@]}" \
                  "${KORVATEX_WEB_PACKAGES[@]}"
  ensure_npm
  ensure_locale "$KORVATEX_WINE_OTHER_LOCALE"
}
