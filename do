#!/usr/bin/env bash
# Skarvo's entry script.
#   ./do run    install what is missing, build (Release), install into the program folder, start Skarvo
#   ./do test   install what is missing, build the test build, start its private Firebird
#               server, run every test
#   ./do check  the whole test suite on a Debug build with AddressSanitizer and
#               UndefinedBehaviorSanitizer (build/check)
#   ./do fuzz [SECONDS]  build the fuzz targets with clang and libFuzzer, run each
#               for SECONDS (default 60)
#   ./do bench  build and run the benchmarks
#   ./do demo   build, then start Skarvo on a simulated radio and simulated
#               GPS, compass and rotator (tools/demo; no hardware needed)
#   ./do package  build the Debian package into build/package/
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"

# Qt Charts' CMake package needs Qt's OpenGL one, which its -dev package does not pull in.
packages=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libqscintilla2-qt6-dev
    firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
    libtelnet-dev libssh-dev libcurl4-openssl-dev zlib1g-dev libsqlite3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb fonts-dejavu-core
    ieee-data qt6-translations-l10n
)
# The server programs for the private test servers (Firebird, and OpenSSH's sshd as the peer of
# the radio's SSH link; the packages' own services are neither started nor used);
# independent readers of the export files (xls, KML, GeoJSON, GPX, WiGLE CSV)
# and of the translators' files (lconvert: .ts and .po).
test_packages=(firebird3.0-server openssh-server python3-xlrd libxml2-utils gdal-bin gpsbabel qt6-l10n-tools gpsd)
# Building the Debian package and checking it (the package test starts the
# installed program on its own X server and answers its first question).
package_tools=(debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream xdotool)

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
    # Packages of servers (the SSH server, Firebird) would start the machine's
    # own service on installation; the tests run private servers of their own,
    # so the installation is told not to start any (policy-rc.d, for this
    # installation only, when the machine has no policy of its own).
    local policy=/usr/sbin/policy-rc.d own_policy=
    if [ ! -e "$policy" ]; then
        own_policy=$policy
        printf '#!/bin/sh\nexit 101\n' | as_root tee "$policy" >/dev/null
        as_root chmod 0755 "$policy"
    fi
    local status=0
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}" || status=$?
    [ -z "$own_policy" ] || as_root rm -f "$own_policy"
    return $status
}

jobs() { nproc 2>/dev/null || echo 2; }
# The suites wait on servers, simulators and timers most of the time (a whole
# run keeps about a third of two cores busy), so twice as many run side by side.
test_jobs() { echo $(($(jobs) * 2)); }

# The compiler cache lives outside the repository (ccache's own folder), and
# paths are taken relative to the checkout, so a fresh clone on the same
# machine reuses what an earlier build compiled. The precompiled headers need
# the sloppiness settings (the header is made just before its users compile).
# The build folders keep these settings in their compiler launcher, so a build
# started by hand ("cmake --build build/test") uses the cache the same way.
ccache_settings=(CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
export "${ccache_settings[@]}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# ccache hashes the locale variables into every result, and debhelper builds
# with LC_ALL=C.UTF-8: each build compiles under one locale of its own, so the
# package build finds what the test build compiled.
compiler_locale=(-u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=C.UTF-8)
compiler_launcher=$(IFS=';'; echo "/usr/bin/env;${compiler_locale[*]};${ccache_settings[*]};ccache")

# Builds every target of the folder, or only build_target when set. A folder
# made earlier with another build type is configured again.
configure_and_build() {  # build-dir build-type [extra cmake args...]
    local dir=$1 type=$2; shift 2
    if [ ! -f "$dir/build.ninja" ] || ! grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$dir/CMakeCache.txt"; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
            -DCMAKE_CXX_COMPILER_LAUNCHER="$compiler_launcher" -DCMAKE_C_COMPILER_LAUNCHER="$compiler_launcher" "$@"
    fi
    cmake --build "$dir" -j "$(jobs)" ${build_target:+--target "$build_target"}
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
    # The shipped languages are the program's own: a newer build replaces them.
    mkdir -p "$dest/lng"
    install -m 0644 build/release/lng/*.lng "$dest/lng/"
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

# The server-kind tests (CTest label "server") run against a private Firebird
# server of the build folder (tools/firebird-test-server): its own root folder,
# port and SYSDBA password, run as the current user and stopped when the tests
# end. The system's Firebird configuration, security database and server are
# never touched.
test_server=tools/firebird-test-server/firebird-test-server.sh

run_tests() {  # build-dir parallel-tests [ctest args...]
    local dir=$1 parallel=$2; shift 2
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
        ctest --output-on-failure -j "$parallel" "$@"
    ) || status=$?
    return $status
}

cmd_test() {
    install_missing "${packages[@]}" "${test_packages[@]}" "${package_tools[@]}"
    configure_and_build build/test None -DSKARVO_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$(package_compile_flags)"
    build_package  # for the package test (label "package")
    run_tests build/test "$(test_jobs)" "$@"
}

# The sanitizer runtimes of GCC 12 and clang 14 take a dynamic TLS block that
# happens to start 16 bytes into a page for one of glibc before 2.25 and read
# the two words before it as the block's bounds; the leak checker then scans
# that made-up range at exit and its tracer dies of SIGSEGV after the tests
# have passed. Without the __tls_get_addr interception the leak checker still
# scans those blocks: the dynamic linker allocates them, and what it allocates
# counts as reachable.
sanitizer_tls=intercept_tls_get_addr=0

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, whole suite.
# Leaks of the Firebird client and of Qt's plugin loading are suppressed
# (tests/support/lsan.supp); nothing of Skarvo's own code is.
cmd_check() {
    install_missing "${packages[@]}" "${test_packages[@]}"
    configure_and_build build/check Debug -DSKARVO_BUILD_BENCH=OFF -DSKARVO_SANITIZE=ON
    export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:$sanitizer_tls"
    export LSAN_OPTIONS="suppressions=$here/tests/support/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # Under the sanitizers the suites keep the processor busy: one per core.
    run_tests build/check "$(jobs)" --timeout 900 "$@"
}

# libFuzzer builds of the fuzz targets (clang, ASan, UBSan); each target runs
# for SECONDS on one core, from its committed corpus (fuzz/corpus/<name>). New
# inputs go to build/fuzz/corpus/<name>, inputs that break a rule to
# build/fuzz/findings/; a finding fails the command.
fuzz_packages=(clang-14 libclang-rt-14-dev)

cmd_fuzz() {  # [SECONDS]
    local seconds=${1:-60}
    install_missing "${packages[@]}" "${fuzz_packages[@]}"
    build_target=skarvo_fuzz_targets configure_and_build build/fuzz Debug \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DSKARVO_FUZZ=ON -DSKARVO_BUILD_TESTS=OFF -DSKARVO_BUILD_BENCH=OFF
    export ASAN_OPTIONS="detect_leaks=1:$sanitizer_tls"
    export LSAN_OPTIONS="suppressions=$here/tests/support/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    local program name status=0 summary=()
    mkdir -p build/fuzz/findings
    for program in build/fuzz/fuzz/fuzz_*; do
        [ -f "$program" ] && [ -x "$program" ] || continue
        name=${program##*/fuzz_}
        mkdir -p "build/fuzz/corpus/$name"
        log "fuzzing $name for $seconds s"
        local before runs outcome=ok
        before=$(find build/fuzz/findings -name "$name-*" | wc -l)
        "$program" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=65536 \
            -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name-" \
            "build/fuzz/corpus/$name" "fuzz/corpus/$name" 2>"build/fuzz/$name.log" || outcome=FINDING
        [ "$(find build/fuzz/findings -name "$name-*" | wc -l)" -gt "$before" ] && outcome=FINDING
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$name.log" | tail -1)
        summary+=("$(printf '%-12s %6s s %12s runs  %s' "$name" "$seconds" "${runs:-?}" "$outcome")")
        if [ "$outcome" != ok ]; then
            status=1
            tail -40 "build/fuzz/$name.log" >&2
        fi
    done
    log "fuzzing done (logs in build/fuzz/, findings in build/fuzz/findings/)"
    printf '%s\n' "${summary[@]}"
    return $status
}

# Prints one table of the figures bench/goals.tsv names from the CSV results
# of the benchmark programs: value, goal, share of the goal, the literal
# form's figure and how many times faster the measured form is.

cmd_bench() {
    install_missing "${packages[@]}" firebird3.0-server python3
    configure_and_build build/bench Release -DSKARVO_BUILD_TESTS=OFF
    # The stations benchmark records into a private server, as the tests do.
    local server_root=build/bench/firebird-server
    trap '"$test_server" stop "'"$server_root"'"' EXIT
    "$test_server" start "$server_root"
    set -a
    . "$server_root/env"
    set +a
    local program results=()
    for program in build/bench/bench/*/bench_*; do
        [ -f "$program" ] && [ -x "$program" ] || continue
        log "$program"
        "$program" --benchmark_out="$program.json" --benchmark_out_format=json "$@" ||
            log "$program failed"
        results+=("$program.json")
    done
    log "summary"
    python3 bench/summary.py bench/goals.tsv "${results[@]}"
}

# The compile flags of the package build: dpkg-buildflags with the options
# debian/rules sets, the preprocessor flags appended as debhelper's CMake build
# does. The test build compiles with exactly these (build type "None", as in
# the package), so the package build that follows finds every object of the
# program in the compiler cache instead of compiling it a second time.
package_compile_flags() {
    local options
    options=$(sed -n 's/^export DEB_BUILD_MAINT_OPTIONS *= *//p' debian/rules)
    echo "$(DEB_BUILD_MAINT_OPTIONS=$options dpkg-buildflags --get CXXFLAGS)" \
        "$(DEB_BUILD_MAINT_OPTIONS=$options dpkg-buildflags --get CPPFLAGS)"
}

# The Debian package (debian/), built with dpkg-buildpackage from a copy of the
# checkout in build/package/skarvo-VERSION/, so the .deb and its .changes and
# .buildinfo land in build/package/. The copy lies below the checkout, ccache's
# base folder, so its compiles hit the cache from any other clone too.
build_package() {
    local version changelog
    version=$(sed -n 's/^project(Skarvo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    changelog=$(dpkg-parsechangelog -S Version)
    if [ "$version" != "$changelog" ]; then
        log "debian/changelog is at $changelog, the project at $version: add a changelog entry"
        return 1
    fi
    local tree=build/package/skarvo-$version
    rm -rf build/package
    mkdir -p "$tree"
    git ls-files -z --cached --others --exclude-standard |
        tar --null -T - --ignore-failed-read -cf - | tar -xf - -C "$tree"
    # debhelper gives the build a home folder of its own; the cache folder is
    # named, or each package build would start from an empty cache.
    local launcher
    launcher="${compiler_launcher%;ccache};CCACHE_DIR=$(ccache --get-config cache_dir);ccache"
    log "building the package in $tree"
    (
        cd "$tree"
        SKARVO_COMPILER_LAUNCHER="$launcher" DEB_BUILD_OPTIONS="parallel=$(jobs) nocheck noddebs" \
            dpkg-buildpackage -b -uc -us
    ) >build/package.log 2>&1 || { tail -40 build/package.log; log "package build failed (build/package.log)"; return 1; }
    mv build/package.log build/package/
    log "$(ls build/package/*.deb)"
}

cmd_package() {
    install_missing "${packages[@]}" "${package_tools[@]}"
    build_package
}

cmd_demo() {
    install_missing "${packages[@]}"
    [ "${1:-}" = --gpsd ] && install_missing gpsd
    configure_and_build build/release Release -DSKARVO_BUILD_TESTS=OFF -DSKARVO_BUILD_BENCH=OFF
    install_vendor_file "${SKARVO_DEMO_DIR:-build/release/demo}/home" build/release
    tools/demo/demo.sh build/release "$@"
}

case "${1:-}" in
    run) shift; cmd_run "$@" ;;
    test) shift; cmd_test "$@" ;;
    check) shift; cmd_check "$@" ;;
    fuzz) shift; cmd_fuzz "$@" ;;
    bench) shift; cmd_bench "$@" ;;
    demo) shift; cmd_demo "$@" ;;
    package) shift; cmd_package "$@" ;;
    *) echo "usage: ./do run | test | check | fuzz [SECONDS] | bench | demo [--gpsd] | package" >&2; exit 2 ;;
esac; exit  # on the same line: an edit of this file while it runs cannot add to what runs
