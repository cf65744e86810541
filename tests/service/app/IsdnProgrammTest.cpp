// The real Tarimon with the real TRCapi on our fake CAPI library: the service
// starts and probes the monitor, and an outgoing ISDN call that the library
// plays records a connection with the tariff stored for its number.
#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "tests/support/TemporaeresProfil.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

bool warteBis(const std::function<bool()>& bedingung)
{
    for (int i = 0; i < WartezeitMs / 50 && !bedingung(); ++i)
        QThread::msleep(50);
    return bedingung();
}

class IsdnProgrammTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        umgebung.insert("QT_QPA_PLATFORM", "offscreen");
        umgebung.insert("TARIMON_WAEHLVERBINDUNGEN", "simulation");
        // Austria: the first start asks nothing nobody could answer here.
        umgebung.insert("TARIMON_LAND", "de_AT");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            umgebung.insert(name, qEnvironmentVariable(name));
        umgebung.insert("TARIMON_CAPI_SKRIPT", profil.pfad("capi-skript.txt"));
        ASSERT_TRUE(speicher.schreiben("DontShow", "AutoRunQuestion", "1").ok());
    }

    void TearDown() override
    {
        if (dienst.state() != QProcess::NotRunning) {
            dienst.kill(); // the one process this test started, by its id
            dienst.waitForFinished(WartezeitMs);
        }
        // TRCapi, started by the service, ends once the service's linker has gone.
        EXPECT_TRUE(warteBis([&] { return !sender.existiert("TRCapi"); }));
    }

    void starte(const QString& bibliothek, const char* skript)
    {
        QFile f(profil.pfad("capi-skript.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(skript);
        f.close();
        umgebung.insert("TARIMON_CAPI_BIBLIOTHEK", bibliothek);
        dienst.setProcessEnvironment(umgebung);
        dienst.start(TARIMON_PROGRAMM, {"/UEW"});
        ASSERT_TRUE(dienst.waitForStarted(WartezeitMs));
    }

    QString einstellung(const QString& abschnitt, const QString& schluessel)
    {
        return speicher.lesen(abschnitt, schluessel);
    }

    // The service's stderr so far.
    QString ausgabe()
    {
        m_ausgabe += QString::fromUtf8(dienst.readAllStandardError());
        return m_ausgabe;
    }

    test::TemporaeresProfil profil;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    Einstellungsspeicher speicher{qEnvironmentVariable("XDG_CONFIG_HOME") + "/tarimon/einstellungen.db"};
    EndpunktSender sender{profil.pfad("runtime/tarimon")};
    QProcess dienst;

private:
    QString m_ausgabe;
};

} // namespace

TEST_F(IsdnProgrammTest, AbgehenderIsdnAnrufWirdMitDemTarifSeinerNummerGespeichert)
{
    // The number's target, set up before; the first-contact dialog has tests
    // of its own.
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Connections", "0800123456*#+").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Connection_0800123456", "PTA\\Inlandstarife\\Online").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ISDN2Target_0800123456", "Hotline").ok());
    starte(CAPI_ATTRAPPE, AbgehenderAnruf);

    // The first start probes the monitor; the driver's name switches ISDN
    // watching on.
    ASSERT_TRUE(warteBis([&] { return einstellung("Options", "CheckISDNCAPI") == "1"; })) << ausgabe().toStdString();
    // No summary: nobody could close it here, so the record is stored when
    // the call ends. Written after the first start's defaults.
    ASSERT_TRUE(speicher.schreiben("Options", "ShowZusammenfassung", "0").ok());
    EXPECT_TRUE(sender.existiert("TRCapi"));

    ASSERT_TRUE(warteBis([&] {
        dienst.waitForReadyRead(50);
        return ausgabe().contains(
            QStringLiteral("Aufzeichnung übergeben: Verbindung „Hotline“, Tarif „PTA\\Inlandstarife\\Online“"));
    })) << ausgabe().toStdString();

    // RELEASE frees line 1; the recording ends and stores its row.
    const QString datenbank = qEnvironmentVariable("XDG_DATA_HOME") + "/tarimon/Tarimon530.mdb";
    struct Zeile {
        QString carrier, zone;
        std::int64_t dauer = 0;
    };
    std::optional<Zeile> zeile;
    // Looked at twice a second only: every look opens the file exclusively.
    for (int i = 0; i < 30 && !zeile; ++i) {
        QThread::msleep(500);
        auto db = Datenbank::oeffnen(datenbank, Oeffnungsart::NurLesen);
        if (!db)
            continue;
        auto z = db->abfrage("SELECT [Carriername], [Tarifzone], [Dauer] FROM Verbindungen WHERE [Verbindung] = ?;",
                             {"Hotline"});
        if (z && !z->eof())
            zeile = Zeile{z->feld("Carriername")->text(), z->feld("Tarifzone")->text(), z->feld("Dauer")->ganzzahl()};
    }
    ASSERT_TRUE(zeile) << ausgabe().toStdString();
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
    starte(profil.pfad("nicht-da/libcapi20.so.3"), "");
    ASSERT_TRUE(warteBis([&] { return einstellung("Options", "CheckISDNCAPI") == "0"; }));
    // The monitor ended after its error; the service watches on.
    EXPECT_TRUE(warteBis([&] { return !sender.existiert("TRCapi"); }));
    EXPECT_TRUE(sender.existiert("xxxx2"));
    EXPECT_EQ(dienst.state(), QProcess::Running);
}
