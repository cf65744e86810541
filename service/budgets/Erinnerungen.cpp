/*
 * Keeps the logged-in user's open reminders and their windows. Erinnerungsdaten opens the
 * connection database anew for each query, and lesen creates the table when it is missing.
 * erinnerungenAktualisieren rebuilds m_liste with times and shown flags. erinnerungenPruefen and
 * aufzeichnungBeginnt pick the due or online entries, and zeigen rereads each row and opens one
 * window per TerminID in m_fenster. The answers return through erledigen, verschieben and
 * aktionAusfuehren, which write the row, update the list entry through reaktivieren and close the
 * window.
 */
#include "service/budgets/Erinnerungen.h"

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "service/core/Prozesskontext.h"
#include "service/database/Datenbankbauer.h"
#include "service/database/Datenbankumgebung.h"

#include <QFile>
#include <QSettings>

#include <cstdio>

namespace tarimon::budgets {

namespace {

Erinnerungszeile zeileAus(Datensatzgruppe& z)
{
    Erinnerungszeile e;
    // A field that cannot be read falls back to a default Wert instead of failing the whole row.
    const auto feld = [&z](const char* name) {
        const auto w = z.feld(QString::fromUtf8(name));
        return w.ok() ? *w : Wert();
    };
    e.TerminID = static_cast<int>(feld("TerminID").ganzzahl());
    // A null Termin leaves the optional empty, which marks the row as an online reminder.
    if (const Wert termin = feld("Termin"); !termin.istNull())
        e.Termin = termin.datum();
    e.Erinnerungstext = feld("Erinnerungstext").text();
    e.Aktionstyp = feld("Aktionstyp").text();
    e.Aktionswert = feld("Aktionswert").text();
    return e;
}

} // namespace

Ergebnis<std::vector<Erinnerungszeile>> Erinnerungsdaten::offene() const
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung);
    if (!db.ok())
        return db.fehler();
    auto z = db->abfrage(QStringLiteral("SELECT * FROM Erinnerungen WHERE Erinnerungen.Erledigt = 0 ORDER BY Termin;"));
    if (!z.ok())
        return z.fehler();
    std::vector<Erinnerungszeile> zeilen;
    // The rows are read already: a move fails only past the last one.
    for (; !z->eof(); (void)z->naechsterDatensatz())
        zeilen.push_back(zeileAus(*z));
    return zeilen;
}

Ergebnis<std::optional<Erinnerungszeile>> Erinnerungsdaten::zeile(int terminID) const
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung);
    if (!db.ok())
        return db.fehler();
    // The TerminID is bound as a value, not pasted into the SQL text.
    auto z = db->abfrage(QStringLiteral("SELECT * FROM Erinnerungen WHERE TerminID = ?;"), {terminID});
    if (!z.ok())
        return z.fehler();
    // A missing row counts as success with an empty optional, so callers can tell a deleted
    // reminder from a read error.
    if (z->eof())
        return std::optional<Erinnerungszeile>{};
    return std::optional(zeileAus(*z));
}

Erfolg Erinnerungsdaten::erledigt(int terminID, const std::optional<QDateTime>& termin) const
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::Schreiben, m_verbindung);
    if (!db.ok())
        return db.fehler();
    // Erledigt is always set to 1. When a time is given (erledigen passes the current time for
    // online reminders), Termin is overwritten with it as well.
    const auto e =
        termin ? db->ausfuehren(QStringLiteral("UPDATE Erinnerungen SET Erledigt = 1, Termin = ? "
                                               "WHERE TerminID = ?;"),
                                {Wert(*termin), terminID})
               : db->ausfuehren(QStringLiteral("UPDATE Erinnerungen SET Erledigt = 1 WHERE TerminID = ?;"), {terminID});
    if (!e.ok())
        return e.fehler();
    return {};
}

Erfolg Erinnerungsdaten::verschoben(int terminID, const QDateTime& termin) const
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::Schreiben, m_verbindung);
    if (!db.ok())
        return db.fehler();
    // Only Termin moves. Erledigt stays 0, so the row is still among the open ones on the next
    // reload.
    const auto e = db->ausfuehren(QStringLiteral("UPDATE Erinnerungen SET Termin = ? WHERE TerminID = ?;"),
                                  {Wert(termin), terminID});
    if (!e.ok())
        return e.fehler();
    return {};
}

Erinnerungen::Erinnerungen(Umgebung umgebung) : m_u(std::move(umgebung))
{
}

Erinnerungen::~Erinnerungen() = default;

Erinnerungsdaten Erinnerungen::daten() const
{
    // Each call builds a fresh accessor from the shared context, so the next query uses whatever
    // database the context names at that moment.
    return Erinnerungsdaten(m_u.kontext.verbindungsdatenbank, m_u.kontext.datenbankkennwort);
}

Ergebnis<std::vector<Erinnerungszeile>> Erinnerungen::lesen()
{
    auto zeilen = daten().offene();
    // Only the missing-table error is recovered. Success and every other error are returned
    // unchanged.
    if (zeilen.ok() || zeilen.fehlernummer() != fehlernr::EingabetabelleFehlt)
        return zeilen;
    // A database from before the reminders: the table is made and read again.
    datenbank::Datenbankumgebung u{m_u.dialoge, m_u.uhr, m_u.einstellungen()};
    u.land = m_u.kontext.land;
    u.programmordner = m_u.kontext.programmordner;
    u.datenordner = m_u.kontext.datenordner;
    u.verbindungsdatenbank = m_u.kontext.verbindungsdatenbank;
    u.verbindung = m_u.kontext.datenbankkennwort;
    if (const Erfolg angelegt =
            datenbank::Datenbankbauer(u).ErinnerungstabelleSicherstellen(u.verbindungsdatenbank, u.verbindung);
        !angelegt)
        return angelegt.fehler();
    // A second read after the table is created; if this one fails too, its error is returned.
    return daten().offene();
}

Erinnerungen::Eintrag* Erinnerungen::eintrag(int terminID)
{
    for (Eintrag& e : m_liste)
        if (e.TerminID == terminID)
            return &e;
    return nullptr;
}

void Erinnerungen::erinnerungenAktualisieren()
{
    auto zeilen = lesen();
    if (!zeilen.ok()) {
        // Nobody waits for the reminders; the next reload tries again.
        std::fprintf(stderr, "Tarimon: Die Erinnerungen konnten nicht gelesen werden: %s\n",
                     qPrintable(zeilen.fehler().beschreibung));
        return;
    }
    const QDateTime jetzt = m_u.uhr.jetzt();
    // The new list is built aside and then swapped in. gezeigt starts as fensterOffen, so a
    // reminder whose window is open is not shown twice, and every other entry can be shown again.
    std::vector<Eintrag> liste;
    std::vector<int> ueberfaellig;
    for (const Erinnerungszeile& z : *zeilen) {
        Eintrag e{z.TerminID, z.Termin, fensterOffen(z.TerminID)};
        // Only a time strictly before now counts as overdue. A time equal to now is left to
        // erinnerungenPruefen, which uses <=. Example: due 14:00 and reloaded at exactly 14:00:00
        // gives Faellig, not Ueberfaellig.
        if (e.faellig && *e.faellig < jetzt && !e.gezeigt) {
            e.gezeigt = true;
            ueberfaellig.push_back(e.TerminID);
        }
        liste.push_back(e);
    }
    // Windows open only after m_liste holds the new entries, because reaktivieren looks entries up
    // there when a window's answer comes back.
    m_liste = std::move(liste);
    for (const int id : ueberfaellig)
        zeigen(id, Erinnerungsanlass::Ueberfaellig);
}

void Erinnerungen::erinnerungenPruefen()
{
    const QDateTime jetzt = m_u.uhr.jetzt();
    std::vector<int> faellig;
    for (Eintrag& e : m_liste)
        if (e.faellig && *e.faellig <= jetzt && !e.gezeigt) {
            // The entry is marked shown before zeigen runs. The next minute's check skips it even
            // when no window opened because the row had gone.
            e.gezeigt = true;
            faellig.push_back(e.TerminID);
        }
    for (const int id : faellig)
        zeigen(id, Erinnerungsanlass::Faellig);
}

void Erinnerungen::erinnerungenSchliessen()
{
    // The next user's database may hold a reminder with the same TerminID:
    // nothing an open window says may reach it.
    for (const auto& [id, fenster] : m_fenster)
        m_u.anzeige.schliessen(id);
    m_fenster.clear();
    m_liste.clear();
}

void Erinnerungen::aufzeichnungBeginnt(bool internet)
{
    if (!internet)
        return;
    std::vector<int> online;
    for (const Eintrag& e : m_liste)
        if (!e.faellig && !e.gezeigt && !fensterOffen(e.TerminID))
            online.push_back(e.TerminID);
    for (const int id : online)
        zeigen(id, Erinnerungsanlass::Online);
}

void Erinnerungen::aufzeichnungEndet()
{
    for (auto& [id, fenster] : m_fenster) {
        fenster->aufzeichnungEndet();
        m_u.anzeige.aktualisieren(*fenster);
    }
}

void Erinnerungen::zeigen(int terminID, Erinnerungsanlass anlass)
{
    // One window per TerminID; a second call for an open one does nothing.
    if (fensterOffen(terminID))
        return;
    // The row is reread so the window shows the current text and action. A read error shows
    // nothing, just as a deleted row does.
    const auto zeile = daten().zeile(terminID);
    if (!zeile.ok() || !zeile->has_value())
        return; // gone meanwhile: TRApp deleted it
    auto fenster = std::make_unique<Erinnerung>(*this, **zeile, anlass, m_u.uhr.jetzt(), m_u.kontext.aufzeichnungAktiv);
    // The reference is taken before the move, because the unique_ptr is empty afterwards. The map
    // then owns the window logic for as long as the window exists.
    Erinnerung& logik = *fenster;
    m_fenster[terminID] = std::move(fenster);
    // Due reminders open normally; overdue and online ones open on top of all windows.
    m_u.anzeige.zeigen(logik, anlass != Erinnerungsanlass::Faellig);
}

void Erinnerungen::fensterSchliessen(int terminID)
{
    m_u.anzeige.schliessen(terminID);
    m_fenster.erase(terminID);
    // The notification goes out only when the last window closes, and only if the callback is set.
    if (m_fenster.empty() && m_u.anTRApp)
        m_u.anTRApp(QStringLiteral("ONLINE_ERINNERUNGEN_AKTUALISIEREN"));
}

void Erinnerungen::reaktivieren(int terminID, const std::optional<QDateTime>& termin)
{
    // An answer for an entry that a reload dropped changes nothing in the list.
    Eintrag* e = eintrag(terminID);
    if (!e)
        return;
    if (termin) {
        // The new time with the shown flag cleared lets erinnerungenPruefen show the reminder
        // again when it comes due.
        e->faellig = termin;
        e->gezeigt = false;
    } else {
        // Done: never shown again in this run, also not as an online reminder.
        e->faellig = m_u.uhr.jetzt().addDays(-1);
        e->gezeigt = true;
    }
}

void Erinnerungen::erledigen(int terminID)
{
    const auto it = m_fenster.find(terminID);
    if (it == m_fenster.end())
        return;
    const bool online = !it->second->zeile().Termin.has_value();
    // Online reminders get the current time written as Termin, while timed ones keep theirs. If
    // the write fails, an error dialog appears and both the window and the list entry stay as they
    // were, so the user can answer again.
    const Erfolg e = daten().erledigt(terminID, online ? std::optional(m_u.uhr.jetzt()) : std::nullopt);
    if (!e) {
        m_u.dialoge.fehlermeldung(QStringLiteral("Die Erinnerung konnte nicht gespeichert werden:\n") +
                                  e.fehler().beschreibung);
        return;
    }
    reaktivieren(terminID, std::nullopt);
    fensterSchliessen(terminID);
}

std::optional<QString> Erinnerungen::verschieben(int terminID, const QDateTime& termin)
{
    if (!fensterOffen(terminID))
        return std::nullopt;
    // Minutes only: the check runs when the minute changes.
    const QDateTime t(termin.date(), QTime(termin.time().hour(), termin.time().minute()));
    if (t <= m_u.uhr.jetzt())
        return QStringLiteral("Sie können eine Erinnerung nicht in die Vergangenheit verschieben!\nGeben Sie einen "
                              "zukünftigen Zeitpunkt an, auf den die Erinnerung verschoben werden soll.");
    if (const Erfolg e = daten().verschoben(terminID, t); !e)
        return QStringLiteral("Die Erinnerung konnte nicht gespeichert werden:\n") + e.fehler().beschreibung;
    reaktivieren(terminID, t);
    fensterSchliessen(terminID);
    return std::nullopt;
}

void Erinnerungen::aktionAusfuehren(int terminID)
{
    const auto it = m_fenster.find(terminID);
    if (it == m_fenster.end())
        return;
    const Erinnerungsaktion a = it->second->aktion();
    switch (a.art) {
    case Erinnerungsaktion::Art::Keine:
        return;
    case Erinnerungsaktion::Art::Anruf:
        // A call that did not come about leaves the reminder open.
        if (!m_u.oeffner.oeffnen(a.adresse)) {
            m_u.dialoge.fehlermeldung(QStringLiteral("Es konnte keine Verbindung hergestellt werden!"));
            return;
        }
        break;
    case Erinnerungsaktion::Art::Adresse:
        (void)m_u.oeffner.oeffnen(a.adresse);
        break;
    case Erinnerungsaktion::Art::Programm:
        // A ".desktop" file is started through "gio launch"; any other path is started directly
        // with no arguments. The result is ignored either way.
        if (a.programm.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive))
            (void)m_u.programmStarten(QStringLiteral("gio"), {QStringLiteral("launch"), a.programm});
        else
            (void)m_u.programmStarten(a.programm, {});
        break;
    }
    // Every action except none, and a failed call, ends in the same done step as OK.
    erledigen(terminID);
}

void Erinnerungen::trennen()
{
    if (m_u.trennen)
        m_u.trennen();
}

QUrl Erinnerungen::adresseAusVerknuepfung(const QString& wert)
{
    const QUrl direkt(wert, QUrl::StrictMode);
    if (direkt.scheme() == QStringLiteral("http") || direkt.scheme() == QStringLiteral("https"))
        return direkt;
    // Shortcuts written on Windows name their folder with "\".
    QString pfad = wert;
    pfad.replace(u'\\', u'/');
    // A file that does not exist gives an empty QUrl, which aktion() rejects as invalid.
    if (!QFile::exists(pfad))
        return {};
    // The shortcut is read as an INI file. A missing URL key yields an invalid URL, and a non-web
    // scheme is filtered out by aktion().
    const QSettings verknuepfung(pfad, QSettings::IniFormat);
    return QUrl(verknuepfung.value(QStringLiteral("InternetShortcut/URL")).toString(), QUrl::StrictMode);
}

} // namespace tarimon::budgets
