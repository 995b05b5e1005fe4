#!/usr/bin/env bash
# The manual page and the Debian package, as a user meets them: lints the
# manual page with groff and mandoc, builds the .deb with cpack from a build
# made with Debian's hardening flags, checks it with lintian, installs it
# into a scratch root as dpkg would (dpkg-deb -x), asks apt whether its
# dependencies are met (--simulate), and runs `korvatex --version`,
# `man korvatex` and a conversion with the programs installed there. The
# system is left as it was: a korvatex installed on it is neither used nor
# removed, and none is installed. Installs what else is missing (as root).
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

say "install into a scratch root, run from there"
# The package is unpacked as dpkg would install it, into a folder of its own,
# and the programs are run from there: the system's own korvatex, installed
# or not, is neither used nor touched, and nothing needs root.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
# Whether apt could install it here: its dependencies, resolved without
# installing anything (a korvatex already installed makes this a reinstall).
apt-get install --simulate -qq --no-install-recommends "$deb" </dev/null >"$scratch/apt.txt" 2>&1 ||
  die "apt-get install --simulate $deb: $(cat "$scratch/apt.txt")"
echo "apt-get could install it: its dependencies are met"
korvatex="$root/usr/bin/korvatex"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ "$("$korvatex" --version)" = "korvatex $version" ] || die "korvatex --version: $("$korvatex" --version)"
echo "korvatex --version: korvatex $version"
# man finds the page by its installed place only (MANPATH holds the scratch
# root's alone), as it finds /usr/share/man/man1/korvatex.1.gz.
MANPATH="$root/usr/share/man" MANPAGER=cat MANWIDTH=80 man korvatex >"$scratch/man.txt" 2>&1 ||
  die "man korvatex: $(cat "$scratch/man.txt")"
grep -q 'skip-unrecognised' "$scratch/man.txt" || die "man korvatex shows no page: $(head -5 "$scratch/man.txt")"
echo "man korvatex: $(wc -l <"$scratch/man.txt") lines"
# Every path the page names under /usr lies in the package.
for named in $(grep -oE '/usr/[^ ]*' "$scratch/man.txt" | sed 's/[.,;)]*$//' | sort -u); do
  [ -e "$root$named" ] || die "the manual page names $named, which the package does not install"
done
[ -f "$root/usr/share/bash-completion/completions/korvatex" ] || die "the bash completion is not installed"
[ -f "$root/usr/share/doc/korvatex/copyright" ] || die "the copyright file is not installed"
[ -f "$root/usr/share/doc/korvatex/changelog.gz" ] || die "the changelog is not installed"
cp "$KORVATEX_ROOT/examples/sterne.txt" "$scratch/"
"$korvatex" convert -q --header "$scratch/sterne.txt"
[ "$("$korvatex" detect "$scratch/sterne.z80")" = "$scratch/sterne.z80: Ac1Tokenized +header" ] ||
  die "the installed korvatex does not convert: $("$korvatex" detect "$scratch/sterne.z80")"
echo "the installed korvatex converts examples/sterne.txt"
