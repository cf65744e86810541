// Starts the real Tarimon on the simulated dial-up backend in a temporary
// profile and talks to it only through its endpoints, as the other programs do.
#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "tests/support/TemporaeresProfil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

bool warteBis(const std::function<bool()>& bedingung, int ms = 10000)
{
    for (int i = 0; i < ms / 20 && !bedingung(); ++i)
        QThread::msleep(20);
    return bedingung();
}

class TarimonProgrammTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    QString laufzeit = profil.pfad("runtime/tarimon");
    QString protokoll = profil.pfad("trapp-aufrufe.txt");
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> prozesse;

    void SetUp() override
    {
        // A stand-in for TRApp on PATH that notes how it was started.
        const QString bin = profil.pfad("bin");
        QDir().mkpath(bin);
        QFile skript(bin + "/TRApp");
        ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
        skript.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(protokoll).toUtf8());
        skript.close();
        skript.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        umgebung.insert("PATH", bin + ":" + umgebung.value("PATH"));
        umgebung.insert("QT_QPA_PLATFORM", "offscreen");
        umgebung.insert("TARIMON_WAEHLVERBINDUNGEN", "simulation");
        // Austria: the first start asks no question that nobody could answer here.
        umgebung.insert("TARIMON_LAND", "de_AT");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            umgebung.insert(name, qEnvironmentVariable(name));
        // The autostart offer at the first quit was answered before.
        Einstellungsspeicher speicher(qEnvironmentVariable("XDG_CONFIG_HOME") + "/tarimon/einstellungen.db");
        ASSERT_TRUE(speicher.schreiben("DontShow", "AutoRunQuestion", "1").ok());
    }

    void TearDown() override
    {
        for (auto& p : prozesse) {
            if (p->state() != QProcess::NotRunning) {
                p->kill(); // only the processes this test started, by their id
                p->waitForFinished(3000);
            }
        }
    }

    // `fehlerausgabeLesen`: the test reads the program's stderr itself.
    QProcess& starte(const QStringList& argumente = {}, bool fehlerausgabeLesen = false)
    {
        prozesse.push_back(std::make_unique<QProcess>());
        QProcess& p = *prozesse.back();
        p.setProcessEnvironment(umgebung);
        p.setProcessChannelMode(fehlerausgabeLesen ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
        p.start(TARIMON_PROGRAMM, argumente);
        EXPECT_TRUE(p.waitForStarted(5000));
        return p;
    }

    // Runs tarimon-sim on the same simulation file as the service.
    void sim(const QStringList& argumente)
    {
        QProcess p;
        p.setProcessEnvironment(umgebung);
        p.start(TARIMON_SIM, argumente);
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    // The lines the service wrote to stderr that contain `teil`, collected
    // for up to `ms` milliseconds or until `anzahl` are there.
    int zeilenMit(QProcess& dienst, QString& puffer, const QString& teil, int anzahl, int ms)
    {
        auto zaehlen = [&] {
            puffer += QString::fromUtf8(dienst.readAllStandardError());
            return static_cast<int>(puffer.split('\n').filter(teil).size());
        };
        for (int i = 0; i < ms / 50 && zaehlen() < anzahl; ++i)
            dienst.waitForReadyRead(50);
        return zaehlen();
    }

    QStringList trAppAufrufe() const
    {
        QFile f(protokoll);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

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

    Einstellungsspeicher speicher(qEnvironmentVariable("XDG_CONFIG_HOME") + "/tarimon/einstellungen.db");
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
    Einstellungsspeicher speicher(qEnvironmentVariable("XDG_CONFIG_HOME") + "/tarimon/einstellungen.db");
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Testnetz", "PTA\\Inlandstarife\\Online").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASProvider_Testnetz", "").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Privat", "Don't record").ok());
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});
    sim({"eintrag-anlegen", "Privat"});

    QProcess& dienst = starte({"/UEW"}, true);
    EndpunktSender sender(laufzeit);
    ASSERT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }));
    // No summary window: nobody could press "Verbindung speichern" here, so
    // the record is stored as soon as the connection ends. Written after the
    // first start, whose defaults would show the summary.
    ASSERT_TRUE(speicher.schreiben("Options", "ShowZusammenfassung", "0").ok());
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
    const QString datenbank = qEnvironmentVariable("XDG_DATA_HOME") + "/tarimon/Tarimon530.mdb";
    const auto gespeichert = [&] {
        auto db = Datenbank::oeffnen(datenbank, Oeffnungsart::NurLesen);
        if (!db)
            return 0LL;
        auto n = db->wert("SELECT Count(*) FROM Verbindungen WHERE [Verbindung] = ?;", {"Testnetz"});
        return n ? static_cast<long long>(n->ganzzahl()) : 0LL;
    };
    // Looked at twice a second only: every look opens the file exclusively,
    // as every program does, and must not keep the service from writing.
    bool einmal = false;
    for (int i = 0; i < 30 && !einmal; ++i) {
        QThread::msleep(500);
        einmal = gespeichert() == 1;
    }
    EXPECT_TRUE(einmal) << ausgabe.toStdString();
    QThread::msleep(1500);
    sim({"waehlen", "Testnetz"});
    EXPECT_EQ(zeilenMit(dienst, ausgabe, uebergabe, 2, 10000), 2) << ausgabe.toStdString();
    EXPECT_EQ(dienst.state(), QProcess::Running);

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}

TEST_F(TarimonProgrammTest, SitzungsendeSpeichertDieLaufendeVerbindung)
{
    Einstellungsspeicher speicher(qEnvironmentVariable("XDG_CONFIG_HOME") + "/tarimon/einstellungen.db");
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
    auto db =
        Datenbank::oeffnen(qEnvironmentVariable("XDG_DATA_HOME") + "/tarimon/Tarimon530.mdb", Oeffnungsart::NurLesen);
    ASSERT_TRUE(db.ok());
    const auto anzahl = db->wert("SELECT Count(*) FROM Verbindungen WHERE [Verbindung] = ?;", {"Testnetz"});
    ASSERT_TRUE(anzahl.ok());
    EXPECT_EQ(anzahl->ganzzahl(), 1);
}
