// Commands of TRApp to the real Tarimon, through its message linker: quitting
// and logging off while a connection is counted (with the connection summary
// switched on as users have it: the connection is stored exactly once, a quit
// leaves no process behind, a log-off leaves the service counting, the next
// start works), and replies that must not wait for TRApp's own delivery.
#include "platform/endpunkte/Endpunkt.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "tests/service/app/Dienstprozess.h"

#include <QCoreApplication>
#include <QThread>

using namespace tarimon;
using tarimon::test::warteBis;

namespace {

class TRAppBefehleTest : public test::Dienstprozess {
protected:
    // The service with its stand-in TRApp; returns the message linker it
    // handed to TRApp, or 0.
    qint64 dienstMitTRApp(QProcess*& dienst)
    {
        Einstellungsspeicher speicher(einstellungsdatei());
        EXPECT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Testnetz", "PTA\\Inlandstarife\\Online").ok());
        sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});
        dienst = &starte({}, true);
        if (!warteBis([&] { return trAppAufrufe().size() == 1; }, 20000))
            return 0;
        return trAppAufrufe().first().split(' ').value(3).toLongLong();
    }

    // Dials and waits until the recording has taken the connection over and
    // counted a little.
    void verbindungZaehlen(QProcess& dienst, QString& ausgabe, int uebergaben)
    {
        sim({"waehlen", "Testnetz"});
        ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", uebergaben, 10000), uebergaben)
            << ausgabe.toStdString();
        QThread::msleep(2000);
    }

    EndpunktSender sender{laufzeit};
};

} // namespace

TEST_F(TRAppBefehleTest, BeendenWaehrendEinerVerbindungSpeichertSieUndEndet)
{
    QProcess* dienst = nullptr;
    const qint64 linker = dienstMitTRApp(dienst);
    ASSERT_NE(linker, 0);
    QString ausgabe;
    verbindungZaehlen(*dienst, ausgabe, 1);

    ASSERT_TRUE(sender.sendenAnNummer(linker, "BEENDEN").ok());
    ASSERT_TRUE(dienst->waitForFinished(15000)) << "Tarimon läuft nach BEENDEN weiter";
    EXPECT_EQ(dienst->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(dienst->exitCode(), 0);
    EXPECT_EQ(gespeicherteVerbindungen("Testnetz"), 1);
    EXPECT_FALSE(sender.existiert("xxxx2"));

    // The next start runs, and has nothing left to restore.
    QProcess& neu = starte({"/UEW"}, true);
    ASSERT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }, 20000));
    EXPECT_EQ(neu.state(), QProcess::Running);
    QThread::msleep(1000);
    EXPECT_EQ(gespeicherteVerbindungen("Testnetz"), 1);
    neu.terminate();
    ASSERT_TRUE(neu.waitForFinished(10000));
}

TEST_F(TRAppBefehleTest, AbmeldenWaehrendEinerVerbindungSpeichertSieUndZaehltWeiter)
{
    QProcess* dienst = nullptr;
    const qint64 linker = dienstMitTRApp(dienst);
    ASSERT_NE(linker, 0);
    QString ausgabe;
    verbindungZaehlen(*dienst, ausgabe, 1);

    ASSERT_TRUE(sender.sendenAnNummer(linker, "ABMELDEN").ok());
    // The connection of the user who logs off is stored; the start-up runs
    // again and starts TRApp anew.
    EXPECT_TRUE(verbindungenGespeichert("Testnetz", 1, 15000)) << ausgabe.toStdString();
    ASSERT_TRUE(warteBis([&] { return trAppAufrufe().size() == 2; }, 20000)) << ausgabe.toStdString();
    EXPECT_EQ(dienst->state(), QProcess::Running);

    // The service counts the next connection and stores it once its summary
    // (which nobody can click here) has taken its default.
    QThread::msleep(1500);
    verbindungZaehlen(*dienst, ausgabe, 2);
    sim({"trennen", "Testnetz"});
    EXPECT_TRUE(verbindungenGespeichert("Testnetz", 2, 15000)) << ausgabe.toStdString();
    EXPECT_EQ(dienst->state(), QProcess::Running);

    dienst->terminate();
    ASSERT_TRUE(dienst->waitForFinished(10000));
    EXPECT_EQ(dienst->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(gespeicherteVerbindungen("Testnetz"), 2);
}

TEST_F(TRAppBefehleTest, AntwortenWartenNichtAufDieZustellungVonTRApp)
{
    QProcess* dienst = nullptr;
    const qint64 linker = dienstMitTRApp(dienst);
    ASSERT_NE(linker, 0);
    // TRApp's own message linker, made known to the service.
    Endpunkt trApp(laufzeit);
    ASSERT_TRUE(trApp.lauschenAlsNummer().ok());
    QStringList empfangen;
    trApp.setzeTextempfaenger([&](const QString& text) {
        empfangen << text;
        return QString();
    });
    ASSERT_TRUE(sender.sendenAnNummer(linker, "TRAPP_HANDLE_SENT|+|" + QString::number(trApp.nummer())).ok());

    // TRApp waits for the delivery of its question and cannot take the answer
    // meanwhile; an answer sent inside that delivery would hold both sides
    // until the service gave up on it.
    for (const auto& [frage, antwort] :
         {std::pair{"VERBINDUNGSSTATUS_MELDEN", "VERBINDUNGSSTATUS_MELDUNG|+|KEINE VERBINDUNG"},
          std::pair{"CAPICHECKSTATUS_MELDEN", "CAPICHECKSTATUS_MELDUNG|+|0"}}) {
        SCOPED_TRACE(frage);
        EXPECT_TRUE(sender.sendenAnNummer(linker, frage, 2000).ok());
        EXPECT_TRUE(warteBis([&] {
            QCoreApplication::processEvents();
            return empfangen.contains(antwort);
        })) << empfangen.join(" / ").toStdString();
    }
    dienst->terminate();
    ASSERT_TRUE(dienst->waitForFinished(10000));
}

// "Dialer-Warnung testen" of TRApp: the service shows the warning window
// with the simulation's text (printed without a screen).
TEST_F(TRAppBefehleTest, DialerwarnungSimulierenZeigtDasWarnfenster)
{
    QProcess* dienst = nullptr;
    const qint64 linker = dienstMitTRApp(dienst);
    ASSERT_NE(linker, 0);
    QString ausgabe;
    ASSERT_TRUE(sender.sendenAnNummer(linker, "DIALERWARNUNG_SIMULIEREN").ok());
    EXPECT_EQ(zeilenMit(*dienst, ausgabe, "DIES IST NUR EINE SIMULATION!", 1, 10000), 1) << ausgabe.toStdString();
    dienst->terminate();
    ASSERT_TRUE(dienst->waitForFinished(10000));
}
