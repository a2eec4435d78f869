#!/usr/bin/env bash
# Skarvo's entry script.
#   ./do run    install what is missing, build (Release), install into the program folder, start Skarvo
#   ./do test   install what is missing, build the test build, start test services, run every test
#   ./do bench  build and run the benchmarks
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libqscintilla2-qt6-dev
    firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
    libtelnet-dev libcurl4-openssl-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb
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

configure_and_build() {  # build-dir build-type [extra cmake args...]
    local dir=$1 type=$2; shift 2
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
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

cmd_test() {
    install_missing "${packages[@]}" "${test_packages[@]}"
    configure_and_build build/test RelWithDebInfo -DSKARVO_BUILD_BENCH=OFF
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

case "${1:-}" in
    run) shift; cmd_run "$@" ;;
    test) shift; cmd_test "$@" ;;
    bench) shift; cmd_bench "$@" ;;
    *) echo "usage: ./do run | test | bench" >&2; exit 2 ;;
esac
