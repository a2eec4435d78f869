#!/usr/bin/env bash
# package-test.sh PACKAGE-FOLDER VERSION
# Checks the package skarvo_VERSION_*.deb of PACKAGE-FOLDER: its files and
# fields, lintian, desktop-file-validate, appstreamcli; then installs it,
# starts the installed program as a new user would (a fresh home, on a private
# X server, without any network), answers its first question, closes it with
# SIGTERM, starts it again on a newer package's files, and purges the package,
# which must leave the user's folder alone.
# Exit 77: skipped.
set -euo pipefail

folder=$1 version=$2
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

shopt -s nullglob
debs=("$folder"/skarvo_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] || skip "no package skarvo_${version}_*.deb in $folder (./do package makes it)"
deb=${debs[0]}
[ "$(id -u)" = 0 ] || skip "installing the package needs root"
if dpkg-query -W -f='${Status}' skarvo 2>/dev/null | grep -q 'ok installed'; then
    skip "a Skarvo package is installed on this machine already; the test would replace and remove it"
fi

work=$(mktemp -d)
program_pid='' xvfb_pid='' installed='' added_file=''
cleanup() {
    [ -z "$program_pid" ] || kill -KILL "$program_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    # Not the package's: a purge would leave it.
    [ -z "$added_file" ] || rm -f "$added_file"
    [ -z "$installed" ] || dpkg --purge skarvo >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

echo "== fields"
[ "$(dpkg-deb -f "$deb" Package)" = skarvo ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "the package is version $(dpkg-deb -f "$deb" Version), the project $version: debian/changelog is behind"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in firebird3.0-server-core firebird3.0-utils libfbclient2 libqt6widgets6; do
    grep -qw "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

echo "== files"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' >"$work/files"
expected=(
    /usr/bin/skarvo
    /usr/bin/skarvo-cli
    /usr/share/man/man1/skarvo-cli.1.gz
    /usr/share/man/man1/skarvo.1.gz
    /usr/share/applications/cz.skarvo.Skarvo.desktop
    /usr/share/metainfo/cz.skarvo.Skarvo.metainfo.xml
    /usr/share/icons/hicolor/scalable/apps/skarvo.svg
    /usr/share/skarvo/scripts/scan.pas
    /usr/share/skarvo/scripts/snooper.pas
    /usr/share/skarvo/scripts/scan_data_test.txt
    /usr/share/skarvo/scripts/snooper_data_test.txt
    /usr/share/skarvo/vendor.dat
    /usr/share/skarvo/lng/English.lng
    /usr/share/doc/skarvo/copyright
)
for file in "${expected[@]}"; do
    grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done
# Programs are only those listed above: no simulator or test tool.
while read -r file; do
    printf '%s\n' "${expected[@]}" | grep -qxF "$file" || fail "unexpected program in the package: $file"
done < <(grep '^/usr/bin/.' "$work/files")

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian" || fail "lintian reports errors"

echo "== desktop entry and metainfo"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work"/root/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$work"/root/usr/share/metainfo/*.metainfo.xml ||
    fail "the metainfo's releases do not name version $version"

echo "== install"
installed=yes
if ! dpkg -i "$deb"; then
    # Only what is already on the machine: never the network.
    apt-get -f install -y -qq --no-download || fail "the package's dependencies are missing"
fi
[ -x /usr/bin/skarvo ] || fail "/usr/bin/skarvo not installed"

echo "== first start"
# A new user: own home and data folder, no SKARVO_HOME; a private X server
# (the program's first question is answered through it) and no network at
# all (the default tile server is a public one).
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 -p "$HOME" "$XDG_RUNTIME_DIR"
unset SKARVO_HOME QT_QPA_PLATFORM
user_folder=$XDG_DATA_HOME/skarvo
exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -nolisten local -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -1 "$work/display")
start_program() {
    unshare --net /usr/bin/skarvo -platform xcb >"$work/skarvo.log" 2>&1 &
    program_pid=$!
}
wait_for_main_window() {
    timeout 120 xdotool search --sync --name '^Skarvo ver\. ' >/dev/null ||
        fail "the main window did not come up: $(cat "$work/skarvo.log")"
}
stop_program() {
    kill -TERM "$program_pid"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=''
    [ "$status" = 0 ] || fail "the program ended with $status on SIGTERM: $(cat "$work/skarvo.log")"
}
start_program
# A new database offers to load the vendor list the first start copied.
timeout 120 xdotool search --sync --name '^Potvrzení$' >/dev/null ||
    fail "no vendor-list question: $(cat "$work/skarvo.log")"
[ -f "$user_folder/db/skarvo.fdb" ] || fail "no database in $user_folder"
for file in vendor.dat scripts/scan.pas scripts/snooper.pas; do
    [ -f "$user_folder/$file" ] || fail "the first start did not copy $file"
done
xdotool windowfocus --sync "$(xdotool search --name '^Potvrzení$' | head -1)" key Escape
wait_for_main_window
stop_program
[ -f "$user_folder/nastaveni.ini" ] || fail "the settings were not saved on the way out"

if [ -x /usr/bin/skarvo-cli ]; then
    echo "== skarvo-cli"
    /usr/bin/skarvo-cli --version | tee "$work/cli" | grep -qF "$version" || fail "skarvo-cli --version: $(cat "$work/cli")"
fi

echo "== upgrade"
# Installing the package again is what an upgrade does to the files: the
# user's folder stays as the program left it.
before=$(cd "$user_folder" && find . -type f -exec sha256sum {} + | sort)
dpkg -i "$deb" || fail "installing the package over itself"
after=$(cd "$user_folder" && find . -type f -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || fail "the upgrade touched the user's folder"

echo "== a newer package's files"
# What a newer package ships, as its installation leaves it: a changed file
# and a new one. The next start brings them in; a file the user changed stays
# the user's.
shipped=/usr/share/skarvo
printf 'newer\r\n' >>"$shipped/scripts/snooper_data_test.txt"
added_file=$shipped/scripts/new_data_test.txt
printf 'new\r\n' >"$added_file"
printf 'mine\r\n' >>"$user_folder/scripts/scan_data_test.txt"
cp "$user_folder/scripts/scan_data_test.txt" "$work/users-own"
start_program
wait_for_main_window
stop_program
for file in snooper_data_test.txt new_data_test.txt; do
    cmp -s "$shipped/scripts/$file" "$user_folder/scripts/$file" || fail "the newer scripts/$file did not arrive"
done
cmp -s "$work/users-own" "$user_folder/scripts/scan_data_test.txt" ||
    fail "the start replaced scripts/scan_data_test.txt, which the user had changed"
rm "$added_file"
added_file=''

echo "== purge"
dpkg --purge skarvo
installed=''
[ ! -e /usr/bin/skarvo ] || fail "/usr/bin/skarvo left after purge"
[ ! -e /usr/share/skarvo ] || fail "/usr/share/skarvo left after purge"
[ -f "$user_folder/db/skarvo.fdb" ] && [ -f "$user_folder/nastaveni.ini" ] ||
    fail "the purge touched the user's folder"
echo "package test passed; lintian said:"
cat "$work/lintian"
