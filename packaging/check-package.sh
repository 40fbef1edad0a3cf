#!/usr/bin/env bash
# Checks the Debian package the way a player meets it, on this machine: lintian finds no error in it; the same files
# run from a user's prefix and after that prefix moved; `apt-get install ./vellmora_<version>_amd64.deb` installs it
# with what it depends on; the installed programs run from another folder and find their data; the launcher and
# the metadata validate; removing the package leaves nothing behind but the player's data.
#   bash packaging/check-package.sh [BUILD_TREE]   (after `make package`; installs as root, or through sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/release}
app_id=org.vellmora.Vellmora

fail() { echo "check-package: $*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

shopt -s nullglob
debs=("$tree"/vellmora_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one vellmora_<version>_amd64.deb in $tree (run make package), found ${#debs[@]}"
deb=$(realpath "${debs[0]}")
if dpkg-query -W -f='${Status}' vellmora 2>/dev/null | grep -q "install ok installed"; then
  fail "vellmora is installed on this machine already; remove it first (apt-get remove vellmora)"
fi

work=$(mktemp -d)
installed=0
# A check that fails half-way takes the package off again, so that the machine is as it was.
cleanup() {
  if [ $installed -eq 1 ]; then as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq vellmora >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
home="$work/home"
mkdir -p "$home"
# The player's environment: their own home, the PATH Debian gives a user (/etc/profile: games included, which
# root's is not), no asset folder given, started from a folder of their own.
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
player() { (cd "$work" && env -u VELLMORA_ASSETS -u XDG_DATA_HOME HOME="$home" PATH="$user_path" "$@"); }
# A scene run must end without errors in its log.
scene_runs() {
  local line
  line=$(player "$@") || fail "$* failed"
  echo "$line"
  [[ $line == *" errors=0 "* ]] || fail "$* logged errors"
}

echo "== the package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --field "$deb" Package Version Architecture Section Installed-Size Depends

echo "== lintian"
lintian --fail-on error --info "$deb" || fail "lintian found errors"

echo "== the same files under a user's prefix, and after that prefix moved"
cmake --install "$tree" --prefix "$work/user/.local" >/dev/null
scene_runs "$work/user/.local/bin/vellmora-sim" --scene Loop --frames 60
mv "$work/user/.local" "$work/moved"
scene_runs "$work/moved/bin/vellmora-sim" --scene Loop --frames 60
# The data read is the moved copy's, not the build tree's: a damaged copy is named in the errors.
echo '{' >"$work/moved/share/vellmora/data/dungeon/tiles.json"
player "$work/moved/bin/vellmora-sim" --scene Loop --frames 5 >/dev/null 2>"$work/damaged.txt" || true
grep -q "$work/moved/share/vellmora/data/dungeon/tiles.json" "$work/damaged.txt" ||
  fail "the moved programs did not read their own data"
rm -rf "$work/moved" "$work/user"

echo "== apt-get install ./$(basename "$deb")"
installed=1
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' >"$work/files"

echo "== the installed programs, from another folder"
for program in vellmora vellmora-sim; do
  [ "$(PATH=$user_path command -v $program)" = /usr/games/$program ] || fail "$program is not the installed one"
done
scene_runs vellmora-sim --scene Loop --frames 60
player vellmora-sim play --seed 1 --floors 1 >"$work/play.txt" || fail "vellmora-sim play failed"
cat "$work/play.txt"
[ -s "$work/play.txt" ] || fail "vellmora-sim play printed nothing"
player vellmora --help >"$work/help.txt" || fail "vellmora --help failed"
head -n 1 "$work/help.txt"
grep -q '^usage: vellmora \[options\]' "$work/help.txt" || fail "vellmora --help printed no usage"
player vellmora --version
player vellmora-sim --version
[ -d "$home/.local/share/vellmora" ] || fail "the runs left no player data in the per-user data folder"

echo "== the launcher and the metadata"
desktop="/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate found problems"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
PATH=$user_path command -v "${exec_line%% *}" >/dev/null || fail "the launcher's Exec ($exec_line) is not on the PATH"
for size in 16 24 32 48 64 128 256 512; do
  [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "no ${size}x${size} icon"
done
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli found problems"

echo "== apt-get remove vellmora"
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq vellmora >/dev/null
installed=0
status=$(dpkg-query -W -f='${Status}' vellmora 2>/dev/null || true)
[ -z "$status" ] || [[ $status == *not-installed ]] || fail "after the removal dpkg says of vellmora: $status"
left=0
while read -r f; do
  if [ -e "$f" ]; then echo "left behind: $f" >&2; left=1; fi
done <"$work/files"
for d in /usr/share/vellmora /usr/share/doc/vellmora; do
  if [ -e "$d" ]; then echo "left behind: $d" >&2; left=1; fi
done
[ $left -eq 0 ] || fail "removing the package left files behind"
ls "$home/.local/share/vellmora"/* >/dev/null || fail "removing the package took the player's data"
echo "removed; the player's data stays in ~/.local/share/vellmora"
echo "check-package: all good"
