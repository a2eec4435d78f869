#!/usr/bin/env bash
# A private Firebird server for the server-kind tests.
#
#   firebird-test-server.sh start ROOT   create ROOT afresh, start a server from it, write ROOT/env
#   firebird-test-server.sh stop ROOT    stop the server started from ROOT (also one left by an interrupted run)
#   firebird-test-server.sh resume ROOT  start the stopped server of ROOT again as it was: same port,
#                                        password and databases (an outage for the tests to live through)
#
# The server runs as the current user from a root folder of its own: its own
# firebird.conf (127.0.0.1 and a free port), databases.conf, security database
# with a SYSDBA password made up for this start, lock folder and data folder;
# the engine's plugins, messages and character sets are linked from the
# installed package. The system's configuration, security database and any
# running server are left alone.
#
# ROOT/env holds what the tests read (SKARVO_TEST_FB_PORT, SKARVO_TEST_FB_PASSWORD,
# SKARVO_TEST_FB_DATA) in the form "set -a; . ROOT/env" loads.
set -euo pipefail

server_program=/usr/sbin/firebird
# The engine writes its log into the package's folder whatever FIREBIRD says.
package_log_folder=/var/log/firebird

log() { printf '[firebird-test-server] %s\n' "$*" >&2; }

package_folder() {
    local dir
    for dir in /usr/lib/*/firebird/3.0; do
        [ -f "$dir/plugins/libEngine12.so" ] && { echo "$dir"; return 0; }
    done
    log "no installed Firebird 3.0 engine (its plugins folder) was found"
    return 1
}

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# A port in the dynamic range that nothing listens on now.
free_port() {
    local port tries
    for tries in $(seq 50); do
        port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        port_open "$port" || { echo "$port"; return 0; }
    done
    log "no free port found"
    return 1
}

new_password() {
    local password=
    while [ ${#password} -lt 20 ]; do
        password+=$(head -c 32 /dev/urandom | tr -dc 'A-Za-z0-9')
    done
    echo "${password:0:20}"
}

# The server process started from this root, if it still runs.
running_pid() {
    local root=$1 pid
    pid=$(cat "$root/server.pid" 2>/dev/null) || return 1
    [ -n "$pid" ] && [ -r "/proc/$pid/environ" ] || return 1
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$server_program" ] || return 1
    tr '\0' '\n' <"/proc/$pid/environ" | grep -qxF "FIREBIRD=$root" || return 1
    echo "$pid"
}

# Runs an engine program (exec, keeping the process id) with the root's
# environment. As root, which may write the package's log folder, the program
# gets a private mount namespace in which ROOT/log stands in for that folder.
engine() {
    local root=$1; shift
    export FIREBIRD="$root" FIREBIRD_LOCK="$root/lock"
    if [ "$(id -u)" = 0 ] && [ -d "$package_log_folder" ] && unshare --mount true 2>/dev/null; then
        exec unshare --mount --propagation private \
            sh -c 'mount --bind "$0" "$1" && shift && exec "$@"' "$root/log" "$package_log_folder" "$@"
    fi
    exec "$@"
}

cmd_stop() {
    local root=$1 pid tries
    if pid=$(running_pid "$root"); then
        kill -TERM "$pid" 2>/dev/null || true
        for tries in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.2
        done
        if kill -0 "$pid" 2>/dev/null; then
            log "the server (pid $pid) did not stop within 20 s; killing it"
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    rm -f "$root/server.pid"
}

# A folder of links to the files of a package folder. The character set
# module must be a file of the folder itself, not a symbolic link (the engine
# does not find its character sets otherwise): a hard link, or a copy when the
# package lies on another file system.
link_files() {
    local from=$1 to=$2 file
    mkdir -p "$to"
    for file in "$from"/*; do
        if [ "${file##*.}" = so ]; then
            ln "$file" "$to/" 2>/dev/null || cp "$file" "$to/"
        else
            ln -s "$file" "$to/"
        fi
    done
}

# Writes the root folder: configuration, links into the package, an empty
# security database holding only SYSDBA with the given password.
prepare_root() {
    local root=$1 port=$2 password=$3 package
    package=$(package_folder)
    rm -rf "$root/lock" "$root/data" "$root/log" "$root/plugins" "$root/intl"
    rm -f "$root"/{firebird.msg,plugins.conf,firebird.conf,databases.conf,security3.fdb,env,setup.log,server.log}
    mkdir -p "$root/lock" "$root/data" "$root/log"
    chmod 0700 "$root"
    link_files "$package/plugins" "$root/plugins"
    link_files "$package/intl" "$root/intl"
    ln -s "$package/firebird.msg" "$root/firebird.msg"
    cp "$package/plugins.conf" "$root/plugins.conf"
    cat >"$root/firebird.conf" <<EOF
# Private test server (tools/firebird-test-server).
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
SecurityDatabase = $root/security3.fdb
DatabaseAccess = Restrict $root/data
AuthServer = Srp
UserManager = Srp
UdfAccess = None
EOF
    cat >"$root/databases.conf" <<EOF
security.db = $root/security3.fdb
{
    RemoteAccess = false
}
EOF
    # The embedded engine builds the security database while no server holds it.
    printf "CREATE DATABASE '%s';\nCREATE USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
        "$root/security3.fdb" "$password" |
        (engine "$root" isql-fb -q -bail -user SYSDBA) >"$root/setup.log" 2>&1 || {
        log "could not create the security database:"
        cat "$root/setup.log" >&2
        return 1
    }
}

# Starts the server; fails when it exits or does not listen within 20 s.
launch() {
    local root=$1 port=$2 pid tries
    (engine "$root" setsid "$server_program") </dev/null >>"$root/server.log" 2>&1 &
    pid=$!
    echo "$pid" >"$root/server.pid"
    for tries in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || return 1
        port_open "$port" && kill -0 "$pid" 2>/dev/null && return 0
        sleep 0.2
    done
    cmd_stop "$root"
    return 1
}

cmd_start() {
    local root=$1 port password attempt
    cmd_stop "$root"
    password=$(new_password)
    # Another program may take the chosen port before the server binds it.
    for attempt in 1 2 3; do
        port=$(free_port)
        prepare_root "$root" "$port" "$password"
        if launch "$root" "$port"; then
            printf 'SKARVO_TEST_FB_PORT=%s\nSKARVO_TEST_FB_PASSWORD=%s\nSKARVO_TEST_FB_DATA=%s\n' \
                "$port" "$password" "$root/data" >"$root/env"
            log "Firebird test server on 127.0.0.1:$port (pid $(cat "$root/server.pid"), root $root)"
            return 0
        fi
        log "the server did not start on port $port:"
        cat "$root/server.log" >&2 || true
    done
    return 1
}

cmd_resume() {
    local root=$1 port
    port=$(sed -n 's/^SKARVO_TEST_FB_PORT=//p' "$root/env" 2>/dev/null) || true
    [ -n "$port" ] || { log "no server was started from $root"; return 1; }
    running_pid "$root" >/dev/null && return 0
    launch "$root" "$port" || { log "the server did not start again on port $port"; return 1; }
}

usage="usage: $0 start|stop|resume ROOT"
[ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
root=$(mkdir -p "$2" && cd "$2" && pwd -P)
case "$1" in
    start) cmd_start "$root" ;;
    stop) cmd_stop "$root" ;;
    resume) cmd_resume "$root" ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
