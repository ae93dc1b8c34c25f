#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantorel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a user installs it: `cmake --install` into a folder of its own (with DESTDIR,
# and with a prefix), the desktop entry and the AppStream metadata validated, then the
# installed copy started offscreen, with the build tree hidden, to print one page through the
# print module it finds beside itself.
#   installed_check.sh BUILD_DIR APP_ID ICON_SIZE...
# Prints on the queue VANTOREL_TEST_PRINTER names, its PDFs in VANTOREL_TEST_PRINTER_OUT; where
# none is named the page goes to a queue that does not exist, and so to the preview.
set -euo pipefail
build=$(cd "$1" && pwd)
app_id=$2
shift 2
sizes=("$@")

fail() { echo "FAILED: $*" >&2; exit 1; }
pdfs() { find "$out" -maxdepth 1 -name '*.pdf' -printf '%f\n' | LC_ALL=C sort; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >/dev/null
cmake --install "$build" --prefix "$work/prefix" >/dev/null

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for root in "$work/dest/usr" "$work/prefix"; do
    for file in bin/vantorel lib/vantorel/vantorel-print.so share/doc/vantorel/help.html \
        "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
        "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man1/vantorel.1; do
        [ -s "$root/$file" ] || fail "$root/$file was not installed"
    done
    [ -x "$root/bin/vantorel" ] || fail "$root/bin/vantorel is not executable"
    for size in "${sizes[@]}"; do
        icon="$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        [ -s "$icon" ] || fail "$icon was not installed"
        [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
    done
done

root="$work/prefix"
desktop-file-validate "$root/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$root/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
grep -qx "Exec=vantorel" "$root/share/applications/$app_id.desktop" || fail "Exec does not start vantorel"
grep -qx "Icon=$app_id" "$root/share/applications/$app_id.desktop" || fail "Icon is not $app_id"

# One version and one address: what --version says is the metadata's newest release and the
# manual page's, and the metadata's home page is the help page's.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/bin/vantorel" --version)
[[ $(head -n 1 <<<"$said") =~ ^Vantorel\ ([0-9]+\.[0-9]+(\.[0-9]+)?)$ ]] || fail "--version said '$said'"
version=${BASH_REMATCH[1]}
metainfo="$root/share/metainfo/$app_id.metainfo.xml"
released=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$released" = "$version" ] || fail "the metadata's newest release is '$released', --version says $version"
grep -qF "\"Vantorel $version\"" "$root/share/man/man1/vantorel.1" || fail "the manual page does not name version $version"
# One licence: the one --version's last lines, the metadata, the manual page and the help page name.
grep -qF "License GPLv3+: GNU GPL version 3 or later" <<<"$said" || fail "--version names no licence: '$said'"
[ "$(sed -n 's:.*<project_license>\([^<]*\)</project_license>.*:\1:p' "$metainfo")" = GPL-3.0-or-later ] ||
    fail "the metadata's project licence is not GPL-3.0-or-later"
grep -qF "GNU GPL version 3 or later" "$root/share/man/man1/vantorel.1" || fail "the manual page names no licence"
grep -qF "GNU General Public License</a>, version 3" "$root/share/doc/vantorel/help.html" || fail "the help page names no licence"
homepage=$(sed -n 's:.*<url type="homepage">\([^<]*\)</url>.*:\1:p' "$metainfo")
[[ $homepage == https://* ]] || fail "the metadata's home page is '$homepage'"
grep -qF "Home page: <a href=\"$homepage\">$homepage</a>" "$root/share/doc/vantorel/help.html" ||
    fail "the help page does not name the home page $homepage"

# The copy moves after its install: the program finds its module from where it lies now.
mv "$work/prefix" "$work/moved"
root="$work/moved"

queue=${VANTOREL_TEST_PRINTER:-Vantorel-no-such-queue}
out=${VANTOREL_TEST_PRINTER_OUT:-}
if [ -n "${VANTOREL_TEST_PRINTER:-}" ]; then
    # One printing test at a time on the queue, as the printing tests take it.
    artifacts=${VANTOREL_TEST_ARTIFACTS:-$build/test-artifacts}
    mkdir -p "$artifacts"
    exec 9>"$artifacts/print-queue.lock"
    flock 9
    before=$(pdfs)
fi

# A decoy module in the working folder and on the library path: the program must not take it.
mkdir "$work/cwd"
echo "not a module" > "$work/cwd/vantorel-print.so"
run=(env QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH="$work/cwd" VANTOREL_PRINT_CHECK="$queue" "$root/bin/vantorel")
# The build tree hidden under an empty folder, in a mount namespace of the program's own.
hide="mount -t tmpfs none \"\$0\" && cd \"\$1\" && shift && exec \"\$@\""
if unshare -m true 2>/dev/null; then
    said=$(unshare -m sh -c "$hide" "$build" "$work/cwd" "${run[@]}") || fail "the installed program: $said"
elif unshare -rm true 2>/dev/null; then
    said=$(unshare -rm sh -c "$hide" "$build" "$work/cwd" "${run[@]}") || fail "the installed program: $said"
else
    echo "No mount namespace here: the build tree stays in reach."
    said=$(cd "$work/cwd" && "${run[@]}") || fail "the installed program: $said"
fi
echo "$said"
module=$(sed -n 's/^module: //p' <<<"$said")
[ "$module" = "$root/lib/vantorel/vantorel-print.so" ] || fail "the print module came from '$module'"

if [ -z "${VANTOREL_TEST_PRINTER:-}" ]; then
    grep -qx "preview: 1 page(s)" <<<"$said" || fail "the page did not reach the preview"
    echo "No print queue named (VANTOREL_TEST_PRINTER): the page went to the preview."
    exit 0
fi
grep -qx "printer: The printout went to the printer." <<<"$said" || fail "the queue $queue did not take the page"
for _ in $(seq 600); do
    added=$(LC_ALL=C comm -13 <(echo "$before") <(pdfs))
    [ -n "$added" ] && [ -z "$(lpstat -o "$queue")" ] && break
    sleep 0.2
done
[ -n "$added" ] || fail "no PDF came out of $queue"
[ "$(wc -l <<<"$added")" -eq 1 ] || fail "more than one PDF came out: $added"
pdf="$work/printed.pdf"
mv "$out/$added" "$pdf"
grep -qE '^Pages: +1$' <<<"$(pdfinfo "$pdf")" || fail "the printout is not one page"
# Something was drawn on it: dark pixels (the name, the logo's outline) on the white paper.
dark=$(pdftoppm -r 30 -gray "$pdf" 2>/dev/null | od -An -tu1 -v | tr -s ' ' '\n' | awk '$1 != "" && $1 < 100 { n++ } END { print n + 0 }')
[ "$dark" -gt 10 ] || fail "the printed page is blank"
echo "The installed program printed one page on $queue."
