// The warnings of the real Tarimon on the simulated backend with a faster
// clock: a time warning every minute as set, printed on the terminal where
// nobody can see a window, nothing at all with warnings switched off, and the
// alarms of a tariff with free volume as the volume is used up, and the
// InfoBar opened at the start of a connection with its tip.
#include "tests/service/app/Dienstprozess.h"
#include "tests/service/tariffs/Tarifdateien.h"

#include <QDate>
#include <QThread>

using namespace tarimon;

namespace {

class WarnungenProgrammTest : public test::Dienstprozess {};

} // namespace

TEST_F(WarnungenProgrammTest, ZeitwarnungJedeMinuteUndOhneWarnungenKeine)
{
    // Four times as fast: a minute of connection in 15 s.
    umgebung.insert("TARIMON_ZEITRAFFER", "4");
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(
        speicher.schreiben("Phonebook", "RASConnection_Testnetz", "Deutsche Telekom\\Inlandstarife\\City").ok());
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});
    QProcess& dienst = dienstOhneZusammenfassung();
    ASSERT_TRUE(speicher.schreiben("CurrentSettings", "TimeWarningMin", "1").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "GiveWarnings", "0").ok());

    QString ausgabe;
    sim({"waehlen", "Testnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 15000), 1) << ausgabe.toStdString();
    // 80 s of connection without a word.
    EXPECT_EQ(zeilenMit(dienst, ausgabe, "Sie sind seit", 1, 20000), 0) << ausgabe.toStdString();
    sim({"trennen", "Testnetz"});
    ASSERT_TRUE(verbindungenGespeichert("Testnetz", 1)) << ausgabe.toStdString();

    // Switched on, the next connection warns after one and after two minutes.
    ASSERT_TRUE(speicher.schreiben("Options", "GiveWarnings", "1").ok());
    ausgabe.clear();
    sim({"waehlen", "Testnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 15000), 1) << ausgabe.toStdString();
    EXPECT_EQ(zeilenMit(dienst, ausgabe, "Sie sind seit einer Minute verbunden.", 1, 30000), 1)
        << ausgabe.toStdString();
    EXPECT_EQ(zeilenMit(dienst, ausgabe, "Sie sind seit 2 Minuten verbunden!", 1, 30000), 1) << ausgabe.toStdString();
    sim({"trennen", "Testnetz"});
    ASSERT_TRUE(verbindungenGespeichert("Testnetz", 2)) << ausgabe.toStdString();

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}

TEST_F(WarnungenProgrammTest, FreivolumenalarmeWaehrendDasVolumenVerbrauchtWird)
{
    umgebung.insert("TARIMON_ZEITRAFFER", "4");
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(
        speicher.schreiben("Phonebook", "RASConnection_Testnetz", "Deutsche Telekom\\Inlandstarife\\City").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASProvider_Testnetz", "Surf Volumen").ok());
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});
    QProcess& dienst = dienstOhneZusammenfassung();

    // 100 MB free each month, then 1.25 cent per MB; the time costs nothing.
    // The first start has built the tariff database in the data folder.
    const QString tarifdatenbank = qEnvironmentVariable("XDG_DATA_HOME") + "/tarimon/TRProvider.dat";
    tarife::Providerzeile surf;
    surf.Providername = "Surf Volumen";
    surf.Abschlusstag = 1;
    surf.NächsterAbschlusstermin = QDate::currentDate().addMonths(1).addDays(1 - QDate::currentDate().day());
    surf.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(100 * 1048576);
    surf.DatenvolumenEinheitPreis = 0.0125f;
    surf.DatenvolumenEinheitBytes = Geld::ausGanzen(1048576);
    surf.DatenvolumenUmfang = 1;
    surf.DatenvolumenBasis = 1024;
    surf.Nutzbarkeit = 1;
    // The service may still be writing the file: tried until it takes the row.
    std::optional<Erfolg> eingefuegt;
    EXPECT_TRUE(test::warteBis([&] {
        if (!eingefuegt || !eingefuegt->ok())
            eingefuegt = tarife::test::providerEinfuegen(tarifdatenbank, surf);
        return eingefuegt->ok();
    })) << eingefuegt->fehler().beschreibung.toStdString();
    for (tarife::Tariftage tage : {tarife::Tariftage::Werktage, tarife::Tariftage::Wochenenden})
        ASSERT_TRUE(
            tarife::test::bandEinfuegen(tarifdatenbank, tage, surf.Providername, {0, 24, Geld(), 1, 60.0f}).ok());

    QString ausgabe;
    sim({"waehlen", "Testnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 15000), 1) << ausgabe.toStdString();
    // 30 MB: past the first quarter.
    sim({"daten", "1048576", QString::number(29 * 1048576)});
    EXPECT_EQ(zeilenMit(dienst, ausgabe,
                        "Sie haben mittlerweile 30 % der 100 MB Ihres Freivolumens bei Surf Volumen verbraucht.", 1,
                        15000),
              1)
        << ausgabe.toStdString();
    // 101 MB: used up, from now on every MB costs.
    sim({"daten", "0", QString::number(71 * 1048576)});
    EXPECT_EQ(zeilenMit(dienst, ausgabe,
                        "Sie haben eben Ihr monatliches Freivolumen bei Surf Volumen aufgebraucht. Ab sofort fallen "
                        "Gebühren auf Datenvolumenbasis an (1,25 Cent pro MB).",
                        1, 15000),
              1)
        << ausgabe.toStdString();
    sim({"trennen", "Testnetz"});
    ASSERT_TRUE(verbindungenGespeichert("Testnetz", 1)) << ausgabe.toStdString();

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}

TEST_F(WarnungenProgrammTest, InfoBarBeimVerbindenMitIhremTipp)
{
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(
        speicher.schreiben("Phonebook", "RASConnection_Testnetz", "Deutsche Telekom\\Inlandstarife\\City").ok());
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});
    QProcess& dienst = dienstOhneZusammenfassung();
    ASSERT_TRUE(speicher.schreiben("Options", "ShowInfoBarOnStart", "1").ok());

    QString ausgabe;
    sim({"waehlen", "Testnetz"});
    EXPECT_EQ(zeilenMit(dienst, ausgabe, "Tipp: Klicken Sie in der InfoBar auf den Fortschrittsbalken", 1, 15000), 1)
        << ausgabe.toStdString();
    sim({"trennen", "Testnetz"});
    ASSERT_TRUE(verbindungenGespeichert("Testnetz", 1)) << ausgabe.toStdString();

    // That tip switched off: the one about the Ctrl key instead.
    ASSERT_TRUE(speicher.schreiben("DontShow", "NoInfoBarTip", "1").ok());
    ausgabe.clear();
    sim({"waehlen", "Testnetz"});
    EXPECT_EQ(zeilenMit(dienst, ausgabe, "Tipp: Wenn Sie Schwierigkeiten haben, die InfoBar mit der Maus zu fassen", 1,
                        15000),
              1)
        << ausgabe.toStdString();
    sim({"trennen", "Testnetz"});
    ASSERT_TRUE(verbindungenGespeichert("Testnetz", 2)) << ausgabe.toStdString();

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}
