#!/usr/bin/env bash
# Skarvo's entry script.
#   ./do run    install what is missing, build (Release), install into the program folder, start Skarvo
#   ./do test   install what is missing, build the test build, start its private Firebird
#               server, run every test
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
    xvfb
)
# The server program for the private test server (the package's own service is not used).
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

cmd_run() {
    install_missing "${packages[@]}"
    configure_and_build build/release Release -DSKARVO_BUILD_TESTS=OFF -DSKARVO_BUILD_BENCH=OFF
    local dest
    dest=$(install_program)
    log "starting $dest/skarvo"
    SKARVO_HOME="$dest" exec "$dest/skarvo"
}

# The server-kind tests (CTest label "server") run against a private Firebird
# server of the build folder (tools/firebird-test-server): its own root folder,
# port and SYSDBA password, run as the current user and stopped when the tests
# end. The system's Firebird configuration, security database and server are
# never touched.
test_server=tools/firebird-test-server/firebird-test-server.sh

run_tests() {  # build-dir [ctest args...]
    local dir=$1; shift
    local server_root=$dir/firebird-server
    trap '"$test_server" stop "'"$server_root"'"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    "$test_server" start "$server_root"
    local status=0
    (
        set -a
        . "$server_root/env"
        set +a
        cd "$dir"
        ctest --output-on-failure -j "$(jobs)" "$@"
    ) || status=$?
    return $status
}

cmd_test() {
    install_missing "${packages[@]}" "${test_packages[@]}"
    configure_and_build build/test RelWithDebInfo -DSKARVO_BUILD_BENCH=OFF
    run_tests build/test "$@"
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
    tools/demo/demo.sh build/release
}

case "${1:-}" in
    run) shift; cmd_run "$@" ;;
    test) shift; cmd_test "$@" ;;
    bench) shift; cmd_bench "$@" ;;
    demo) shift; cmd_demo "$@" ;;
    *) echo "usage: ./do run | test | bench | demo" >&2; exit 2 ;;
esac
