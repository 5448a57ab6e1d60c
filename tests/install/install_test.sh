#!/usr/bin/env bash
# install_test.sh BUILD_DIR GUI(ON|OFF) VERSION
# Installs the build into a temporary prefix and runs the installed programs
# from there, with a home of its own: calvex-cli on an installed device against
# the simulated box, and calvex on a display, which must come up with its
# window and load its plug-ins from the installed program folder. Nothing of
# the build tree may be loaded.
set -euo pipefail
build=$1
gui=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
programs=$prefix/lib/calvex
device=$programs/Devices/24C02.dev
export HOME=$work/home
mkdir -p "$HOME"
# In the sanitizer build: leaks are for the in-process tests to find, and the
# toolkit keeps its own allocations to the end.
export ASAN_OPTIONS=detect_leaks=0

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
expect_file() {
  for f in "$@"; do [ -f "$prefix/$f" ] || fail "not installed: $f"; done
}
# Every Calvex library the dynamic loader started (LD_DEBUG=files in $1) lies
# in the installed program folder, and the plug-in named $2 is among them.
expect_loaded_from_prefix() {
  local loaded outside
  loaded=$(grep -o 'calling init: [^ ]*' "$1" | sed 's/^calling init: //' | grep -i 'calvex\|Handlers/' || true)
  grep -q '/libcalvex-core\.so$' <<<"$loaded" || fail "libcalvex-core.so not loaded"
  outside=$(grep -v "^$programs/" <<<"$loaded" || true)
  [ -z "$outside" ] || fail "loaded from outside the installed program folder: $outside"
  grep -qx "$programs/Handlers/$2.so" <<<"$loaded" || fail "plug-in $2 not loaded from $programs/Handlers"
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"

# The layout: the program folder, links in bin/, the udev rule, documents.
expect_file lib/calvex/calvex-cli lib/calvex/libcalvex-core.so lib/calvex/Devices/24C02.dev \
  lib/calvex/Handlers/twinline.so lib/calvex/Handlers/triline.so lib/calvex/Handlers/KT9120.so \
  lib/calvex/Handlers/KT9140.so lib/calvex/Help/index.html lib/udev/rules.d/70-calvex-box.rules \
  share/man/man1/calvex-cli.1.gz share/doc/calvex/copyright share/doc/calvex/changelog.gz
[ "$(readlink "$prefix/bin/calvex-cli")" = ../lib/calvex/calvex-cli ] || fail "bin/calvex-cli is not a relative link"
grep -q 'idVendor}=="e7c3"' "$prefix/lib/udev/rules.d/70-calvex-box.rules" || fail "udev rule without the box"
zcat "$prefix/share/man/man1/calvex-cli.1.gz" | grep -q '^\.TH "CALVEX-CLI" "1"' || fail "calvex-cli(1) is no manual page"

# calvex-cli through its link in bin/.
cli=$prefix/bin/calvex-cli
[ "$("$cli" --version)" = "calvex-cli $version" ] || fail "calvex-cli --version: $("$cli" --version)"
LD_DEBUG=files "$cli" describe "$device" >"$work/describe.out" 2>"$work/describe.ld" || fail "describe failed"
grep -q '32000 Read | Read the device' "$work/describe.out" || fail "describe shows no Read: $(cat "$work/describe.out")"
expect_loaded_from_prefix "$work/describe.ld" twinline

# Write a known image into the simulated chip, kept in a state file, and read
# it back through the installed programs.
head -c 256 /dev/urandom >"$work/image.bin"
box="--box=sim:chip=24C02,state=$work/chip.state"
"$cli" "$box" write "$device" -i "$work/image.bin" >"$work/write.out" 2>&1 || fail "write: $(cat "$work/write.out")"
LD_DEBUG=files "$cli" "$box" read "$device" -o "$work/read.bin" >"$work/read.out" 2>"$work/read.ld" ||
  fail "read: $(cat "$work/read.out")"
cmp -s "$work/image.bin" "$work/read.bin" || fail "the chip read back differs from what was written"
expect_loaded_from_prefix "$work/read.ld" twinline

[ "$gui" = ON ] || exit 0

# The desktop program and its desktop data.
expect_file lib/calvex/calvex share/man/man1/calvex.1.gz share/applications/calvex.desktop \
  share/mime/packages/calvex.xml share/metainfo/com.meridane.calvex.metainfo.xml \
  share/icons/hicolor/scalable/apps/calvex.svg
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/calvex.png
  file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $png is not $size x $size"
done
desktop-file-validate "$prefix/share/applications/calvex.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.meridane.calvex.metainfo.xml" >"$work/as.out" ||
  fail "metainfo invalid: $(cat "$work/as.out")"
# The file types: .dev and .hex map to Calvex's types, .bin is left alone.
update-mime-database "$prefix/share/mime" >"$work/mime.out" 2>&1 || fail "update-mime-database: $(cat "$work/mime.out")"
grep -qx 'application/x-calvex-device:\*\.dev' "$prefix/share/mime/globs" || fail ".dev is not a Calvex device"
grep -qx 'text/x-ihex:\*\.hex' "$prefix/share/mime/globs" || fail ".hex is not Intel HEX"
! grep -q '\*\.bin$' "$prefix/share/mime/globs" || fail "Calvex claims .bin files"
grep -q '^MimeType=application/x-calvex-device;text/x-ihex;$' "$prefix/share/applications/calvex.desktop" ||
  fail "the desktop entry does not open the file types"

# The window comes up (the program prints "idle" once it is shown and idle,
# then closes it) with the device open, so its plug-in was loaded.
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s "-screen 0 1280x900x24")
else
  run=()
fi
status=0
CALVEX_IDLE_PROBE=1 LD_DEBUG=files timeout 60 "${run[@]}" "$prefix/bin/calvex" \
  --box=sim:chip=24C02 "$device" >"$work/gui.out" 2>"$work/gui.ld" || status=$?
[ "$status" -eq 0 ] || fail "calvex ended with $status: $(grep -v '^ *[0-9]*:' "$work/gui.ld" | tail -5)"
grep -qx idle "$work/gui.out" || fail "calvex never showed its window"
expect_loaded_from_prefix "$work/gui.ld" twinline
echo "installed programs work from $prefix"
