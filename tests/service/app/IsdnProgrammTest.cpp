// The real Tarimon with the real TRCapi on our fake CAPI library: the service
// starts and probes the monitor, and an outgoing ISDN call that the library
// plays records a connection with the tariff stored for its number.
#include "common/datenbank/Datenbank.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "tests/service/app/Dienstprozess.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdint>
#include <optional>

using namespace tarimon;

namespace {

constexpr int WartezeitMs = 15000;

// The frames of one outgoing call dialled en bloc by terminal TEI 64: SETUP
// to 0800123456 from 4711 (speech), CALL PROCEEDING on B channel 1, CONNECT,
// and RELEASE a few seconds later. Hex as the D channel carries them.
const char* const AbgehenderAnruf = "hersteller AVM Berlin\n"
                                    "controller 1\n"
                                    "warte 3000\n"
                                    "avm 1 00 81 02 04 08 01 02 05 04 03 80 90 a3 18 01 8b 6c 06 41 80 34 37 31 31 "
                                    "70 0b 81 30 38 30 30 31 32 33 34 35 36\n"
                                    "avm 1 00 81 02 04 08 01 82 02 18 01 89\n"
                                    "avm 1 00 81 02 04 08 01 82 07\n"
                                    "warte 4000\n"
                                    "avm 1 00 81 02 04 08 01 02 4d\n";

// The same call, which stays on the line for a minute.
QByteArray langerAnruf()
{
    return QByteArray(AbgehenderAnruf).replace("warte 4000", "warte 60000");
}

class IsdnProgrammTest : public test::Dienstprozess {
protected:
    void SetUp() override
    {
        Dienstprozess::SetUp();
        umgebung.insert("TARIMON_CAPI_SKRIPT", profil.pfad("capi-skript.txt"));
    }

    void TearDown() override
    {
        Dienstprozess::TearDown();
        // TRCapi, started by the service, ends once the service's linker has gone.
        EXPECT_TRUE(test::warteBis([&] { return !sender.existiert("TRCapi"); }, WartezeitMs));
    }

    // The library TRCapi is to load, and the script the fake one plays.
    void capi(const QString& bibliothek, const char* skript)
    {
        QFile f(profil.pfad("capi-skript.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(skript);
        f.close();
        umgebung.insert("TARIMON_CAPI_BIBLIOTHEK", bibliothek);
    }

    QString einstellung(const QString& abschnitt, const QString& schluessel)
    {
        return speicher.lesen(abschnitt, schluessel);
    }

    Einstellungsspeicher speicher{einstellungsdatei()};
    EndpunktSender sender{laufzeit};
};

} // namespace

TEST_F(IsdnProgrammTest, AbgehenderIsdnAnrufWirdMitDemTarifSeinerNummerGespeichert)
{
    // The number's target, set up before; the first-contact dialog has tests
    // of its own.
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Connections", "0800123456*#+").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Connection_0800123456", "PTA\\Inlandstarife\\Online").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Target_0800123456", "Hotline").ok());
    capi(CAPI_ATTRAPPE, AbgehenderAnruf);
    QProcess& dienst = dienstOhneZusammenfassung();
    QString ausgabe;

    // The first start probes the monitor; the driver's name switches ISDN
    // watching on.
    ASSERT_TRUE(test::warteBis([&] { return einstellung("Options", "CheckISDNCAPI") == "1"; }, WartezeitMs));
    EXPECT_TRUE(sender.existiert("TRCapi"));
    ASSERT_EQ(
        zeilenMit(dienst, ausgabe,
                  QStringLiteral("Aufzeichnung übergeben: Verbindung „Hotline“, Tarif „PTA\\Inlandstarife\\Online“"), 1,
                  WartezeitMs),
        1)
        << ausgabe.toStdString();

    // RELEASE frees line 1; the recording ends and stores its row.
    struct Zeile {
        QString carrier, zone;
        std::int64_t dauer = 0;
    };
    std::optional<Zeile> zeile;
    // Looked at twice a second only: every look opens the file exclusively.
    for (int i = 0; i < 30 && !zeile; ++i) {
        QThread::msleep(500);
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
        if (!db)
            continue;
        auto z = db->abfrage("SELECT [Carriername], [Tarifzone], [Dauer] FROM Verbindungen WHERE [Verbindung] = ?;",
                             {"Hotline"});
        if (z && !z->eof())
            zeile = Zeile{z->feld("Carriername")->text(), z->feld("Tarifzone")->text(), z->feld("Dauer")->ganzzahl()};
    }
    ASSERT_TRUE(zeile) << ausgabe.toStdString();
    EXPECT_EQ(zeile->carrier, "PTA");
    EXPECT_EQ(zeile->zone, "Online");
    EXPECT_GT(zeile->dauer, 0); // on the line for four seconds
    EXPECT_EQ(dienst.state(), QProcess::Running);

    // Quitting closes the monitor.
    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(WartezeitMs));
}

TEST_F(IsdnProgrammTest, OhneCapiBleibtIsdnAusUndDerDienstLaeuft)
{
    capi(profil.pfad("nicht-da/libcapi20.so.3"), "");
    QProcess& dienst = starte({"/UEW"});
    ASSERT_TRUE(test::warteBis([&] { return einstellung("Options", "CheckISDNCAPI") == "0"; }, WartezeitMs));
    // The monitor ended after its error; the service watches on.
    EXPECT_TRUE(test::warteBis([&] { return !sender.existiert("TRCapi"); }, WartezeitMs));
    EXPECT_TRUE(sender.existiert("xxxx2"));
    EXPECT_EQ(dienst.state(), QProcess::Running);
}

TEST_F(IsdnProgrammTest, EinAbgestuerzterMonitorBeendetDieAufzeichnungSeinesAnrufs)
{
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Connections", "0800123456*#+").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Connection_0800123456", "PTA\\Inlandstarife\\Online").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Target_0800123456", "Hotline").ok());
    capi(CAPI_ATTRAPPE, langerAnruf().constData());
    QProcess& dienst = dienstOhneZusammenfassung();
    QString ausgabe;
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben: Verbindung „Hotline“", 1, WartezeitMs), 1)
        << ausgabe.toStdString();

    // The TRCapi the service started: the one with this test's runtime folder
    // in its environment, killed by its id.
    qint64 monitor = 0;
    const QByteArray eigenes = "XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR");
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile name("/proc/" + pid + "/comm");
        QFile umgebung("/proc/" + pid + "/environ");
        if (pid.toLongLong() > 0 && name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "TRCapi" &&
            umgebung.open(QIODevice::ReadOnly) && umgebung.readAll().split('\0').contains(eigenes))
            monitor = pid.toLongLong();
    }
    ASSERT_GT(monitor, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(monitor), SIGKILL), 0);

    // Without its monitor nobody reports the call's end: the service takes
    // the monitor's end for it and stores the call.
    EXPECT_TRUE(verbindungenGespeichert("Hotline", 1, WartezeitMs)) << ausgabe.toStdString();
    EXPECT_EQ(dienst.state(), QProcess::Running);
}

// A dialer's call to 0190123456: the warning is shown (offscreen: printed)
// unless the number is excluded, and the call is recorded either way.
TEST_F(IsdnProgrammTest, TeuereNummerWarntUndWirdTrotzdemGespeichert)
{
    for (const bool ausgenommen : {false, true}) {
        SCOPED_TRACE(ausgenommen ? "ausgenommen" : "gewarnt");
        ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Connections", "0190123456*#+").ok());
        ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Connection_0190123456", "PTA\\Inlandstarife\\Online").ok());
        ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Target_0190123456", "Dialer").ok());
        ASSERT_TRUE(speicher.schreiben("Options", "DialerWarningWhitelist", ausgenommen ? "0190*x" : "").ok());
        // The call of AbgehenderAnruf, to 0190123456 instead of 0800123456.
        capi(CAPI_ATTRAPPE, QByteArray(AbgehenderAnruf)
                                .replace("30 38 30 30 31 32 33 34 35 36", "30 31 39 30 31 32 33 34 35 36")
                                .constData());
        QProcess& dienst = dienstOhneZusammenfassung();
        QString ausgabe;
        ASSERT_EQ(
            zeilenMit(dienst, ausgabe, QStringLiteral("Aufzeichnung übergeben: Verbindung „Dialer“"), 1, WartezeitMs),
            1)
            << ausgabe.toStdString();
        ASSERT_TRUE(verbindungenGespeichert("Dialer", ausgenommen ? 2 : 1)) << ausgabe.toStdString();
        const bool gewarnt = ausgabe.contains(QStringLiteral("Es wurde eben folgende teuere Rufnummer angewählt:\n"
                                                             "0190123456"));
        EXPECT_EQ(gewarnt, !ausgenommen) << ausgabe.toStdString();
        dienst.terminate();
        ASSERT_TRUE(dienst.waitForFinished(WartezeitMs));
        EXPECT_TRUE(test::warteBis([&] { return !sender.existiert("TRCapi"); }, WartezeitMs));
    }
}
