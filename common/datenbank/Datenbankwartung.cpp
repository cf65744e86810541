// Compaction (VACUUM INTO a temporary file, then rename) and repair: a sound
// file is compacted in place; a damaged one is read through a connection of
// its own and salvaged table by table into a new file with the layout of its
// catalogue, and is itself kept beside the repaired one.
#include "common/datenbank/Datenbankwartung.h"

#include "common/datenbank/Datenbankfehler.h"
#include "common/datenbank/Katalog.h"
#include "common/datenbank/SqlZitat.h"
#include "common/datenbank/Verbindung.h"
#include "common/datenbank/Zeilenrettung.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

// The layer's own tables: without them a file is not one of ours.
const char* const Katalogtabellen[] = {"tarimon_datei", "tarimon_felder", "tarimon_indizes", "tarimon_eigenschaften"};

Fehler fremd(const QString& pfad)
{
    return datenbankfehler::fehler(fehlernr::UnbekanntesFormat, pfad);
}

// Ours, but with its catalogue or its schema gone: the same number as a
// foreign file, for the programs react alike, but words that tell it apart.
Fehler unrettbar(const QString& pfad)
{
    return Fehler{fehlernr::UnbekanntesFormat,
                  QStringLiteral("The database '%1' is damaged and cannot be repaired.").arg(pfad)};
}

// The first column of the first row of a fixed statement, with SQLite's result
// code (SQLITE_OK when the statement ran).
struct Einzelwert {
    int rc = SQLITE_OK;
    std::int64_t zahl = 0;
    QString text;
};

Einzelwert einzelwert(Verbindung& v, const QString& sql)
{
    Einzelwert w;
    sqlite3_stmt* s = nullptr;
    const QByteArray t = sql.toUtf8();
    w.rc = sqlite3_prepare_v2(v.db(), t.constData(), static_cast<int>(t.size()), &s, nullptr);
    if (w.rc == SQLITE_OK) {
        w.rc = sqlite3_step(s);
        if (w.rc == SQLITE_ROW) {
            w.zahl = sqlite3_column_int64(s, 0);
            w.text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        if (w.rc == SQLITE_ROW || w.rc == SQLITE_DONE)
            w.rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return w;
}

// How many of the catalogue's tables the file declares.
Einzelwert katalogtabellen(Verbindung& v)
{
    QStringList namen;
    for (const char* t : Katalogtabellen)
        namen << sqlzitat::textliteral(QLatin1String(t));
    return einzelwert(v, QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name IN (") +
                             namen.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// The file read-only and held. A file shorter than its header says (cut off
// while being copied) is read as far as it goes.
Ergebnis<std::shared_ptr<Verbindung>> zumLesen(const QString& pfad, const Datenbankoptionen& optionen)
{
    auto v = Verbindung::roh(pfad, optionen, false);
    if (v)
        (void)(*v)->ausfuehren(QStringLiteral("PRAGMA writable_schema = ON"));
    return v;
}

// Whether the SQL that made the catalogue stands anywhere in the file.
bool nenntKatalog(QFile& datei)
{
    static const QByteArray spur("CREATE TABLE tarimon_felder");
    QByteArray rest;
    datei.seek(0);
    for (;;) {
        const QByteArray gelesen = datei.read(1 << 20);
        if (gelesen.isEmpty())
            return false;
        const QByteArray block = rest + gelesen;
        if (block.contains(spur))
            return true;
        rest = block.right(spur.size() - 1);
    }
}

void setze32(QByteArray& kopf, int stelle, std::uint32_t wert)
{
    for (int i = 0; i < 4; ++i)
        kopf[stelle + i] = static_cast<char>((wert >> (24 - 8 * i)) & 0xff);
}

std::uint32_t lies32(const QByteArray& kopf, int stelle)
{
    std::uint32_t wert = 0;
    for (int i = 0; i < 4; ++i)
        wert = (wert << 8) | static_cast<unsigned char>(kopf[stelle + i]);
    return wert;
}

// SQLite takes a file whose fixed header fields are damaged for no database
// at all, though its pages may be sound. A copy with those fields as every
// file of ours has them can be read. Empty when the file never held our
// catalogue (foreign); beyond repair when it did but no page size makes the
// copy show it.
Ergebnis<std::optional<Zwischendatei>> mitErsetztemKopf(const QString& pfad, const Datenbankoptionen& optionen)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly) || datei.size() < 1024 || !nenntKatalog(datei))
        return std::optional<Zwischendatei>();
    auto kopie = Zwischendatei::neben(pfad);
    if (!kopie)
        return kopie.fehler();
    QFile ziel(kopie->pfad());
    if (!ziel.open(QIODevice::ReadWrite))
        return datenbankfehler::fehler(fehlernr::KeinZugriff, kopie->pfad());
    datei.seek(0);
    for (QByteArray block; !(block = datei.read(1 << 20)).isEmpty();)
        if (ziel.write(block) != block.size())
            return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
    datei.seek(0);
    QByteArray kopf = datei.read(100);
    if (kopf.size() != 100)
        return std::optional<Zwischendatei>();
    std::memcpy(kopf.data(), "SQLite format 3", 16); // with its closing zero byte
    kopf[18] = kopf[19] = 1;                         // rollback journal
    kopf[20] = 0;                                    // no bytes reserved per page
    kopf[21] = 64;                                   // the payload fractions SQLite requires
    kopf[22] = kopf[23] = 32;
    setze32(kopf, 28, 0); // page count: taken from the file's size
    setze32(kopf, 52, 0); // no auto-vacuum
    setze32(kopf, 64, 0);
    if (lies32(kopf, 44) < 1 || lies32(kopf, 44) > 4)
        setze32(kopf, 44, 4);
    if (lies32(kopf, 56) < 1 || lies32(kopf, 56) > 3)
        setze32(kopf, 56, 1); // UTF-8
    const int gespeichert = (static_cast<unsigned char>(kopf[16]) << 8) | static_cast<unsigned char>(kopf[17]);
    std::vector<int> groessen{4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};
    if (gespeichert >= 512 && (gespeichert & (gespeichert - 1)) == 0)
        groessen.insert(groessen.begin(), gespeichert);
    for (const int groesse : groessen) {
        kopf[16] = static_cast<char>(groesse == 65536 ? 0 : groesse >> 8);
        kopf[17] = static_cast<char>(groesse == 65536 ? 1 : 0);
        if (!ziel.seek(0) || ziel.write(kopf) != kopf.size() || !ziel.flush())
            return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
        auto v = zumLesen(kopie->pfad(), optionen);
        if (!v)
            return v.fehler();
        const Einzelwert k = katalogtabellen(**v);
        if (k.rc == SQLITE_OK && k.zahl == static_cast<std::int64_t>(std::size(Katalogtabellen)))
            return std::optional<Zwischendatei>(std::move(*kopie));
    }
    return unrettbar(pfad);
}

bool unversehrt(Verbindung& v)
{
    const Einzelwert w = einzelwert(v, QStringLiteral("PRAGMA integrity_check(1)"));
    return w.rc == SQLITE_OK && w.text == QLatin1String("ok");
}

Ergebnis<std::vector<Tabellenbilanz>> zeilenZaehlen(Verbindung& v)
{
    auto schema = v.schema();
    if (!schema)
        return schema.fehler();
    std::vector<Tabellenbilanz> liste;
    for (const auto& t : (*schema)->tabellen) {
        const Einzelwert n = einzelwert(v, QStringLiteral("SELECT count(*) FROM main.") + zitiert(t.name));
        if (n.rc != SQLITE_OK)
            return v.fehler(n.rc);
        Tabellenbilanz b;
        b.tabelle = t.name;
        b.gerettet = static_cast<long>(n.zahl);
        liste.push_back(b);
    }
    return liste;
}

// The counters go on behind the highest number the old file ever gave, not
// behind the highest one that was saved.
void zaehlerUebernehmen(Verbindung& quelle, Verbindung& ziel)
{
    auto alt = quelle.vorbereiten(QStringLiteral("SELECT name, seq FROM main.sqlite_sequence"));
    if (!alt)
        return;
    while (sqlite3_step(alt->roh()) == SQLITE_ROW) {
        for (const char* sql : {"UPDATE main.sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2",
                                "INSERT INTO main.sqlite_sequence (name, seq) SELECT ?1, ?2 WHERE NOT EXISTS "
                                "(SELECT 1 FROM main.sqlite_sequence WHERE name = ?1) AND EXISTS (SELECT 1 FROM "
                                "main.sqlite_master WHERE type = 'table' AND name = ?1)"}) {
            auto b = ziel.vorbereiten(QLatin1String(sql));
            if (!b)
                return;
            sqlite3_bind_value(b->roh(), 1, sqlite3_column_value(alt->roh(), 0));
            sqlite3_bind_value(b->roh(), 2, sqlite3_column_value(alt->roh(), 1));
            (void)ziel.bisZumEnde(*b);
        }
    }
}

// Builds the new file in `ziel` from what `quelle` still holds: the catalogue
// first and whole (it alone says which fields and indexes the tables have, and
// it holds the password), then each table with its indexes, its rows and,
// last, its checks, so rows come over as they were.
Ergebnis<std::vector<Tabellenbilanz>> retten(Verbindung& quelle, Verbindung& ziel, const QString& pfad)
{
    if (auto e = ziel.ausfuehren(QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2; BEGIN; ")
                                     .arg(QString::number(Verbindung::Kennung), QString::number(Verbindung::Format)) +
                                 Verbindung::katalogSql());
        !e)
        return e.fehler();
    for (const char* tabelle : Katalogtabellen) {
        auto felder = ziel.vorbereiten(QStringLiteral("SELECT name FROM pragma_table_info(?1)"),
                                       {{sql::Bindung::Art::Wert, Wert(QLatin1String(tabelle))}});
        if (!felder)
            return felder.fehler();
        QStringList namen;
        while (sqlite3_step(felder->roh()) == SQLITE_ROW)
            namen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(felder->roh(), 0)));
        auto b = Zeilenrettung::retten(quelle, ziel, QLatin1String(tabelle), namen);
        if (!b)
            return b.fehler();
        if (b->verloren > 0 || b->verlustUngewiss)
            return unrettbar(pfad);
    }
    if (einzelwert(ziel, QStringLiteral("SELECT count(*) FROM tarimon_datei WHERE schluessel = 'kennwort'")).zahl != 1)
        return unrettbar(pfad); // a file that had a password must not lose it
    auto schema = ziel.schema();
    if (!schema)
        return schema.fehler();
    const Schema layout = **schema;
    std::vector<Tabellenbilanz> bilanz;
    for (const auto& t : layout.tabellen) {
        const QStringList pruefung = Katalog::pruefungSql(t);
        for (const QString& sql : Katalog::aufbauSql(t))
            if (!pruefung.contains(sql))
                if (auto e = ziel.ausfuehren(sql); !e)
                    return e.fehler();
        QStringList felder;
        for (const auto& f : t.felder)
            felder << f.name;
        auto b = Zeilenrettung::retten(quelle, ziel, t.name, felder);
        if (!b)
            return b.fehler();
        bilanz.push_back(*b);
        for (const QString& sql : pruefung)
            if (auto e = ziel.ausfuehren(sql); !e)
                return e.fehler();
    }
    zaehlerUebernehmen(quelle, ziel);
    if (auto e = ziel.ausfuehren(QStringLiteral("COMMIT")); !e)
        return e.fehler();
    return bilanz;
}

// Keeps the damaged file under a free name beside it. It becomes a second
// name of the same file, so putting the repaired one in place stays a single
// rename, and the damaged file never leaves the disk.
Ergebnis<QString> aufbewahren(const QString& pfad, const QDateTime& jetzt)
{
    const QString stamm = pfad + QStringLiteral(".beschaedigt-") + jetzt.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= 100; ++n) {
        const QString name = n == 1 ? stamm : stamm + QLatin1Char('-') + QString::number(n);
        if (::link(QFile::encodeName(pfad).constData(), QFile::encodeName(name).constData()) == 0)
            return name;
        if (errno != EEXIST)
            break;
    }
    return datenbankfehler::fehler(fehlernr::KeinZugriff, stamm);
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

Ergebnis<Reparaturbericht> Datenbankwartung::reparieren(const QString& pfad, const Datenbankoptionen& optionen)
{
    // The file itself stays held, and is only ever read, until the repaired
    // one has taken its place.
    auto original = zumLesen(pfad, optionen);
    if (!original)
        return original.fehler();
    std::shared_ptr<Verbindung> quelle = *original;
    std::optional<Zwischendatei> arbeitskopie; // a copy with a mended header, read instead
    Einzelwert katalog = katalogtabellen(*quelle);
    if ((katalog.rc & 0xff) == SQLITE_NOTADB) {
        auto kopie = mitErsetztemKopf(pfad, optionen);
        if (!kopie)
            return kopie.fehler();
        if (!*kopie)
            return fremd(pfad);
        arbeitskopie.emplace(std::move(**kopie));
        auto v = zumLesen(arbeitskopie->pfad(), optionen);
        if (!v)
            return v.fehler();
        quelle = *v;
        katalog = katalogtabellen(*quelle);
    }
    if (katalog.rc != SQLITE_OK)
        return Zeilenrettung::istSchaden(katalog.rc) ? unrettbar(pfad) : quelle->fehler(katalog.rc);
    if (katalog.zahl != static_cast<std::int64_t>(std::size(Katalogtabellen)))
        return fremd(pfad);
    const Einzelwert kennung = einzelwert(*quelle, QStringLiteral("PRAGMA application_id"));
    const Einzelwert format = einzelwert(*quelle, QStringLiteral("PRAGMA user_version"));
    if (kennung.zahl == Verbindung::Kennung && format.zahl > Verbindung::Format)
        return fremd(pfad); // written by a later version, in a layout this one does not know
    const bool gesund = !arbeitskopie && kennung.zahl == Verbindung::Kennung && format.zahl == Verbindung::Format &&
                        unversehrt(*quelle);

    auto neu = Zwischendatei::neben(pfad);
    if (!neu)
        return neu.fehler();
    Reparaturbericht bericht;
    bericht.beschaedigt = !gesund;
    if (gesund) {
        auto zeilen = zeilenZaehlen(*quelle);
        if (!zeilen)
            return zeilen.fehler();
        bericht.tabellen = std::move(*zeilen);
        if (auto e = vakuumIn(*quelle, neu->pfad()); !e)
            return e.fehler();
        quelle->sqliteSchliessen();
        if (auto e = einsetzen(*neu, pfad, true); !e)
            return e.fehler();
        return bericht;
    }

    // Reading and writing go through connections of their own: a read that
    // meets the damage fails alone and leaves the new file's transaction as it was.
    auto ziel = Verbindung::roh(neu->pfad(), optionen, true);
    if (!ziel)
        return ziel.fehler();
    auto tabellen = retten(*quelle, **ziel, pfad);
    if (!tabellen)
        return tabellen.fehler();
    bericht.tabellen = std::move(*tabellen);
    (*ziel)->sqliteSchliessen();
    if (arbeitskopie)
        quelle->schliessen();
    (*original)->sqliteSchliessen();
    auto aufbewahrt = aufbewahren(pfad, (*original)->jetzt());
    if (!aufbewahrt)
        return aufbewahrt.fehler();
    if (auto e = einsetzen(*neu, pfad, true); !e) {
        ::unlink(QFile::encodeName(*aufbewahrt).constData());
        return e.fehler();
    }
    bericht.aufbewahrt = *aufbewahrt;
    return bericht;
}

} // namespace tarimon
