#!/usr/bin/env bash
# Builds the Debian package as `make package` does, into a scratch folder, and checks it: its
# files, its control fields with the dependencies computed from the libraries, the unpacked
# companion's version and a design run with it, the metainfo, and lintian (no error).
# Usage: check-package.sh BUILD_DIR VERSION APPSTREAM_ID
set -euo pipefail
build=$1 version=$2 id=$3

for tool in cpack dpkg-deb lintian appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$scratch/trafo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$scratch")"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in usr/bin/trafo usr/bin/trafo-calc usr/share/applications/trafo.desktop \
  usr/share/icons/hicolor/scalable/apps/trafo.svg "usr/share/metainfo/$id.metainfo.xml" \
  usr/share/man/man1/trafo.1.gz usr/share/man/man1/trafo-calc.1.gz \
  usr/share/doc/trafo/copyright usr/share/doc/trafo/changelog.gz; do
  grep -qx "\./$file" <<<"$contents" || fail "$file is missing"
done

grep -qE '^\./usr/lib/(.*/)?trafo/trafo-calc-report\.so$' <<<"$contents" ||
  fail "the companion's report module is missing"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = trafo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for package in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins libcups2; do
  grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package: $depends"
done

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
calc=$root/usr/bin/trafo-calc
[ "$("$calc" --version)" = "trafo-calc $version" ] || fail "trafo-calc --version: $("$calc" --version)"
LC_ALL=C "$calc" Us1=12 Is1=2 A=2.5 B=2.5 | grep -qx $'NpoV\t7.21' || fail "the packaged trafo-calc gives another design"
# The report module is found where the package puts it.
LC_ALL=C QT_QPA_PLATFORM=offscreen "$calc" --pdf "$scratch/report.pdf" Us1=12 Is1=2 >/dev/null ||
  fail "the packaged trafo-calc cannot write its report"
[ "$(head -c 5 "$scratch/report.pdf")" = "%PDF-" ] || fail "the packaged report is no PDF"
for page in trafo trafo-calc; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .*\"$page $version\"" ||
    fail "the man page of $page does not carry version $version"
done
# help2man keeps a paragraph of --help whole only where its lines share one indentation.
calc_page=$(zcat "$root/usr/share/man/man1/trafo-calc.1.gz" | MANWIDTH=80 man -l - 2>/dev/null)
grep -q "M270-35A M330-50A M400-50A (default) M530-50A M800-50A$" <<<"$calc_page" ||
  fail "the --steel list is not whole on one line of trafo-calc(1)"
awk '/--json/ { on = 1 } on && /^ *$/ { exit 1 } on && /LPS4/ { found = 1; exit } END { exit !found }' \
  <<<"$calc_page" || fail "the --json example is not one paragraph of trafo-calc(1)"
zcat "$root/usr/share/man/man1/trafo.1.gz" | grep -q "QT_QPA_PLATFORM" ||
  fail "trafo(1) does not name QT_QPA_PLATFORM"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

status=0
report=$(lintian --fail-on error "$deb" 2>&1) || status=$?
grep -v "running with root privileges" <<<"$report" || true
[ "$status" -eq 0 ] || fail "lintian reports an error"
echo "package: $(basename "$deb") checked"
