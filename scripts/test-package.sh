#!/usr/bin/env bash
# The manual page and the Debian package, as a user meets them: lints the
# manual page with groff and mandoc, builds the .deb with cpack from a build
# made with Debian's hardening flags, checks it with lintian, installs it
# with apt-get from a folder of its own, runs `korvatex --version`,
# `man korvatex` and a conversion with the installed program, and removes
# the package again, so the machine is left as it was. Installs what is
# missing (as root).
#
# Usage: scripts/test-package.sh [PACKAGE_BUILD_DIR]   (default build/scripts/package)
# That folder is configured afresh with the flags of dpkg-buildflags.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build="${1:-$KORVATEX_BUILD_ROOT/package}"

# lintian's tags that only a mail address of the project could clear: it has
# none, and none is made up (Maintainer and the changelog's trailer).
KORVATEX_LINTIAN_ACCEPTED=(malformed-contact bogus-mail-host-in-debian-changelog)

ensure_packages "${KORVATEX_BUILD_PACKAGES[@]}" "${KORVATEX_PACKAGE_PACKAGES[@]}"
# As Debian builds a package: its compiler and linker flags, every hardening
# feature on (bindnow among them), and nothing of the build type's own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$KORVATEX_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=None -DKORVATEX_WARNINGS_AS_ERRORS=ON \
  -DKORVATEX_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j "$(jobs_count)"

say "manual page lint"
page="$build/dist/korvatex.1"
messages="$(groff -ww -z -man "$page" 2>&1)" || die "groff failed on $page: $messages"
[ -z "$messages" ] || die "groff -ww -z -man $page: $messages"
messages="$(mandoc -T lint -W warning "$page" 2>&1)" || die "mandoc -T lint $page: $messages"
[ -z "$messages" ] || die "mandoc -T lint $page: $messages"
echo "no warnings"

say "debian package"
packages="$build/package"
rm -rf "$packages"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$packages"
deb="$(find "$packages" -maxdepth 1 -name 'korvatex_*.deb' | head -n 1)"
[ -n "$deb" ] || die "cpack made no korvatex_*.deb in $packages"
dpkg-deb --info "$deb"
dpkg-deb --field "$deb" Depends | grep -q 'libc6' || die "$deb: no dependency on libc6 (dpkg-shlibdeps did not run)"
[ "$(dpkg-deb --field "$deb" Suggests)" = bash-completion ] || die "$deb: does not suggest bash-completion"
unpacked="$(mktemp -d)"
dpkg-deb -x "$deb" "$unpacked"
file "$unpacked/usr/bin/korvatex" | grep -q ', stripped' || die "$deb: usr/bin/korvatex is not stripped"
rm -rf "$unpacked"

say "lintian"
# Every error and warning fails, but the accepted ones (said above why).
report="$(lintian --no-tag-display-limit "$deb" 2>&1 | grep -E '^[EW]: ' || true)"
accepted_pattern="^[EW]: korvatex: ($(IFS='|'; echo "${KORVATEX_LINTIAN_ACCEPTED[*]}")) "
left="$(grep -vE "$accepted_pattern" <<<"$report" || true)"
[ -z "$left" ] || die "lintian $deb: $left"
if [ -n "$report" ]; then
  echo "accepted (no mail address of the project exists):"
  echo "$report"
fi
echo "no other errors or warnings"

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the package is built, but installing it is skipped"
  exit 0
fi
if dpkg-query -W -f='${Status}' korvatex 2>/dev/null | grep -q 'install ok installed'; then
  die "a korvatex package is installed already; remove it first (apt-get remove korvatex)"
fi

say "install, run and remove"
clean="$(mktemp -d)"
remove_package() {
  DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq korvatex </dev/null >/dev/null 2>&1 || true
  rm -rf "$clean"
}
trap remove_package EXIT
cp "$deb" "$clean/"
(
  cd "$clean"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ./"$(basename "$deb")" </dev/null
)
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ "$(/usr/bin/korvatex --version)" = "korvatex $version" ] || die "korvatex --version: $(/usr/bin/korvatex --version)"
echo "korvatex --version: korvatex $version"
MANPAGER=cat MANWIDTH=80 man korvatex >"$clean/man.txt" 2>&1 || die "man korvatex: $(cat "$clean/man.txt")"
grep -q 'skip-unrecognised' "$clean/man.txt" || die "man korvatex shows no page: $(head -5 "$clean/man.txt")"
echo "man korvatex: $(wc -l <"$clean/man.txt") lines"
[ -f /usr/share/bash-completion/completions/korvatex ] || die "the bash completion is not installed"
[ -f /usr/share/doc/korvatex/copyright ] || die "the copyright file is not installed"
[ -f /usr/share/doc/korvatex/changelog.gz ] || die "the changelog is not installed"
cp "$KORVATEX_ROOT/examples/sterne.txt" "$clean/"
/usr/bin/korvatex convert -q --header "$clean/sterne.txt"
[ "$(/usr/bin/korvatex detect "$clean/sterne.z80")" = "$clean/sterne.z80: Ac1Tokenized +header" ] ||
  die "the installed korvatex does not convert: $(/usr/bin/korvatex detect "$clean/sterne.z80")"
echo "the installed korvatex converts examples/sterne.txt"
remove_package
trap - EXIT
[ ! -e /usr/bin/korvatex ] || die "/usr/bin/korvatex is still there after removing the package"
echo "package removed again"
