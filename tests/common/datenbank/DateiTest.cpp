// Creating, opening and protecting database files: the error numbers the
// programs react to (3204, 3024, 3031, 3045, 3051, 3343, 3044), passwords
// kept only as hashes, and the exclusive hold on a file.
#include "tests/common/datenbank/Testdatenbank.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sqlite3.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarimon::test {
namespace {

using Datei = DatenbankTest;

// Creates the file inside its own block so the handle is gone before the file is inspected. It
// then checks that a second creation on the same path is refused and leaves the bytes exactly as
// they were.
TEST_F(Datei, ErstellenLegtLeereDateiNurFuerDenBenutzerAnUndVerweigertVorhandene)
{
    {
        auto db = erstelle();
        ASSERT_TRUE(gelungen(db));
        EXPECT_TRUE(db->tabellen()->isEmpty());
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad()).constData(), &info), 0);
    // The mask 0777 keeps only the permission bits, so the expected 0600 means read and write for
    // the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The content is captured before the refused second creation, so the later byte comparison can
    // prove that the refusal wrote nothing into the existing file.
    const QByteArray vorher = [&] {
        QFile f(pfad());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_EQ(erstelle().fehlernummer(), fehlernr::DatenbankExistiert);
    QFile f(pfad());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
}

TEST_F(Datei, ErstellenInFehlendemOrdnerMeldet3044)
{
    // No folder named fehlt is made beforehand, so the path's parent does not exist and creation
    // must answer with UngueltigerPfad.
    EXPECT_EQ(erstelle(QStringLiteral("fehlt/test.mdb")).fehlernummer(), fehlernr::UngueltigerPfad);
}

TEST_F(Datei, OeffnenErzeugtNieEineFehlendeDatei)
{
    // Opening a missing file must fail in both modes. The message carries the full path as pfad
    // builds it, and the file must still not exist after the writable attempt.
    const auto db = oeffne(QStringLiteral("Tarimon530.mdb"));
    ASSERT_EQ(db.fehlernummer(), fehlernr::DatenbankNichtGefunden);
    EXPECT_EQ(db.fehler().beschreibung, QStringLiteral("Could not find file '%1'.").arg(pfad("Tarimon530.mdb")));
    EXPECT_FALSE(QFile::exists(pfad("Tarimon530.mdb")));
    EXPECT_EQ(oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::NurLesen).fehlernummer(),
              fehlernr::DatenbankNichtGefunden);
}

// Files that are not database files of the programs all give 3343 and stay as they were.
TEST_F(Datei, FremdeUndBeschaedigteDateienMelden3343)
{
    {
        // Holds 200 rows of 500 characters each, so half of this file is a cut-off database rather
        // than an empty one.
        auto db = erstelle(QStringLiteral("gut.mdb"));
        ASSERT_TRUE(gelungen(db));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(
            Tabellendefinition{QStringLiteral("T"), {Felddefinition::memo(QStringLiteral("Text"))}, {}})));
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(gelungen(
                db->ausfuehren(QStringLiteral("INSERT INTO T (Text) VALUES (?)"), {QString(500, QLatin1Char('x'))})));
    }
    QFile gut(pfad("gut.mdb"));
    ASSERT_TRUE(gut.open(QIODevice::ReadOnly));
    const QByteArray inhalt = gut.readAll();

    auto schreibe = [&](const QString& name, const QByteArray& daten) {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
    };
    // Four kinds of foreign input: plain text, an empty file, the first half of the real file, and
    // a valid SQLite file with none of the programs' tables.
    schreibe(QStringLiteral("text.mdb"), "Das ist keine Datenbank.\n");
    schreibe(QStringLiteral("leer.mdb"), QByteArray());
    schreibe(QStringLiteral("abgeschnitten.mdb"), inhalt.left(inhalt.size() / 2));
    {
        sqlite3* fremd = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad("fremd.mdb")).constData(), &fremd), SQLITE_OK);
        sqlite3_exec(fremd, "CREATE TABLE Verbindungen (Beginn REAL)", nullptr, nullptr, nullptr);
        sqlite3_close(fremd);
    }
    // Each file is read before and after the writable and the read-only attempt, so neither mode
    // may repair, extend or truncate a file it rejects.
    for (const char* name : {"text.mdb", "leer.mdb", "abgeschnitten.mdb", "fremd.mdb"}) {
        SCOPED_TRACE(name);
        const QString n = QLatin1String(name);
        QFile f(pfad(n));
        f.open(QIODevice::ReadOnly);
        const QByteArray vorher = f.readAll();
        f.close();
        EXPECT_EQ(oeffne(n).fehlernummer(), fehlernr::UnbekanntesFormat);
        EXPECT_EQ(oeffne(n, Oeffnungsart::NurLesen).fehlernummer(), fehlernr::UnbekanntesFormat);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), vorher);
    }
}

TEST_F(Datei, KennwortWirdGeprueftUndNurAlsHashGespeichert)
{
    // The password is given as ";pwd=" after Datenbank::Gebietsschema in the connection string.
    const QString geheim = QStringLiteral("QuaxBrinsel7");
    ASSERT_TRUE(gelungen(erstelle(QStringLiteral("test.mdb"),
                                  QLatin1String(Datenbank::Gebietsschema) + QStringLiteral(";pwd=") + geheim)));
    QFile f(pfad());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    // The raw file must hold the password neither as UTF-8 nor as UTF-16 bytes.
    EXPECT_FALSE(inhalt.contains(geheim.toUtf8()));
    // utf16() yields 16-bit units in native byte order, so size() * 2 is the byte length searched
    // for.
    EXPECT_FALSE(inhalt.contains(QByteArray(reinterpret_cast<const char*>(geheim.utf16()), geheim.size() * 2)));

    struct Fall {
        const char* verbindung;
        long erwartet;
    };
    // A missing, an empty and a differently cased password all give UngueltigesKennwort. The exact
    // one opens (0), even when the key is written PWD, so only the value is case-sensitive.
    for (const Fall& fall : {Fall{"", fehlernr::UngueltigesKennwort}, Fall{";pwd=", fehlernr::UngueltigesKennwort},
                             Fall{";pwd=quaxbrinsel7", fehlernr::UngueltigesKennwort}, Fall{";pwd=QuaxBrinsel7", 0},
                             Fall{";PWD=QuaxBrinsel7", 0}}) {
        SCOPED_TRACE(fall.verbindung);
        EXPECT_EQ(
            oeffne(QStringLiteral("test.mdb"), Oeffnungsart::NurLesen, QLatin1String(fall.verbindung)).fehlernummer(),
            fall.erwartet);
    }
}

TEST_F(Datei, DateiOhneKennwortOeffnetMitJederVerbindungszeichenfolge)
{
    ASSERT_TRUE(gelungen(erstelle()));
    // On a file without a password, any pwd value opens it for writing, including a wrong one.
    for (const char* verbindung : {"", ";pwd=", ";pwd=irgendwas"})
        EXPECT_TRUE(gelungen(oeffne(QStringLiteral("test.mdb"), Oeffnungsart::Schreiben, QLatin1String(verbindung))));
}

TEST_F(Datei, KennwortAendern)
{
    {
        auto db = erstelle();
        ASSERT_TRUE(gelungen(db));
        // kennwortAendern takes the old password first, then the new one; a wrong old one is
        // refused.
        EXPECT_EQ(db->kennwortAendern(QStringLiteral("falsch"), QStringLiteral("neu")).fehlernummer(),
                  fehlernr::UngueltigesKennwort);
        // The 16-character "fuenfzehnZeichen" is refused while the 14-character value below is
        // accepted, so the new password has a length limit.
        EXPECT_EQ(db->kennwortAendern(QString(), QStringLiteral("fuenfzehnZeichen")).fehlernummer(),
                  fehlernr::UngueltigesKennwort);
        ASSERT_TRUE(gelungen(db->kennwortAendern(QString(), QStringLiteral("vierzehnZeich."))));
    }
    // Once a password is set, opening without one fails.
    EXPECT_EQ(oeffne().fehlernummer(), fehlernr::UngueltigesKennwort);
    {
        auto db = oeffne(QStringLiteral("test.mdb"), Oeffnungsart::Schreiben, QStringLiteral(";pwd=vierzehnZeich."));
        ASSERT_TRUE(gelungen(db));
        // With a password set, an empty old password no longer passes; giving the current one with
        // an empty new one removes it, as the final open without pwd shows.
        EXPECT_EQ(db->kennwortAendern(QString(), QStringLiteral("x")).fehlernummer(), fehlernr::UngueltigesKennwort);
        ASSERT_TRUE(gelungen(db->kennwortAendern(QStringLiteral("vierzehnZeich."), QString())));
    }
    EXPECT_TRUE(gelungen(oeffne()));
}

// The first opener keeps its hold while the second, even read-only, is refused with DateiGesperrt
// and a message naming the path. After schliessen the file opens again.
TEST_F(Datei, ZweiterOeffnerWartetKurzUndBekommtDann3045)
{
    ASSERT_TRUE(gelungen(erstelle()));
    auto erster = oeffne();
    ASSERT_TRUE(gelungen(erster));
    const auto zweiter = oeffne(QStringLiteral("test.mdb"), Oeffnungsart::NurLesen);
    ASSERT_EQ(zweiter.fehlernummer(), fehlernr::DateiGesperrt);
    EXPECT_EQ(zweiter.fehler().beschreibung, QStringLiteral("Could not use '%1'; file already in use.").arg(pfad()));
    erster->schliessen();
    EXPECT_TRUE(gelungen(oeffne()));
}

TEST_F(Datei, ZweiterOeffnerBekommtDieDateiWennDerErsteInnerhalbDerWartezeitSchliesst)
{
    ASSERT_TRUE(gelungen(erstelle()));
    auto erster = oeffne();
    ASSERT_TRUE(gelungen(erster));
    // The helper thread closes the first handle after 100 ms while the main thread is inside
    // oeffnen with a 10-second sperrWartezeit. Success shows the opener waits for the hold to end
    // instead of failing at once.
    std::thread schliesser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        erster->schliessen();
    });
    Datenbankoptionen geduldig = optionen();
    geduldig.sperrWartezeit = std::chrono::seconds(10);
    const auto zweiter = Datenbank::oeffnen(pfad(), Oeffnungsart::Schreiben, QString(), geduldig);
    schliesser.join();
    EXPECT_TRUE(gelungen(zweiter));
}

// Whoever waits for a file that compaction or repair replaces by renaming
// must get the new file, not the old one that no name points to any more.
TEST_F(Datei, WartenderOeffnerBekommtDieDateiDieInzwischenErsetztWurde)
{
    // The replacement carries the property Stand = "neu", so the waiting reader can tell which of
    // the two files it got.
    ASSERT_TRUE(gelungen(erstelle()));
    {
        auto neu = erstelle(QStringLiteral("neu.mdb"));
        ASSERT_TRUE(gelungen(neu));
        ASSERT_TRUE(gelungen(neu->eigenschaftAnlegen(QStringLiteral("Stand"), Feldtyp::Text, QStringLiteral("neu"))));
    }
    auto halter = oeffne();
    ASSERT_TRUE(gelungen(halter));
    // The thread stores either the property read or the open error here, so a failed open shows up
    // as a failed result, not an empty optional.
    std::optional<Ergebnis<Wert>> gelesen;
    std::thread wartender([&] {
        Datenbankoptionen geduldig = optionen();
        geduldig.sperrWartezeit = std::chrono::seconds(10);
        auto db = Datenbank::oeffnen(pfad(), Oeffnungsart::NurLesen, QString(), geduldig);
        gelesen = db ? db->eigenschaft(QStringLiteral("Stand")) : Ergebnis<Wert>(db.fehler());
    });
    // The 200 ms pause gives the thread time to start waiting on the held file before the rename
    // swaps in the new one.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // rename replaces the name test.mdb while the holder still has the old file open; only then is
    // the holder closed and the wait released.
    ASSERT_EQ(::rename(QFile::encodeName(pfad("neu.mdb")).constData(), QFile::encodeName(pfad()).constData()), 0);
    halter->schliessen();
    wartender.join();
    ASSERT_TRUE(gelesen.has_value());
    ASSERT_TRUE(gelungen(*gelesen));
    EXPECT_EQ(**gelesen, Wert(QStringLiteral("neu")));
}

TEST_F(Datei, AndererProzessHaeltDieDateiExklusiv)
{
    ASSERT_TRUE(gelungen(erstelle()));
    // The pipe tells the parent that the child has taken its lock. Without it the parent could try
    // to open before the lock exists.
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // Only system calls in the child: hold the file until the parent is done.
        const int fd = ::open(QFile::encodeName(pfad()).constData(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        // This byte is written only after flock returns, so reading it means the exclusive lock is
        // held.
        char c = 1;
        (void)::write(rohr[1], &c, 1);
        ::sleep(2);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(rohr[0], &c, 1), 1);
    // The open happens during the child's 2-second sleep, while the other process still holds
    // LOCK_EX on the file.
    EXPECT_EQ(oeffne().fehlernummer(), fehlernr::DateiGesperrt);
    ::kill(kind, SIGTERM);
    ::waitpid(kind, nullptr, 0);
    ::close(rohr[0]);
    ::close(rohr[1]);
    // After waitpid the child's descriptor and its flock lock are released, so the file opens
    // again.
    EXPECT_TRUE(gelungen(oeffne()));
}

// A program that dies in the middle of a write leaves a journal; the next
// opener, reading or writing, sees the file as it was before that write.
TEST_F(Datei, AbgebrochenesSchreibenWirdBeimNaechstenOeffnenZurueckgenommen)
{
    {
        auto db = erstelle();
        ASSERT_TRUE(gelungen(db));
        ASSERT_TRUE(gelungen(
            db->tabelleAnlegen({QStringLiteral("T"), {Felddefinition::memo(QStringLiteral("Text"), true)}, {}})));
        ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("INSERT INTO T (Text) VALUES ('vorher')"))));
    }
    // The child changes the file through SQLite directly: it begins a transaction inserting 3000
    // rows of 500 digits, then exits with no commit and no close.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        sqlite3* roh = nullptr;
        sqlite3_open(QFile::encodeName(pfad()).constData(), &roh);
        // A tiny cache makes SQLite write changed pages into the file before the commit.
        sqlite3_exec(roh,
                     "PRAGMA cache_size = 1; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                     "FROM n WHERE i < 3000) INSERT INTO T (Text) SELECT printf('%0500d', i) FROM n;",
                     nullptr, nullptr, nullptr);
        ::_exit(0); // no commit, no close
    }
    ::waitpid(kind, nullptr, 0);
    // If the journal is missing or empty (QFileInfo gives 0 for both), nothing was left to roll
    // back, so the test is skipped rather than passing without proof.
    if (QFileInfo(pfad() + QStringLiteral("-journal")).size() == 0)
        GTEST_SKIP() << "SQLite hat keine unvollstaendige Schreibung hinterlassen";
    // Both modes must roll the journal back, leaving only the one 'vorher' row.
    for (Oeffnungsart art : {Oeffnungsart::NurLesen, Oeffnungsart::Schreiben}) {
        auto db = oeffne(QStringLiteral("test.mdb"), art);
        ASSERT_TRUE(gelungen(db));
        EXPECT_EQ(*db->wert(QStringLiteral("SELECT Count(*) FROM T")), Wert(1));
    }
}

// Every kind of write through a read-only handle gives Schreibgeschuetzt: a statement, a property,
// a new field, a new row in a table set. The property must keep its old value.
TEST_F(Datei, NurLesendGeoeffneteDateiLehntJedesSchreibenMit3027Ab)
{
    {
        auto db = erstelle();
        ASSERT_TRUE(gelungen(db));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(
            {QStringLiteral("T"), {Felddefinition::vom(QStringLiteral("Zahl"), Feldtyp::Long)}, {}})));
        ASSERT_TRUE(
            gelungen(db->eigenschaftAnlegen(QStringLiteral("TRVersion"), Feldtyp::Text, QStringLiteral("6.00"))));
    }
    auto db = oeffne(QStringLiteral("test.mdb"), Oeffnungsart::NurLesen);
    ASSERT_TRUE(gelungen(db));
    EXPECT_EQ(db->ausfuehren(QStringLiteral("INSERT INTO T (Zahl) VALUES (1)")).fehlernummer(),
              fehlernr::Schreibgeschuetzt);
    EXPECT_EQ(db->eigenschaftSetzen(QStringLiteral("TRVersion"), QStringLiteral("6.00.04")).fehlernummer(),
              fehlernr::Schreibgeschuetzt);
    EXPECT_EQ(
        db->feldAnfuegen(QStringLiteral("T"), Felddefinition::vom(QStringLiteral("Neu"), Feldtyp::Byte)).fehlernummer(),
        fehlernr::Schreibgeschuetzt);
    auto tabelle = db->tabelleOeffnen(QStringLiteral("T"));
    ASSERT_TRUE(gelungen(tabelle));
    EXPECT_EQ(tabelle->neu().fehlernummer(), fehlernr::Schreibgeschuetzt);
    EXPECT_EQ(db->eigenschaft(QStringLiteral("TRVersion"))->text(), QStringLiteral("6.00"));
}

TEST_F(Datei, SchreibgeschuetzteDateiOeffnetNurZumLesen)
{
    ASSERT_TRUE(gelungen(erstelle()));
    // Only the owner's read bit remains, so opening for writing should be denied.
    ASSERT_TRUE(QFile::setPermissions(pfad(), QFileDevice::ReadOwner));
    if (::access(QFile::encodeName(pfad()).constData(), W_OK) == 0)
        GTEST_SKIP() << "als root ist jede Datei beschreibbar";
    const auto schreibend = oeffne();
    // The writable open fails with KeinZugriff and names the path, while the read-only open still
    // succeeds.
    ASSERT_EQ(schreibend.fehlernummer(), fehlernr::KeinZugriff);
    EXPECT_TRUE(schreibend.fehler().beschreibung.contains(pfad()));
    EXPECT_TRUE(gelungen(oeffne(QStringLiteral("test.mdb"), Oeffnungsart::NurLesen)));
}

// Closing the database invalidates its open result sets as well as the database object itself;
// each then answers with ObjektUngueltig.
TEST_F(Datei, SchliessenMachtErgebnismengenUngueltig)
{
    auto db = erstelle();
    ASSERT_TRUE(gelungen(db));
    ASSERT_TRUE(gelungen(
        db->tabelleAnlegen({QStringLiteral("T"), {Felddefinition::vom(QStringLiteral("Zahl"), Feldtyp::Long)}, {}})));
    auto menge = db->tabelleOeffnen(QStringLiteral("T"));
    ASSERT_TRUE(gelungen(menge));
    db->schliessen();
    EXPECT_EQ(menge->neu().fehlernummer(), fehlernr::ObjektUngueltig);
    EXPECT_EQ(menge->anzahl().fehlernummer(), fehlernr::ObjektUngueltig);
    EXPECT_EQ(db->ausfuehren(QStringLiteral("DELETE * FROM T")).fehlernummer(), fehlernr::ObjektUngueltig);
    // The hold on the file went with the close.
    EXPECT_TRUE(gelungen(oeffne()));
}

} // namespace
} // namespace tarimon::test
