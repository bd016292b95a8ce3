#!/usr/bin/env bash
# The installed program: installs the build into a temporary DESTDIR and starts the installed program offscreen
# with a temporary HOME and XDG folders; checks that the user's files land in those folders (and nowhere in the
# installation) for the user alone, that a second start finds them, that a start while the program runs hands
# over to it, that a folder that cannot be made is named, that an install under ~/.local keeps the user's catalog
# apart from the shipped one, that a program folder without installation.ini writes nothing, that the desktop
# entry and the software-centre description pass their validators, and that the Debian package passes lintian
# (where lintian is installed: an empty <lintian> skips that check, saying so).
#
#   install-test.sh <build-dir> <desktop-file-validate> <appstreamcli> <cpack> <lintian>
set -euo pipefail
build=$1
desktop_file_validate=$2
appstreamcli=$3
cpack=$4
lintian=${5:-}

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
# The permission bits of files and folders, one line each.
modes() { stat -c %a "$@" | tr '\n' ' '; }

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
shipped=$root$prefix/share/zelvora/exercise-shipped.db
leaked=$(find "$root" "$home" -name zv.ini -o -name planner.db -o -name 'exercise*.db*' | grep -v "^$shipped$" || true)
[[ -z "$leaked" ]] || fail "the user's files went elsewhere: $leaked"
cmp -s "$data/zelvora/exercise.db" "$shipped" || fail "the user's catalog is no copy of the shipped one"
for f in "$config/zelvora/zv.ini" "$data/zelvora/planner.db" "$data/zelvora/exercise.db"; do
  [[ $(stat -c %a "$f") == 600 ]] || fail "$f has mode $(stat -c %a "$f"), not 600"
done

# --- second start: the same files are found, not made again ---
echo "; kept by the user" >>"$config/zelvora/zv.ini"
before=$(stat -c %i "$data/zelvora/planner.db" "$data/zelvora/exercise.db")
start HOME="$home" XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$data" || fail "second start"
grep -q "^; kept by the user" "$config/zelvora/zv.ini" || fail "the second start wrote a new zv.ini"
[[ $(stat -c %i "$data/zelvora/planner.db" "$data/zelvora/exercise.db") == "$before" ]] ||
  fail "the second start made the databases again"

# --- a start while the program runs: the running one is called forward, and no second window comes ---
env -i PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen HOME="$home" XDG_CONFIG_HOME="$config" \
  XDG_DATA_HOME="$data" "$program" >"$tmp/first.log" 2>&1 &
first=$!
for _ in $(seq 300); do
  [[ -e "$config/zelvora/zelvora.lock" ]] && break
  kill -0 "$first" 2>/dev/null || fail "the first program ended: $(cat "$tmp/first.log")"
  sleep 0.1
done
[[ -e "$config/zelvora/zelvora.lock" ]] || fail "the running program holds no lock"
ini_before=$(cat "$config/zelvora/zv.ini")
# Without --quit-after-start: a second program that did not hand over would run until the time-out.
second_status=0
timeout 60 env -i PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen HOME="$home" \
  XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$data" "$program" 2>"$tmp/second.txt" || second_status=$?
ini_after=$(cat "$config/zelvora/zv.ini")
kill -0 "$first" 2>/dev/null || fail "the running program ended when a second one started"
kill "$first"
wait "$first" || true
[[ $second_status == 0 ]] || fail "a second start while the program runs ended with $second_status: $(cat "$tmp/second.txt")"
grep -q "running already" "$tmp/second.txt" || fail "the second start did not say it handed over: $(cat "$tmp/second.txt")"
[[ "$ini_after" == "$ini_before" ]] || fail "the second start wrote zv.ini"
# The lock of the program that was ended is taken over by the next start.
start HOME="$home" XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$data" || fail "a start after the running program was ended"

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

# --- installed under ~/.local: the install's data folder is the user's data folder too ---
home3=$tmp/home3
mkdir -p "$home3"
cmake --install "$build" --prefix "$home3/.local" >"$tmp/install-local.log"
local_program=$home3/.local/bin/zelvora
local_data=$home3/.local/share/zelvora
env -i PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen HOME="$home3" "$local_program" --quit-after-start ||
  fail "start under ~/.local"
# The user's catalog is none of the files an install puts in place (the next install would overwrite it).
[[ -s "$local_data/exercise.db" ]] || fail "no user's catalog under ~/.local"
if grep -E "^-- (Installing|Up-to-date): " "$tmp/install-local.log" | grep -q -- " $local_data/exercise.db$"; then
  fail "the user's catalog $local_data/exercise.db is a file of the install"
fi
cmp -s "$local_data/exercise-shipped.db" "$build/bin/exercise.db" || fail "the shipped catalog under ~/.local changed"
[[ "$(modes "$local_data" "$home3/.config/zelvora")" == "700 700 " ]] ||
  fail "the user's folders under ~/.local have modes $(modes "$local_data" "$home3/.config/zelvora")"
[[ "$(modes "$local_data/planner.db" "$local_data/exercise.db" "$home3/.config/zelvora/zv.ini")" == "600 600 600 " ]] ||
  fail "the user's files under ~/.local have modes $(modes "$local_data/planner.db" "$local_data/exercise.db" "$home3/.config/zelvora/zv.ini")"
# An upgrade installs over it and leaves the user's catalog as it is.
before=$(sha256sum <"$local_data/exercise.db")
cmake --install "$build" --prefix "$home3/.local" >/dev/null
[[ "$(sha256sum <"$local_data/exercise.db")" == "$before" ]] || fail "an install over ~/.local replaced the user's catalog"

# --- a program folder that lost installation.ini: named, and nothing written anywhere ---
damaged=$tmp/damaged-copy
home4=$tmp/home4
mkdir -p "$damaged" "$home4"
cp "$build/bin/zelvora" "$build/bin/nutrition.db" "$build/bin/exercise.db" "$damaged/"
listing=$(ls -lA --time-style=full-iso "$damaged")
if env -i PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen HOME="$home4" "$damaged/zelvora" \
    --quit-after-start 2>"$tmp/damaged.txt"; then
  fail "a program folder without installation.ini started"
fi
grep -q "$damaged/installation.ini" "$tmp/damaged.txt" || fail "installation.ini is not named: $(cat "$tmp/damaged.txt")"
[[ -z "$(find "$home4" -name '*zelvora*')" ]] || fail "files were made in the home folder: $(find "$home4" -name '*zelvora*')"
[[ "$(ls -lA --time-style=full-iso "$damaged")" == "$listing" ]] || fail "the program folder was written to"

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

# --- the Debian package: what a Debian user installs passes lintian without an error ---
(cd "$build" && "$cpack" -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1) || fail "cpack: $(tail -n 20 "$tmp/cpack.log")"
deb=$(find "$tmp/package" -maxdepth 1 -name 'zelvora_*.deb')
[[ -n "$deb" ]] || fail "cpack made no package: $(tail -n 20 "$tmp/cpack.log")"
dpkg-deb -c "$deb" >"$tmp/package-files.txt"
for f in copyright changelog.gz; do
  grep -q "/usr/share/doc/zelvora/$f$" "$tmp/package-files.txt" || fail "the package has no $f"
done
if [[ -n "$lintian" ]]; then
  # Errors fail the test; warnings are shown.
  "$lintian" --fail-on error --no-tag-display-limit "$deb" || fail "lintian reports errors on $(basename "$deb")"
else
  echo "lintian is not installed: the package's lintian check is skipped"
fi
echo "install test passed"
