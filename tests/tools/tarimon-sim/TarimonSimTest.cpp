// The real tarimon-sim program against a temporary state file: what it
// changes is what the simulation backend sees, bad command lines end with a
// German message and the documented exit code, and parallel runs lose nothing.
#include "platform/waehlverbindungen/SimulierteWaehlverbindungen.h"
#include "platform/waehlverbindungen/Waehlzustand.h"
#include "tests/platform/waehlverbindungen/Ausgabe.h"
#include "tests/support/TemporaeresProfil.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace tarimon::test {
namespace {

struct Lauf {
    int code = -1;
    QString aus;
    QString fehler;
};

class TarimonSimTest : public ::testing::Test {
protected:
    // Points TARIMON_SIMULATION at this test's own state file before any run; the started
    // tarimon-sim processes get it because QProcess passes on this process's environment, so they
    // and the in-process service share one file.
    TarimonSimTest() { profil.setzeUmgebung("TARIMON_SIMULATION", datei()); }

    // The state file lies in the temporary profile, so each test starts without entries or
    // connections.
    QString datei() const { return profil.pfad(QStringLiteral("sim/waehlsimulation.json")); }

    // Runs tarimon-sim to the end and waits up to 30 seconds. On a timeout it records a failure,
    // kills the process and waits for it, so no child outlives the QProcess, and it returns code
    // -1 with empty output.
    static Lauf starten(const QStringList& argumente)
    {
        QProcess prozess;
        prozess.start(QStringLiteral(TARIMON_SIM_PROGRAMM), argumente);
        Lauf lauf;
        if (!prozess.waitForFinished(30000)) {
            ADD_FAILURE() << "tarimon-sim endet nicht";
            prozess.kill();
            prozess.waitForFinished();
            return lauf;
        }
        // A crash is mapped to -1, so it can never match the expected exit codes 0, 1 or 2.
        lauf.code = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
        lauf.aus = QString::fromUtf8(prozess.readAllStandardOutput());
        lauf.fehler = QString::fromUtf8(prozess.readAllStandardError());
        return lauf;
    }

    // Only an EXPECT, so a failed step is reported with its command line and stderr while the test
    // goes on.
    static void erfolgreich(const QStringList& argumente)
    {
        const Lauf lauf = starten(argumente);
        EXPECT_EQ(lauf.code, 0) << argumente.join(u' ').toStdString() << ": " << lauf.fehler.toStdString();
    }

    TemporaeresProfil profil;
};

TEST_F(TarimonSimTest, DerDienstSiehtWasTarimonSimTut)
{
    // The service is created before the first run, so each later check passes only if it sees what
    // the separate processes wrote to the file after it was created.
    SimulierteWaehlverbindungen dienst(datei());

    erfolgreich({QStringLiteral("eintrag-anlegen"), QStringLiteral("T-Online"), QStringLiteral("--land"),
                 QStringLiteral("49"), QStringLiteral("--vorwahl"), QStringLiteral("030"), QStringLiteral("--nummer"),
                 QStringLiteral("0192658")});
    const auto eigenschaften = dienst.eintragseigenschaften(QStringLiteral("T-Online"));
    ASSERT_TRUE(eigenschaften.ok());
    EXPECT_EQ(eigenschaften->landeskennzahl, 49);
    // The area code and the number are joined, "030" + "0192658" = "0300192658", while the country
    // code 49 stays a separate field.
    EXPECT_EQ(eigenschaften->waehlnummer(), QStringLiteral("0300192658"));

    erfolgreich({QStringLiteral("waehlen"), QStringLiteral("T-Online")});
    const auto liste = dienst.verbindungen();
    ASSERT_TRUE(liste.ok());
    ASSERT_EQ(liste->size(), 1u);
    const Waehlverbindung v = liste->front();
    EXPECT_EQ(v.eintrag, QStringLiteral("T-Online"));
    // wertOder(0) turns a failed read into 0, which differs from Verbunden, so an error cannot
    // pass this check.
    EXPECT_EQ(dienst.verbindungszustand(v.handle).wertOder(0), waehlzustand::Verbunden);

    erfolgreich({QStringLiteral("daten"), QStringLiteral("1500"), QStringLiteral("64000")});
    EXPECT_EQ(dienst.statistik(v.handle).wertOder({}), (Verbindungsstatistik{1500, 64000}));

    erfolgreich({QStringLiteral("status"), QStringLiteral("rueckruf-warten")});
    EXPECT_EQ(dienst.verbindungszustand(v.handle).wertOder(0), waehlzustand::RueckrufAbwarten);
    // A state can also be given as a number: 0x2000 is 8192, which "zeigen" below prints as
    // "(verbunden)". --eintrag names the connection by its entry.
    erfolgreich(
        {QStringLiteral("status"), QStringLiteral("0x2000"), QStringLiteral("--eintrag"), QStringLiteral("T-Online")});
    EXPECT_EQ(dienst.verbindungszustand(v.handle).wertOder(0), waehlzustand::Verbunden);

    const Lauf zeigen = starten({QStringLiteral("zeigen")});
    EXPECT_EQ(zeigen.code, 0);
    EXPECT_TRUE(zeigen.aus.contains(QStringLiteral("T-Online  Handle %1, Zustand 8192 (verbunden)").arg(v.handle)))
        << zeigen.aus.toStdString();

    erfolgreich({QStringLiteral("trennen")});
    // The fallback is a list with one element, so a failed read makes the check fail instead of
    // passing as an empty list.
    EXPECT_TRUE(dienst.verbindungen().wertOder({{1, {}}}).empty());
    EXPECT_FALSE(dienst.internetVerbunden());

    // With no dial connection left, "lan an" alone makes internetVerbunden() report true.
    erfolgreich({QStringLiteral("lan"), QStringLiteral("an")});
    EXPECT_TRUE(dienst.internetVerbunden());

    erfolgreich({QStringLiteral("traeger"), QStringLiteral("an")});
    EXPECT_TRUE(dienst.zustand().wertOder({}).traeger);
    EXPECT_TRUE(starten({QStringLiteral("zeigen")}).aus.contains(QStringLiteral("Modemträger: an")));
    erfolgreich({QStringLiteral("traeger"), QStringLiteral("aus")});
    EXPECT_FALSE(dienst.zustand().wertOder({}).traeger);
}

// A one-second demo dials, reports its traffic and hangs up. Afterwards the state file keeps the
// entry it created but holds no connection.
TEST_F(TarimonSimTest, DemoZeigtEineVerbindungUndLegtWiederAuf)
{
    const Lauf lauf = starten({QStringLiteral("demo"), QStringLiteral("--sekunden"), QStringLiteral("1")});
    ASSERT_EQ(lauf.code, 0) << lauf.fehler.toStdString();
    EXPECT_TRUE(lauf.aus.contains(QStringLiteral("„Tarimon-Demo“ gewählt"))) << lauf.aus.toStdString();
    EXPECT_TRUE(lauf.aus.contains(QStringLiteral("Sekunde 1: insgesamt 600 Bytes gesendet, 5200 Bytes empfangen")));
    EXPECT_TRUE(lauf.aus.contains(QStringLiteral("getrennt")));

    SimulierteWaehlverbindungen dienst(datei());
    // Non-empty fallback again, so a read error cannot look like "no connections".
    EXPECT_TRUE(dienst.verbindungen().wertOder({{1, {}}}).empty());
    EXPECT_EQ(dienst.eintraege().wertOder({}), QStringList{QStringLiteral("Tarimon-Demo")});
}

// Checks by substring only, so each command name must appear somewhere in the help text.
TEST_F(TarimonSimTest, HilfeNenntAlleBefehle)
{
    const Lauf lauf = starten({QStringLiteral("--hilfe")});
    EXPECT_EQ(lauf.code, 0);
    for (const char* befehl : {"eintraege", "eintrag-anlegen", "eintrag-loeschen", "waehlen", "trennen", "daten",
                               "status", "lan", "traeger", "zeigen", "demo"})
        EXPECT_TRUE(lauf.aus.contains(QString::fromLatin1(befehl))) << befehl;
}

// name becomes the suffix of the test name; code is the expected exit code; meldung must appear in
// stderr.
struct FalscherAufruf {
    const char* name;
    QStringList argumente;
    int code;
    const char* meldung;
};

class TarimonSimFalsch : public TarimonSimTest, public ::testing::WithParamInterface<FalscherAufruf> {};

TEST_P(TarimonSimFalsch, MeldetUndEndetMitFehlercode)
{
    // The entry "Arcor" exists, so the cases below can tell a bad command line from an unknown
    // entry or a missing connection.
    erfolgreich({QStringLiteral("eintrag-anlegen"), QStringLiteral("Arcor")});
    const Lauf lauf = starten(GetParam().argumente);
    EXPECT_EQ(lauf.code, GetParam().code);
    EXPECT_TRUE(lauf.fehler.contains(QString::fromUtf8(GetParam().meldung))) << lauf.fehler.toStdString();
    // Errors go only to stderr; stdout must stay empty.
    EXPECT_TRUE(lauf.aus.isEmpty()) << lauf.aus.toStdString();
}

// Exit code 2 marks a malformed command line. Exit code 1 marks a well-formed command that the
// state refuses: an unknown entry, no connection, a duplicate name or a name with a slash.
INSTANTIATE_TEST_SUITE_P(
    Aufrufe, TarimonSimFalsch,
    ::testing::Values(
        FalscherAufruf{"OhneBefehl", {}, 2, "Es fehlt der Befehl."},
        FalscherAufruf{"UnbekannterBefehl", {"verbinden"}, 2, "Unbekannter Befehl „verbinden“."},
        FalscherAufruf{"DatenNichtNumerisch", {"daten", "viel", "5"}, 2, "„viel“ ist keine gültige Anzahl Bytes."},
        FalscherAufruf{"DatenNegativ", {"daten", "5", "-3"}, 2, "„-3“ ist keine gültige Anzahl Bytes."},
        FalscherAufruf{"DatenFehltArgument", {"daten", "5"}, 2, "erwartet zwei Zahlen"},
        FalscherAufruf{"UnbekannterZustand", {"status", "99999"}, 2, "Unbekannter Zustand „99999“."},
        FalscherAufruf{"OptionOhneWert", {"waehlen", "Arcor", "--zustand"}, 2, "braucht einen Wert"},
        FalscherAufruf{"UnbekannteOption", {"trennen", "--alle"}, 2, "Unbekannte Option „--alle“"},
        FalscherAufruf{"LandNichtNumerisch", {"eintrag-anlegen", "X", "--land", "DE"}, 2, "keine Landeskennzahl"},
        FalscherAufruf{"LanOhneAnAus", {"lan", "vielleicht"}, 2, "„an“ oder „aus“"},
        FalscherAufruf{"TraegerOhneAnAus", {"traeger"}, 2, "„traeger“ erwartet „an“ oder „aus“."},
        FalscherAufruf{"DemoSekundenFalsch", {"demo", "--sekunden", "bald"}, 2, "keine gültige Anzahl Sekunden"},
        FalscherAufruf{
            "UnbekannterEintrag", {"waehlen", "Gibtsnicht"}, 1, "Den DFÜ-Eintrag „Gibtsnicht“ gibt es nicht."},
        FalscherAufruf{"NichtsZuTrennen", {"trennen"}, 1, "Es besteht keine Verbindung, die getrennt werden könnte."},
        FalscherAufruf{"KeineVerbindungFuerDaten", {"daten", "1", "1"}, 1, "Es besteht keine Verbindung."},
        FalscherAufruf{"EintragDoppelt", {"eintrag-anlegen", "Arcor"}, 1, "gibt es bereits"},
        FalscherAufruf{"NameMitSchraegstrich", {"eintrag-anlegen", "../peers/x"}, 1, "Schrägstrich"}),
    [](const ::testing::TestParamInfo<FalscherAufruf>& info) { return std::string(info.param.name); });

// Twelve processes add to the same connection's statistics at once. If one update were lost, the
// totals would fall short of 12 and 1200.
TEST_F(TarimonSimTest, GleichzeitigeAufrufeVerlierenNichts)
{
    erfolgreich({QStringLiteral("eintrag-anlegen"), QStringLiteral("Arcor")});
    erfolgreich({QStringLiteral("waehlen"), QStringLiteral("Arcor")});

    // All processes are started before any is waited for, so their runs can overlap.
    constexpr int Anzahl = 12;
    std::vector<std::unique_ptr<QProcess>> prozesse;
    for (int i = 0; i < Anzahl; ++i) {
        prozesse.push_back(std::make_unique<QProcess>());
        prozesse.back()->start(QStringLiteral(TARIMON_SIM_PROGRAMM),
                               {QStringLiteral("daten"), QStringLiteral("1"), QStringLiteral("100")});
    }
    for (auto& p : prozesse) {
        // A process that does not finish within 30 seconds ends the test here.
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }

    SimulierteWaehlverbindungen dienst(datei());
    const auto liste = dienst.verbindungen();
    ASSERT_TRUE(liste.ok());
    ASSERT_EQ(liste->size(), 1u);
    // 12 runs of "daten 1 100" must add up to {12, 1200}.
    EXPECT_EQ(dienst.statistik(liste->front().handle).wertOder({}), (Verbindungsstatistik{Anzahl, 100 * Anzahl}));
}

} // namespace
} // namespace tarimon::test
