#!/usr/bin/env bash
# Skarvo's entry script.
#   ./do run    install what is missing, build (Release), install into the program folder, start Skarvo
#   ./do test   install what is missing, build the test build, start test services, run every test
#   ./do bench  build and run the benchmarks
#   ./do demo   build, then start Skarvo on a simulated radio and simulated
#               GPS, compass and rotator (tools/demo; no hardware needed)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"

packages=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libqscintilla2-qt6-dev
    firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
    libtelnet-dev libcurl4-openssl-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb fonts-dejavu-core
    ieee-data
)
test_packages=(firebird3.0-server)

log() { printf '\033[1m[do]\033[0m %s\n' "$*"; }

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

# The compiler cache lives outside the repository (ccache's own folder), and
# paths are taken relative to the checkout, so a fresh clone on the same
# machine reuses what an earlier build compiled.
export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

configure_and_build() {  # build-dir build-type [extra cmake args...]
    local dir=$1 type=$2; shift 2
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
            -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@"
    fi
    cmake --build "$dir" -j "$(jobs)"
}

program_folder() {
    echo "${SKARVO_HOME:-$HOME/.local/share/skarvo}"
}

# Copies the program and its default run-time files into the program folder;
# files the user already has (database, settings, profiles, scripts) are kept.
install_program() {
    local dest
    dest=$(program_folder)
    mkdir -p "$dest"
    install -m 0755 build/release/src/app/skarvo "$dest/skarvo"
    if [ -d data ]; then
        (cd data && find . -type f -print0) | while IFS= read -r -d '' file; do
            if [ ! -e "$dest/$file" ]; then
                mkdir -p "$dest/$(dirname "$file")"
                cp "data/$file" "$dest/$file"
            fi
        done
    fi
    echo "$dest"
}

# A new database offers to fill its vendor table from "vendor.dat" in the
# program folder: made here from the IEEE registry of Debian's ieee-data when
# the user has none (the user's own file is kept).
install_vendor_file() {  # program-folder build-dir
    local oui=/usr/share/ieee-data/oui.txt
    [ -e "$1/vendor.dat" ] && return 0
    [ -r "$oui" ] || { log "no $oui: the vendor table stays empty"; return 0; }
    mkdir -p "$1"
    "$2/tools/oui-vendors/oui-vendors" "$oui" "$1/vendor.dat"
}

cmd_run() {
    install_missing "${packages[@]}"
    configure_and_build build/release Release -DSKARVO_BUILD_TESTS=OFF -DSKARVO_BUILD_BENCH=OFF
    local dest
    dest=$(install_program)
    install_vendor_file "$dest" build/release
    log "starting $dest/skarvo"
    SKARVO_HOME="$dest" exec "$dest/skarvo"
}

# Firebird server for the server-kind tests (CTest label "server"): loopback
# only, port 3050, run as the firebird account and stopped when the tests end.
# Its SYSDBA password is the default of the setting parametry/dbpassword, the
# one the tests log in with.
test_db_password=lockerbox
fb_conf=/etc/firebird/3.0/firebird.conf
fb_security_db=/var/lib/firebird/3.0/system/security3.fdb
fb_lock_dir=/run/firebird3.0
fb_pid_file=build/test/firebird-server.pid
fb_server_pid=

fb_port_open() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

# Runs the command as the firebird account; exec keeps one process id.
as_firebird() {
    local command=(setpriv --reuid=firebird --regid=firebird --init-groups env FIREBIRD_LOCK="$fb_lock_dir" "$@")
    [ "$(id -u)" = 0 ] || command=(sudo "${command[@]}")
    exec "${command[@]}"
}

fb_configure() {
    local setting key
    for setting in "RemoteBindAddress = 127.0.0.1" "RemoteServicePort = 3050"; do
        grep -qxF "$setting" "$fb_conf" && continue
        key=${setting%% *}
        if grep -qE "^[[:space:]]*$key[[:space:]]*=" "$fb_conf"; then
            as_root sed -i -E "s/^[[:space:]]*$key[[:space:]]*=.*/$setting/" "$fb_conf"
        else
            printf '%s\n' "$setting" | as_root tee -a "$fb_conf" >/dev/null
        fi
    done
    as_root install -d -o firebird -g firebird -m 0770 "$fb_lock_dir"
}

start_test_firebird() {
    local pid
    pid=$(cat "$fb_pid_file" 2>/dev/null || true)
    if [ -n "$pid" ] && ps -p "$pid" -o args= 2>/dev/null | grep -q /usr/sbin/firebird; then
        fb_server_pid=$pid  # left running by an interrupted earlier run
    fi
    if fb_port_open; then
        [ -n "$fb_server_pid" ] || log "a Firebird server already listens on 127.0.0.1:3050; the server tests use it"
        return 0
    fi
    fb_configure
    # The embedded engine sets the password while no server holds the file.
    printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$test_db_password" |
        (as_firebird isql-fb -q -bail -user SYSDBA "$fb_security_db")
    mkdir -p "$(dirname "$fb_pid_file")"
    (as_firebird /usr/sbin/firebird) >"$(dirname "$fb_pid_file")/firebird-server.log" 2>&1 &
    fb_server_pid=$!
    echo "$fb_server_pid" >"$fb_pid_file"
    local tries
    for tries in $(seq 100); do
        fb_port_open && { log "Firebird server on 127.0.0.1:3050 (pid $fb_server_pid)"; return 0; }
        ps -p "$fb_server_pid" >/dev/null 2>&1 || break
        sleep 0.2
    done
    log "the Firebird server did not start:"
    cat "$(dirname "$fb_pid_file")/firebird-server.log" >&2 || true
    stop_test_firebird
    return 1
}

stop_test_firebird() {
    [ -n "$fb_server_pid" ] || return 0
    as_root kill "$fb_server_pid" 2>/dev/null || true
    local tries
    for tries in $(seq 100); do
        ps -p "$fb_server_pid" >/dev/null 2>&1 || break
        sleep 0.2
    done
    wait "$fb_server_pid" 2>/dev/null || true
    rm -f "$fb_pid_file"
    fb_server_pid=
}

cmd_test() {
    install_missing "${packages[@]}" "${test_packages[@]}"
    configure_and_build build/test RelWithDebInfo -DSKARVO_BUILD_BENCH=OFF
    trap stop_test_firebird EXIT
    start_test_firebird
    local status=0
    (cd build/test && ctest --output-on-failure -j "$(jobs)" "$@") || status=$?
    return $status
}

cmd_bench() {
    install_missing "${packages[@]}"
    configure_and_build build/bench Release -DSKARVO_BUILD_TESTS=OFF
    local program
    for program in build/bench/bench/*/bench_*; do
        [ -x "$program" ] || continue
        log "$program"
        "$program" "$@"
    done
}

cmd_demo() {
    install_missing "${packages[@]}"
    configure_and_build build/release Release -DSKARVO_BUILD_TESTS=OFF -DSKARVO_BUILD_BENCH=OFF
    install_vendor_file "${SKARVO_DEMO_DIR:-build/release/demo}/home" build/release
    tools/demo/demo.sh build/release
}

case "${1:-}" in
    run) shift; cmd_run "$@" ;;
    test) shift; cmd_test "$@" ;;
    bench) shift; cmd_bench "$@" ;;
    demo) shift; cmd_demo "$@" ;;
    *) echo "usage: ./do run | test | bench | demo" >&2; exit 2 ;;
esac
