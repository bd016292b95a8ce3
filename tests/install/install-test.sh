#!/usr/bin/env bash
# The installed program: installs the build into a temporary DESTDIR and starts the installed program offscreen
# with a temporary HOME and XDG folders; checks that the user's files land in those folders (and nowhere in the
# installation), that a second start finds them, that a folder that cannot be made is named, and that the desktop
# entry and the software-centre description pass their validators.
#
#   install-test.sh <build-dir> <desktop-file-validate> <appstreamcli>
set -euo pipefail
build=$1
desktop_file_validate=$2
appstreamcli=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Not under /usr: the program finds its files relative to its own folder.
prefix=/opt/zelvora
root=$tmp/root
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"
program=$root$prefix/bin/zelvora
[[ -x "$program" ]] || fail "no program at $program"
# The modules the program loads at first need, in its library folder.
for module in zelvora-monthchart zelvora-progresschart zelvora-updater; do
  [[ -n "$(find "$root$prefix" -path "*/zelvora/$module.so")" ]] || fail "no module $module.so"
done

# Starts the installed program as a user would, with only the environment given.
start() {
  env -i PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@" "$program" --quit-after-start
}

# --- the options of the manual page ---
"$program" --version | grep -qx "zelvora [0-9][0-9.]*" || fail "--version"
"$program" --help | grep -q -- "--quit-after-start" || fail "--help"
man1=$(find "$root" -name zelvora.1.gz)
[[ -n "$man1" ]] && gzip -dc "$man1" | grep -q '^\.TH ZELVORA 1' || fail "no manual page"

# --- first start: the user's files are made in the XDG folders ---
home=$tmp/home
config=$tmp/xdg-config
data=$tmp/xdg-data
mkdir -p "$home"
start HOME="$home" XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$data" || fail "first start"
for f in "$config/zelvora/zv.ini" "$data/zelvora/planner.db" "$data/zelvora/exercise.db"; do
  [[ -s "$f" ]] || fail "no $f after the first start"
done
for d in "$config/zelvora" "$data/zelvora"; do
  [[ $(stat -c %a "$d") == 700 ]] || fail "$d has mode $(stat -c %a "$d"), not 700"
done
leaked=$(find "$root" "$home" -name zv.ini -o -name planner.db -o -name 'exercise.db*' | grep -v "^$root$prefix/share/zelvora/exercise.db$" || true)
[[ -z "$leaked" ]] || fail "the user's files went elsewhere: $leaked"
cmp -s "$data/zelvora/exercise.db" "$root$prefix/share/zelvora/exercise.db" || fail "the user's catalog is no copy of the shipped one"

# --- second start: the same files are found, not made again ---
echo "; kept by the user" >>"$config/zelvora/zv.ini"
before=$(stat -c %i "$data/zelvora/planner.db" "$data/zelvora/exercise.db")
start HOME="$home" XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$data" || fail "second start"
grep -q "^; kept by the user" "$config/zelvora/zv.ini" || fail "the second start wrote a new zv.ini"
[[ $(stat -c %i "$data/zelvora/planner.db" "$data/zelvora/exercise.db") == "$before" ]] ||
  fail "the second start made the databases again"

# --- without XDG variables: the defaults under HOME ---
home2=$tmp/home2
mkdir -p "$home2"
start HOME="$home2" || fail "start with HOME only"
for f in "$home2/.config/zelvora/zv.ini" "$home2/.local/share/zelvora/planner.db" "$home2/.local/share/zelvora/exercise.db"; do
  [[ -s "$f" ]] || fail "no $f"
done

# --- a folder that cannot be made is named, and nothing goes elsewhere ---
touch "$tmp/not-a-folder"
if start HOME="$home2" XDG_DATA_HOME="$tmp/not-a-folder" 2>"$tmp/error.txt"; then
  fail "a start without its data folder succeeded"
fi
grep -q "$tmp/not-a-folder" "$tmp/error.txt" || fail "the error does not name the folder: $(cat "$tmp/error.txt")"

# --- what the desktop reads ---
"$desktop_file_validate" "$root$prefix/share/applications/zelvora.desktop"
metainfo=$(find "$root$prefix/share/metainfo" -name '*.metainfo.xml')
[[ -n "$metainfo" ]] || fail "no metainfo file"
"$appstreamcli" validate --no-net "$metainfo"
for size in 16 22 24 32 48 64 128 256; do
  png=$root$prefix/share/icons/hicolor/${size}x${size}/apps/zelvora.png
  [[ -f "$png" ]] || fail "no icon $png"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [[ "$w" == "$size" && "$h" == "$size" ]] || fail "$png is ${w}x$h"
done
[[ -f "$root$prefix/share/icons/hicolor/scalable/apps/zelvora.svg" ]] || fail "no scalable icon"
[[ -f "$root$prefix/share/locale/sr/LC_MESSAGES/zelvora.mo" ]] || fail "no Serbian catalog"
echo "install test passed"
