// Starts the real Tarimon on the simulated dial-up backend in a temporary
// profile and talks to it only through its endpoints, as the other programs do.
#include "platform/endpunkte/EndpunktSender.h"
#include "tests/service/app/Dienstprozess.h"

#include <QFile>
#include <QThread>

using namespace tarimon;
using tarimon::test::warteBis;

namespace {

class TarimonProgrammTest : public test::Dienstprozess {};

} // namespace

TEST_F(TarimonProgrammTest, ZweiterStartWecktDenErstenUndEndet)
{
    QProcess& erster = starte();
    EndpunktSender sender(laufzeit);
    ASSERT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }));
    ASSERT_TRUE(warteBis([&] { return trAppAufrufe().size() == 1; }));
    // TRApp gets the user key (empty for the administrator) and the message linker.
    const QStringList teile = trAppAufrufe().first().split(' ');
    ASSERT_EQ(teile.size(), 4) << trAppAufrufe().first().toStdString();
    EXPECT_EQ(teile[0], "/Usr");
    EXPECT_EQ(teile[2], "/hWnd");
    const qint64 linker = teile[3].toLongLong();
    EXPECT_TRUE(sender.existiertNummer(linker));

    QProcess& zweiter = starte();
    ASSERT_TRUE(zweiter.waitForFinished(10000));
    EXPECT_EQ(zweiter.exitCode(), 0);
    EXPECT_EQ(erster.state(), QProcess::Running);
    // The first instance answered the wake-up by opening TRApp again.
    EXPECT_TRUE(warteBis([&] { return trAppAufrufe().size() == 2; }));

    Einstellungsspeicher speicher(einstellungsdatei());
    EXPECT_EQ(speicher.lesen("Global", "Version"), "7.00");
    EXPECT_FALSE(speicher.lesen("Global", "AppPath").isEmpty());

    // "BEENDEN" through the message linker, as TRApp sends it.
    ASSERT_TRUE(sender.sendenAnNummer(linker, "BEENDEN").ok());
    ASSERT_TRUE(erster.waitForFinished(10000));
    EXPECT_EQ(erster.exitCode(), 0);
    EXPECT_FALSE(sender.existiert("xxxx2"));
}

TEST_F(TarimonProgrammTest, EinGetoeteterDienstBlockiertDenNaechstenStartNicht)
{
    QProcess& erster = starte({"/UEW"});
    EndpunktSender sender(laufzeit);
    ASSERT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }));
    erster.kill();
    erster.waitForFinished(5000);
    EXPECT_TRUE(QFile::exists(laufzeit + "/xxxx2")); // left behind

    QProcess& neu = starte({"/UEW"});
    ASSERT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }));
    EXPECT_EQ(neu.state(), QProcess::Running);
    EXPECT_TRUE(trAppAufrufe().isEmpty()); // "/UEW": no application window

    neu.terminate(); // SIGTERM, as the session manager sends it
    ASSERT_TRUE(neu.waitForFinished(10000));
    EXPECT_EQ(neu.exitStatus(), QProcess::NormalExit);
}

TEST_F(TarimonProgrammTest, DfueVerbindungWirdErkanntUebergebenUndDerWaechterMachtWeiter)
{
    // Targets the user set up before; a first-contact wizard would wait for
    // an answer nobody gives here (its logic has tests of its own).
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Testnetz", "PTA\\Inlandstarife\\Online").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASProvider_Testnetz", "").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Privat", "Don't record").ok());
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});
    sim({"eintrag-anlegen", "Privat"});

    QProcess& dienst = dienstOhneZusammenfassung();
    QString ausgabe;
    const QString uebergabe =
        QStringLiteral("Aufzeichnung übergeben: Verbindung „Testnetz“, Tarif „PTA\\Inlandstarife\\Online“");

    // A connection not to be recorded is left alone.
    sim({"waehlen", "Privat"});
    EXPECT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 3000), 0);
    sim({"trennen", "Privat"});

    // Dialling: nothing is charged yet; the line comes up: handed over.
    sim({"waehlen", "Testnetz", "--zustand", "waehlt"});
    EXPECT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 2500), 0);
    sim({"status", "anmeldung", "--eintrag", "Testnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, uebergabe, 1, 10000), 1) << ausgabe.toStdString();
    // Not a second time while it runs.
    EXPECT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 2, 2500), 1);

    // Hung up: the recording ends and stores its record; dialled again: the
    // watcher takes the new connection.
    sim({"trennen", "Testnetz"});
    EXPECT_TRUE(verbindungenGespeichert("Testnetz", 1, 15000)) << ausgabe.toStdString();
    QThread::msleep(1500);
    sim({"waehlen", "Testnetz"});
    EXPECT_EQ(zeilenMit(dienst, ausgabe, uebergabe, 2, 10000), 2) << ausgabe.toStdString();
    EXPECT_EQ(dienst.state(), QProcess::Running);

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
    // Without a tray (offscreen) the user is told so once, although the
    // watcher showed its icon again after the recording.
    EXPECT_EQ(zeilenMit(dienst, ausgabe, "keinen Infobereich", 1, 0), 1) << ausgabe.toStdString();
}

TEST_F(TarimonProgrammTest, SitzungsendeSpeichertDieLaufendeVerbindung)
{
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Testnetz", "PTA\\Inlandstarife\\Online").ok());
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});

    QProcess& dienst = starte({"/UEW"}, true);
    EndpunktSender sender(laufzeit);
    ASSERT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }));
    QString ausgabe;
    sim({"waehlen", "Testnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 10000), 1) << ausgabe.toStdString();
    QThread::msleep(2000); // a few seconds counted

    // The session manager ends the service while the connection is counted.
    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(15000));
    EXPECT_EQ(gespeicherteVerbindungen("Testnetz"), 1);
}

TEST_F(TarimonProgrammTest, AbmeldenWartetBisDerErstkontaktDialogGeschlossenIst)
{
    // A new entry opens the first-contact wizard, which nobody answers here.
    sim({"eintrag-anlegen", "Neuland", "--nummer", "0804001"});
    QProcess& dienst = starte({}, true);
    ASSERT_TRUE(warteBis([&] { return trAppAufrufe().size() == 1; }, 20000));
    const qint64 linker = trAppAufrufe().first().split(' ').value(3).toLongLong();
    sim({"waehlen", "Neuland"});
    QThread::msleep(2500); // the watcher has seen the entry and opened the wizard

    // TRApp asks for a log-off meanwhile: the detection the wizard works for
    // must not be rebuilt under it, so the log-off waits.
    EndpunktSender sender(laufzeit);
    ASSERT_TRUE(sender.sendenAnNummer(linker, "ABMELDEN").ok());
    QThread::msleep(2500);
    EXPECT_EQ(dienst.state(), QProcess::Running);
    EXPECT_EQ(trAppAufrufe().size(), 1); // no restart yet

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
    EXPECT_EQ(dienst.exitStatus(), QProcess::NormalExit);
}

TEST_F(TarimonProgrammTest, BeschaedigteEinstellungsdateiWirdBeiseitegelegtUndDerDienstLaeuft)
{
    const QByteArray muell(5000, '\x17');
    {
        QFile f(einstellungsdatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(muell);
    }
    QProcess& dienst = starte({}, true);
    // The start-up ran to its end: TRApp was started.
    ASSERT_TRUE(warteBis([&] { return trAppAufrufe().size() == 1; }, 30000));
    EXPECT_EQ(dienst.state(), QProcess::Running);
    Einstellungsspeicher speicher(einstellungsdatei());
    EXPECT_EQ(speicher.lesen("Global", "Version"), "7.00");
    QFile aufbewahrt(einstellungsdatei() + ".beschaedigt");
    ASSERT_TRUE(aufbewahrt.open(QIODevice::ReadOnly));
    EXPECT_EQ(aufbewahrt.readAll(), muell);
    // Never taken for a damaged connection database.
    QString fehlerausgabe;
    EXPECT_EQ(zeilenMit(dienst, fehlerausgabe, "ist beschädigt oder keine Einstellungsdatei", 1, 5000), 1)
        << fehlerausgabe.toStdString();
    EXPECT_FALSE(fehlerausgabe.contains("anderes Format")) << fehlerausgabe.toStdString();
    EXPECT_TRUE(QFile::exists(verbindungsdatenbank()));

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}

TEST_F(TarimonProgrammTest, ErsterStartLegtDieDatenbankOhneFrageAnNurEineVerschwundeneWirdErfragt)
{
    const QString frage = "wurde nicht gefunden!";
    {
        QProcess& erster = starte({}, true);
        ASSERT_TRUE(warteBis([&] { return trAppAufrufe().size() == 1; }, 30000));
        EXPECT_TRUE(QFile::exists(verbindungsdatenbank()));
        QString fehlerausgabe;
        EXPECT_EQ(zeilenMit(erster, fehlerausgabe, frage, 1, 1000), 0) << fehlerausgabe.toStdString();
        erster.terminate();
        ASSERT_TRUE(erster.waitForFinished(10000));
    }

    ASSERT_TRUE(QFile::remove(verbindungsdatenbank()));
    QProcess& zweiter = starte({}, true);
    ASSERT_TRUE(warteBis([&] { return trAppAufrufe().size() == 2; }, 30000));
    QString fehlerausgabe;
    EXPECT_EQ(zeilenMit(zweiter, fehlerausgabe, frage, 1, 5000), 1) << fehlerausgabe.toStdString();
    EXPECT_TRUE(QFile::exists(verbindungsdatenbank())); // the default answer builds it
    zweiter.terminate();
    ASSERT_TRUE(zweiter.waitForFinished(10000));
}

TEST_F(TarimonProgrammTest, EinOrdnerAlsEinstellungsdateiBeendetDenStartVorJederFrage)
{
    umgebung.insert("TARIMON_CONFIG", profil.pfad("config"));
    QProcess& dienst = starte({"/UEW"}, true);
    ASSERT_TRUE(dienst.waitForFinished(10000));
    EXPECT_EQ(dienst.exitCode(), 2);
    const QString fehlerausgabe = QString::fromUtf8(dienst.readAllStandardError());
    EXPECT_TRUE(fehlerausgabe.contains("TARIMON_CONFIG muss eine Datei nennen, nicht einen Ordner: „" +
                                       profil.pfad("config") + "“."))
        << fehlerausgabe.toStdString();
    EXPECT_FALSE(fehlerausgabe.contains("Vantor Tarimon:")) << fehlerausgabe.toStdString(); // no box was shown
    EXPECT_FALSE(QFile::exists(verbindungsdatenbank()));
}
