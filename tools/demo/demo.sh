#!/usr/bin/env bash
# Skarvo on simulated hardware: the RouterOS console simulator on
# 127.0.0.1:2323 playing its default scenario, the GPS, compass and rotator on
# pseudo-terminals driving the demo route, the tile server on 127.0.0.1:8088
# for the map, and a program folder whose settings and scanner profile point
# at them. Press "Spustit SCAN" in the
# program; closing the program stops the simulators.
#
#   tools/demo/demo.sh BUILD_DIR [--gpsd]     (./do demo [--gpsd] builds and calls this)
# With --gpsd the program reads the GPS through a gpsd of the demo's own
# (Debian's package gpsd) that reads the simulated receiver, as on a machine
# where gpsd shares the receiver; without it, from the receiver's serial port.
# SKARVO_DEMO_DIR (default BUILD_DIR/demo) holds the program folder, the
# port links and the simulators' logs; SKARVO_DEMO_PORT the radio's port,
# SKARVO_DEMO_TILE_PORT the tile server's, SKARVO_DEMO_GPSD_PORT gpsd's.
set -euo pipefail

build=$(cd "$1" && pwd)
use_gpsd=0
case "${2:-}" in
    "") ;;
    --gpsd) use_gpsd=1 ;;
    *) echo "usage: demo.sh BUILD_DIR [--gpsd]" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
demo=${SKARVO_DEMO_DIR:-$build/demo}
mkdir -p "$demo"
demo=$(cd "$demo" && pwd)
home=$demo/home
links=$demo/ports
port=${SKARVO_DEMO_PORT:-2323}
tile_port=${SKARVO_DEMO_TILE_PORT:-8088}
gpsd_port=${SKARVO_DEMO_GPSD_PORT:-29470}
profile_name="Demo (simulátor)"

log() { printf '\033[1m[demo]\033[0m %s\n' "$*"; }

pids=()
stop_simulators() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap stop_simulators EXIT

mkdir -p "$home/devices" "$links"
# The radio hears the scenario's placed transmitter from where instrument-sim
# says the car is and its antenna points; the antenna turns on its mast
# (compass on the mast), so a drive round the loop hunts the transmitter.
state=$demo/instruments.state
"$build/tools/routeros-sim/routeros-sim" --port "$port" --instruments "$state" >"$demo/routeros-sim.log" 2>&1 &
pids+=($!)
"$build/tools/instrument-sim/instrument-sim" --link-dir "$links" --route "$here/route.txt" \
    --compass turn:36 --speed 40 --state-file "$state" >"$demo/instrument-sim.log" 2>&1 &
pids+=($!)
"$build/tools/tile-sim/tile-sim" --port "$tile_port" >"$demo/tile-sim.log" 2>&1 &
pids+=($!)

ready() {
    grep -q "listening" "$demo/routeros-sim.log" 2>/dev/null &&
        grep -q "serving" "$demo/tile-sim.log" 2>/dev/null &&
        [ -e "$links/gps" ] && [ -e "$links/compass" ] && [ -e "$links/rotator" ]
}
for _ in $(seq 100); do ready && break; sleep 0.1; done
if ! ready; then
    log "the simulators did not start; see $demo/*.log"
    exit 1
fi

# gpsd on 127.0.0.1 only (no -G), in the foreground, reading the receiver
# without writing to it; its pid file and control socket stay in the demo
# folder, so the machine's own gpsd is left alone.
if [ "$use_gpsd" = 1 ]; then
    gpsd_program=$(command -v gpsd || echo /usr/sbin/gpsd)
    if [ ! -x "$gpsd_program" ]; then
        log "gpsd is not installed (apt-get install gpsd)"
        exit 1
    fi
    rm -f "$demo/gpsd.sock"
    "$gpsd_program" -N -n -b -S "$gpsd_port" -F "$demo/gpsd.sock" -P "$demo/gpsd.pid" "$links/gps" \
        >"$demo/gpsd.log" 2>&1 &
    pids+=($!)
fi

# The first demo run gets settings for the simulators; later runs keep what
# the user changed.
if [ ! -e "$home/nastaveni.ini" ]; then
    setup() { printf '%s;%s;8;1;N - žádná;0;' "$1" "$2"; }
    {
        printf '[parametry]\n'
        printf 'gps=%s\n' "$(setup "$links/gps" 4800)"
        printf 'cps=%s\n' "$(setup "$links/compass" 4800)"
        printf 'rot=%s\n' "$(setup "$links/rotator" 9600)"
        printf 'mik=%s\n' "$profile_name"
        printf 'freq-band=5ghz-a/n\n'
        printf 'freq-range=default         celé pásmo\n'
        printf 'dbkind=0\n'
    } >"$home/nastaveni.ini"
    chmod 600 "$home/nastaveni.ini"
fi

# The GPS source follows the flag on every run; the rest of the settings stay.
set_key() {
    if grep -q "^$1=" "$home/nastaveni.ini"; then
        sed -i "s|^$1=.*|$1=$2|" "$home/nastaveni.ini"
    else
        sed -i "/^\[parametry\]/a $1=$2" "$home/nastaveni.ini"
    fi
}
set_key gps_gpsd "$use_gpsd"
set_key gpsd "127.0.0.1:$gpsd_port"

# The map takes its tiles from tile-sim, also in folders of earlier demos.
if ! grep -q '^osmurl=' "$home/nastaveni.ini"; then
    sed -i "/^\[parametry\]/a osmurl=http://127.0.0.1:$tile_port/[zoom]/[x]/[y].png" "$home/nastaveni.ini"
fi

# The scanner profile: name, address, port, login, password, interface,
# country, band check; UTF-8 with a byte-order mark and CR LF line ends.
{
    printf '\xef\xbb\xbf'
    printf '%s\r\n' "$profile_name" 127.0.0.1 "$port" admin admin wlan1 "czech republic" 1 "" "" ""
} >"$home/devices/demo.mik"
chmod 600 "$home/devices/demo.mik"

# The shipped languages ("Jazyk" menu), as the build made them.
mkdir -p "$home/lng"
cp "$build"/lng/*.lng "$home/lng/"

log "radio 127.0.0.1:$port, map tiles 127.0.0.1:$tile_port, instruments in $links, program folder $home"
[ "$use_gpsd" = 1 ] && log "GPS through gpsd on 127.0.0.1:$gpsd_port"
log "press \"Spustit SCAN\" to start scanning"
SKARVO_HOME="$home" "$build/src/app/skarvo"
