#!/usr/bin/env bash
# Configures and builds Tarimon into build/ (or $TARIMON_BAUORDNER).
set -euo pipefail
cd "$(dirname "$0")/.."
BAU="${TARIMON_BAUORDNER:-build}"
cmake -S . -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# Two jobs: the machines here have two cores and Qt's moc runs are heavy.
cmake --build "$BAU" -j "${TARIMON_JOBS:-2}"
