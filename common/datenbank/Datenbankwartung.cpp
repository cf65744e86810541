// Compaction (VACUUM INTO a temporary file, then rename) and repair (the
// same for a sound file; a damaged one is salvaged row by row into a new file
// with the layout of the catalogue).
#include "common/datenbank/Datenbankwartung.h"

#include "common/datenbank/Datenbankfehler.h"
#include "common/datenbank/Katalog.h"
#include "common/datenbank/SqlZitat.h"
#include "common/datenbank/Verbindung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace tarimon {

namespace {

using sqlzitat::zitiert;

bool syncDatei(const QString& pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncOrdner(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// An empty 0600 file beside `ziel`, removed again unless behalten() is called.
class Zwischendatei {
public:
    static Ergebnis<Zwischendatei> neben(const QString& ziel)
    {
        const QFileInfo info(ziel);
        QByteArray muster = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                              QStringLiteral(".neu-XXXXXX"));
        const int fd = ::mkstemp(muster.data());
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return datenbankfehler::fehler(fehlernr::UngueltigerPfad, ziel);
            return datenbankfehler::fehler(fehlernr::KeinZugriff, ziel);
        }
        ::close(fd);
        return Zwischendatei(QFile::decodeName(muster));
    }
    Zwischendatei(Zwischendatei&& o) noexcept : m_pfad(std::move(o.m_pfad)) { o.m_pfad.clear(); }
    Zwischendatei(const Zwischendatei&) = delete;
    ~Zwischendatei()
    {
        if (!m_pfad.isEmpty()) {
            ::unlink(QFile::encodeName(m_pfad).constData());
            ::unlink(QFile::encodeName(m_pfad + QStringLiteral("-journal")).constData());
        }
    }
    const QString& pfad() const { return m_pfad; }
    void behalten() { m_pfad.clear(); }

private:
    explicit Zwischendatei(QString pfad) : m_pfad(std::move(pfad)) {}
    QString m_pfad;
};

// Moves the finished file into place; `ersetzen` false keeps an existing target.
Erfolg einsetzen(Zwischendatei& neu, const QString& ziel, bool ersetzen)
{
    if (!syncDatei(neu.pfad()))
        return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
    const QByteArray von = QFile::encodeName(neu.pfad());
    const QByteArray nach = QFile::encodeName(ziel);
    int rc;
    if (ersetzen) {
        rc = ::rename(von.constData(), nach.constData());
    } else {
        rc = ::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EINVAL) { // file system without RENAME_NOREPLACE
            rc = ::link(von.constData(), nach.constData());
            if (rc == 0)
                ::unlink(von.constData());
        }
    }
    if (rc != 0) {
        if (errno == EEXIST)
            return datenbankfehler::fehler(fehlernr::DatenbankExistiert);
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return datenbankfehler::fehler(fehlernr::KeinZugriff, ziel);
        return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
    }
    neu.behalten();
    syncOrdner(QFileInfo(ziel).absolutePath());
    return {};
}

Erfolg vakuumIn(Verbindung& v, const QString& ziel)
{
    auto b = v.vorbereiten(QStringLiteral("VACUUM INTO ?1"), {{sql::Bindung::Art::Wert, Wert(ziel)}});
    if (!b)
        return b.fehler();
    if (auto n = v.bisZumEnde(*b); !n)
        return n.fehler();
    return {};
}

// Copies what can be read of table `name` into the attached file "neu".
// Rows are read in row-number order; after a damaged page the copy goes on
// behind the last row it got.
Erfolg tabelleRetten(Verbindung& v, const QString& name, const QStringList& spalten)
{
    const QString liste = spalten.isEmpty() ? QString() : QStringLiteral(", ") + spalten.join(QStringLiteral(", "));
    QStringList plaetze;
    for (qsizetype i = 0; i <= spalten.size(); ++i)
        plaetze << QLatin1Char('?') + QString::number(i + 1);
    auto schreiben = v.vorbereiten(QStringLiteral("INSERT OR IGNORE INTO neu.%1 (rowid%2) VALUES (%3)")
                                       .arg(zitiert(name), liste, plaetze.join(QStringLiteral(", "))));
    if (!schreiben)
        return schreiben.fehler();
    std::int64_t letzte = std::numeric_limits<std::int64_t>::min();
    std::int64_t sprung = 1;
    for (int versuch = 0; versuch < 200; ++versuch) {
        auto lesen = v.vorbereiten(
            QStringLiteral("SELECT rowid%1 FROM main.%2 WHERE rowid > ?1 ORDER BY rowid").arg(liste, zitiert(name)));
        if (!lesen)
            return {}; // nothing more can be read of this table
        sqlite3_stmt* l = lesen->roh();
        sqlite3_bind_int64(l, 1, letzte);
        int rc;
        bool fortschritt = false;
        while ((rc = sqlite3_step(l)) == SQLITE_ROW) {
            sqlite3_stmt* s = schreiben->roh();
            for (int i = 0; i <= spalten.size(); ++i)
                sqlite3_bind_value(s, i + 1, sqlite3_column_value(l, i));
            if (sqlite3_step(s) != SQLITE_DONE)
                return v.fehler(sqlite3_reset(s));
            sqlite3_reset(s);
            letzte = sqlite3_column_int64(l, 0);
            fortschritt = true;
        }
        if (rc == SQLITE_DONE)
            return {};
        if (fortschritt) {
            sprung = 1;
            continue;
        }
        // Step over row numbers that cannot be read, in growing strides, to
        // find the next page that can.
        if (letzte == std::numeric_limits<std::int64_t>::min())
            letzte = 0;
        if (letzte > std::numeric_limits<std::int64_t>::max() - sprung)
            return {};
        letzte += sprung;
        sprung = sprung > std::numeric_limits<std::int64_t>::max() / 2 ? sprung : sprung * 2;
    }
    return {};
}

Erfolg retten(Verbindung& v, const QString& neu)
{
    auto schema = v.schema();
    if (!schema)
        return datenbankfehler::fehler(fehlernr::UnbekanntesFormat, v.pfad());
    const Schema layout = **schema;
    auto anhaengen = v.vorbereiten(QStringLiteral("ATTACH ?1 AS neu"), {{sql::Bindung::Art::Wert, Wert(neu)}});
    if (!anhaengen)
        return anhaengen.fehler();
    if (auto n = v.bisZumEnde(*anhaengen); !n)
        return n.fehler();
    anhaengen = Befehl();
    auto abhaengen = [&] { (void)v.ausfuehren(QStringLiteral("DETACH neu")); };
    QString katalog = Verbindung::katalogSql();
    katalog.replace(QStringLiteral("CREATE TABLE "), QStringLiteral("CREATE TABLE neu."));
    Erfolg e = v.ausfuehren(QStringLiteral("PRAGMA neu.application_id = %1; PRAGMA neu.user_version = %2; BEGIN; ")
                                .arg(Verbindung::Kennung)
                                .arg(Verbindung::Format) +
                            katalog);
    if (!e) {
        abhaengen();
        return e;
    }
    // The catalogue first: without it the file is not ours.
    for (const char* tabelle : {"tarimon_datei", "tarimon_felder", "tarimon_indizes", "tarimon_eigenschaften"}) {
        if (auto r =
                v.ausfuehren(QStringLiteral("INSERT INTO neu.%1 SELECT * FROM main.%1").arg(QLatin1String(tabelle)));
            !r) {
            (void)v.ausfuehren(QStringLiteral("ROLLBACK"));
            abhaengen();
            return datenbankfehler::fehler(fehlernr::UnbekanntesFormat, v.pfad());
        }
    }
    for (const auto& t : layout.tabellen) {
        // Table and indexes first, so rows that break a unique index are
        // dropped; the checks last, so rows are copied as they were.
        QStringList aufbau = Katalog::aufbauSql(t);
        const QStringList pruefung = Katalog::pruefungSql(t);
        for (QString sql : aufbau) {
            if (pruefung.contains(sql))
                continue;
            sql.replace(QRegularExpression(QStringLiteral("^CREATE TABLE ")), QStringLiteral("CREATE TABLE neu."));
            sql.replace(QRegularExpression(QStringLiteral("^CREATE (UNIQUE )?INDEX ")),
                        QStringLiteral("CREATE \\1INDEX neu."));
            if (auto r = v.ausfuehren(sql); !r) {
                (void)v.ausfuehren(QStringLiteral("ROLLBACK"));
                abhaengen();
                return r;
            }
        }
        QStringList spalten;
        for (const auto& f : t.felder)
            spalten << zitiert(f.name);
        if (auto r = tabelleRetten(v, t.name, spalten); !r) {
            (void)v.ausfuehren(QStringLiteral("ROLLBACK"));
            abhaengen();
            return r;
        }
        for (QString sql : pruefung) {
            sql.replace(QRegularExpression(QStringLiteral("^CREATE TRIGGER ")), QStringLiteral("CREATE TRIGGER neu."));
            if (auto r = v.ausfuehren(sql); !r) {
                (void)v.ausfuehren(QStringLiteral("ROLLBACK"));
                abhaengen();
                return r;
            }
        }
    }
    e = v.ausfuehren(QStringLiteral("COMMIT"));
    abhaengen();
    return e;
}

} // namespace

Erfolg Datenbankwartung::komprimieren(const QString& quelle, const QString& ziel, const QString& kennwort,
                                      const Datenbankoptionen& optionen)
{
    if (QFileInfo(ziel).exists() || QFileInfo(ziel).isSymLink())
        return datenbankfehler::fehler(fehlernr::DatenbankExistiert);
    auto v = Verbindung::oeffnen(quelle, false, kennwort, optionen);
    if (!v)
        return v.fehler();
    auto neu = Zwischendatei::neben(ziel);
    if (!neu)
        return neu.fehler();
    if (auto e = vakuumIn(**v, neu->pfad()); !e)
        return e;
    (*v)->schliessen();
    return einsetzen(*neu, ziel, false);
}

Erfolg Datenbankwartung::reparieren(const QString& pfad, const Datenbankoptionen& optionen)
{
    auto verbindung = Verbindung::roh(pfad, optionen);
    if (!verbindung)
        return verbindung.fehler();
    Verbindung& v = **verbindung;
    auto kennung = [&]() -> std::optional<int> {
        auto b = v.vorbereiten(QStringLiteral("PRAGMA application_id"));
        if (!b || sqlite3_step(b->roh()) != SQLITE_ROW)
            return std::nullopt;
        return sqlite3_column_int(b->roh(), 0);
    };
    auto id = kennung();
    if (!id) {
        // A file shorter than its header says (cut off while being copied)
        // is read as far as it goes.
        (void)v.ausfuehren(QStringLiteral("PRAGMA writable_schema = ON"));
        id = kennung();
    }
    if (!id || *id != Verbindung::Kennung)
        return datenbankfehler::fehler(fehlernr::UnbekanntesFormat, pfad);

    bool gesund = false;
    if (auto b = v.vorbereiten(QStringLiteral("PRAGMA integrity_check")); b) {
        gesund =
            sqlite3_step(b->roh()) == SQLITE_ROW &&
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(b->roh(), 0))) == QLatin1String("ok");
    }
    auto neu = Zwischendatei::neben(pfad);
    if (!neu)
        return neu.fehler();
    if (gesund) {
        if (auto e = vakuumIn(v, neu->pfad()); !e)
            return e;
        v.sqliteSchliessen();
        return einsetzen(*neu, pfad, true);
    }
    if (auto e = retten(v, neu->pfad()); !e)
        return e;
    v.sqliteSchliessen();
    // The damaged file stays beside the repaired one: rows that could not be
    // read are gone from the new file, not from the disk.
    const QString aufbewahrt = pfad + QStringLiteral(".beschaedigt-") +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (::link(QFile::encodeName(pfad).constData(), QFile::encodeName(aufbewahrt).constData()) != 0)
        return datenbankfehler::fehler(fehlernr::KeinZugriff, aufbewahrt);
    return einsetzen(*neu, pfad, true);
}

} // namespace tarimon
