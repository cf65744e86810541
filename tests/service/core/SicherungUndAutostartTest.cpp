/*
 * Tests the daily backup of the connection database and the autostart entry. TaeglicheSicherung is
 * checked for when a backup is due, the date text and the target file name, and then for copying:
 * the copy must open with the same password, must not be readable by group or others, and must
 * leave the previous backup untouched whenever the source is locked, missing, not a database,
 * opened with a wrong password or the folder is read-only. Autostart is checked for writing a
 * desktop entry with a quoted path and for recognising an entry under an older file name.
 */
#include "common/datenbank/Datenbank.h"
#include "service/core/Autostart.h"
#include "service/core/TaeglicheSicherung.h"
#include "tests/support/TemporaeresProfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// ASSERT_TRUE inside a void helper only returns from the helper, not from the calling test.
void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    // A file that cannot be opened reads as an empty array, so a comparison fails instead of
    // aborting.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TaeglicheSicherung, FaelligkeitUndDateiname)
{
    const QDate heute(2004, 3, 7);
    struct Fall {
        Sicherungsauftrag a;
        bool faellig;
    };
    // Each order is enabled flag, date of the last backup, folder and user name; a backup is due
    // only when enabled, a folder is set and the last date is not today.
    const Fall faelle[] = {
        {{true, "01-01-1998", "/s", ""}, true},
        {{true, "03-07-2004", "/s", ""}, false}, // already made today
        {{false, "01-01-1998", "/s", ""}, false},
        {{true, "01-01-1998", "", ""}, false}, // no folder set
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TaeglicheSicherung::faellig(f.a, heute), f.faellig);
    // The date text is month-day-year, so 7 March 2004 gives "03-07-2004".
    EXPECT_EQ(TaeglicheSicherung::datumstext(heute), "03-07-2004");
    EXPECT_EQ(TaeglicheSicherung::zieldatei({true, "", "/sich", ""}),
              "/sich/Automatische Sicherung von Tarimon530.mdb");
    // A trailing slash on the folder is not doubled, and a user name is put in front of the file
    // name with an added "s".
    EXPECT_EQ(TaeglicheSicherung::zieldatei({true, "", "/sich/", "Anna"}),
              "/sich/Automatische Sicherung von Annas Tarimon530.mdb");
}

// The backup tests: a connection database with a password and a few rows,
// yesterday's backup beside it, and a short wait for a held file.
class Sicherungskopie : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    const QString db = profil.pfad("Tarimon530.mdb");
    const QString ordner = profil.pfad("sicherung");
    const QString ziel = ordner + "/Automatische Sicherung von Tarimon530.mdb";
    Datenbankoptionen optionen;

    void SetUp() override
    {
        // A short lock wait keeps the test of a held file fast.
        optionen.sperrWartezeit = std::chrono::milliseconds(50);
        QDir().mkpath(ordner);
        auto neu = Datenbank::erstellen(db, QString(Datenbank::Gebietsschema) + ";pwd=geheim", optionen);
        ASSERT_TRUE(neu.ok());
        Tabellendefinition t{"Verbindungen", {}, {}};
        t.mit(Felddefinition::vom("Beginn", Feldtyp::Date), Indexart::Primaer)
            .mit(Felddefinition::vom("Gebühren", Feldtyp::Currency));
        ASSERT_TRUE(neu->tabelleAnlegen(t).ok());
        neu->schliessen();
        // Each row is written through its own open and close of the database.
        for (int i = 0; i < 3; ++i)
            ASSERT_NO_FATAL_FAILURE(zeileSchreiben(i));
        schreibe(ziel, "gestern");
    }

    void zeileSchreiben(int i)
    {
        auto d = Datenbank::oeffnen(db, Oeffnungsart::Schreiben, ";pwd=geheim", optionen);
        ASSERT_TRUE(d.ok());
        ASSERT_TRUE(d->ausfuehren("INSERT INTO Verbindungen (Beginn, Gebühren) VALUES (?, ?)",
                                  {QDateTime(QDate(2004, 3, 7), QTime(10, i)), Geld::ausZehntausendsteln(100 * i)})
                        .ok());
    }

    // The rows of the backup; -1 when it does not open with the password.
    long zeilenDerSicherung()
    {
        auto d = Datenbank::oeffnen(ziel, Oeffnungsart::NurLesen, ";pwd=geheim", optionen);
        if (!d)
            return -1;
        return static_cast<long>(d->wert("SELECT Count(*) FROM Verbindungen")->ganzzahl());
    }

    // Hidden files are listed too, so a left-over temporary copy would show up in the comparisons.
    QStringList dateienImOrdner() const { return QDir(ordner).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(Sicherungskopie, IstEinStimmigerStandUnterDerSperreDerDatenbank)
{
    ASSERT_TRUE(TaeglicheSicherung::kopieren(db, ";pwd=geheim", ziel, optionen).ok());
    EXPECT_EQ(zeilenDerSicherung(), 3);
    EXPECT_EQ(Datenbank::oeffnen(ziel, Oeffnungsart::NurLesen, ";pwd=falsch", optionen).fehlernummer(),
              fehlernr::UngueltigesKennwort);
    // Neither group nor others may read the backup.
    EXPECT_EQ(QFileInfo(ziel).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // While another program writes a row, the file is its own: no copy is
    // taken of a state half written, and the last backup stays.
    const QByteArray letzte = lies(ziel);
    {
        auto schreiber = Datenbank::oeffnen(db, Oeffnungsart::Schreiben, ";pwd=geheim", optionen);
        ASSERT_TRUE(schreiber.ok());
        ASSERT_TRUE(schreiber->transaktionBeginnen().ok());
        ASSERT_TRUE(schreiber
                        ->ausfuehren("INSERT INTO Verbindungen (Beginn, Gebühren) VALUES (?, ?)",
                                     {QDateTime(QDate(2004, 3, 7), QTime(11, 0)), Geld::ausZehntausendsteln(1)})
                        .ok());
        // The open transaction holds the database, so the copy fails with DateiGesperrt once the
        // 50 ms wait runs out.
        EXPECT_EQ(TaeglicheSicherung::kopieren(db, ";pwd=geheim", ziel, optionen).fehlernummer(),
                  fehlernr::DateiGesperrt);
        EXPECT_EQ(lies(ziel), letzte);
        ASSERT_TRUE(schreiber->transaktionBestaetigen().ok());
    }
    ASSERT_TRUE(TaeglicheSicherung::kopieren(db, ";pwd=geheim", ziel, optionen).ok());
    // After the commit the copy includes the fourth row, and the folder still holds only the one
    // backup file.
    EXPECT_EQ(zeilenDerSicherung(), 4);
    EXPECT_EQ(dateienImOrdner(), QStringList{"Automatische Sicherung von Tarimon530.mdb"});
}

TEST_F(Sicherungskopie, OhneGuteKopieBleibtDieAlteSicherungStehen)
{
    // 64 KiB of 'n' bytes make a file that exists but is not a database, to test the
    // UnbekanntesFormat case.
    schreibe(profil.pfad("keine.mdb"), QByteArray(64 * 1024, 'n'));
    const struct {
        const char* fall;
        QString datenbank;
        QString verbindung;
        long fehler;
    } faelle[] = {
        {"Datenbank fehlt", profil.pfad("fehlt.mdb"), "", fehlernr::DatenbankNichtGefunden},
        {"keine Datenbank", profil.pfad("keine.mdb"), "", fehlernr::UnbekanntesFormat},
        {"falsches Kennwort", db, ";pwd=falsch", fehlernr::UngueltigesKennwort},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        EXPECT_EQ(TaeglicheSicherung::kopieren(f.datenbank, f.verbindung, ziel, optionen).fehlernummer(), f.fehler);
        EXPECT_EQ(lies(ziel), "gestern");
        EXPECT_EQ(dateienImOrdner(), QStringList{"Automatische Sicherung von Tarimon530.mdb"});
    }
}

TEST_F(Sicherungskopie, SchreibgeschuetzterOrdnerLaesstDieAlteSicherungStehen)
{
    // Read and execute only: the folder can be listed but nothing can be created in it.
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile(ordner + "/probe").open(QIODevice::WriteOnly)) {
        GTEST_SKIP() << "running as a user that ignores folder permissions";
    }
    EXPECT_FALSE(TaeglicheSicherung::kopieren(db, ";pwd=geheim", ziel, optionen).ok());
    EXPECT_EQ(lies(ziel), "gestern");
    // Write permission is given back so the folder can be emptied again after the test.
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(Autostart, EintragWirdEinmalAngelegtUndAlteNamenZaehlen)
{
    test::TemporaeresProfil profil;
    const QString ordner = profil.pfad("config/autostart");
    Autostart autostart(ordner);
    EXPECT_FALSE(autostart.vorhanden());
    // Quotes inside the program path are escaped with a backslash and the whole path is quoted on
    // the Exec line, while Path is written as given.
    ASSERT_TRUE(autostart.anlegen("/opt/mein \"tarimon\"/Tarimon", "/opt/mein tarimon/").ok());
    EXPECT_TRUE(autostart.vorhanden());
    const QString inhalt = QString::fromUtf8(lies(ordner + "/tarimon-2004.desktop"));
    EXPECT_TRUE(inhalt.contains("Exec=\"/opt/mein \\\"tarimon\\\"/Tarimon\"\n")) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains("Path=/opt/mein tarimon/\n"));

    test::TemporaeresProfil anderes;
    const QString alt = anderes.pfad("config/autostart");
    QDir().mkpath(alt);
    // An entry under the older name tarimon-2000.desktop also counts as present, so no second
    // entry would be created.
    schreibe(alt + "/tarimon-2000.desktop", "[Desktop Entry]\n");
    EXPECT_TRUE(Autostart(alt).vorhanden());
}
