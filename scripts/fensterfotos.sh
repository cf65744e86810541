#!/usr/bin/env bash
# Takes the screenshots of the windows users see (the tray menu while
# watching, the counter window, its tray menu and the InfoBar during a
# connection, the tariff graph, the connection history, the maintenance
# tool's windows) under Xvfb, from the real programs on the simulated dial-up
# backend, into docs/bilder/. Needs a build (scripts/bauen.sh) and the
# packages xvfb, xauth, python3, trayer (a system tray for the icons) and
# xdotool (to open their menus and press keys).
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

# A panel with a system tray at the top right, as on a desktop.
trayer --edge top --align right --widthtype pixel --width 120 --height 32 --transparent false \
  --tint 0xdddddd 2>/dev/null &
sleep 1

# The windows named "Tarimon" (tray icons, their menus), the icons embedded
# in the tray included, which a search by name alone passes over.
tarimon_fenster() {
  xdotool search --name '' 2>/dev/null | while read -r w; do
    if [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Tarimon" ]; then echo "$w"; fi
  done
}

# "x y width height" of the rightmost Tarimon icon in the tray.
traysymbol() {
  local symbol
  symbol="$(tarimon_fenster | while read -r w; do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$Y" -lt 32 ] && [ "$HEIGHT" -le 32 ]; then echo "$X $Y $WIDTH $HEIGHT"; fi
  done | sort -n | tail -1 || true)"
  [ -n "$symbol" ] || { echo "fensterfotos: kein Tarimon-Symbol im Infobereich" >&2; return 1; }
  echo "$symbol"
}

# The tray menu of the rightmost Tarimon icon in the tray, with the icon.
traymenue() {
  local datei="$1" symbol x y b h
  symbol="$(traysymbol)"
  read -r x y b h <<< "$symbol"
  xdotool mousemove $((x + b / 2)) $((y + h / 2)) click 3
  sleep 1
  # The menu opens below the icon and to its left: the picture takes both.
  local menue
  menue="$(tarimon_fenster | while read -r w; do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$HEIGHT" -gt 32 ]; then echo "$X $Y $WIDTH $HEIGHT"; fi
  done | tail -1 || true)"
  [ -n "$menue" ] || { echo "fensterfotos: das Menü des Symbols ging nicht auf" >&2; return 1; }
  read -r mx my mb mh <<< "$menue"
  local links=$(( mx < x ? mx : x )) rechts=$(( mx + mb > x + b ? mx + mb : x + b ))
  fensterfoto "$datei" --bereich "$links,0,$((rechts - links)),$((my + mh))"
  xdotool key Escape
}

Tarimon /UEW 2>"$PROFIL/tarimon.log" &
TARIMON_PID=$!
warte_auf_version
einstellung Phonebook RASConnection_Testnetz 'Deutsche Telekom\Inlandstarife\City'
einstellung Options ShowInfoBarOnStart 1
einstellung DontShow NoInfoBarTip 1
einstellung DontShow NoInfoBarStrgTip 1
einstellung InfoBar AlwaysOnTop True
einstellung InfoBar ToolbarAlwaysVisible 1
tarimon-sim eintrag-anlegen Testnetz --nummer 0804001
sleep 2
traymenue "$ZIEL/traymenue.png"
tarimon-sim waehlen Testnetz
sleep 4
tarimon-sim daten 250000 4200000

fensterfoto "$ZIEL/zaehlerfenster.png" "[Verbunden]" --warten 20 || { cat "$PROFIL/tarimon.log" >&2; exit 1; }
fensterfoto "$ZIEL/infobar.png" "InfoBar" --warten 20
traymenue "$ZIEL/traymenue-verbindung.png"
tarimon-sim trennen Testnetz

TARIMON_STARTZEIT=2004-03-09T10:30:00 Tarifblick 'Deutsche Telekom\Inlandstarife\City' /Benutzer '' \
  2>"$PROFIL/tarifblick.log" &
fensterfoto "$ZIEL/tarifblick.png" "Tarifgrafik" --warten 20 || { cat "$PROFIL/tarifblick.log" >&2; exit 1; }
# A second connection, then the history of both: a click on the tray icon
# starts it, since TRApp is not installed here.
tarimon-sim waehlen Testnetz
sleep 5
tarimon-sim daten 90000 1800000
sleep 2
tarimon-sim trennen Testnetz
sleep 3
read -r x y b h <<< "$(traysymbol)"
xdotool mousemove $((x + b / 2)) $((y + h / 2)) click 1
fensterfoto "$ZIEL/verlauf.png" "Verbindungsverlauf" --warten 20 || { cat "$PROFIL/tarimon.log" >&2; exit 1; }
# Notdienst while Tarimon still runs: "Weiter >" warns; once Tarimon has
# gone, "Weiter >" opens the maintenance window.
Notdienst 2>"$PROFIL/notdienst.log" &
fensterfoto "$ZIEL/notdienst-start.png" "Wartungsprogramm" --warten 20 || { cat "$PROFIL/notdienst.log" >&2; exit 1; }
notdienst_taste() {
  local w
  w="$(xdotool search --name 'Wartungsprogramm' 2>/dev/null | tail -1)"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $((X + 20)) $((Y + 20)) key "$1"
  sleep 1
}
notdienst_taste Return
fensterfoto "$ZIEL/notdienst-tarimon-laeuft.png" "Wartungsprogramm"
kill "$TARIMON_PID" && wait "$TARIMON_PID" 2>/dev/null || true
notdienst_taste Return
fensterfoto "$ZIEL/notdienst-wartung.png" "Wartungsprogramm" --warten 20 || { cat "$PROFIL/notdienst.log" >&2; exit 1; }
notdienst_taste Return
echo "Bilder in $ZIEL: traymenue.png zaehlerfenster.png infobar.png traymenue-verbindung.png tarifblick.png" \
  "verlauf.png notdienst-start.png notdienst-tarimon-laeuft.png notdienst-wartung.png"
