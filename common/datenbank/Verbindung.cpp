// Opening, creating and checking database files (lock, SQLite handle, catalogue,
// password) and running the layer's own SQL with bound values.
#include "common/datenbank/Verbindung.h"

#include "common/Datum.h"
#include "common/datenbank/Datenbankfehler.h"
#include "common/datenbank/Kennwort.h"
#include "common/datenbank/Speicherung.h"
#include "common/datenbank/SqlFunktionen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarimon {

namespace {

// The layer's catalogue: file settings, the layout of every table with the
// engine's type codes and attributes, indexes, and database properties.
const char* const Katalog =
    "CREATE TABLE tarimon_datei (schluessel TEXT PRIMARY KEY, wert TEXT);"
    "CREATE TABLE tarimon_felder (tabelle TEXT NOT NULL, feld TEXT NOT NULL, position INTEGER NOT NULL,"
    " typ INTEGER NOT NULL, groesse INTEGER NOT NULL, leer_erlaubt INTEGER NOT NULL,"
    " erforderlich INTEGER NOT NULL, autowert INTEGER NOT NULL, PRIMARY KEY (tabelle, feld));"
    "CREATE TABLE tarimon_indizes (tabelle TEXT NOT NULL, name TEXT NOT NULL, feld TEXT NOT NULL,"
    " art INTEGER NOT NULL, PRIMARY KEY (tabelle, name));"
    "CREATE TABLE tarimon_eigenschaften (name TEXT PRIMARY KEY, typ INTEGER NOT NULL, wert);";

// The locale part of a create string, without the password.
QString ohneKennwort(const QString& gebietsschema)
{
    // Each ';'-separated part is kept in order until the first one starting with "pwd=" in any
    // case; that part and every part after it are dropped, and so are empty parts. Example:
    // ";a;;b;PWD=x;c" gives ";a;b".
    QStringList teile;
    for (const QString& t : gebietsschema.split(QLatin1Char(';'))) {
        if (t.startsWith(QLatin1String("pwd="), Qt::CaseInsensitive))
            break;
        if (!t.isEmpty())
            teile << t;
    }
    // The result keeps the leading ';' of a create string; with no part left it is the empty text
    // rather than a lone ';'.
    return teile.isEmpty() ? QString() : QLatin1Char(';') + teile.join(QLatin1Char(';'));
}

} // namespace

Befehl& Befehl::operator=(Befehl&& o) noexcept
{
    // The check stops a self-move from finalizing the statement it is about to keep;
    // sqlite3_finalize on a null statement does nothing, so an empty Befehl can be assigned into.
    if (this != &o) {
        sqlite3_finalize(m_s);
        m_s = o.m_s;
        o.m_s = nullptr;
    }
    return *this;
}

Befehl::~Befehl()
{
    sqlite3_finalize(m_s);
}

Verbindung::Verbindung(const QString& pfad, Dateisperre sperre, const Datenbankoptionen& optionen)
    : m_pfad(pfad), m_sperre(std::move(sperre)), m_optionen(optionen)
{
}

Verbindung::~Verbindung()
{
    // Closing here means a Verbindung dropped on any error path of oeffnen, roh or erstellen still
    // closes SQLite before giving up the file lock.
    schliessen();
}

void Verbindung::schliessen()
{
    // SQLite is closed before the lock is released, so no other process can take the file while
    // SQLite still holds it open.
    sqliteSchliessen();
    m_sperre.freigeben();
}

void Verbindung::sqliteSchliessen()
{
    if (m_db) {
        // An open transaction is rolled back by closing, as the engine does.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    // The cached schema belongs to the closed handle; dropping it makes the next schema() call
    // read the catalogue again from whatever file is open then.
    m_schema.reset();
}

QString Verbindung::katalogSql()
{
    return QLatin1String(Katalog);
}

Erfolg Verbindung::einrichten(int flags)
{
    const QByteArray name = QFile::encodeName(m_pfad);
    // NOMUTEX drops SQLite's own locking of the handle, so one Verbindung must not be used from
    // two threads at once.
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failure closes SQLite's handle only: the hold on the file stays with
    // the caller, who may try again (read-only after a journal's roll-back).
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can leave a handle even when it fails, and the error text is read from
        // it before it is closed.
        const Fehler f = datenbankfehler::ausSqlite(m_db, rc, m_pfad);
        sqliteSchliessen();
        return f;
    }
    // With extended codes on, every rc reaching fehler() carries extra bits, which is why fehler()
    // masks with 0xff before comparing.
    sqlite3_extended_result_codes(m_db, 1);
    // SQLite may quietly open a write-protected file read-only despite READWRITE; a writer that
    // only gets read access is refused with KeinZugriff.
    if (sqlite3_db_readonly(m_db, "main") == 1 && !(flags & SQLITE_OPEN_READONLY)) {
        sqliteSchliessen();
        return datenbankfehler::fehler(fehlernr::KeinZugriff, m_pfad);
    }
    // Only set once the open has succeeded; fehler() uses it to tell a read-only connection from a
    // write refused by the file system.
    m_schreibgeschuetzt = (flags & SQLITE_OPEN_READONLY) != 0;
    if (sqlfunktionen::registrieren(m_db) != SQLITE_OK) {
        sqliteSchliessen();
        return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
    }
    // The flock makes the file ours alone; SQLite need not give its own locks
    // back after every transaction.
    sqlite3_busy_timeout(m_db, static_cast<int>(m_optionen.sperrWartezeit.count()));
    return ausfuehren(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
}

Erfolg Verbindung::pruefen(const QString& kennwort)
{
    // The first read of the file: a foreign or damaged file fails here.
    auto kennung = vorbereiten(QStringLiteral("PRAGMA application_id"));
    if (!kennung)
        return kennung.fehler();
    int rc = sqlite3_step(kennung->roh());
    if (rc != SQLITE_ROW || sqlite3_column_int(kennung->roh(), 0) != Kennung)
        return datenbankfehler::fehler(fehlernr::UnbekanntesFormat, m_pfad);
    auto version = vorbereiten(QStringLiteral("PRAGMA user_version"));
    if (!version || sqlite3_step(version->roh()) != SQLITE_ROW || sqlite3_column_int(version->roh(), 0) != Format)
        return datenbankfehler::fehler(fehlernr::UnbekanntesFormat, m_pfad);
    // A file without the catalogue fails to prepare this query and counts as not being one of the
    // layer's files.
    auto hash = vorbereiten(QStringLiteral("SELECT wert FROM tarimon_datei WHERE schluessel = 'kennwort'"));
    if (!hash)
        return datenbankfehler::fehler(fehlernr::UnbekanntesFormat, m_pfad);
    rc = sqlite3_step(hash->roh());
    // SQLITE_DONE means the file has no 'kennwort' row; it is treated like an empty hash below,
    // i.e. no password.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return datenbankfehler::fehler(fehlernr::UnbekanntesFormat, m_pfad);
    const QByteArray gespeichert = rc == SQLITE_ROW
                                       ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(hash->roh(), 0)))
                                       : QByteArray();
    // A file without password opens with any connect string, as the engine's did.
    if (!gespeichert.isEmpty() && !kennwort::pruefen(gespeichert, kennwort))
        return datenbankfehler::fehler(fehlernr::UngueltigesKennwort);
    return {};
}

Ergebnis<std::shared_ptr<Verbindung>> Verbindung::oeffnen(const QString& pfad, bool schreiben, const QString& kennwort,
                                                          const Datenbankoptionen& optionen)
{
    // The lock is taken before anything reads the file, so the access checks, the journal
    // roll-back and the open all see a file no other process is using.
    auto sperre = Dateisperre::erwerben(pfad, optionen.sperrWartezeit);
    if (!sperre)
        return sperre.fehler();
    if (schreiben) {
        const QByteArray name = QFile::encodeName(pfad);
        const QByteArray ordner = QFile::encodeName(QFileInfo(pfad).absolutePath());
        // SQLite would quietly open a write-protected file read-only, and
        // needs the folder for its journal.
        if (::access(name.constData(), W_OK) != 0 || ::access(ordner.constData(), W_OK) != 0)
            return datenbankfehler::fehler(fehlernr::KeinZugriff, pfad);
    }
    std::shared_ptr<Verbindung> v(new Verbindung(pfad, std::move(sperre).wert(), optionen));
    // Only a reader needs this step: a read-write open rolls back a left-over journal by itself
    // during its first read in pruefen.
    if (!schreiben)
        v->journalZurueckspielen();
    // On failure v is dropped here, and its destructor releases the lock taken above.
    if (auto e = v->einrichten(schreiben ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY); !e)
        return e.fehler();
    if (auto p = v->pruefen(kennwort); !p) {
        v->schliessen();
        return p.fehler();
    }
    return v;
}

// Same steps as oeffnen minus the write-access checks and pruefen, so a foreign, damaged or
// password-protected file opens too.
Ergebnis<std::shared_ptr<Verbindung>> Verbindung::roh(const QString& pfad, const Datenbankoptionen& optionen,
                                                      bool schreiben)
{
    auto sperre = Dateisperre::erwerben(pfad, optionen.sperrWartezeit);
    if (!sperre)
        return sperre.fehler();
    std::shared_ptr<Verbindung> v(new Verbindung(pfad, std::move(sperre).wert(), optionen));
    if (!schreiben)
        v->journalZurueckspielen();
    if (auto e = v->einrichten(schreiben ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY); !e)
        return e.fehler();
    return v;
}

void Verbindung::journalZurueckspielen()
{
    // A program that died in the middle of a write left its journal; only a
    // writing connection can roll it back, and until then a reader would take
    // the file for damaged.
    if (QFileInfo(m_pfad + QStringLiteral("-journal")).size() > 0 &&
        ::access(QFile::encodeName(m_pfad).constData(), W_OK) == 0) {
        if (einrichten(SQLITE_OPEN_READWRITE))
            (void)ausfuehren(QStringLiteral("PRAGMA application_id"));
        // Only SQLite's handle is closed; the lock stays so the caller's read-only einrichten
        // follows without a gap.
        sqliteSchliessen();
    }
}

Ergebnis<std::shared_ptr<Verbindung>> Verbindung::erstellen(const QString& pfad, const QString& gebietsschema,
                                                            const Datenbankoptionen& optionen)
{
    const QString kennwort = kennwort::ausVerbindung(gebietsschema);
    // Checked before anything touches the disk, so an overlong password creates no file.
    if (kennwort.size() > kennwort::HoechstLaenge)
        return datenbankfehler::fehler(fehlernr::UngueltigesKennwort);
    const QFileInfo info(pfad);
    if (!QDir(info.absolutePath()).exists())
        return datenbankfehler::fehler(fehlernr::UngueltigerPfad, pfad);
    const QByteArray name = QFile::encodeName(pfad);
    // O_EXCL: an existing file, even one that appears meanwhile, is never touched.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // errno is read right after the failing open, before any other call can change it.
        if (errno == EEXIST)
            return datenbankfehler::fehler(fehlernr::DatenbankExistiert);
        if (errno == ENOENT || errno == ENOTDIR)
            return datenbankfehler::fehler(fehlernr::UngueltigerPfad, pfad);
        return datenbankfehler::fehler(fehlernr::KeinZugriff, pfad);
    }
    ::fchmod(fd, 0600);
    // The lock takes over the descriptor just created, so there is no moment between creating the
    // file and holding it.
    auto sperre = Dateisperre::uebernehmen(fd, pfad);
    if (!sperre) {
        ::unlink(name.constData());
        return sperre.fehler();
    }
    std::shared_ptr<Verbindung> v(new Verbindung(pfad, std::move(sperre).wert(), optionen));
    // Closing comes before unlink so SQLite has let go of the file before it is deleted.
    auto verwerfen = [&](const Fehler& f) -> Ergebnis<std::shared_ptr<Verbindung>> {
        v->schliessen();
        ::unlink(name.constData());
        return f;
    };
    if (auto e = v->einrichten(SQLITE_OPEN_READWRITE); !e)
        return verwerfen(e.fehler());
    QByteArray hash;
    if (!kennwort.isEmpty()) {
        auto h = kennwort::hashen(kennwort);
        if (!h)
            return verwerfen(h.fehler());
        hash = *h;
    }
    Erfolg e = v->ausfuehren(QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2; BEGIN; %3")
                                 .arg(Kennung)
                                 .arg(Format)
                                 .arg(QLatin1String(Katalog)));
    if (!e)
        return verwerfen(e.fehler());
    // With no password the hash is empty, and pruefen reads an empty stored value as no password,
    // so such a file opens with any password.
    auto datei = v->vorbereiten(QStringLiteral("INSERT INTO tarimon_datei (schluessel, wert) VALUES "
                                               "('format', '1'), ('kennwort', ?1), ('gebietsschema', ?2)"),
                                {{sql::Bindung::Art::Wert, Wert(QString::fromLatin1(hash))},
                                 {sql::Bindung::Art::Wert, Wert(ohneKennwort(gebietsschema))}});
    if (!datei)
        return verwerfen(datei.fehler());
    if (auto n = v->bisZumEnde(*datei); !n)
        return verwerfen(n.fehler());
    if (auto c = v->ausfuehren(QStringLiteral("COMMIT")); !c)
        return verwerfen(c.fehler());
    return v;
}

Erfolg Verbindung::ausfuehren(const QString& sql)
{
    if (!m_db)
        return datenbankfehler::fehler(fehlernr::ObjektUngueltig);
    const QByteArray text = sql.toUtf8();
    // sqlite3_exec runs every ';'-separated statement in the text in turn and stops at the first
    // error.
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fehler(rc);
    return {};
}

Ergebnis<Befehl> Verbindung::vorbereiten(const QString& sql, const std::vector<sql::Bindung>& bindungen,
                                         std::optional<std::int64_t> zeile)
{
    if (!m_db)
        return datenbankfehler::fehler(fehlernr::ObjektUngueltig);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    // Only the first statement of the text is compiled; any text after it is ignored.
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &s, nullptr);
    if (rc != SQLITE_OK)
        return fehler(rc);
    // The Befehl owns the statement from here, so each early return on a binding error finalizes
    // it.
    Befehl befehl(s);
    if (bindungen.empty())
        return befehl;
    // Date(), Now() and Time() read the clock once per statement, so every row
    // of one statement sees the same moment.
    const QDateTime jetzt = this->jetzt().toLocalTime();
    const double jetztZahl = datum::zuDatumszahl(jetzt);
    for (size_t i = 0; i < bindungen.size(); ++i) {
        // SQLite numbers placeholders from 1, so bindungen[0] fills ?1.
        const int stelle = static_cast<int>(i) + 1;
        const auto& b = bindungen[i];
        int brc = SQLITE_OK;
        switch (b.art) {
        case sql::Bindung::Art::Wert:
            brc = speicherung::binden(s, stelle, b.wert);
            break;
        case sql::Bindung::Art::Heute:
            // The local date without its time, i.e. the date number of midnight.
            brc = sqlite3_bind_double(s, stelle, datum::zuDatumszahl(jetzt.date()));
            break;
        case sql::Bindung::Art::Jetzt:
            brc = sqlite3_bind_double(s, stelle, jetztZahl);
            break;
        case sql::Bindung::Art::Zeit:
            // Only the fraction of the day is kept: a moment of 45000.75 binds 0.75, i.e. 18:00.
            brc = sqlite3_bind_double(s, stelle, jetztZahl - std::trunc(jetztZahl));
            break;
        case sql::Bindung::Art::Zeilennummer:
            // Without a row number the placeholder gets 0.
            brc = sqlite3_bind_int64(s, stelle, zeile.value_or(0));
            break;
        }
        if (brc != SQLITE_OK)
            return fehler(brc);
    }
    return befehl;
}

Ergebnis<long> Verbindung::bisZumEnde(Befehl& befehl)
{
    int rc;
    // Rows a statement returns are stepped over and discarded.
    while ((rc = sqlite3_step(befehl.roh())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        // sqlite3_reset gives the statement's own error code and message.
        rc = sqlite3_reset(befehl.roh());
        return fehler(rc);
    }
    // sqlite3_changes counts the rows of the latest INSERT, UPDATE or DELETE on the handle; for a
    // statement of another kind it still gives the earlier count.
    return static_cast<long>(sqlite3_changes(m_db));
}

Fehler Verbindung::fehler(int rc) const
{
    // A READONLY error on a connection opened for writing comes from a protected file or folder
    // and is reported as missing access rather than as an engine error.
    if ((rc & 0xff) == SQLITE_READONLY && !m_schreibgeschuetzt)
        return datenbankfehler::fehler(fehlernr::KeinZugriff, m_pfad);
    return datenbankfehler::ausSqlite(m_db, rc, m_pfad);
}

Ergebnis<const Schema*> Verbindung::schema()
{
    // The returned pointer stays valid until schemaVergessen or sqliteSchliessen resets the cache.
    if (m_schema)
        return &*m_schema;
    Schema s;
    auto felder = vorbereiten(QStringLiteral("SELECT tabelle, feld, typ, groesse, leer_erlaubt, erforderlich, autowert "
                                             "FROM tarimon_felder ORDER BY tabelle, position"));
    if (!felder)
        return felder.fehler();
    int rc;
    auto text = [](sqlite3_stmt* st, int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    };
    while ((rc = sqlite3_step(felder->roh())) == SQLITE_ROW) {
        sqlite3_stmt* st = felder->roh();
        const QString tabelle = text(st, 0);
        // A new table begins whenever the name changes from the previous row, so a table's fields
        // must arrive next to each other.
        if (s.tabellen.empty() || s.tabellen.back().name != tabelle)
            s.tabellen.push_back(Tabellendefinition{tabelle, {}, {}});
        Felddefinition f;
        f.name = text(st, 1);
        // A type code the layer does not know is read as Text rather than failing the load.
        f.typ = feldtyp::ausCode(sqlite3_column_int(st, 2)).value_or(Feldtyp::Text);
        f.groesse = sqlite3_column_int(st, 3);
        f.leerErlaubt = sqlite3_column_int(st, 4) != 0;
        f.erforderlich = sqlite3_column_int(st, 5) != 0;
        f.autowert = sqlite3_column_int(st, 6) != 0;
        s.tabellen.back().felder.push_back(f);
    }
    if (rc != SQLITE_DONE)
        return fehler(sqlite3_reset(felder->roh()));
    // rowid order keeps the indexes in the order they were written.
    auto indizes = vorbereiten(QStringLiteral("SELECT tabelle, name, feld, art FROM tarimon_indizes ORDER BY rowid"));
    if (!indizes)
        return indizes.fehler();
    while ((rc = sqlite3_step(indizes->roh())) == SQLITE_ROW) {
        sqlite3_stmt* st = indizes->roh();
        for (auto& t : s.tabellen) {
            // An index row for a table that has no fields rows finds no match and is dropped.
            if (t.name == text(st, 0)) {
                t.indizes.push_back(
                    {text(st, 1), text(st, 2), static_cast<Indexart>(std::clamp(sqlite3_column_int(st, 3), 0, 2))});
                break;
            }
        }
    }
    if (rc != SQLITE_DONE)
        return fehler(sqlite3_reset(indizes->roh()));
    // The cache is filled only after both reads succeed; any earlier error returns and leaves no
    // half-read schema behind.
    m_schema = std::move(s);
    return &*m_schema;
}

QDateTime Verbindung::jetzt() const
{
    // The clock from the options when one is set, else the system's local time; vorbereiten reads
    // it once per statement.
    return m_optionen.jetzt ? m_optionen.jetzt() : QDateTime::currentDateTime();
}

} // namespace tarimon
