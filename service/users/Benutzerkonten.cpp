// The users' rows in the user database.
#include "service/users/Benutzerkonten.h"

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "service/database/Benutzerdatenbank.h"
#include "service/database/Transaktion.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace tarimon::benutzer {

// Each name is the Rechtname stored in Benutzerrechte; the index is shared with Rechtevorlage and
// NeuerBenutzer::rechte, so reordering changes which flag is written for which right.
const std::array<Rechtdefinition, Rechteanzahl> Rechteliste = {{
    {"Löschen", "Darf aufgezeichnete Verbindungen löschen", false},
    {"Ändern", "Darf aufgezeichnete Verbindungen nachträglich ändern", true},
    {"Verwerfen", "Braucht aufgezeichnete Verbindungen nicht zu speichern", false},
    {"Überwachen", "Darf Verbindungsüberwachung stoppen", true},
    {"BudgetÄndern", "Darf aktuelles Monatsbudget ändern und löschen", true},
    {"BudgetTrennen", "Darf sich trotz überschrittenem Monatsbudget einwählen", true},
    {"KennwortLöschen", "Darf sich ohne Kennwort bei Tarimon anmelden", true},
    {"KennwortÄndern", "Darf sein Kennwort ändern", true},
    {"SpeicherordnerÄndern", "Darf Speicherordner der Verbindungsdatenbank ändern", true},
    {"Optionen", "Darf Optionen anpassen", true},
    {"Beenden", "Darf Vantor Tarimon beenden", true},
}};

namespace {

const QString Administrator = QString::fromLatin1(datenbank::Benutzerverzeichnis::Administrator);

// The rights the service itself asks for, with the value a missing row
// stands for at login.
struct Dienstrecht {
    Recht recht;
    const char* name;
    bool ohneZeile;
};
// Read by rechte(); the fallback for a missing row may differ from the template's, e.g. Beenden is
// granted in a new user's template but denied when his row is missing. Rights not listed here,
// such as Löschen, are never withdrawn at login.
constexpr Dienstrecht Dienstrechte[] = {
    {Recht::NichtSpeichern, "Verwerfen", false},
    {Recht::BudgetAendern, "BudgetÄndern", true},
    {Recht::BudgetTrennen, "BudgetTrennen", true},
    {Recht::KennwortLoeschen, "KennwortLöschen", true},
    {Recht::Beenden, "Beenden", false},
    {Recht::OptionenAnpassen, "Optionen", true},
    {Recht::DBOrdnerAendern, "SpeicherordnerÄndern", true},
    {Recht::KennwortAendern, "KennwortÄndern", true},
};

} // namespace

Benutzerkonten::Benutzerkonten(QString benutzerdatei, const Einstellungen& einstellungen)
    : m_datei(std::move(benutzerdatei)), m_einstellungen(einstellungen)
{
}

Ergebnis<QList<datenbank::Benutzerzeile>> Benutzerkonten::benutzer() const
{
    return datenbank::Benutzerverzeichnis(m_datei, m_einstellungen).alle();
}

// Has three outcomes: an error when opening or querying fails, an empty optional when the queried
// value is null (which callers treat as a missing row), else the text as stored.
Ergebnis<std::optional<QString>> Benutzerkonten::rechtwert(const QString& benutzername, const QString& rechtname) const
{
    // Opened read-only with the connection string built from the stored settings, once per call.
    auto db = Datenbank::oeffnen(m_datei, Oeffnungsart::NurLesen,
                                 datenbank::Benutzerdatenbank::verbindung(m_einstellungen.speicher()));
    if (!db)
        return db.fehler();
    auto w = db->wert(u"SELECT Rechtwert FROM Benutzerrechte WHERE Benutzername = ? AND Rechtname = ?"_s,
                      {benutzername, rechtname});
    if (!w)
        return w.fehler();
    if (w->istNull())
        return std::optional<QString>();
    return std::optional<QString>(w->text());
}

Ergebnis<Anmeldeoptionen> Benutzerkonten::optionen() const
{
    Anmeldeoptionen o;
    const auto zulassen = rechtwert(Administrator, u"AnmeldenAlsNeuerBenutzerZulassen"_s);
    if (!zulassen)
        return zulassen.fehler();
    // Allowed unless the value, trimmed, is exactly "0"; a null value or, e.g., " 2 " allows it.
    o.neuerBenutzerZulassen = !*zulassen || (*zulassen)->trimmed() != u"0"_s;
    const auto auto_ = rechtwert(Administrator, u"AutoAnmelden"_s);
    if (!auto_)
        return auto_.fehler();
    // The default is the opposite here: only a trimmed "1" enables the automatic login.
    o.autoAnmelden = *auto_ && (*auto_)->trimmed() == u"1"_s;
    const auto zugewiesen = rechtwert(Administrator, u"SpeicherordnerZugewiesen"_s);
    if (!zugewiesen)
        return zugewiesen.fehler();
    const auto ordner = rechtwert(Administrator, u"Speicherordner"_s);
    if (!ordner)
        return ordner.fehler();
    // A base folder needs both the flag "1" and a non-blank folder; e.g. "/srv/daten" becomes
    // "/srv/daten/", while a value already ending in "/" is kept.
    if (*zugewiesen && (*zugewiesen)->trimmed() == u"1"_s && *ordner && !(*ordner)->trimmed().isEmpty()) {
        o.basisordner = (*ordner)->trimmed();
        if (!o.basisordner.endsWith(u'/'))
            o.basisordner += u'/';
    }
    return o;
}

// Counts users other than the administrator whose Beenden value is exactly "0", untrimmed; unlike
// rechte(), a user without a Beenden row is not counted.
Ergebnis<bool> Benutzerkonten::jemandDarfNichtBeenden() const
{
    auto db = Datenbank::oeffnen(m_datei, Oeffnungsart::NurLesen,
                                 datenbank::Benutzerdatenbank::verbindung(m_einstellungen.speicher()));
    if (!db)
        return db.fehler();
    auto w = db->wert(u"SELECT Count(Benutzername) AS Benutz FROM Benutzerrechte WHERE Benutzername <> ? AND "
                      u"Rechtname = ? AND Rechtwert = ?"_s,
                      {Administrator, u"Beenden"_s, u"0"_s});
    if (!w)
        return w.fehler();
    // A null count reads as false; any positive count means someone may not quit.
    return !w->istNull() && w->text().toLongLong() > 0;
}

Ergebnis<Rechtevorlage> Benutzerkonten::vorlage() const
{
    Rechtevorlage v{};
    for (int i = 0; i < Rechteanzahl; ++i) {
        const auto w = rechtwert(Administrator, QString::fromUtf8(Rechteliste[i].name));
        if (!w)
            return w.fehler();
        // The administrator's row decides: a trimmed "1" grants, any other value denies, and only
        // a missing row falls back to the Rechteliste default.
        v[i] = *w ? (*w)->trimmed() == u"1"_s : Rechteliste[i].vorlage;
    }
    return v;
}

Ergebnis<Rechte> Benutzerkonten::rechte(const QString& benutzername) const
{
    // Starts from all rights and withdraws each service right that the row or its fallback denies;
    // e.g. a Beenden value of "0", or no Beenden row at all, removes Beenden.
    Rechte r = Rechte::alle();
    for (const Dienstrecht& d : Dienstrechte) {
        const auto w = rechtwert(benutzername, QString::fromUtf8(d.name));
        // The first failing read ends the call with its error, so no partial rights are returned.
        if (!w)
            return w.fehler();
        if (!(*w ? (*w)->trimmed() == u"1"_s : d.ohneZeile))
            r = r.entzogen(d.recht);
    }
    return r;
}

Erfolg Benutzerkonten::zeitSchreiben(const QString& feld, const QString& benutzername, const QDateTime& zeit)
{
    auto db = Datenbank::oeffnen(m_datei, Oeffnungsart::Schreiben,
                                 datenbank::Benutzerdatenbank::verbindung(m_einstellungen.speicher()));
    if (!db)
        return db.fehler();
    // Only the column name is spliced into the statement; both callers below pass fixed names, and
    // the time and user are bound. A name that matches no row still returns success.
    auto n = db->ausfuehren(u"UPDATE Benutzer SET "_s + feld + u" = ? WHERE Benutzername = ?"_s, {zeit, benutzername});
    if (!n)
        return n.fehler();
    return {};
}

Erfolg Benutzerkonten::anmeldezeitSchreiben(const QString& benutzername, const QDateTime& zeit)
{
    return zeitSchreiben(u"Angemeldet"_s, benutzername, zeit);
}

Erfolg Benutzerkonten::abmeldezeitSchreiben(const QString& benutzername, const QDateTime& zeit)
{
    return zeitSchreiben(u"Abgemeldet"_s, benutzername, zeit);
}

Erfolg Benutzerkonten::benutzerAnlegen(const NeuerBenutzer& neu)
{
    auto db = Datenbank::oeffnen(m_datei, Oeffnungsart::Schreiben,
                                 datenbank::Benutzerdatenbank::verbindung(m_einstellungen.speicher()));
    if (!db)
        return db.fehler();
    // All inserts share one transaction; an early error return never reaches bestaetigen.
    datenbank::Transaktion t(*db);
    if (auto b = t.beginnen(); !b)
        return b;
    // The password stays readable in this column: TRApp, which shares the
    // file, reads, writes and compares it there, and the companion programs
    // and the maintenance tool open the user's connection database with it
    // without asking him. The file itself is readable by its owner only.
    auto n = db->ausfuehren(u"INSERT INTO Benutzer (Benutzername, Ursprungsbenutzername, Kennwort, Datenordner, "
                            u"Notizen, Angelegt) VALUES (?, ?, ?, ?, ?, ?)"_s,
                            {neu.name, neu.name, neu.kennwort.isEmpty() ? Wert() : Wert(neu.kennwort), neu.datenordner,
                             neu.notizen.isEmpty() ? Wert() : Wert(neu.notizen), neu.angelegt});
    // The insert above stores the name as both Benutzername and Ursprungsbenutzername, and stores
    // an empty password or empty notes as null rather than empty text.
    if (!n)
        return n.fehler();
    // Writes one rights row per Rechteliste entry, "1" or "0" from the same index of neu.rechte,
    // so every one of the eleven rights gets a row.
    for (int i = 0; i < Rechteanzahl; ++i) {
        auto r = db->ausfuehren(u"INSERT INTO Benutzerrechte (Benutzername, Rechtname, Rechtwert) VALUES (?, ?, ?)"_s,
                                {neu.name, QString::fromUtf8(Rechteliste[i].name), neu.rechte[i] ? u"1"_s : u"0"_s});
        if (!r)
            return r.fehler();
    }
    // Confirming can itself fail, and its result becomes the method's result.
    return t.bestaetigen();
}

} // namespace tarimon::benutzer
