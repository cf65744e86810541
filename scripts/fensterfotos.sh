#!/usr/bin/env bash
# Takes the screenshots of the windows users see (the counter window and the
# InfoBar during a connection, the tariff graph) under Xvfb, from the real programs on the
# simulated dial-up backend, into docs/bilder/. Needs a build (scripts/bauen.sh)
# and the packages xvfb, xauth and python3.
#
#   bash scripts/fensterfotos.sh            # into docs/bilder/
#   bash scripts/fensterfotos.sh <Ordner>   # elsewhere
set -euo pipefail
cd "$(dirname "$0")/.."
BAU="${TARIMON_BAUORDNER:-build}"
ZIEL="$(realpath -m "${1:-docs/bilder}")"
BIN="$(realpath "$BAU/bin")"
mkdir -p "$ZIEL"

if [ -z "${TARIMON_FENSTERFOTOS_IM_XVFB:-}" ]; then
  export TARIMON_FENSTERFOTOS_IM_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$ZIEL"
fi

# A profile of its own: nothing of the user's settings or connections is used.
PROFIL="$(mktemp -d)"
aufraeumen() {
  kill $(jobs -p) 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$PROFIL"
}
trap aufraeumen EXIT
export HOME="$PROFIL" XDG_CONFIG_HOME="$PROFIL/config" XDG_DATA_HOME="$PROFIL/data" XDG_STATE_HOME="$PROFIL/state"
export XDG_RUNTIME_DIR="$PROFIL/run" && mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
export TARIMON_WAEHLVERBINDUNGEN=simulation TARIMON_LAND=de_DE QT_QPA_PLATFORM=xcb TARIMON_UNBEAUFSICHTIGT=1
export PATH="$BIN:$PATH"
EINSTELLUNGEN="$XDG_CONFIG_HOME/tarimon/einstellungen.db"

# A setting as the service stores it (after its first start, whose defaults
# would overwrite anything written before).
einstellung() {
  python3 - "$EINSTELLUNGEN" "$1" "$2" "$3" <<'PY'
import sqlite3, sys
datei, abschnitt, schluessel, wert = sys.argv[1:]
db = sqlite3.connect(datei, timeout=10)
db.execute("INSERT INTO Einstellungen (Anwendung, Abschnitt, Schluessel, AbschnittGefaltet, SchluesselGefaltet, Wert)"
           " VALUES ('Tarimon', ?, ?, ?, ?, ?) ON CONFLICT (Anwendung, AbschnittGefaltet, SchluesselGefaltet)"
           " DO UPDATE SET Wert = excluded.Wert", (abschnitt, schluessel, abschnitt.casefold(), schluessel.casefold(), wert))
db.commit()
PY
}

warte_auf_version() {
  for _ in $(seq 1 150); do
    if [ -f "$EINSTELLUNGEN" ] && python3 -c "import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute(\"SELECT Wert FROM Einstellungen WHERE SchluesselGefaltet='version'\").fetchone(); sys.exit(0 if r and r[0]=='7.00' else 1)" "$EINSTELLUNGEN" 2>/dev/null; then
      return 0
    fi
    sleep 0.2
  done
  echo "fensterfotos: Tarimon hat seinen ersten Start nicht beendet" >&2
  return 1
}

Tarimon /UEW 2>"$PROFIL/tarimon.log" &
warte_auf_version
einstellung Phonebook RASConnection_Testnetz 'Deutsche Telekom\Inlandstarife\City'
einstellung Options ShowInfoBarOnStart 1
einstellung DontShow NoInfoBarTip 1
einstellung DontShow NoInfoBarStrgTip 1
einstellung InfoBar AlwaysOnTop True
einstellung InfoBar ToolbarAlwaysVisible 1
tarimon-sim eintrag-anlegen Testnetz --nummer 0804001
tarimon-sim waehlen Testnetz
sleep 4
tarimon-sim daten 250000 4200000

fensterfoto "$ZIEL/zaehlerfenster.png" "[Verbunden]" --warten 20 || { cat "$PROFIL/tarimon.log" >&2; exit 1; }
fensterfoto "$ZIEL/infobar.png" "InfoBar" --warten 20
tarimon-sim trennen Testnetz

TARIMON_STARTZEIT=2004-03-09T10:30:00 Tarifblick 'Deutsche Telekom\Inlandstarife\City' /Benutzer '' \
  2>"$PROFIL/tarifblick.log" &
fensterfoto "$ZIEL/tarifblick.png" "Tarifgrafik" --warten 20 || { cat "$PROFIL/tarifblick.log" >&2; exit 1; }
echo "Bilder in $ZIEL: zaehlerfenster.png infobar.png tarifblick.png"
