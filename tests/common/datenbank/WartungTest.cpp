// Compacting and repairing: the result holds every row, property and the
// password, and the source survives every failure untouched.
#include "tests/common/datenbank/Testdatenbank.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace tarimon::test {
namespace {

// A connection database with a password: Verbindungen with three indexes,
// Erinnerungen with a counter key, and a property.
class Verbindungsdatei : public DatenbankTest {
protected:
    // The layout is used twice: anlegen creates the table from it, and the repair test expects the
    // repaired table to equal it. A change here therefore alters both sides.
    static Tabellendefinition verbindungen()
    {
        // Starts with no fields; the chained mit calls add each field together with its index
        // kind.
        Tabellendefinition t{QStringLiteral("Verbindungen"), {}, {}};
        t.mit(Felddefinition::vom(QStringLiteral("Beginn"), Feldtyp::Date), Indexart::Primaer)
            .mit(Felddefinition::vom(QStringLiteral("Gebühren"), Feldtyp::Currency), Indexart::Einfach)
            .mit(Felddefinition::text(QStringLiteral("Verbindung"), 255), Indexart::Einfach)
            .mit(Felddefinition::memo(QStringLiteral("Kommentar"), true));
        return t;
    }
    // Row i begins i minutes after midnight on 1 January 2003; for example, i = 1000 gives 16:40.
    // No two rows share a minute, so the primary key on Beginn stays unique.
    static QDateTime beginn(int i) { return QDateTime(QDate(2003, 1, 1), QTime(0, 0)).addSecs(i * 60); }

    // Row i of Verbindungen begins i minutes into 2003, costs i/10000 and is
    // called "Verbindung i"; the reminders are numbered from 1.
    void anlegen(int zeilen, const std::function<QString(int)>& kommentar, const QStringList& erinnerungen)
    {
        // The password travels in the locale string on creation; every later open passes the same
        // ";pwd=geheim" as its connection text.
        auto db = erstelle(QStringLiteral("Tarimon530.mdb"),
                           QLatin1String(Datenbank::Gebietsschema) + QStringLiteral(";pwd=geheim"));
        ASSERT_TRUE(gelungen(db));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(verbindungen())));
        Tabellendefinition e{QStringLiteral("Erinnerungen"), {}, {}};
        e.mit(Felddefinition::zaehler(QStringLiteral("TerminID")), Indexart::Primaer)
            .mit(Felddefinition::memo(QStringLiteral("Erinnerungstext"), true));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(e)));
        // TerminID is left to the counter, so the reminders get 1, 2, 3 in list order.
        for (const QString& text : erinnerungen)
            ASSERT_TRUE(gelungen(
                db->ausfuehren(QStringLiteral("INSERT INTO Erinnerungen (Erinnerungstext) VALUES (?)"), {text})));
        ASSERT_TRUE(
            gelungen(db->eigenschaftAnlegen(QStringLiteral("TRVersion"), Feldtyp::Text, QStringLiteral("6.00.04"))));
        // One transaction wraps the bulk insert, so the rows are committed together.
        ASSERT_TRUE(gelungen(db->transaktionBeginnen()));
        for (int i = 0; i < zeilen; ++i)
            ASSERT_TRUE(gelungen(db->ausfuehren(
                QStringLiteral(
                    "INSERT INTO Verbindungen (Beginn, Gebühren, Verbindung, Kommentar) VALUES (?, ?, ?, ?)"),
                {beginn(i), Geld::ausZehntausendsteln(i), QStringLiteral("Verbindung %1").arg(i), kommentar(i)})));
        ASSERT_TRUE(gelungen(db->transaktionBestaetigen()));
    }

    // A file that cannot be opened yields an empty array, so comparing it with the content of an
    // empty file cannot tell the two apart.
    QByteArray inhalt(const QString& name) const
    {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList dateienImOrdner() const
    {
        // Hidden files are listed too, so dot-named leftovers from a failed operation also fail
        // the folder checks. The list is sorted by name.
        return QDir(profil.wurzel()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

class Wartung : public Verbindungsdatei {
protected:
    void SetUp() override
    {
        // 1000 rows, each with a 300-character comment, give a file large enough for the deleted
        // half to leave many free pages.
        ASSERT_NO_FATAL_FAILURE(anlegen(zeilen, [](int) { return QString(300, QLatin1Char('k')); },
                                        {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")}));
        // Since row i costs i/10000, the DELETE below removes i ≥ 500 and keeps rows 0 to 499. The
        // 500 rows and the sum checked later come from this.
        auto db = oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::Schreiben, QStringLiteral(";pwd=geheim"));
        ASSERT_TRUE(gelungen(db));
        // Deleted rows leave free pages that compaction gives back.
        ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DELETE * FROM Verbindungen WHERE Gebühren >= 0.05"))));
    }

    // Checks that a file holds exactly the state SetUp left. It opens the file read-only first,
    // then for writing, so both access modes are covered.
    void erwarteVollstaendig(const QString& name)
    {
        auto db = oeffne(name, Oeffnungsart::NurLesen, QStringLiteral(";pwd=geheim"));
        ASSERT_TRUE(gelungen(db));
        EXPECT_EQ(*db->wert(QStringLiteral("SELECT Count(*) FROM Verbindungen")), Wert(500));
        // 0 + 1 + … + 499 = 499·500/2 = 124750 ten-thousandths, that is 12.475.
        EXPECT_EQ(*db->wert(QStringLiteral("SELECT Sum(Gebühren) FROM Verbindungen")),
                  Wert(Geld::ausZehntausendsteln(499 * 500 / 2)));
        EXPECT_EQ(*db->eigenschaft(QStringLiteral("TRVersion")), Wert(QStringLiteral("6.00.04")));
        EXPECT_EQ(abfrage(*db, QStringLiteral("SELECT TerminID, Erinnerungstext FROM Erinnerungen ORDER BY TerminID")),
                  (QStringList{QStringLiteral("1|eins"), QStringLiteral("2|zwei"), QStringLiteral("3|drei")}));
        // A read-only open refuses writes with Schreibgeschuetzt rather than failing in some other
        // way.
        EXPECT_EQ(
            db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn) VALUES (#01/01/2003#)")).fehlernummer(),
            fehlernr::Schreibgeschuetzt);
        // Closed before the writable open, because the last check shows that a second open is
        // refused while a writable one is held.
        db->schliessen();
        auto schreibend = oeffne(name, Oeffnungsart::Schreiben, QStringLiteral(";pwd=geheim"));
        ASSERT_TRUE(gelungen(schreibend));
        // Indexes and checks came along.
        EXPECT_EQ(schreibend->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn) VALUES (#01/01/2003#)"))
                      .fehlernummer(),
                  fehlernr::DoppelterSchluessel);
        // The empty-string check on Verbindung survived, so rejecting '' shows that the field
        // rules were carried over.
        EXPECT_EQ(schreibend->ausfuehren(QStringLiteral("UPDATE Verbindungen SET Verbindung = ''")).fehlernummer(),
                  fehlernr::LeereZeichenfolge);
        // An empty old password is refused, which shows that the password still guards the file.
        EXPECT_EQ(schreibend->kennwortAendern(QString(), QStringLiteral("x")).fehlernummer(),
                  fehlernr::UngueltigesKennwort);
        // The counter goes on behind the highest number.
        ASSERT_TRUE(gelungen(
            schreibend->ausfuehren(QStringLiteral("INSERT INTO Erinnerungen (Erinnerungstext) VALUES ('vier')"))));
        // The counter continues after the highest number, 3, and hands out 4.
        EXPECT_EQ(*schreibend->wert(QStringLiteral("SELECT Max(TerminID) FROM Erinnerungen")), Wert(4));
        // With schreibend still open, another writable open fails with DateiGesperrt, so locking
        // works on this file as well.
        EXPECT_EQ(oeffne(name).fehlernummer(), fehlernr::DateiGesperrt);
    }

    // Wartung's row count; Reparatur declares its own, so each fixture's SetUp uses its own value.
    static constexpr int zeilen = 1000;
};

TEST_F(Wartung, KomprimierenLiefertVollstaendigeKleinereKopie)
{
    const QByteArray vorher = inhalt(QStringLiteral("Tarimon530.mdb"));
    ASSERT_TRUE(gelungen(Datenbank::komprimieren(pfad("Tarimon530.mdb"), pfad("VerbindungenKompr.MDB"),
                                                 QStringLiteral(";pwd=geheim"), optionen())));
    EXPECT_EQ(inhalt(QStringLiteral("Tarimon530.mdb")), vorher);
    // Smaller because compaction drops the free pages left by the 500 deleted rows.
    EXPECT_LT(inhalt(QStringLiteral("VerbindungenKompr.MDB")).size(), vorher.size());
    erwarteVollstaendig(QStringLiteral("VerbindungenKompr.MDB"));
    // Only the source and the target remain; no temporary file is left behind.
    EXPECT_EQ(dateienImOrdner(),
              (QStringList{QStringLiteral("Tarimon530.mdb"), QStringLiteral("VerbindungenKompr.MDB")}));
}

TEST_F(Wartung, KomprimierenScheitertOhneDieQuelleZuVeraendern)
{
    const QByteArray vorher = inhalt(QStringLiteral("Tarimon530.mdb"));
    struct Fall {
        const char* name;
        const char* quelle;
        const char* ziel;
        const char* verbindung;
        long erwartet;
    };
    // The owner gets read and execute but no write permission, so a file cannot be created inside
    // this folder.
    QDir(profil.wurzel()).mkdir(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QFile::setPermissions(pfad("gesperrt"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // A process that may still write here, as root usually can, skips the KeinZugriff case below;
    // the other cases still run.
    const bool root = ::access(QFile::encodeName(pfad("gesperrt")).constData(), W_OK) == 0;
    // The existing target holds "alt"; the end checks show compaction never overwrites it.
    QFile vorhanden(pfad("vorhanden.mdb"));
    ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.write("alt");
    vorhanden.close();
    const Fall faelle[] = {
        {"Ziel existiert", "Tarimon530.mdb", "vorhanden.mdb", ";pwd=geheim", fehlernr::DatenbankExistiert},
        {"Ziel ist die Quelle", "Tarimon530.mdb", "Tarimon530.mdb", ";pwd=geheim", fehlernr::DatenbankExistiert},
        {"Zielordner nicht beschreibbar", "Tarimon530.mdb", "gesperrt/kopie.mdb", ";pwd=geheim", fehlernr::KeinZugriff},
        {"Zielordner fehlt", "Tarimon530.mdb", "fehlt/kopie.mdb", ";pwd=geheim", fehlernr::UngueltigerPfad},
        {"falsches Kennwort", "Tarimon530.mdb", "kopie.mdb", ";pwd=falsch", fehlernr::UngueltigesKennwort},
        {"Quelle fehlt", "Tarimon500.mdb", "kopie.mdb", "", fehlernr::DatenbankNichtGefunden},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Only the permission case depends on who runs the test.
        if (root && fall.erwartet == fehlernr::KeinZugriff)
            continue;
        EXPECT_EQ(Datenbank::komprimieren(pfad(QLatin1String(fall.quelle)), pfad(QLatin1String(fall.ziel)),
                                          QLatin1String(fall.verbindung), optionen())
                      .fehlernummer(),
                  fall.erwartet);
        // After every failing case the source must still be byte-identical.
        EXPECT_EQ(inhalt(QStringLiteral("Tarimon530.mdb")), vorher);
    }
    EXPECT_EQ(inhalt(QStringLiteral("vorhanden.mdb")), QByteArray("alt"));
    EXPECT_EQ(dateienImOrdner(), (QStringList{QStringLiteral("Tarimon530.mdb"), QStringLiteral("vorhanden.mdb")}));
    // The refused compaction created nothing inside the locked folder.
    EXPECT_TRUE(QDir(pfad("gesperrt")).isEmpty());

    // Holding the source open, even read-only, makes compaction fail with DateiGesperrt and leaves
    // no copy behind.
    auto offen = oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::NurLesen, QStringLiteral(";pwd=geheim"));
    ASSERT_TRUE(gelungen(offen));
    EXPECT_EQ(
        Datenbank::komprimieren(pfad("Tarimon530.mdb"), pfad("kopie.mdb"), QStringLiteral(";pwd=geheim"), optionen())
            .fehlernummer(),
        fehlernr::DateiGesperrt);
    EXPECT_FALSE(QFile::exists(pfad("kopie.mdb")));
}

// A full disk (here: a file size limit, which holds for root as well) stops
// the new file half-way; the source and the target name stay as they were.
TEST_F(Wartung, VolleFestplatteLaesstDieQuelleUnveraendert)
{
    const QByteArray vorher = inhalt(QStringLiteral("Tarimon530.mdb"));
    // The current limit is kept so that it can be restored afterwards.
    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    // With SIGXFSZ ignored, writing past the limit fails with an error instead of ending the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit knapp = alt;
    // 32 KiB is far below the file SetUp built (500 rows of 300-character comments), so any full
    // copy stops partway.
    knapp.rlim_cur = 32 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &knapp), 0);
    // Compaction and repair both run under the limit; repair must also fail without touching the
    // source.
    const Erfolg kompression = Datenbank::komprimieren(pfad("Tarimon530.mdb"), pfad("VerbindungenKompr.MDB"),
                                                       QStringLiteral(";pwd=geheim"), optionen());
    const auto reparatur = Datenbank::reparieren(pfad("Tarimon530.mdb"), optionen());
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(kompression.fehlernummer(), fehlernr::EinAusgabefehler);
    EXPECT_EQ(reparatur.fehlernummer(), fehlernr::EinAusgabefehler);
    EXPECT_EQ(inhalt(QStringLiteral("Tarimon530.mdb")), vorher);
    // No half-written target, kept copy or temporary file remains.
    EXPECT_EQ(dateienImOrdner(), QStringList{QStringLiteral("Tarimon530.mdb")});
    erwarteVollstaendig(QStringLiteral("Tarimon530.mdb"));
}

TEST_F(Wartung, ReparierenEinerGesundenDateiBehaeltAlles)
{
    // Repairing a sound file reports it as undamaged and keeps no copy.
    const auto bericht = Datenbank::reparieren(pfad("Tarimon530.mdb"), optionen());
    ASSERT_TRUE(gelungen(bericht));
    EXPECT_FALSE(bericht->beschaedigt);
    EXPECT_EQ(bericht->aufbewahrt, QString());
    // Each entry holds the table name, rows rescued, rows lost and whether the count is uncertain;
    // the entries are in name order.
    EXPECT_EQ(bericht->tabellen, (std::vector<Tabellenbilanz>{{QStringLiteral("Erinnerungen"), 3, 0, false},
                                                              {QStringLiteral("Verbindungen"), 500, 0, false}}));
    erwarteVollstaendig(QStringLiteral("Tarimon530.mdb"));
    EXPECT_EQ(dateienImOrdner(), QStringList{QStringLiteral("Tarimon530.mdb")});
}

TEST_F(Wartung, ReparierenRettetWasLesbarIstUndBewahrtDasOriginal)
{
    const QByteArray gut = inhalt(QStringLiteral("Tarimon530.mdb"));
    // A file cut off in the middle, as after a full disk while it was copied.
    QByteArray kaputt = gut.left(gut.size() * 3 / 4);
    {
        QFile f(pfad("Tarimon530.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kaputt);
    }
    // The cut-off file cannot be opened normally, which is why the repair is needed.
    ASSERT_EQ(
        oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::NurLesen, QStringLiteral(";pwd=geheim")).fehlernummer(),
        fehlernr::UnbekanntesFormat);
    // The repair works in place: the repaired database takes the original name.
    ASSERT_TRUE(gelungen(Datenbank::reparieren(pfad("Tarimon530.mdb"), optionen())));

    auto db = oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::Schreiben, QStringLiteral(";pwd=geheim"));
    ASSERT_TRUE(gelungen(db));
    EXPECT_EQ(*db->eigenschaft(QStringLiteral("TRVersion")), Wert(QStringLiteral("6.00.04")));
    const auto anzahl = db->wert(QStringLiteral("SELECT Count(*) FROM Verbindungen"));
    ASSERT_TRUE(gelungen(anzahl));
    // Some rows of Verbindungen survive, and 432 caps them at the 500 that existed.
    EXPECT_GT(anzahl->ganzzahl(), 0);
    // The small table near the start of the file is whole, counter key included.
    EXPECT_EQ(abfrage(*db, QStringLiteral("SELECT TerminID, Erinnerungstext FROM Erinnerungen ORDER BY TerminID")),
              (QStringList{QStringLiteral("1|eins"), QStringLiteral("2|zwei"), QStringLiteral("3|drei")}));
    EXPECT_LE(anzahl->ganzzahl(), 500);
    // The primary key came along with the rows it holds.
    const auto erster = db->wert(QStringLiteral("SELECT Min(Beginn) FROM Verbindungen"));
    ASSERT_TRUE(gelungen(erster));
    EXPECT_EQ(db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn) VALUES (?)"), {*erster}).fehlernummer(),
              fehlernr::DoppelterSchluessel);
    EXPECT_TRUE(gelungen(
        db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn, Verbindung) VALUES (#01/01/2004#, 'neu')"))));
    db->schliessen();

    // The repaired file and a preserved copy of the damaged one. The copy sorts second because its
    // name is the original name plus a suffix.
    const QStringList dateien = dateienImOrdner();
    ASSERT_EQ(dateien.size(), 2) << dateien.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(dateien[1].startsWith(QStringLiteral("Tarimon530.mdb.beschaedigt-")));
    // The preserved copy is byte-identical to the damaged input.
    EXPECT_EQ(inhalt(dateien[1]), kaputt);
}

// A connection database of 3,000 rows, damaged in one place at a time.
class Reparatur : public Verbindungsdatei {
protected:
    // 3000 rows are enough for the page-count checks at the start of the test to hold.
    static constexpr int zeilen = 3000;
    // Only row 10 has a 20000-character comment; the other rows get 200 characters. This row is
    // therefore the only one that needs overflow pages.
    static constexpr int langeZeile = 10; // its comment fills several overflow pages

    // Four reminders are written and number 4 is deleted. After the repair a new reminder must get
    // 5, not 4.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            anlegen(zeilen, kommentar,
                    {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei"), QStringLiteral("vier")}));
        // The highest number was given once and is not given again.
        auto db = oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::Schreiben, QStringLiteral(";pwd=geheim"));
        ASSERT_TRUE(gelungen(db));
        ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DELETE * FROM Erinnerungen WHERE TerminID = 4"))));
    }

    static QString kommentar(int i) { return QString(i == langeZeile ? 20000 : 200, QLatin1Char('k')); }

    // Truncates the file first and asserts that every byte was written, so each case starts from
    // exactly its own bytes.
    void schreiben(const QString& name, const QByteArray& daten) const
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(daten), daten.size());
    }

    // A page number (counted from 1, as dbstat reports it) and the number of cells on that page.
    struct Seite {
        int nummer;
        int zellen;
    };
    // The pages of a table or index (by its SQLite name) of one type ("leaf",
    // "internal", "overflow"), as SQLite's page statistics list them.
    std::vector<Seite> seiten(const QString& name, const char* art) const
    {
        // Reads the file directly through SQLite, bypassing Datenbank, to find where the pages of
        // a table or index lie. If opening fails, the list stays empty.
        sqlite3* db = nullptr;
        std::vector<Seite> liste;
        if (sqlite3_open_v2(QFile::encodeName(pfad("Tarimon530.mdb")).constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            const QByteArray n = name.toUtf8();
            sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY pageno",
                               -1, &s, nullptr);
            // SQLITE_TRANSIENT makes SQLite copy the local UTF-8 name. The type string is the
            // caller's and outlives the statement, so SQLITE_STATIC is enough.
            sqlite3_bind_text(s, 1, n.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, art, -1, SQLITE_STATIC);
            while (sqlite3_step(s) == SQLITE_ROW)
                liste.push_back({sqlite3_column_int(s, 0), sqlite3_column_int(s, 1)});
            sqlite3_finalize(s);
        }
        // Called on both paths; sqlite3_open_v2 may return a handle even when it fails, and
        // closing a null handle does nothing.
        sqlite3_close(db);
        return liste;
    }
    // The page size the offsets below assume; the test checks that the file size is a multiple of
    // it.
    static constexpr int seitengroesse = 4096;

    // Every row of Verbindungen must be one that was written, whole.
    long pruefeVerbindungen(Datenbank& db)
    {
        // Returns -1 if the query fails, so the count can never match an expected number of rows.
        auto m = db.abfrage(QStringLiteral("SELECT Beginn, Gebühren, Verbindung, Kommentar FROM Verbindungen"));
        EXPECT_TRUE(gelungen(m));
        if (!m)
            return -1;
        long anzahl = 0;
        // The result of naechsterDatensatz is ignored; the loop ends on eof.
        for (; !m->eof(); (void)m->naechsterDatensatz()) {
            ++anzahl;
            const QString verbindung = m->feld(QStringLiteral("Verbindung"))->text();
            // Takes the number after the first space ("Verbindung 17" gives 17). All four fields
            // must then match what anlegen wrote for that row.
            const int i = verbindung.section(QLatin1Char(' '), 1).toInt();
            EXPECT_EQ(verbindung, QStringLiteral("Verbindung %1").arg(i));
            EXPECT_EQ(*m->feld(QStringLiteral("Beginn")), Wert(beginn(i))) << i;
            EXPECT_EQ(*m->feld(QStringLiteral("Gebühren")), Wert(Geld::ausZehntausendsteln(i))) << i;
            EXPECT_EQ(*m->feld(QStringLiteral("Kommentar")), Wert(kommentar(i))) << i;
        }
        return anzahl;
    }
};

TEST_F(Reparatur, BehaeltJedeZeileDerUnbeschaedigtenSeiten)
{
    const QByteArray gut = inhalt(QStringLiteral("Tarimon530.mdb"));
    // A whole number of pages, so the page offsets below line up with real pages.
    ASSERT_EQ(gut.size() % seitengroesse, 0);
    const auto blaetter = seiten(QStringLiteral("Verbindungen"), "leaf");
    const auto innen = seiten(QStringLiteral("Verbindungen"), "internal");
    const auto ueberlauf = seiten(QStringLiteral("Verbindungen"), "overflow");
    // Leaf pages of the index on Gebühren, under SQLite's name for it.
    const auto indexblaetter = seiten(QStringLiteral("Verbindungen.Gebühren"), "leaf");
    ASSERT_GT(blaetter.size(), 20u);
    // A single interior page means it leads to every leaf, so zeroing it loses all 3000 rows (the
    // "innere Seite" case).
    ASSERT_EQ(innen.size(), 1u);
    // The overflow pages can only hold row 10's comment, so zeroing one of them loses exactly that
    // row.
    ASSERT_GE(ueberlauf.size(), 3u);
    ASSERT_GT(indexblaetter.size(), 2u);
    // A leaf from the middle; zeroing it loses exactly its cells.
    const Seite mitte = blaetter[blaetter.size() / 2];
    // Two thirds of the page count, with the division done on the page count first: 300 pages give
    // 300 * 2 / 3 = 200.
    const int behalten = static_cast<int>(gut.size() / seitengroesse * 2 / 3);
    // Rows on leaves at or before the cut, that is, the rows that can survive when the file ends
    // after page behalten.
    int vorDemSchnitt = 0;
    for (const auto& s : blaetter)
        if (s.nummer <= behalten)
            vorDemSchnitt += s.zellen;
    // Zeroes one page (counted from 1) or part of it. Page 1 with von 0 and laenge 100 covers the
    // SQLite file header.
    auto nullen = [&](int seite, int von = 0, int laenge = seitengroesse) {
        QByteArray b = gut;
        b.replace((seite - 1) * seitengroesse + von, laenge, QByteArray(laenge, '\0'));
        return b;
    };
    struct Fall {
        const char* name;
        QByteArray datei;
        // What the report says of Verbindungen. The indexes count the rows
        // of a lost page; where they are cut off too, nothing can.
        long gerettet;
        long verloren;
        bool ungewiss;
    };
    // Zeroing an index page loses no row. Zeroing the header loses nothing either. Truncation
    // loses rows the indexes can no longer count, so it reports 0 lost and marks the count as
    // uncertain.
    const Fall faelle[] = {
        {"Datenseite", nullen(mitte.nummer), zeilen - mitte.zellen, mitte.zellen, false},
        {"Indexseite", nullen(indexblaetter[indexblaetter.size() / 2].nummer), zeilen, 0, false},
        {"Überlaufseite", nullen(ueberlauf[1].nummer), zeilen - 1, 1, false},
        {"innere Seite", nullen(innen[0].nummer), 0, zeilen, false},
        {"Dateikopf", nullen(1, 0, 100), zeilen, 0, false},
        {"Dateiende", gut.left(behalten * seitengroesse), vorDemSchnitt, 0, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Clears the repaired and preserved files of the previous case, so each case starts from
        // one file.
        for (const QString& d : dateienImOrdner())
            QFile::remove(pfad(d));
        schreiben(QStringLiteral("Tarimon530.mdb"), fall.datei);

        const auto bericht = Datenbank::reparieren(pfad("Tarimon530.mdb"), optionen());
        ASSERT_TRUE(gelungen(bericht));
        EXPECT_TRUE(bericht->beschaedigt);
        EXPECT_EQ(bericht->tabellen, (std::vector<Tabellenbilanz>{{QStringLiteral("Erinnerungen"), 3, 0, false},
                                                                  {QStringLiteral("Verbindungen"), fall.gerettet,
                                                                   fall.verloren, fall.ungewiss}}));

        auto db = oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::Schreiben, QStringLiteral(";pwd=geheim"));
        ASSERT_TRUE(gelungen(db));
        // The rows actually readable equal the reported rescue count, and each one is whole.
        EXPECT_EQ(pruefeVerbindungen(*db), fall.gerettet);
        EXPECT_EQ(*db->eigenschaft(QStringLiteral("TRVersion")), Wert(QStringLiteral("6.00.04")));
        EXPECT_EQ(abfrage(*db, QStringLiteral("SELECT TerminID, Erinnerungstext FROM Erinnerungen ORDER BY TerminID")),
                  (QStringList{QStringLiteral("1|eins"), QStringLiteral("2|zwei"), QStringLiteral("3|drei")}));
        // Layout, indexes, checks and counters are those of the catalogue.
        EXPECT_EQ(*db->tabelle(QStringLiteral("Verbindungen")), verbindungen());
        // The first insert with this Beginn succeeds and the second is refused, so the rebuilt
        // primary key works on new rows too.
        EXPECT_TRUE(gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn, Verbindung) VALUES "
                                                           "(#01/01/2004#, 'neu')"))));
        EXPECT_EQ(
            db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn) VALUES (#01/01/2004#)")).fehlernummer(),
            fehlernr::DoppelterSchluessel);
        EXPECT_EQ(db->ausfuehren(QStringLiteral("UPDATE Verbindungen SET Verbindung = ''")).fehlernummer(),
                  fehlernr::LeereZeichenfolge);
        ASSERT_TRUE(
            gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Erinnerungen (Erinnerungstext) VALUES ('fünf')"))));
        // Number 4 was handed out before the damage, so the counter continues at 5.
        EXPECT_EQ(*db->wert(QStringLiteral("SELECT Max(TerminID) FROM Erinnerungen")), Wert(5));
        db->schliessen();

        // The damaged file stays beside the repaired one, as it was.
        const QStringList dateien = dateienImOrdner();
        ASSERT_EQ(dateien.size(), 2) << dateien.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(pfad(dateien[1]), bericht->aufbewahrt);
        // The original name, ".beschaedigt-" and the fixture's clock (21.08.2003 14:30:15) written
        // as yyyyMMdd-HHmmss.
        EXPECT_EQ(dateien[1], QStringLiteral("Tarimon530.mdb.beschaedigt-20030821-143015"));
        EXPECT_EQ(inhalt(dateien[1]), fall.datei);
    }
}

// A file that is not ours, and one of ours that has lost what the repair
// builds on, are left as they are; the error's words tell the two apart.
TEST_F(Reparatur, FremdeUndUnrettbareDateienBleibenWieSieSind)
{
    const QByteArray gut = inhalt(QStringLiteral("Tarimon530.mdb"));
    // The catalogue table fits on exactly one page, so zeroing that page removes the catalogue
    // entirely.
    const auto katalog = seiten(QStringLiteral("tarimon_felder"), "leaf");
    ASSERT_EQ(katalog.size(), 1u);
    auto nullen = [&](int seite) {
        QByteArray b = gut;
        b.replace((seite - 1) * seitengroesse, seitengroesse, QByteArray(seitengroesse, '\0'));
        return b;
    };
    {
        // A plain SQLite file from another program, with a table of the same name. Its bytes are
        // captured in the cases and the file is deleted at 637.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad("andere.db")).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE Verbindungen (Beginn REAL); INSERT INTO Verbindungen VALUES (1)", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    // Both kinds of failure share the number UnbekanntesFormat; only these descriptions tell them
    // apart.
    const QString fremd = QStringLiteral("Unrecognized database format '%1'.").arg(pfad("Tarimon530.mdb"));
    const QString unrettbar =
        QStringLiteral("The database '%1' is damaged and cannot be repaired.").arg(pfad("Tarimon530.mdb"));
    struct Fall {
        const char* name;
        QByteArray datei;
        QString beschreibung;
    };
    const Fall faelle[] = {
        {"Textdatei", QByteArray("Kein Datenbankformat"), fremd},
        {"Datenbank eines anderen Programms", inhalt(QStringLiteral("andere.db")), fremd},
        {"Katalog zerstört", nullen(katalog[0].nummer), unrettbar},
        {"erste Seite zerstört", nullen(1), unrettbar},
    };
    // Removed so that the folder check below finds only the file under test.
    QFile::remove(pfad("andere.db"));
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        schreiben(QStringLiteral("Tarimon530.mdb"), fall.datei);
        const auto bericht = Datenbank::reparieren(pfad("Tarimon530.mdb"), optionen());
        EXPECT_EQ(bericht.fehlernummer(), fehlernr::UnbekanntesFormat);
        // The description is compared only when the repair failed; the number check above already
        // fails otherwise.
        if (!bericht.ok()) {
            EXPECT_EQ(bericht.fehler().beschreibung, fall.beschreibung);
        }
        // The file stays exactly as written, and no preserved copy is made.
        EXPECT_EQ(inhalt(QStringLiteral("Tarimon530.mdb")), fall.datei);
        EXPECT_EQ(dateienImOrdner(), QStringList{QStringLiteral("Tarimon530.mdb")});
    }
}

TEST_F(Wartung, ReparierenLaesstFremdeDateienUnveraendert)
{
    QFile f(pfad("fremd.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Kein Datenbankformat");
    f.close();
    // A foreign file fails with UnbekanntesFormat, while a missing file fails with
    // DatenbankNichtGefunden and is not created.
    EXPECT_EQ(Datenbank::reparieren(pfad("fremd.mdb"), optionen()).fehlernummer(), fehlernr::UnbekanntesFormat);
    EXPECT_EQ(inhalt(QStringLiteral("fremd.mdb")), QByteArray("Kein Datenbankformat"));
    EXPECT_EQ(Datenbank::reparieren(pfad("fehlt.mdb"), optionen()).fehlernummer(), fehlernr::DatenbankNichtGefunden);
    EXPECT_FALSE(QFile::exists(pfad("fehlt.mdb")));
}

} // namespace
} // namespace tarimon::test
