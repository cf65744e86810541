// The rows of the user database and where each user's data lie.
#include "service/database/Benutzerverzeichnis.h"

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "service/database/Benutzerdatenbank.h"
#include "service/database/Datenbanklayouts.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tarimon::datenbank {

namespace {

// Only a non-empty path gets a slash, for example "/daten" becomes "/daten/". An empty path stays
// empty, so callers can still tell that no folder is set.
QString mitSchraegstrich(QString pfad)
{
    if (!pfad.isEmpty() && !pfad.endsWith(u'/'))
        pfad += u'/';
    return pfad;
}

QString text(const Datensatzgruppe& satz, const QString& feld)
{
    const auto w = satz.feld(feld);
    // A missing field and a Null value both give an empty string. zeit below gives an invalid
    // QDateTime in the same cases.
    return w && !w->istNull() ? w->text() : QString();
}

QDateTime zeit(const Datensatzgruppe& satz, const QString& feld)
{
    const auto w = satz.feld(feld);
    return w && !w->istNull() ? w->datum() : QDateTime();
}

// Rows of `Benutzer` chosen by `bedingung` (bound to `parameter`).
Ergebnis<QList<Benutzerzeile>> lesen(const QString& datei, const Einstellungen& einstellungen, const QString& bedingung,
                                     const Parameter& parameter)
{
    // Opened read-only for this one query. The file closes when `db` leaves scope at any return.
    auto db =
        Datenbank::oeffnen(datei, Oeffnungsart::NurLesen, Benutzerdatenbank::verbindung(einstellungen.speicher()));
    if (!db)
        return db.fehler();
    // `bedingung` is appended as text and must start with a space. Values reach the query only
    // through the placeholders in `parameter`.
    auto satz = db->abfrage(u"SELECT * FROM [Benutzer]"_s + bedingung + u" ORDER BY [Benutzername];"_s, parameter);
    if (!satz)
        return satz.fehler();
    QList<Benutzerzeile> zeilen;
    // If advancing fails midway, the rows read so far are dropped and only the error is returned.
    while (!satz->eof()) {
        Benutzerzeile z;
        z.Benutzername = text(*satz, u"Benutzername"_s);
        z.Ursprungsbenutzername = text(*satz, u"Ursprungsbenutzername"_s);
        z.Kennwort = text(*satz, u"Kennwort"_s);
        z.Datenordner = text(*satz, u"Datenordner"_s);
        z.Notizen = text(*satz, u"Notizen"_s);
        z.Angelegt = zeit(*satz, u"Angelegt"_s);
        z.Angemeldet = zeit(*satz, u"Angemeldet"_s);
        z.Abgemeldet = zeit(*satz, u"Abgemeldet"_s);
        zeilen.append(z);
        if (auto n = satz->naechsterDatensatz(); !n)
            return n.fehler();
    }
    return zeilen;
}

QString verbindungMit(const QString& kennwort)
{
    // An empty password gives an empty connect string rather than a bare ";pwd=".
    return kennwort.isEmpty() ? QString() : u";pwd="_s + kennwort;
}

} // namespace

Benutzerverzeichnis::Benutzerverzeichnis(QString benutzerdatei, const Einstellungen& einstellungen)
    : m_datei(std::move(benutzerdatei)), m_einstellungen(einstellungen)
{
}

Ergebnis<QList<Benutzerzeile>> Benutzerverzeichnis::alle() const
{
    // An empty condition selects every row.
    return lesen(m_datei, m_einstellungen, QString(), {});
}

Ergebnis<std::optional<Benutzerzeile>> Benutzerverzeichnis::zeile(const QString& ursprungsbenutzername) const
{
    // The engine compares text without regard to case, as names are compared
    // everywhere else.
    auto zeilen = lesen(m_datei, m_einstellungen, u" WHERE [Ursprungsbenutzername] = ?"_s, {ursprungsbenutzername});
    if (!zeilen)
        return zeilen.fehler();
    // Several matching rows are possible. The first one in Benutzername order is taken.
    if (zeilen->isEmpty())
        return std::optional<Benutzerzeile>();
    return std::optional<Benutzerzeile>(zeilen->first());
}

QString Benutzerverzeichnis::administratorordner() const
{
    // The setting is normalised first, so an empty setting stays empty and falls back to the
    // program folder, which also gets a trailing slash.
    const QString ordner = mitSchraegstrich(m_einstellungen.leseText(Schluessel::DatabaseFolder));
    return ordner.isEmpty() ? mitSchraegstrich(m_einstellungen.umgebung().programmordner) : ordner;
}

Benutzerort Benutzerverzeichnis::ortVon(const Benutzerzeile& zeile) const
{
    Benutzerort ort;
    // The administrator's settings carry no prefix.
    if (zeile.Ursprungsbenutzername.compare(QLatin1String(Administrator), Qt::CaseInsensitive) != 0)
        ort.benutzerschluessel = zeile.Ursprungsbenutzername;
    ort.benutzername = zeile.Benutzername;
    // An empty Datenordner means the user shares the administrator's folder.
    ort.datenordner = zeile.Datenordner.isEmpty() ? administratorordner() : mitSchraegstrich(zeile.Datenordner);
    ort.verbindungsdatenbank = ort.datenordner + QString::fromLatin1(Verbindungsdatei);
    ort.verbindung = verbindungMit(zeile.Kennwort);
    return ort;
}

Ergebnis<Benutzerort> Benutzerverzeichnis::ort(const QString& benutzerschluessel) const
{
    // An empty key or "Administrator" in any case selects the administrator branch, which does not
    // need a row.
    const bool administrator = benutzerschluessel.isEmpty() ||
                               benutzerschluessel.compare(QLatin1String(Administrator), Qt::CaseInsensitive) == 0;
    if (!administrator) {
        auto z = zeile(benutzerschluessel);
        if (!z)
            return z.fehler();
        // The file was read successfully but has no such row: ElementNichtGefunden with the user's
        // name.
        if (!*z)
            return Fehler{fehlernr::ElementNichtGefunden,
                          u"Der Benutzer „%1“ ist in Vantor Tarimon nicht eingerichtet."_s.arg(benutzerschluessel)};
        return ortVon(**z);
    }
    Benutzerort ort;
    ort.benutzername = QLatin1String(Administrator);
    ort.datenordner = administratorordner();
    // Before the first login there is no user database and no password.
    if (QFileInfo::exists(m_datei)) {
        auto z = zeile(QLatin1String(Administrator));
        if (!z)
            return z.fehler();
        // When the file has no administrator row, verbindung stays empty.
        if (*z)
            ort.verbindung = verbindungMit((*z)->Kennwort);
    }
    ort.verbindungsdatenbank = ort.datenordner + QString::fromLatin1(Verbindungsdatei);
    return ort;
}

Ergebnis<QList<Benutzerort>> Benutzerverzeichnis::orte() const
{
    QList<Benutzerort> liste;
    // No user database yet means an empty list, not an error.
    if (!QFileInfo::exists(m_datei))
        return liste;
    auto zeilen = alle();
    if (!zeilen)
        return zeilen.fehler();
    for (const Benutzerzeile& z : *zeilen)
        liste.append(ortVon(z));
    return liste;
}

} // namespace tarimon::datenbank
