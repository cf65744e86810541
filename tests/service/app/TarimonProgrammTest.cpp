// Starts the real Tarimon on the simulated dial-up backend in a temporary
// profile and talks to it only through its endpoints, as the other programs do.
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

    QProcess& starte(const QStringList& argumente = {})
    {
        prozesse.push_back(std::make_unique<QProcess>());
        QProcess& p = *prozesse.back();
        p.setProcessEnvironment(umgebung);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(TARIMON_PROGRAMM, argumente);
        EXPECT_TRUE(p.waitForStarted(5000));
        return p;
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
