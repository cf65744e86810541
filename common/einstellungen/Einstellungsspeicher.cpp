// The settings store over SQLite. Layout (schema version 1, PRAGMA user_version):
//   Einstellungen(Nr INTEGER PRIMARY KEY, Anwendung, Abschnitt, Schluessel,
//                 AbschnittGefaltet, SchluesselGefaltet, Wert)
// with a unique index on (Anwendung, AbschnittGefaltet, SchluesselGefaltet).
#include "common/einstellungen/Einstellungsspeicher.h"

#include "common/hilfen/Aufbewahrung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarimon {

namespace {

constexpr int Schemaversion = 1;

// SQLite's NOCASE folds ASCII only; "Ü" and "ü" must be one section, so the
// store compares Unicode case-folded copies and keeps the first spelling for
// listing.
QString gefaltet(const QString& name)
{
    return name.toCaseFolded();
}

QString anwendung()
{
    return QString::fromLatin1(Einstellungsspeicher::Anwendung);
}

Fehler speicherfehler(sqlite3* db, int rc, const QString& pfad)
{
    const QString datei = QStringLiteral("Die Einstellungsdatei „%1“").arg(pfad);
    const QString meldung = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {fehlernr::DateiGesperrt, datei + QStringLiteral(" ist von einem anderen Programm gesperrt.")};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {fehlernr::UnbekanntesFormat, datei + QStringLiteral(" ist beschädigt oder keine Einstellungsdatei.")};
    case SQLITE_READONLY:
        return {fehlernr::Schreibgeschuetzt, datei + QStringLiteral(" ist schreibgeschützt.")};
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {fehlernr::KeinZugriff, datei + QStringLiteral(" darf nicht geändert werden.")};
    case SQLITE_FULL:
        return {fehlernr::KeinZugriff,
                datei + QStringLiteral(" kann nicht geschrieben werden: Der Datenträger ist voll.")};
    case SQLITE_CANTOPEN:
        return {fehlernr::KeinZugriff, datei + QStringLiteral(" kann nicht geöffnet werden.")};
    default:
        return {fehlernr::KeinZugriff,
                datei + QStringLiteral(" kann nicht gelesen oder geschrieben werden (%1).").arg(meldung)};
    }
}

class Anweisung {
public:
    Anweisung() = default;
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;
    ~Anweisung() { sqlite3_finalize(m_stmt); }

    int vorbereiten(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    void binde(int nr, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, nr, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    int schritt() { return sqlite3_step(m_stmt); }
    int zuruecksetzen() { return sqlite3_reset(m_stmt); }
    QString text(int spalte) const
    {
        const auto* z = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, spalte));
        return QString::fromUtf8(z, sqlite3_column_bytes(m_stmt, spalte));
    }
    int zahl(int spalte) const { return sqlite3_column_int(m_stmt, spalte); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// One open connection for the length of one operation.
class Verbindung {
public:
    Verbindung() = default;
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;
    ~Verbindung() { sqlite3_close_v2(m_db); }

    sqlite3* db() const { return m_db; }

    Erfolg oeffnen(const QString& pfad, std::chrono::milliseconds wartezeit)
    {
        m_pfad = pfad;
        // Without SQLITE_OPEN_CREATE: the file is created beforehand with the
        // right mode, and a reader must never create one. A file without write
        // permission is opened read-only by SQLite, so reading still works.
        const int rc = sqlite3_open_v2(QFile::encodeName(pfad).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            return fehler(rc);
        sqlite3_busy_timeout(m_db, static_cast<int>(wartezeit.count()));
        sqlite3_extended_result_codes(m_db, 1);
        return {};
    }

    Erfolg ausfuehren(const char* sql)
    {
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? Erfolg{} : fehler(rc);
    }

    Fehler fehler(int rc) const { return speicherfehler(m_db, rc, m_pfad); }

    // Whether the table of the store exists; false for an empty or foreign file.
    Ergebnis<bool> tabelleVorhanden()
    {
        Anweisung a;
        int rc = a.vorbereiten(m_db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='Einstellungen'");
        if (rc != SQLITE_OK)
            return fehler(rc);
        rc = a.schritt();
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        return fehler(rc);
    }

    // Brings a new or empty file to the current layout. Every program may be
    // the first to write, possibly at the same moment as another, so each step
    // is idempotent and the table is made inside one write transaction.
    Erfolg einrichten()
    {
        if (sqlite3_db_readonly(m_db, "main") == 1)
            return fehler(SQLITE_READONLY);
        Anweisung version;
        int rc = version.vorbereiten(m_db, "PRAGMA user_version");
        if (rc != SQLITE_OK)
            return fehler(rc);
        rc = version.schritt();
        if (rc != SQLITE_ROW)
            return fehler(rc);
        if (version.zahl(0) == Schemaversion)
            return {};
        version.zuruecksetzen();

        // WAL lets readers go on while another program writes; the mode is
        // stored in the file, so it is set once.
        if (auto e = ausfuehren("PRAGMA journal_mode=WAL"); !e)
            return e;
        if (auto e = ausfuehren("BEGIN IMMEDIATE"); !e)
            return e;
        Erfolg e = ausfuehren("CREATE TABLE IF NOT EXISTS Einstellungen ("
                              " Nr INTEGER PRIMARY KEY,"
                              " Anwendung TEXT NOT NULL,"
                              " Abschnitt TEXT NOT NULL,"
                              " Schluessel TEXT NOT NULL,"
                              " AbschnittGefaltet TEXT NOT NULL,"
                              " SchluesselGefaltet TEXT NOT NULL,"
                              " Wert TEXT NOT NULL);"
                              "CREATE UNIQUE INDEX IF NOT EXISTS EinstellungenSchluessel"
                              " ON Einstellungen (Anwendung, AbschnittGefaltet, SchluesselGefaltet);"
                              "PRAGMA user_version=1;");
        if (!e) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return e;
        }
        return ausfuehren("COMMIT");
    }

private:
    sqlite3* m_db = nullptr;
    QString m_pfad;
};

// Creates the missing folders of `ordner` with mode 0700: the settings are the
// user's own.
bool ordnerAnlegen(const QString& ordner)
{
    const QString sauber = QDir::cleanPath(QDir(ordner).absolutePath());
    if (QFileInfo(sauber).isDir())
        return true;
    const int trenner = sauber.lastIndexOf(u'/');
    if (trenner > 0 && !ordnerAnlegen(sauber.left(trenner)))
        return false;
    return ::mkdir(QFile::encodeName(sauber).constData(), 0700) == 0 || errno == EEXIST;
}

// Creates an empty file with mode 0600; SQLite gives its -wal and -shm files
// the same mode.
bool dateiAnlegen(const QString& pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST;
}

const char* const UpsertSql = "INSERT INTO Einstellungen"
                              " (Anwendung, Abschnitt, Schluessel, AbschnittGefaltet, SchluesselGefaltet, Wert)"
                              " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                              " ON CONFLICT (Anwendung, AbschnittGefaltet, SchluesselGefaltet)"
                              " DO UPDATE SET Wert = excluded.Wert";

} // namespace

Einstellungsspeicher::Einstellungsspeicher(QString dateipfad, std::chrono::milliseconds wartezeit)
    : m_dateipfad(std::move(dateipfad)), m_wartezeit(wartezeit)
{
}

QString Einstellungsspeicher::standardpfad(const QProcessEnvironment& umgebung)
{
    const QString eigen = umgebung.value(QStringLiteral("TARIMON_CONFIG"));
    if (!eigen.isEmpty())
        return eigen;
    QString basis = umgebung.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (basis.isEmpty())
        basis = umgebung.value(QStringLiteral("HOME")) + QStringLiteral("/.config");
    return basis + QStringLiteral("/tarimon/einstellungen.db");
}

namespace {

// Opens the file for a reading operation. Nothing (and no error) when the
// file or the table does not exist yet: a missing store reads as empty.
Ergebnis<bool> zumLesenOeffnen(Verbindung& v, const QString& pfad, std::chrono::milliseconds wartezeit)
{
    if (!QFileInfo::exists(pfad))
        return false;
    if (auto e = v.oeffnen(pfad, wartezeit); !e)
        return e.fehler();
    return v.tabelleVorhanden();
}

Erfolg zumSchreibenOeffnen(Verbindung& v, const QString& pfad, std::chrono::milliseconds wartezeit)
{
    const QString ordner = QFileInfo(pfad).absolutePath();
    if (!ordnerAnlegen(ordner))
        return Fehler{fehlernr::PfadNichtGefunden,
                      QStringLiteral("Der Ordner „%1“ für die Einstellungen kann nicht angelegt werden.").arg(ordner)};
    if (!dateiAnlegen(pfad))
        return Fehler{fehlernr::KeinZugriff,
                      QStringLiteral("Die Einstellungsdatei „%1“ kann nicht angelegt werden.").arg(pfad)};
    if (auto e = v.oeffnen(pfad, wartezeit); !e)
        return e;
    // Two programs setting up a new file at the same moment can meet in the
    // switch to WAL, where SQLite reports "busy" at once instead of waiting
    // (both would wait for each other). One of them then simply tries again.
    const auto ende = std::chrono::steady_clock::now() + wartezeit;
    for (;;) {
        Erfolg e = v.einrichten();
        if (e || e.fehler().nummer != fehlernr::DateiGesperrt || std::chrono::steady_clock::now() >= ende)
            return e;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

Ergebnis<std::optional<QString>> Einstellungsspeicher::wert(const QString& abschnitt, const QString& schluessel) const
{
    Verbindung v;
    const auto offen = zumLesenOeffnen(v, m_dateipfad, m_wartezeit);
    if (!offen)
        return offen.fehler();
    if (!*offen)
        return std::optional<QString>{};
    Anweisung a;
    int rc = a.vorbereiten(v.db(), "SELECT Wert FROM Einstellungen"
                                   " WHERE Anwendung = ?1 AND AbschnittGefaltet = ?2 AND SchluesselGefaltet = ?3");
    if (rc != SQLITE_OK)
        return v.fehler(rc);
    a.binde(1, anwendung());
    a.binde(2, gefaltet(abschnitt));
    a.binde(3, gefaltet(schluessel));
    rc = a.schritt();
    if (rc == SQLITE_ROW)
        return std::optional<QString>{a.text(0)};
    if (rc == SQLITE_DONE)
        return std::optional<QString>{};
    return v.fehler(rc);
}

QString Einstellungsspeicher::lesen(const QString& abschnitt, const QString& schluessel, const QString& vorgabe) const
{
    const auto w = wert(abschnitt, schluessel);
    return w.ok() && w->has_value() ? **w : vorgabe;
}

Erfolg Einstellungsspeicher::schreiben(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    return schreiben(QList<Eintrag>{{abschnitt, schluessel, wert}});
}

Erfolg Einstellungsspeicher::schreiben(const QList<Eintrag>& eintraege)
{
    if (eintraege.isEmpty())
        return {};
    Verbindung v;
    if (auto e = zumSchreibenOeffnen(v, m_dateipfad, m_wartezeit); !e)
        return e;
    Anweisung a;
    int rc = a.vorbereiten(v.db(), UpsertSql);
    if (rc != SQLITE_OK)
        return v.fehler(rc);
    const bool mehrere = eintraege.size() > 1;
    if (mehrere) {
        if (auto e = v.ausfuehren("BEGIN IMMEDIATE"); !e)
            return e;
    }
    for (const Eintrag& e : eintraege) {
        a.binde(1, anwendung());
        a.binde(2, e.abschnitt);
        a.binde(3, e.schluessel);
        a.binde(4, gefaltet(e.abschnitt));
        a.binde(5, gefaltet(e.schluessel));
        a.binde(6, e.wert);
        rc = a.schritt();
        a.zuruecksetzen();
        if (rc != SQLITE_DONE) {
            const Fehler f = v.fehler(rc);
            if (mehrere)
                sqlite3_exec(v.db(), "ROLLBACK", nullptr, nullptr, nullptr);
            return f;
        }
    }
    return mehrere ? v.ausfuehren("COMMIT") : Erfolg{};
}

namespace {

// Runs one DELETE with the application and the given names bound in order.
// Deleting from a store that does not exist yet has nothing to do.
Erfolg loeschenMit(const QString& pfad, std::chrono::milliseconds wartezeit, const char* sql,
                   const QStringList& parameter)
{
    Verbindung v;
    const auto offen = zumLesenOeffnen(v, pfad, wartezeit);
    if (!offen)
        return offen.fehler();
    if (!*offen)
        return {};
    Anweisung a;
    int rc = a.vorbereiten(v.db(), sql);
    if (rc != SQLITE_OK)
        return v.fehler(rc);
    a.binde(1, anwendung());
    for (int i = 0; i < parameter.size(); ++i)
        a.binde(i + 2, gefaltet(parameter[i]));
    rc = a.schritt();
    return rc == SQLITE_DONE ? Erfolg{} : Erfolg{v.fehler(rc)};
}

} // namespace

Erfolg Einstellungsspeicher::loeschen(const QString& abschnitt, const QString& schluessel)
{
    return loeschenMit(m_dateipfad, m_wartezeit,
                       "DELETE FROM Einstellungen"
                       " WHERE Anwendung = ?1 AND AbschnittGefaltet = ?2 AND SchluesselGefaltet = ?3",
                       {abschnitt, schluessel});
}

Erfolg Einstellungsspeicher::loescheAbschnitt(const QString& abschnitt)
{
    return loeschenMit(m_dateipfad, m_wartezeit,
                       "DELETE FROM Einstellungen WHERE Anwendung = ?1 AND AbschnittGefaltet = ?2", {abschnitt});
}

Erfolg Einstellungsspeicher::loescheAnwendung()
{
    return loeschenMit(m_dateipfad, m_wartezeit, "DELETE FROM Einstellungen WHERE Anwendung = ?1", {});
}

Erfolg Einstellungsspeicher::loescheAnwendungAusser(const QList<std::pair<QString, QString>>& behalten)
{
    if (behalten.isEmpty())
        return loescheAnwendung();
    QString sql = QStringLiteral("DELETE FROM Einstellungen WHERE Anwendung = ?1");
    QStringList parameter;
    for (const auto& [abschnitt, schluessel] : behalten) {
        sql += QStringLiteral(" AND NOT (AbschnittGefaltet = ?%1 AND SchluesselGefaltet = ?%2)")
                   .arg(parameter.size() + 2)
                   .arg(parameter.size() + 3);
        parameter << abschnitt << schluessel;
    }
    return loeschenMit(m_dateipfad, m_wartezeit, sql.toUtf8().constData(), parameter);
}

Ergebnis<QList<Einstellungsspeicher::Wertpaar>> Einstellungsspeicher::liste(const QString& abschnitt) const
{
    Verbindung v;
    const auto offen = zumLesenOeffnen(v, m_dateipfad, m_wartezeit);
    if (!offen)
        return offen.fehler();
    QList<Wertpaar> paare;
    if (!*offen)
        return paare;
    Anweisung a;
    int rc = a.vorbereiten(v.db(), "SELECT Schluessel, Wert FROM Einstellungen"
                                   " WHERE Anwendung = ?1 AND AbschnittGefaltet = ?2 ORDER BY Nr");
    if (rc != SQLITE_OK)
        return v.fehler(rc);
    a.binde(1, anwendung());
    a.binde(2, gefaltet(abschnitt));
    while ((rc = a.schritt()) == SQLITE_ROW)
        paare.append({a.text(0), a.text(1)});
    if (rc != SQLITE_DONE)
        return v.fehler(rc);
    return paare;
}

Erfolg Einstellungsspeicher::pruefen() const
{
    Verbindung v;
    const auto offen = zumLesenOeffnen(v, m_dateipfad, m_wartezeit);
    if (!offen)
        return offen.fehler();
    if (!*offen)
        return {};
    // A damaged page shows only when it is read: look at every page now
    // rather than at some later read of one key.
    Anweisung a;
    int rc = a.vorbereiten(v.db(), "PRAGMA quick_check");
    if (rc != SQLITE_OK)
        return v.fehler(rc);
    rc = a.schritt();
    if (rc != SQLITE_ROW)
        return v.fehler(rc);
    return a.text(0) == QLatin1String("ok") ? Erfolg{} : Erfolg{v.fehler(SQLITE_CORRUPT)};
}

namespace {

// The journal files of the store go along with it: left behind, SQLite would
// replay them into the new store.
const QStringList Begleitdateien = {QStringLiteral("-wal"), QStringLiteral("-shm")};

} // namespace

QString Einstellungsspeicher::aufbewahrungspfad() const
{
    return aufbewahrung::freierName(m_dateipfad + QStringLiteral(".beschaedigt"), Begleitdateien);
}

Ergebnis<QString> Einstellungsspeicher::beiseitelegen()
{
    const QString ziel = aufbewahrungspfad();
    for (const QString& endung : Begleitdateien) {
        const QString begleitdatei = m_dateipfad + endung;
        if (QFileInfo::exists(begleitdatei) && !aufbewahrung::verschiebenOhneErsetzen(begleitdatei, ziel + endung))
            return Fehler{fehlernr::KeinZugriff,
                          QStringLiteral("„%1“ kann nicht nach „%2“ verschoben werden: %3")
                              .arg(begleitdatei, ziel + endung, QString::fromLocal8Bit(std::strerror(errno)))};
    }
    if (!aufbewahrung::verschiebenOhneErsetzen(m_dateipfad, ziel))
        return Fehler{fehlernr::KeinZugriff, QStringLiteral("„%1“ kann nicht nach „%2“ verschoben werden: %3")
                                                 .arg(m_dateipfad, ziel, QString::fromLocal8Bit(std::strerror(errno)))};
    return ziel;
}

} // namespace tarimon
