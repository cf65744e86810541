// The warnings of the real Tarimon on the simulated backend with a faster
// clock: a time warning every minute as set, printed on the terminal where
// nobody can see a window, and nothing at all with warnings switched off.
#include "tests/service/app/Dienstprozess.h"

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
