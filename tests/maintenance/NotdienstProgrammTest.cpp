// End to end: the real Tarimon meets a connection database it cannot open,
// starts the real Notdienst with "/RepairDBs" and ends; Notdienst waits for
// it, repairs, and the next start works with the saved rows. Notdienst on
// its own: damaged files are kept side by side, never one over the other,
// and nothing is touched while a service runs.
#include "common/datenbank/Datenbank.h"
#include "maintenance/Dienstsperre.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "tests/maintenance/Dateiinhalt.h"
#include "tests/service/app/Dienstprozess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>

namespace tarimon::notdienst {
namespace {

using tarimon::test::warteBis;

using Lauf = tarimon::test::Programmlauf;

class NotdienstProgrammTest : public tarimon::test::Dienstprozess {
protected:
    QString datenordner() const { return QFileInfo(verbindungsdatenbank()).path() + "/"; }

    Lauf notdienst(const QStringList& argumente) { return programmLaufen(NOTDIENST, argumente, umgebung); }

    void beenden(QProcess& dienst)
    {
        EndpunktSender sender(laufzeit);
        ASSERT_TRUE(sender.senden("xxxx2", "BEENDEN").ok());
        ASSERT_TRUE(dienst.waitForFinished(15000));
    }
};

TEST_F(NotdienstProgrammTest, TarimonUebergibtEineDefekteDatenbankUndStartetDanachMitDenGerettetenZeilen)
{
    // One connection recorded as usual, to a target set up before.
    QProcess& erster = dienstOhneZusammenfassung();
    erster.terminate();
    ASSERT_TRUE(erster.waitForFinished(15000));
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Testnetz", "PTA\\Inlandstarife\\Online").ok());
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});
    QProcess& aufzeichnend = starte({"/UEW"}, true);
    EndpunktSender sender(laufzeit);
    ASSERT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }, 30000));
    QString ausgabe;
    sim({"waehlen", "Testnetz"});
    ASSERT_EQ(zeilenMit(aufzeichnend, ausgabe, "Aufzeichnung übergeben", 1, 15000), 1) << ausgabe.toStdString();
    QThread::msleep(1500);
    sim({"trennen", "Testnetz"});
    ASSERT_TRUE(verbindungenGespeichert("Testnetz", 1));
    ASSERT_NO_FATAL_FAILURE(beenden(aufzeichnend));

    // A crash in the middle of a write spoilt the file's header.
    {
        QFile f(verbindungsdatenbank());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(16, 'x'));
    }
    ASSERT_EQ(Datenbank::oeffnen(verbindungsdatenbank()).fehlernummer(), fehlernr::UnbekanntesFormat);

    // Tarimon says so, starts Notdienst /RepairDBs and ends.
    QProcess& zweiter = starte({"/UEW"});
    ASSERT_TRUE(zweiter.waitForFinished(30000));
    // Notdienst repaired under the service's lock, keeping the damaged file.
    ASSERT_TRUE(warteBis(
        [&] { return !QDir(datenordner()).entryList({"Tarimon530.mdb.beschaedigt-*"}, QDir::Files).isEmpty(); },
        30000));
    ASSERT_TRUE(Dienstsperre(laufzeit).erwerben(std::chrono::seconds(30)));
    EXPECT_FALSE(QFileInfo::exists(datenordner() + "Tarimon530 defekt.mdb"));

    QProcess& dritter = starte({"/UEW"});
    ASSERT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }, 30000));
    EXPECT_EQ(gespeicherteVerbindungen("Testnetz"), 1);
    ASSERT_NO_FATAL_FAILURE(beenden(dritter));
    EXPECT_EQ(dritter.exitCode(), 0);
}

TEST_F(NotdienstProgrammTest, EineZweiteDefekteDateiUeberschreibtDieErsteNicht)
{
    const QString datei = datenordner() + "Tarimon530.mdb";
    test::Dateiinhalt::schreiben(datei, "kaputt");
    const Lauf erster = notdienst({"/repairdbs"});
    EXPECT_EQ(erster.code, 1) << erster.fehler.toStdString();
    EXPECT_TRUE(erster.fehler.contains("Die defekte Verbindungsdatenbank wird nun in \"Tarimon530 defekt.mdb\" "
                                       "umbenannt."))
        << erster.fehler.toStdString();
    EXPECT_TRUE(erster.fehler.contains("Nach dem Schließen dieser Meldung können Sie Vantor Tarimon neu starten."));

    test::Dateiinhalt::schreiben(datei, "kaputt2");
    const Lauf zweiter = notdienst({"/RepairDBs"});
    EXPECT_TRUE(zweiter.fehler.contains("\"Tarimon530 defekt 2.mdb\"")) << zweiter.fehler.toStdString();
    EXPECT_EQ(test::Dateiinhalt::lesen(datenordner() + "Tarimon530 defekt.mdb"), "kaputt");
    EXPECT_EQ(test::Dateiinhalt::lesen(datenordner() + "Tarimon530 defekt 2.mdb"), "kaputt2");
    EXPECT_FALSE(QFileInfo::exists(datei));
}

TEST_F(NotdienstProgrammTest, SolangeTarimonLaeuftBleibtAllesUnberuehrt)
{
    QProcess& dienst = dienstOhneZusammenfassung();
    ASSERT_TRUE(warteBis([&] { return QFileInfo::exists(verbindungsdatenbank()); }, 30000));
    struct stat vorher {};
    ASSERT_EQ(::stat(QFile::encodeName(verbindungsdatenbank()).constData(), &vorher), 0);

    const Lauf reparatur = notdienst({"/RepairDBs"});
    EXPECT_EQ(reparatur.code, 1);
    EXPECT_TRUE(reparatur.fehler.contains("Vantor Tarimon läuft noch.")) << reparatur.fehler.toStdString();
    struct stat danach {};
    ASSERT_EQ(::stat(QFile::encodeName(verbindungsdatenbank()).constData(), &danach), 0);
    // A repair, even of a sound file, puts a new file in its place; the
    // service itself keeps writing into the one it has.
    EXPECT_EQ(danach.st_ino, vorher.st_ino);
    EXPECT_TRUE(QDir(datenordner()).entryList({"Tarimon530*"}, QDir::Files | QDir::Hidden) ==
                QStringList{"Tarimon530.mdb"});

    // The start window does not lead on either.
    const Lauf fenster = notdienst({});
    EXPECT_EQ(fenster.code, 1);
    EXPECT_TRUE(fenster.fehler.contains("dass Vantor Tarimon momentan noch läuft")) << fenster.fehler.toStdString();

    // What its button "Vantor Tarimon beenden" does.
    EXPECT_TRUE(Dienstsperre(laufzeit).beendenAnfordern());
    ASSERT_TRUE(dienst.waitForFinished(15000));
    const Lauf danachFenster = notdienst({});
    EXPECT_EQ(danachFenster.code, 0) << danachFenster.fehler.toStdString();
    EXPECT_TRUE(danachFenster.fehler.contains("Verbindungsdatenbanken aller Benutzer reparieren [Jetzt reparieren]"));
    EXPECT_TRUE(danachFenster.fehler.contains("Support-Seite"));
}

} // namespace
} // namespace tarimon::notdienst
