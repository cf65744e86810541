#!/usr/bin/env bash
# Start-up of Tarimon to "watching" (its endpoint answers) with an empty
# profile, then its idle cost over a while (CPU time, context switches as a
# measure of wake-ups, peak RSS), side by side with a Qt program that only
# shows a tray icon. Usage: bench/dienststart/messen.sh [Sekunden]
set -euo pipefail
BAU="${TARIMON_BAUORDNER:-build}"
DAUER="${1:-60}"
cd "$(dirname "$0")/../.."
PROFIL="$(mktemp -d)"
trap 'rm -rf "$PROFIL"' EXIT
mkdir -p "$PROFIL"/{home,config,data,state,run}
chmod 700 "$PROFIL/run"
export HOME="$PROFIL/home" XDG_CONFIG_HOME="$PROFIL/config" XDG_DATA_HOME="$PROFIL/data"
export XDG_STATE_HOME="$PROFIL/state" XDG_RUNTIME_DIR="$PROFIL/run"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" TARIMON_WAEHLVERBINDUNGEN=simulation
export TARIMON_LAND=de_AT # no first-start question

werte() { # pid -> "cpu_ms ctxt peak_kb"
  local pid=$1 tick
  tick=$(getconf CLK_TCK)
  read -r -a stat < "/proc/$pid/stat"
  local cpu=$(( (stat[13] + stat[14]) * 1000 / tick ))
  local v n hwm
  v=$(awk '/^voluntary_ctxt_switches/{print $2}' "/proc/$pid/status")
  n=$(awk '/^nonvoluntary_ctxt_switches/{print $2}' "/proc/$pid/status")
  hwm=$(awk '/^VmHWM/{print $2}' "/proc/$pid/status")
  echo "$cpu $((v + n)) $hwm"
}

messen() { # name command...
  local name=$1; shift
  local beginn ende pid
  beginn=$(date +%s%N)
  "$@" /UEW >/dev/null 2>&1 &
  pid=$!
  if [ "$name" = Tarimon ]; then
    until [ -S "$XDG_RUNTIME_DIR/tarimon/xxxx2" ]; do sleep 0.005; done
  else
    sleep 0.3
  fi
  ende=$(date +%s%N)
  read -r cpu0 ctx0 _ <<< "$(werte $pid)"
  sleep "$DAUER"
  read -r cpu1 ctx1 hwm <<< "$(werte $pid)"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  printf '%-14s start %6.1f ms   leerlauf %ds: CPU %4d ms, Kontextwechsel %5d, Spitzen-RSS %6d KiB\n' \
    "$name" "$(awk -v a="$beginn" -v b="$ende" 'BEGIN{print (b-a)/1000000}')" "$DAUER" $((cpu1 - cpu0)) $((ctx1 - ctx0)) "$hwm"
}

messen Tarimon "$BAU/bin/Tarimon"
messen Minimal-Tray "$BAU/bin/bench_minimal_tray"
