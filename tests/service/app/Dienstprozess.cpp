// The fixture of the end-to-end tests.
#include "tests/service/app/Dienstprozess.h"

#include "common/datenbank/Datenbank.h"
#include "platform/endpunkte/EndpunktSender.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace tarimon::test {

// The condition is asked before each sleep. With the default 10000 ms that is at most 500 sleeps
// of 20 ms and 501 checks; an ms below 20 allows one check only.
bool warteBis(const std::function<bool()>& bedingung, int ms)
{
    for (int i = 0;; ++i) {
        if (bedingung())
            return true;
        if (i >= ms / 20)
            return false;
        QThread::msleep(20);
    }
}

void Dienstprozess::SetUp()
{
    // A stand-in for TRApp on PATH that notes how it was started.
    const QString bin = profil.pfad("bin");
    QDir().mkpath(bin);
    QFile skript(bin + "/TRApp");
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    // The script appends all its arguments as one line to the protocol file, which trAppAufrufe
    // reads back line by line.
    skript.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(protokoll).toUtf8());
    skript.close();
    skript.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Put in front of PATH, so this TRApp is found before any other.
    umgebung.insert("PATH", bin + ":" + umgebung.value("PATH"));
    umgebung.insert("QT_QPA_PLATFORM", "offscreen");
    umgebung.insert("TARIMON_WAEHLVERBINDUNGEN", "simulation");
    // Austria: the first start asks no question that nobody could answer here.
    umgebung.insert("TARIMON_LAND", "de_AT");
    // Taken from the test process at this point, so the service and the helpers here, which read
    // the same variables, resolve the same files.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        umgebung.insert(name, qEnvironmentVariable(name));
    // The autostart offer at the first quit was answered before.
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("DontShow", "AutoRunQuestion", "1").ok());
}

void Dienstprozess::TearDown()
{
    // Only processes still running are killed. kill is used rather than terminate, so a hung
    // service cannot hold up the next test.
    for (auto& p : prozesse) {
        if (p->state() != QProcess::NotRunning) {
            p->kill(); // only the processes this test started, by their id
            p->waitForFinished(3000);
        }
    }
}

// Each process lives in `prozesse` through a unique_ptr, so the returned reference stays valid
// when later starts grow the vector. ForwardedErrorChannel passes stderr through to the test's own
// output.
QProcess& Dienstprozess::starte(const QStringList& argumente, bool fehlerausgabeLesen)
{
    prozesse.push_back(std::make_unique<QProcess>());
    QProcess& p = *prozesse.back();
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(fehlerausgabeLesen ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    p.start(TARIMON_PROGRAMM, argumente);
    EXPECT_TRUE(p.waitForStarted(5000));
    return p;
}

QProcess& Dienstprozess::dienstOhneZusammenfassung()
{
    QProcess& dienst = starte({"/UEW"}, true);
    // The defaults of the first start come in one transaction with "Version";
    // a setting written before that would be overwritten by them.
    Einstellungsspeicher speicher(einstellungsdatei());
    EXPECT_TRUE(warteBis([&] { return speicher.lesen("Global", "Version") == "7.00"; }, 30000));
    EXPECT_TRUE(speicher.schreiben("Options", "ShowZusammenfassung", "0").ok());
    return dienst;
}

// Uses the given `env`, not `umgebung`. On a timeout the process is killed and the default
// Programmlauf is returned, with code -1 and empty output.
Programmlauf Dienstprozess::programmLaufen(const QString& programm, const QStringList& argumente,
                                           const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programm, argumente);
    Programmlauf l;
    if (!p.waitForFinished(60000)) {
        p.kill(); // only the process this test started
        p.waitForFinished(3000);
        return l;
    }
    // An exit code is meaningful only after a normal exit; a crash gives -1.
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
    l.fehler = QString::fromUtf8(p.readAllStandardError());
    return l;
}

void Dienstprozess::testnetzAnlegen()
{
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Testnetz", "PTA\\Inlandstarife\\Online").ok());
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});
}

QProcess& Dienstprozess::dienstBereit()
{
    QProcess& dienst = starte({"/UEW"}, true);
    EndpunktSender sender(laufzeit);
    // The existence of the endpoint is taken as the sign that the service is ready.
    EXPECT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }, 20000));
    return dienst;
}

// Runs with `umgebung`, the service's environment, so it works on the same simulation. A non-zero
// exit code fails the test with the program's stderr.
void Dienstprozess::sim(const QStringList& argumente)
{
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(TARIMON_SIM, argumente);
    ASSERT_TRUE(p.waitForFinished(10000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// `puffer` keeps growing across calls and every call counts all of it. That is why a second wait
// in the same test asks for 2 lines. waitForReadyRead returns early when data arrives, and a count
// is taken once more after the loop.
int Dienstprozess::zeilenMit(QProcess& dienst, QString& puffer, const QString& teil, int anzahl, int ms)
{
    auto zaehlen = [&] {
        puffer += QString::fromUtf8(dienst.readAllStandardError());
        return static_cast<int>(puffer.split('\n').filter(teil).size());
    };
    for (int i = 0; i < ms / 50 && zaehlen() < anzahl; ++i)
        dienst.waitForReadyRead(50);
    return zaehlen();
}

QStringList Dienstprozess::trAppAufrufe() const
{
    // With no file, TRApp was never started and the list is empty.
    QFile f(protokoll);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

QString Dienstprozess::einstellungsdatei() const
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/tarimon/einstellungen.db";
}

QString Dienstprozess::verbindungsdatenbank() const
{
    return qEnvironmentVariable("XDG_DATA_HOME") + "/tarimon/Tarimon530.mdb";
}

bool Dienstprozess::verbindungenGespeichert(const QString& verbindung, long long anzahl, int ms) const
{
    // At most ms/500 looks, plus one after the loop. A -1 from an unreadable file never matches a
    // non-negative count.
    for (int i = 0; i < ms / 500; ++i) {
        if (gespeicherteVerbindungen(verbindung) == anzahl)
            return true;
        QThread::msleep(500);
    }
    return gespeicherteVerbindungen(verbindung) == anzahl;
}

long long Dienstprozess::gespeicherteVerbindungen(const QString& verbindung) const
{
    // A file that cannot be opened, or a failing count, gives -1.
    auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
    if (!db)
        return -1;
    auto n = db->wert("SELECT Count(*) FROM Verbindungen WHERE [Verbindung] = ?;", {verbindung});
    return n ? static_cast<long long>(n->ganzzahl()) : -1;
}

} // namespace tarimon::test
