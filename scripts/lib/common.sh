# Shared by the scripts: the project root, messages, and the packages that a
# step needs. Source it; it defines functions and the settings below.

KORVATEX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Where the scripts build; kept apart from the presets' build/<preset> folders.
KORVATEX_BUILD_ROOT="${KORVATEX_BUILD_ROOT:-$KORVATEX_ROOT/build/scripts}"
# The real program files from AC1 users, which live beside the project.
KORVATEX_SAMPLES="${KORVATEX_SAMPLES:-$KORVATEX_ROOT/../shared/samples}"

say() { printf '\n==> %s\n' "$*"; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

jobs_count() { nproc 2>/dev/null || echo 2; }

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

# What building the command line needs, and what the tests need besides.
KORVATEX_BUILD_PACKAGES=(g++ make cmake libcli11-dev)
KORVATEX_TEST_PACKAGES=(libgtest-dev libgmock-dev)
