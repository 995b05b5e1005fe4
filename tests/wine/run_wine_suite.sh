#!/bin/bash
# Runs the end-to-end cases of korvatexw.exe under Wine on a private X server:
# the 32-bit build under wine32 and the 64-bit build under wine64, each
# driven by its own korvatexw-driver.exe, which also runs the Windows-only
# cases of the command line korvatex.exe.
#
#   run_wine_suite.sh I686_BUILD_DIR X64_BUILD_DIR KORVATEX_CLI [SAMPLES_DIR] [SHOTS_OUT_DIR] [SHOT_PROGRAM]
#
# The screenshots show SHOT_PROGRAM (the project's own example) when given.
#
# The expected listings, hex dumps and converted files come from the native
# command line KORVATEX_CLI, run on the same files.
# Exit 0: all passed; 1: a case failed; 77: skipped because Wine, Xvfb or a
# MinGW build is missing. With CI=true (or KORVATEX_WINE_REQUIRED=1) nothing may
# be missing: that fails.
# KORVATEX_WINE_CASE=NAME runs only the case of that name.
#
# Three passes, each for both builds: every case in the prefix as made
# (code page 1252, 96 DPI); the window's layout at 120 DPI; and the texts and
# a Unicode file name in a prefix whose ANSI code page is not 1252 (Cyrillic,
# from the locale ru_RU.UTF-8, which must be generated: locale-gen).
set -u

i686_dir=${1:?i686 build dir}
x64_dir=${2:?x64 build dir}
cli=${3:?native korvatex}
samples=${4:-}
shots_out=${5:-}
shot_program=${6:-}

skip() {
  if [ "${CI:-}" = "true" ] || [ "${KORVATEX_WINE_REQUIRED:-}" = "1" ]; then
    echo "run_wine_suite: FAILED: $* (CI must run the Wine suite)"
    exit 1
  fi
  echo "run_wine_suite: skipped: $*"
  exit 77
}

find_tool() {  # name, fallbacks...
  local t
  for t in "$@"; do
    if command -v "$t" > /dev/null 2>&1; then command -v "$t"; return 0; fi
    if [ -x "$t" ]; then echo "$t"; return 0; fi
  done
  return 1
}

xvfb=$(find_tool Xvfb) || skip "Xvfb is not installed (package xvfb)"
wine32=$(find_tool wine /usr/lib/wine/wine) || skip "wine (32-bit) is not installed (package wine32:i386)"
wine64=$(find_tool wine64 /usr/lib/wine/wine64) || skip "wine64 is not installed (package wine64)"
wineserver=$(find_tool wineserver /usr/lib/wine/wineserver) || skip "wineserver is not installed"
[ -x "$cli" ] || skip "the native command line $cli is not built"
for arch_dir in "$i686_dir" "$x64_dir"; do
  for exe in src/win32/korvatexw/korvatexw.exe src/cli/korvatex.exe tests/wine/driver/korvatexw-driver.exe; do
    [ -f "$arch_dir/$exe" ] || skip "$arch_dir/$exe is not built (cmake --preset mingw-i686 / mingw-x64)"
  done
done
fonts=(/usr/share/wine/fonts/*.ttf)
[ -f "${fonts[0]}" ] || skip "Wine's fonts are not installed (package fonts-wine)"
shots_tool=
if [ -n "$shots_out" ]; then
  shots_tool=$(find_tool import) || { echo "run_wine_suite: no screenshots: imagemagick is not installed"; shots_out=; }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/korvatex-wine.XXXXXX")
xvfb_pid=
watcher_pid=
cleanup() {
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2> /dev/null
  WINEPREFIX="$work/prefix" timeout 20 "$wineserver" -k > /dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A Windows path of this machine's file system, as Wine's drive Z: maps it.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# The X server picks a free display and writes its number to fd 3.
"$xvfb" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "run_wine_suite: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

export WINEPREFIX="$work/prefix" WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml="
other_locale=ru_RU.UTF-8
locale_ready=
locale -a 2> /dev/null | grep -qix 'ru_RU\.utf-\?8' && locale_ready=1
if ! timeout 180 "$wine64" wineboot -i > "$work/wineboot.log" 2>&1; then
  echo "run_wine_suite: wineboot failed"; cat "$work/wineboot.log"; exit 1
fi
timeout 60 "$wineserver" -w
cp "${fonts[@]}" "$WINEPREFIX/drive_c/windows/Fonts/"
# Wine draws its own captions and takes the focus itself (without a window
# manager every hide would wait), a crash prints instead of opening a
# dialog, and "COURIER NEW" gets a monospaced face.
printf '%s\r\n' 'REGEDIT4' '' \
  '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
  '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' '' \
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' '"Courier New"="Liberation Mono"' \
  > "$work/settings.reg"
import_settings() {  # file
  timeout 60 "$wine64" reg import "$(winpath "$1")" > "$work/reg.log" 2>&1 \
    || { echo "run_wine_suite: reg import failed"; cat "$work/reg.log"; exit 1; }
  # Every process of a pass reads the settings afresh.
  timeout 60 "$wineserver" -k > /dev/null 2>&1
  timeout 60 "$wineserver" -w
}
import_settings "$work/settings.reg"

# The screen's DPI, as the display settings set it.
set_dpi() {  # dpi
  printf '%s\r\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Control Panel\Desktop]' \
    "\"LogPixels\"=dword:$(printf '%08x' "$1")" > "$work/dpi.reg"
  import_settings "$work/dpi.reg"
}

# Answers the driver's screenshot requests: NAME.request holds the window's
# geometry; the picture goes to NAME.png, then NAME.done tells the driver.
watch_shots() {
  local dir=$1 req name
  while true; do
    for req in "$dir"/*.request; do
      [ -f "$req" ] || continue
      name=${req%.request}
      "$shots_tool" -window root -crop "$(head -n1 "$req")" +repage "$name.png" > /dev/null 2>&1
      rm -f "$req"
      touch "$name.done"
    done
    sleep 0.1
  done
}

failed=0
prepare_arch() {  # arch, build dir: the programs, the fixtures and their expectations
  local arch=$1 dir=$2 loader=$3
  local base="$work/$arch"
  mkdir -p "$base/app" "$base/cli" "$base/fixtures" "$base/shots"
  cp "$dir/src/win32/korvatexw/korvatexw.exe" "$base/app/"
  cp "$dir/src/cli/korvatex.exe" "$base/cli/"  # not beside korvatexw.exe: that folder takes its outputs
  cp "$dir/tests/wine/driver/korvatexw-driver.exe" "$base/"

  timeout 120 "$loader" "$base/korvatexw-driver.exe" --write-fixtures "$(winpath "$base/fixtures/")" \
    > "$base/fixtures.log" 2>&1 || { echo "[$arch] writing the fixtures failed"; cat "$base/fixtures.log"; return 1; }

  if [ -n "$samples" ] && [ -d "$samples" ]; then
    local sample
    sample=$(find "$samples" -type f -iname 'b.*.z80' | LC_ALL=C sort | head -n1)
    if [ -n "$sample" ]; then
      cp "$sample" "$base/fixtures/sample.z80"
      echo "[$arch] sample: $sample"
    fi
  fi
  [ -f "$base/fixtures/sample.z80" ] || echo "[$arch] no sample files: the sample case is skipped"

  local f
  for f in "$base"/fixtures/*; do
    "$cli" list --text=cp1252 "$f" > "$f.list" 2> /dev/null
    "$cli" hexdump "$f" > "$f.hex" 2> /dev/null
    "$cli" convert "$f" -o "$f.abc" > /dev/null 2>&1
  done
  return 0  # some fixtures are meant to fail
}

run_arch() {  # pass, arch, wine loader, driver options...
  local pass=$1 arch=$2 loader=$3
  shift 3
  local base="$work/$arch"
  local log="$base/driver-$pass.log"

  local sample_args=()
  [ -f "$base/fixtures/sample.z80" ] && sample_args=(--sample sample.z80)
  local shot_args=()
  if [ "$pass" = main ] && [ -n "$shots_out" ] && [ "$arch" = i686 ]; then
    watch_shots "$base/shots" &
    watcher_pid=$!
    shot_args=(--shots "$(winpath "$base/shots/")")
    if [ -f "$shot_program" ]; then
      cp "$shot_program" "$base/fixtures/$(basename "$shot_program")"
      shot_args+=(--shot-program "$(basename "$shot_program")")
    fi
  fi

  echo "[$arch $pass] korvatexw.exe under $(basename "$loader")"
  timeout 900 "$loader" "$base/korvatexw-driver.exe" --exe "$(winpath "$base/app/korvatexw.exe")" \
    --cli "$(winpath "$base/cli/korvatex.exe")" \
    --fixtures "$(winpath "$base/fixtures/")" "${sample_args[@]}" "${shot_args[@]}" "$@" > "$log" 2>&1
  local rc=$?
  tr -d '\r' < "$log" | grep -v "FS volume label and serial are not available" | sed "s/^/[$arch $pass] /"

  if [ -n "$watcher_pid" ]; then kill "$watcher_pid" 2> /dev/null; wait "$watcher_pid" 2> /dev/null; watcher_pid=; fi
  if [ ${#shot_args[@]} -gt 0 ]; then
    mkdir -p "$shots_out"
    cp "$base"/shots/*.png "$shots_out/" 2> /dev/null && echo "[$arch] screenshots in $shots_out"
  fi
  timeout 30 "$wineserver" -k > /dev/null 2>&1
  [ $rc -eq 0 ] || { echo "[$arch $pass] driver exit code $rc"; return 1; }
}

# Every pass runs both builds.
run_pass() {  # pass, driver options...
  run_arch "$1" i686 "$wine32" "${@:2}" || failed=1
  run_arch "$1" x64 "$wine64" "${@:2}" || failed=1
}

prepare_arch i686 "$i686_dir" "$wine32" || exit 1
prepare_arch x64 "$x64_dir" "$wine64" || exit 1

if [ -n "${KORVATEX_WINE_CASE:-}" ]; then
  run_pass main --case "$KORVATEX_WINE_CASE"
  exit $failed
fi

run_pass main

# The layout at a second DPI: the dialog's pixels scale, its font differs.
set_dpi 120
run_pass dpi120 --dpi 120 \
  --case "the screen has the DPI asked for" \
  --case "start: buttons, field 0, collapsed and centred, title, tooltips" \
  --case "load GS image, switch to listing and hex dump, grow once" \
  --case "load ASCII listing: grows, spacing message, pane lines"
set_dpi 96

# Texts and names that the ANSI code page cannot hold.
if [ -n "$locale_ready" ]; then
  LANG=$other_locale LC_ALL=$other_locale run_pass "$other_locale" \
    --case "the ANSI code page is not 1252" \
    --case "load 65,537 bytes: unowned box" \
    --case "load ASCII listing: grows, spacing message, pane lines" \
    --case "load AC1-BASIC image with a German letter: the pane shows it" \
    --case "information box" \
    --case "a name with u-umlaut and Cyrillic loads and saves"
elif [ "${CI:-}" = "true" ] || [ "${KORVATEX_WINE_REQUIRED:-}" = "1" ]; then
  echo "run_wine_suite: FAILED: the locale $other_locale is not generated (locale-gen)"
  failed=1
else
  echo "run_wine_suite: skipped: the pass in $other_locale (the locale is not generated: locale-gen)"
fi
exit $failed
