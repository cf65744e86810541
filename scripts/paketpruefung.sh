#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as a Debian
# user's machine would see it: every program with its manual page, the menu
# entries and icons, the AppStream metainfo, the dependencies, and lintian
# without errors. Needs a finished build (scripts/bauen.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BAU="${TARIMON_BAUORDNER:-build}"
(cd "$BAU" && cpack -G DEB >/dev/null)
PAKET="$(realpath "$(ls -t "$BAU"/tarimon_*.deb | head -1)")"
echo "Paket: $PAKET"

fehler=0
melde() { echo "Paketprüfung: $*" >&2; fehler=1; }

INHALT="$(mktemp -d)"
trap 'rm -rf "$INHALT"' EXIT
dpkg-deb -x "$PAKET" "$INHALT"

for programm in Tarimon Tarimon-Verlauf tarimon-bericht Carrierwerk Tarifblick Notdienst TRCapi Kostenrechner \
               tarimon-sim; do
  [ -x "$INHALT/usr/bin/$programm" ] || melde "fehlt: /usr/bin/$programm"
  [ -f "$INHALT/usr/share/man/man1/$programm.1.gz" ] || melde "fehlt: Handbuchseite $programm(1)"
done
for datei in usr/share/applications/de.tarimon.Tarimon.desktop \
             usr/share/metainfo/de.tarimon.Tarimon.metainfo.xml \
             usr/share/icons/hicolor/scalable/apps/tarimon.svg \
             usr/share/icons/hicolor/48x48/apps/tarimon.png \
             usr/share/icons/hicolor/256x256/apps/tarimon.png \
             usr/share/tarimon/klaenge/Zeitwarnton.wav \
             usr/share/doc/tarimon/copyright \
             usr/share/doc/tarimon/changelog.gz; do
  [ -f "$INHALT/$datei" ] || melde "fehlt: /$datei"
done
for desktop in "$INHALT"/usr/share/applications/*.desktop; do
  desktop-file-validate "$desktop" || melde "ungültig: ${desktop#"$INHALT"}"
  symbol="$(sed -n 's/^Icon=//p' "$desktop")"
  [ -f "$INHALT/usr/share/icons/hicolor/scalable/apps/$symbol.svg" ] || melde "Symbol $symbol fehlt für ${desktop##*/}"
done
appstreamcli validate --no-net "$INHALT/usr/share/metainfo/de.tarimon.Tarimon.metainfo.xml" >/dev/null ||
  melde "Metainfo ungültig"

ABHAENGIG="$(dpkg-deb -f "$PAKET" Depends)"
BIBLIOTHEKEN=(libqt6core6 libqt6widgets6 libqt6svg6 libsqlite3-0 libsodium23)
# libmspack expands the online updates; it is a dependency once a program links it.
if ldd "$INHALT"/usr/bin/* 2>/dev/null | grep -q libmspack; then BIBLIOTHEKEN+=(libmspack0); fi
for bibliothek in "${BIBLIOTHEKEN[@]}"; do
  grep -q "$bibliothek" <<<"$ABHAENGIG" || melde "Abhängigkeit fehlt: $bibliothek ($ABHAENGIG)"
done
VORSCHLAG="$(dpkg-deb -f "$PAKET" Suggests)"
for vorschlag in libcapi20-3 ppp; do
  grep -q "$vorschlag" <<<"$VORSCHLAG" || melde "Vorschlag fehlt: $vorschlag"
done

# Whether apt can resolve every dependency on this Debian (a dry run).
apt-get install --simulate --no-install-recommends "$PAKET" >/dev/null 2>&1 ||
  melde "apt kann die Abhängigkeiten nicht auflösen: apt-get install --simulate $PAKET"

if ! lintian --fail-on error --tag-display-limit 0 "$PAKET"; then
  melde "lintian meldet Fehler"
fi

[ "$fehler" -eq 0 ] && echo "Paketprüfung bestanden."
exit "$fehler"
