#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarimon on the simulated dial-up
# backend. Data, settings and the simulation live in the usual per-user folders
# (see README) unless TARIMON_HOME / TARIMON_CONFIG / TARIMON_SIMULATION say otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/pakete.sh
bash scripts/bauen.sh
BAU="${TARIMON_BAUORDNER:-build}"
export TARIMON_WAEHLVERBINDUNGEN=simulation
export PATH="$PWD/$BAU/bin:$PATH"

if [ -x "$BAU/bin/Tarimon" ]; then
  # Without a desktop session the service runs on the offscreen platform.
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  fi
  echo "Tarimon läuft auf der simulierten DFÜ-Anbindung."
  echo "In einem zweiten Terminal:  $BAU/bin/tarimon-sim waehlen <Eintrag>  /  trennen"
  exec "$BAU/bin/Tarimon" "$@"
else
  echo "Der Zähldienst ist noch nicht gebaut; die Simulation zeigt eine Verbindung vor."
  exec "$BAU/bin/tarimon-sim" demo
fi
