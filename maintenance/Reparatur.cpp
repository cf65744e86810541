// The repair run and its messages.
#include "maintenance/Reparatur.h"

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "maintenance/Notdiensttexte.h"
#include "platform/ports/Dialoge.h"
#include "service/database/Benutzerverzeichnis.h"
#include "service/database/Dateiersatz.h"
#include "service/database/Datenbanklayouts.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tarimon::notdienst {

namespace {

// Two names of one file (a data folder written with and without a link or a
// trailing "/.") must not be repaired twice.
QString vergleichspfad(const QString& datei)
{
    // The folder is made canonical so that links and "/." resolve to one name. canonicalPath is
    // empty when the folder does not exist; the absolute path is used then, so a missing file
    // still gets a key.
    const QFileInfo info(datei);
    const QString ordner = info.absoluteDir().canonicalPath();
    return (ordner.isEmpty() ? info.absolutePath() : ordner) + u'/' + info.fileName();
}

// Keeps the folder part of the path with a trailing slash, ready to have a file name appended.
QString ordnerVon(const QString& datei)
{
    return QFileInfo(datei).path() + u'/';
}

} // namespace

Reparatur::Reparatur(Reparaturumgebung umgebung) : m_umgebung(std::move(umgebung))
{
    // When the caller supplied no repair function, the database layer's repair is used.
    if (!m_umgebung.reparieren)
        m_umgebung.reparieren = [](const QString& pfad) { return Datenbank::reparieren(pfad); };
}

Reparaturlauf Reparatur::ausfuehren()
{
    Reparaturlauf lauf;
    const datenbank::Benutzerverzeichnis verzeichnis(m_umgebung.benutzerdatei, m_umgebung.einstellungen);

    // The administrator's file is repaired first. A failure there ends the run before the user
    // database is even read.
    Dateistand administrator;
    administrator.benutzer << QLatin1String(datenbank::Benutzerverzeichnis::Administrator);
    administrator.datei = verzeichnis.administratorordner() + QLatin1String(datenbank::Verbindungsdatei);
    if (!dateiReparieren(lauf, administrator, true))
        return lauf;

    auto orte = verzeichnis.orte();
    if (!orte) {
        // The user database itself could not be read: that says nothing
        // about the connection databases, which stay as they are.
        m_umgebung.dialoge.fehlermeldung(texte::benutzerdatenbankUnlesbar(m_umgebung.benutzerdatei, orte.fehler()),
                                         QLatin1String(texte::Titel));
        lauf.abgebrochen = true;
        return lauf;
    }
    // This counts the rows of the user database, not the distinct files; erfolg shows this number.
    lauf.benutzer = static_cast<int>(orte->size());
    for (const auto& ort : *orte) {
        // Users whose paths compare equal share one entry: each name is added once and the file is
        // repaired only once.
        const QString schluessel = vergleichspfad(ort.verbindungsdatenbank);
        bool schonDa = false;
        for (auto& d : lauf.dateien)
            if (vergleichspfad(d.datei) == schluessel) {
                if (!d.benutzer.contains(ort.benutzername))
                    d.benutzer << ort.benutzername;
                schonDa = true;
            }
        if (schonDa)
            continue;
        Dateistand stand;
        stand.benutzer << ort.benutzername;
        stand.datei = ort.verbindungsdatenbank;
        if (!dateiReparieren(lauf, stand, false))
            return lauf;
    }

    // Shows the report when at least one file was found. When every file was missing, it shows
    // instead the list of paths that were searched.
    bool gefunden = false;
    for (const auto& d : lauf.dateien)
        gefunden = gefunden || d.ausgang != Dateistand::Ausgang::Fehlt;
    m_umgebung.dialoge.information(gefunden ? bericht(lauf) : texte::keineDatenbank(lauf), QLatin1String(texte::Titel));
    return lauf;
}

// A repaired or missing file is recorded and the run goes on. Any other error is recorded, told to
// the user, and makes the caller end the run.
bool Reparatur::dateiReparieren(Reparaturlauf& lauf, Dateistand stand, bool vorDenBenutzern)
{
    auto bericht = m_umgebung.reparieren(stand.datei);
    if (bericht) {
        stand.bericht = std::move(*bericht);
        lauf.dateien.push_back(std::move(stand));
        return true;
    }
    stand.fehler = bericht.fehler();
    if (stand.fehler.nummer == fehlernr::DatenbankNichtGefunden) {
        stand.ausgang = Dateistand::Ausgang::Fehlt;
        lauf.dateien.push_back(std::move(stand));
        return true;
    }
    lauf.abgebrochen = true;
    Dialoge& d = m_umgebung.dialoge;
    const QString titel = QLatin1String(texte::Titel);
    const QString benutzer = stand.benutzer.join(u", "_s);
    // Only UnbekanntesFormat counts as a damaged file that must be moved aside.
    if (stand.fehler.nummer != fehlernr::UnbekanntesFormat) {
        // In use, no permission, a full disk: the file may well be sound, so
        // it stays where the service looks for it.
        stand.ausgang = Dateistand::Ausgang::Fehlgeschlagen;
        d.fehlermeldung(texte::nichtRepariert(vorDenBenutzern ? QString() : benutzer, stand.datei, stand.fehler),
                        titel);
        lauf.dateien.push_back(std::move(stand));
        return false;
    }
    // For a user, the message names the connection file's usual name in the folder of the reported
    // path.
    d.fehlermeldung(vorDenBenutzern ? texte::defektAdministrator()
                                    : texte::defektBenutzer(benutzer, ordnerVon(stand.datei) +
                                                                          QLatin1String(datenbank::Verbindungsdatei)),
                    titel);
    // The name is only known once the file has it; an earlier damaged copy
    // keeps its name.
    auto neu = beiseitelegen(stand.datei);
    stand.ausgang = Dateistand::Ausgang::Beiseitegelegt;
    if (neu) {
        stand.beiseite = *neu;
        d.information(texte::umbenannt(QFileInfo(*neu).fileName(), vorDenBenutzern && m_umgebung.befehlszeile), titel);
    } else {
        stand.ausgang = Dateistand::Ausgang::Fehlgeschlagen;
        d.fehlermeldung(texte::nichtUmbenannt(stand.datei, neu.fehler()), titel);
    }
    lauf.dateien.push_back(std::move(stand));
    return false;
}

Ergebnis<QString> Reparatur::beiseitelegen(const QString& datei)
{
    const QString ordner = ordnerVon(datei);
    // Tries at most 1000 names: the plain DefekteDatei name first, then numbered names from 2.
    // Only DatenbankExistiert moves on to the next number; any other error is returned at once.
    // Example: with "Tarimon530 defekt.mdb" and "... defekt 2.mdb" present, n = 3 gives
    // "Tarimon530 defekt 3.mdb".
    for (int n = 1; n <= 1000; ++n) {
        const QString ziel =
            n == 1 ? ordner + QLatin1String(DefekteDatei) : ordner + u"Tarimon530 defekt %1.mdb"_s.arg(n);
        const Erfolg e = datenbank::Dateiersatz::einsetzen(datei, ziel);
        if (e)
            return ziel;
        if (e.fehler().nummer != fehlernr::DatenbankExistiert)
            return e.fehler();
    }
    return Fehler{fehlernr::DatenbankExistiert, u"Im Ordner „%1“ ist kein freier Name mehr."_s.arg(ordner)};
}

// Repaired files give one line each; missing files go to a separate list after them. Set-aside and
// failed entries are left out, because ausfuehren calls this only for runs without a failure.
QString Reparatur::bericht(const Reparaturlauf& lauf)
{
    QStringList zeilen;
    QStringList fehlend;
    for (const auto& d : lauf.dateien) {
        const QString wer = d.benutzer.join(u", "_s);
        if (d.ausgang == Dateistand::Ausgang::Fehlt) {
            fehlend << u"%1: %2"_s.arg(wer, d.datei);
            continue;
        }
        if (d.ausgang != Dateistand::Ausgang::Repariert)
            continue;
        zeilen << texte::dateibericht(wer, d.bericht);
    }
    QString text = texte::erfolg(lauf.benutzer);
    if (!zeilen.isEmpty())
        text += u"\n\n"_s + zeilen.join(u'\n');
    if (!fehlend.isEmpty())
        text += u"\n\n"_s + texte::fehlend() + u'\n' + fehlend.join(u'\n');
    return text;
}

} // namespace tarimon::notdienst
