// The simulation beyond the shared contract: two programs on one state file,
// damaged files, what the file looks like on disk, the standard path and the
// choice of backend.
#include "platform/waehlverbindungen/SimulierteWaehlverbindungen.h"
#include "common/Fehler.h"
#include "platform/waehlverbindungen/PppdWaehlverbindungen.h"
#include "platform/waehlverbindungen/WaehlverbindungenFabrik.h"
#include "platform/waehlverbindungen/Waehlzustand.h"
#include "tests/platform/waehlverbindungen/Ausgabe.h"
#include "tests/support/TemporaeresProfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

namespace tarimon::test {
namespace {

// Fixture around a temporary profile. Every simulation built in a test points at the same state
// file below it, so two instances share state only through that file.
class SimulationTest : public ::testing::Test {
protected:
    // Same relative path that Standardpfad expects when XDG_STATE_HOME is PROFIL/state, and that
    // the factory test expects for the "simulation" backend.
    QString datei() const { return profil.pfad(QStringLiteral("state/tarimon/waehlsimulation.json")); }

    // An ASSERT inside this void helper returns only from the helper, so the calling test goes on
    // after a failed creation.
    void eintragAnlegen(SimulierteWaehlverbindungen& sim, const QString& name)
    {
        Eintragseigenschaften e;
        e.rufnummer = QStringLiteral("0191011");
        ASSERT_TRUE(sim.eintragAnlegen(name, e, false));
    }

    // Raw bytes as they lie on disk. An unopenable or missing file yields an empty array, so it
    // compares like an empty file.
    QByteArray inhalt() const
    {
        QFile f(datei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Writes bytes past the simulation, to plant damaged or foreign content. The parent folders
    // are created first so this works before any simulation has written there.
    void inhaltSchreiben(const QByteArray& json) const
    {
        QDir().mkpath(QFileInfo(datei()).absolutePath());
        QFile f(datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
    }

    TemporaeresProfil profil;
};

TEST_F(SimulationTest, ZweiProgrammeSehenDieAenderungenDesAnderen)
{
    SimulierteWaehlverbindungen werkzeug(datei());
    SimulierteWaehlverbindungen dienst(datei());
    eintragAnlegen(werkzeug, QStringLiteral("T-Online"));

    // The service sees an empty state first, so a stale cache would show.
    ASSERT_TRUE(dienst.verbindungen().wertOder({{1, {}}}).empty());
    // verbinden puts the entry straight into the given state and returns the new handle; the
    // service instance must then list it from the file.
    const auto handle = werkzeug.verbinden(QStringLiteral("T-Online"), waehlzustand::Verbunden);
    ASSERT_TRUE(handle.ok());
    EXPECT_EQ(dienst.verbindungen().wertOder({}),
              (std::vector<Waehlverbindung>{{*handle, QStringLiteral("T-Online")}}));

    // The counters written by one instance are read back by the other, so they live in the file
    // and not in instance memory.
    ASSERT_TRUE(werkzeug.datenHinzufuegen(*handle, 10, 20));
    EXPECT_EQ(dienst.statistik(*handle).wertOder({}), (Verbindungsstatistik{10, 20}));

    // Hanging up from the service side changes the same file.
    ASSERT_TRUE(dienst.auflegen(*handle));
    // The sentinel {{1, {}}} makes a failed read count as non-empty, so only a successful empty
    // list passes.
    EXPECT_TRUE(werkzeug.verbindungen().wertOder({{1, {}}}).empty());
}

// After hang-up the old handle is not handed out again and still answers with Getrennt instead of
// an error.
TEST_F(SimulationTest, HandlesWerdenNichtWiederverwendet)
{
    SimulierteWaehlverbindungen sim(datei());
    eintragAnlegen(sim, QStringLiteral("T-Online"));
    const auto erste = sim.verbinden(QStringLiteral("T-Online"), waehlzustand::Verbunden);
    ASSERT_TRUE(erste.ok());
    ASSERT_TRUE(sim.auflegen(*erste));
    const auto zweite = sim.verbinden(QStringLiteral("T-Online"), waehlzustand::Verbunden);
    ASSERT_TRUE(zweite.ok());

    EXPECT_NE(*erste, *zweite);
    EXPECT_EQ(sim.verbindungszustand(*erste).wertOder(0), waehlzustand::Getrennt);
}

TEST_F(SimulationTest, BeschaedigteDateiWirdGemeldetUndNichtUeberschrieben)
{
    // Five damaged inputs: truncated JSON, an array at top level, no "format", an entry name
    // climbing out with "../", and a connection with zustand 8192 and a negative gesendet.
    for (const QByteArray& json :
         {QByteArray("{\"format\": 1, \"eintraege\": [ {\"name\": "), QByteArray("[1, 2]"),
          QByteArray("{\"eintraege\": []}"), QByteArray("{\"format\":1,\"eintraege\":[{\"name\":\"../x\"}]}"),
          QByteArray("{\"format\":1,\"verbindungen\":[{\"handle\":1,\"eintrag\":\"a\","
                     "\"zustand\":8192,\"gesendet\":-5,\"empfangen\":0}]}")}) {
        SCOPED_TRACE(json.toStdString());
        inhaltSchreiben(json);
        SimulierteWaehlverbindungen sim(datei());

        const auto liste = sim.verbindungen();
        ASSERT_FALSE(liste.ok());
        EXPECT_EQ(liste.fehlernummer(), fehlernr::Waehlverbindung);
        // The message must name the file, so the user can find what to repair.
        EXPECT_TRUE(liste.fehler().beschreibung.contains(datei())) << liste.fehler().beschreibung.toStdString();
        // A write attempt must fail too, rather than replace the damaged file with a fresh state;
        // the bytes below prove nothing was rewritten.
        EXPECT_FALSE(sim.lanSetzen(true).ok());
        EXPECT_EQ(inhalt(), json);
    }
}

TEST_F(SimulationTest, NeueresFormatWirdAbgelehnt)
{
    // A file declaring format 2 is refused on read, and the message names that format number.
    inhaltSchreiben("{\"format\": 2, \"eintraege\": []}");
    SimulierteWaehlverbindungen sim(datei());
    const auto liste = sim.eintraege();
    ASSERT_FALSE(liste.ok());
    EXPECT_TRUE(liste.fehler().beschreibung.contains(QStringLiteral("Format 2")));
}

TEST_F(SimulationTest, DateiIstPrivatUndErsetztOhneReste)
{
    SimulierteWaehlverbindungen sim(datei());
    eintragAnlegen(sim, QStringLiteral("T-Online"));
    ASSERT_TRUE(sim.lanSetzen(true));

    const QFileInfo ordner(QFileInfo(datei()).absolutePath());
    // In Qt's permission bits, 0x0077 masks every group and other bit, so only owner bits may
    // remain on folder and file.
    EXPECT_EQ(ordner.permissions() & 0x0077, 0) << "Ordner nur für den Besitzer";
    EXPECT_EQ(QFileInfo(datei()).permissions() & 0x0077, 0) << "Datei nur für den Besitzer";
    // After a write only the state file and its lock file remain: replacing the file leaves no
    // temporary file behind.
    EXPECT_EQ(QDir(ordner.absoluteFilePath()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("waehlsimulation.json"), QStringLiteral("waehlsimulation.json.lock")}));
}

TEST_F(SimulationTest, GrosseZaehlerBleibenExaktUndLaufenNichtUeber)
{
    SimulierteWaehlverbindungen sim(datei());
    eintragAnlegen(sim, QStringLiteral("T-Online"));
    const auto handle = sim.verbinden(QStringLiteral("T-Online"), waehlzustand::Verbunden);
    ASSERT_TRUE(handle.ok());
    // 2^60 + 1 needs 61 bits; a double keeps 53, so a value passed through a double would come
    // back as 2^60 and fail the reread below.
    constexpr std::int64_t Gross = (std::int64_t{1} << 60) + 1; // beyond what a double holds exactly
    ASSERT_TRUE(sim.datenHinzufuegen(*handle, Gross, 3));

    // A second instance reads the file anew, so the check covers what was stored, not what sim
    // holds.
    SimulierteWaehlverbindungen neuGelesen(datei());
    EXPECT_EQ(neuGelesen.statistik(*handle).wertOder({}), (Verbindungsstatistik{Gross, 3}));

    // Adding INT64_MAX to Gross would overflow and a negative amount would lower the counter; both
    // are refused, and the stored counters stay {Gross, 3}.
    EXPECT_FALSE(sim.datenHinzufuegen(*handle, std::numeric_limits<std::int64_t>::max(), 0).ok());
    EXPECT_FALSE(sim.datenHinzufuegen(*handle, -1, 0).ok());
    EXPECT_EQ(neuGelesen.statistik(*handle).wertOder({}), (Verbindungsstatistik{Gross, 3}));
}

TEST_F(SimulationTest, EintraegePflegen)
{
    SimulierteWaehlverbindungen sim(datei());
    eintragAnlegen(sim, QStringLiteral("T-Online"));
    // Names must be unique and must not climb out with "../"; a connected entry can neither be
    // dialled again nor deleted, and an unknown one cannot be deleted.
    EXPECT_FALSE(sim.eintragAnlegen(QStringLiteral("T-Online"), {}, false).ok()) << "doppelt";
    EXPECT_FALSE(sim.eintragAnlegen(QStringLiteral("../x"), {}, false).ok());

    ASSERT_TRUE(sim.verbinden(QStringLiteral("T-Online"), waehlzustand::Verbunden).ok());
    EXPECT_FALSE(sim.verbinden(QStringLiteral("T-Online"), waehlzustand::Verbunden).ok()) << "schon verbunden";
    EXPECT_FALSE(sim.eintragLoeschen(QStringLiteral("T-Online")).ok()) << "verbunden";
    EXPECT_FALSE(sim.eintragLoeschen(QStringLiteral("Gibtsnicht")).ok());
}

TEST_F(SimulationTest, StandardwahlOhneEindeutigenEintragScheitert)
{
    SimulierteWaehlverbindungen sim(datei());
    // With two entries there is no single one to dial, so waehlenStandard fails and the message
    // mentions the standard.
    eintragAnlegen(sim, QStringLiteral("A"));
    eintragAnlegen(sim, QStringLiteral("B"));
    const Erfolg e = sim.waehlenStandard();
    ASSERT_FALSE(e.ok());
    EXPECT_TRUE(e.fehler().beschreibung.contains(QStringLiteral("Standard")));
}

TEST_F(SimulationTest, LanZaehltAlsInternetverbindung)
{
    SimulierteWaehlverbindungen sim(datei());
    // No connection is ever dialled here: the LAN flag alone decides internetVerbunden.
    EXPECT_FALSE(sim.internetVerbunden());
    ASSERT_TRUE(sim.lanSetzen(true));
    EXPECT_TRUE(sim.internetVerbunden());
}

// "PROFIL" in simulation and zustand is replaced by the profile root before the variable is set.
struct Umgebung {
    const char* name;
    const char* simulation; // nullptr: unset
    const char* zustand;    // XDG_STATE_HOME, relative to the profile; nullptr: unset
    const char* erwartet;   // relative to the profile
};

class Standardpfad : public ::testing::TestWithParam<Umgebung> {};

TEST_P(Standardpfad, FolgtDerUmgebung)
{
    TemporaeresProfil profil;
    if (GetParam().simulation)
        profil.setzeUmgebung(
            "TARIMON_SIMULATION",
            QString::fromUtf8(GetParam().simulation).replace(QStringLiteral("PROFIL"), profil.wurzel()));
    if (GetParam().zustand)
        profil.setzeUmgebung("XDG_STATE_HOME",
                             QString::fromUtf8(GetParam().zustand).replace(QStringLiteral("PROFIL"), profil.wurzel()));
    else
        profil.setzeUmgebung("XDG_STATE_HOME", QString());
    EXPECT_EQ(SimulierteWaehlverbindungen::standardZustandsdatei(),
              profil.pfad(QString::fromUtf8(GetParam().erwartet)));
}

// Rows: an absolute TARIMON_SIMULATION wins over everything; otherwise an absolute XDG_STATE_HOME
// gets tarimon/waehlsimulation.json appended; otherwise the profile's home/.local/state is used;
// relative values of either variable are ignored.
INSTANTIATE_TEST_SUITE_P(
    Umgebungen, Standardpfad,
    ::testing::Values(
        Umgebung{"SimulationGewinnt", "PROFIL/eigene.json", "PROFIL/state", "eigene.json"},
        Umgebung{"XdgState", nullptr, "PROFIL/state", "state/tarimon/waehlsimulation.json"},
        Umgebung{"OhneXdgState", nullptr, nullptr, "home/.local/state/tarimon/waehlsimulation.json"},
        Umgebung{"RelativesXdgStateGiltNicht", nullptr, "relativ", "home/.local/state/tarimon/waehlsimulation.json"},
        Umgebung{"RelativeSimulationGiltNicht", "relativ.json", "PROFIL/state", "state/tarimon/waehlsimulation.json"}),
    [](const ::testing::TestParamInfo<Umgebung>& info) { return std::string(info.param.name); });

TEST(WaehlverbindungenFabrik, WaehltNachDerUmgebung)
{
    TemporaeresProfil profil;
    // Without TARIMON_WAEHLVERBINDUNGEN the factory builds the pppd backend.
    const auto standard = waehlverbindungenAusUmgebung();
    ASSERT_TRUE(standard.ok());
    EXPECT_NE(dynamic_cast<PppdWaehlverbindungen*>(standard->get()), nullptr);

    profil.setzeUmgebung("TARIMON_WAEHLVERBINDUNGEN", QStringLiteral("simulation"));
    const auto simulation = waehlverbindungenAusUmgebung();
    ASSERT_TRUE(simulation.ok());
    const auto* sim = dynamic_cast<SimulierteWaehlverbindungen*>(simulation->get());
    ASSERT_NE(sim, nullptr);
    // The simulation chosen by the factory uses the standard state file of the profile's
    // environment.
    EXPECT_EQ(sim->zustandsdatei(), profil.pfad(QStringLiteral("state/tarimon/waehlsimulation.json")));

    profil.setzeUmgebung("TARIMON_WAEHLVERBINDUNGEN", QStringLiteral("pppd"));
    EXPECT_NE(dynamic_cast<PppdWaehlverbindungen*>(waehlverbindungenAusUmgebung()->get()), nullptr);

    profil.setzeUmgebung("TARIMON_WAEHLVERBINDUNGEN", QStringLiteral("isdn"));
    // An unknown backend name is an error that quotes the given value and mentions "simulation" as
    // a choice.
    const auto unbekannt = waehlverbindungenAusUmgebung();
    ASSERT_FALSE(unbekannt.ok());
    EXPECT_TRUE(unbekannt.fehler().beschreibung.contains(QStringLiteral("„isdn“")));
    EXPECT_TRUE(unbekannt.fehler().beschreibung.contains(QStringLiteral("simulation")));
}

} // namespace
} // namespace tarimon::test
