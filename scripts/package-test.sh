#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a user would, and
# runs the installed programs on fresh data folders: ozmira-calc prices a
# spiral duct and a flange from the shipped catalogue without writing into
# the folder, ozmira-tables init --catalogue fills a folder, the window
# starts and copies the catalogue in, and the desktop entry validates.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build
cmake -S . -B "$dir" -G Ninja -DOZMIRA_WERROR=ON >/dev/null
cmake --build "$dir" -j"$(nproc)"
rm -f "$dir"/ozmira_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$PWD/$dir"/ozmira_*.deb)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "$deb" >/dev/null

fail() { echo "package test: $*" >&2; exit 1; }
for p in ozmira ozmira-calc ozmira-tables; do
  [ "$(command -v "$p")" = "/usr/bin/$p" ] || fail "$p is not installed in /usr/bin"
done
desktop-file-validate /usr/share/applications/ozmira.desktop || fail "the desktop entry does not validate"
[ -s /usr/share/icons/hicolor/scalable/apps/ozmira.svg ] || fail "no icon"
for f in material profil SostavIzd Izdeliya Detali tproc operacion timeOp; do
  [ -s "/usr/share/ozmira/catalogue/$f.cds" ] || fail "catalogue file $f.cds is not installed"
done
[ -s /usr/share/ozmira/pictures/Demo5.bmp ] || fail "pictures are not installed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# The price of one unit, from the "Stoimost" of the quote.
stoimost() { sed -n 's/.*"Stoimost": "\([0-9.]*\)".*/\1/p'; }
positive() { awk -v v="$1" 'BEGIN { exit !(v + 0 > 0) }'; }

# ozmira-calc on an empty folder: the catalogue prices the part, nothing is written.
mkdir "$work/fresh"
price=$(ozmira-calc 3 --data "$work/fresh" --d 200 --quote | stoimost)
positive "$price" || fail "the spiral duct is priced at '$price'"
price=$(ozmira-calc 37 --data "$work/fresh" --d 500 --quote | stoimost)
positive "$price" || fail "the flange is priced at '$price'"
[ -z "$(ls -A "$work/fresh")" ] || fail "ozmira-calc wrote into the data folder"

# A folder made by init --catalogue holds every table.
ozmira-tables init --catalogue "$work/init"
[ "$(ls "$work/init"/*.cds | wc -l)" -eq 14 ] || fail "init --catalogue did not write every table"
[ "$(ozmira-tables dump "$work/init/Izdeliya.cds" | wc -l)" -eq 44 ] || fail "the products are not the catalogue's"
price=$(ozmira-calc 36 --data "$work/init" --d 500 --quote | stoimost)
positive "$price" || fail "the rectangular duct is priced at '$price'"

# The window starts on a new folder, copies the catalogue in and keeps running.
set +e
timeout 5 ozmira --data "$work/window" >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 124 ] || fail "the window ended with status $status instead of running"
[ -s "$work/window/Izdeliya.cds" ] || fail "the window did not start from the shipped catalogue"
cmp -s "$work/window/SostavIzd.cds" /usr/share/ozmira/catalogue/SostavIzd.cds ||
  fail "the composition rules of the new folder are not the shipped ones"
echo "package test: $(basename "$deb") installs and runs"
