#!/usr/bin/env bash
# Installs what is missing, builds everything, runs the whole test suite and
# checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/pakete.sh
bash scripts/formatpruefung.sh
bash scripts/bauen.sh
BAU="${TARIMON_BAUORDNER:-build}"
(cd "$BAU" && ctest --output-on-failure -j 2 --timeout 300)
bash scripts/paketpruefung.sh
