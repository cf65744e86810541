// The contract every dial-up backend keeps, run against the simulation, the
// pppd backend on a fixture tree (its command runner plays pon and pppd) and
// the in-memory fake that tests of the callers use.
#include "common/Fehler.h"
#include "platform/waehlverbindungen/PppdWaehlverbindungen.h"
#include "platform/waehlverbindungen/SimulierteWaehlverbindungen.h"
#include "platform/waehlverbindungen/Waehlzustand.h"
#include "tests/platform/waehlverbindungen/AufzeichnendeBefehle.h"
#include "tests/platform/waehlverbindungen/Ausgabe.h"
#include "tests/platform/waehlverbindungen/PppdBaum.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/waehlverbindungen/FalscheWaehlverbindungen.h"

#include <gtest/gtest.h>

namespace tarimon::test {
namespace {

// What a test needs beyond the port to set the scene: entries, traffic and
// states are made by whatever stands behind each backend.
class Pruefstand {
public:
    virtual ~Pruefstand() = default;
    virtual Waehlverbindungen& backend() = 0;
    virtual void eintragAnlegen(const QString& name, const Eintragseigenschaften& eigenschaften, bool standard) = 0;
    virtual void datenHinzufuegen(Verbindungshandle handle, std::int64_t gesendet, std::int64_t empfangen) = 0;
    // false when the backend has no way to show this state.
    virtual bool zustandSetzen(Verbindungshandle handle, long zustand) = 0;
};

class SimulationsPruefstand : public Pruefstand {
public:
    // m_profil is declared before m_sim, and members are built in declaration order, so the
    // temporary profile exists before the simulation is given a path inside it.
    SimulationsPruefstand() : m_sim(m_profil.pfad(QStringLiteral("state/tarimon/waehlsimulation.json"))) {}
    Waehlverbindungen& backend() override { return m_sim; }
    void eintragAnlegen(const QString& name, const Eintragseigenschaften& eigenschaften, bool standard) override
    {
        // ASSERT_TRUE in a helper returns only from this helper; the fatal failure is still
        // recorded, and the calling test goes on unless it checks for that.
        ASSERT_TRUE(m_sim.eintragAnlegen(name, eigenschaften, standard));
    }
    void datenHinzufuegen(Verbindungshandle handle, std::int64_t gesendet, std::int64_t empfangen) override
    {
        ASSERT_TRUE(m_sim.datenHinzufuegen(handle, gesendet, empfangen));
    }
    bool zustandSetzen(Verbindungshandle handle, long zustand) override
    {
        // The simulation can show any state, so this reports whatever its own call returned.
        return m_sim.zustandSetzen(handle, zustand).ok();
    }

private:
    TemporaeresProfil m_profil;
    SimulierteWaehlverbindungen m_sim;
};

// Stands the pppd backend on a fixture tree in a temporary profile. The recording command runner
// hands every command to the two callbacks set up here, which play the part of pon, pppd and
// SIGTERM on that tree.
class PppdPruefstand : public Pruefstand {
public:
    PppdPruefstand()
        : m_baum(m_profil.pfad(QStringLiteral("system"))),
          m_protokoll(std::make_shared<AufzeichnendeBefehle::Protokoll>())
    {
        // "pppd call <peer>", or "pon" for the default peer, as it happens on
        // a real system once the line is up: a pppd process called for the
        // peer, its pid file, an interface.
        m_protokoll->beimAusfuehren = [this](const QString& programm, const QStringList& argumente) -> Erfolg {
            // pon is called without arguments, so it always dials the peer "provider".
            QString peer = QStringLiteral("provider");
            if (programm == m_baum.orte().pppd) {
                EXPECT_EQ(argumente.value(0), QStringLiteral("call"));
                peer = argumente.value(1);
            } else {
                EXPECT_EQ(programm, m_baum.orte().pon);
                EXPECT_TRUE(argumente.isEmpty());
            }
            // Pids start at 4711 and go up by one for each dial, so no two dials share a pid.
            const std::int64_t pid = m_naechsterPid++;
            // The name comes from the number of links seen so far: the first dial gets ppp0, the
            // second ppp1. Hang-up leaves entries in the map, so names are not used again.
            const QString schnittstelle = QStringLiteral("ppp%1").arg(m_schnittstellen.size());
            m_baum.prozessAnlegen(pid, "pppd", {QStringLiteral("/usr/sbin/pppd"), QStringLiteral("call"), peer});
            // The pid file named after the interface holds the pid and a newline.
            m_baum.pidDatei(schnittstelle + QStringLiteral(".pid"),
                            QByteArray::number(static_cast<qint64>(pid)) + '\n');
            m_baum.schnittstelleAnlegen(schnittstelle, PppdBaum::FlagsOben);
            m_baum.adresseSetzen(schnittstelle, QStringLiteral("10.64.64.%1").arg(m_schnittstellen.size() + 1));
            m_schnittstellen[pid] = {peer, schnittstelle};
            return {};
        };
        // SIGTERM: pppd takes the link down and removes what it created.
        m_protokoll->beimBeenden = [this](std::int64_t pid) -> Erfolg {
            // The pid leads back to the interface this fake dial created; the pid file is then
            // removed from run/.
            const QString schnittstelle = m_schnittstellen[pid].second;
            m_baum.prozessBeenden(pid);
            m_baum.entfernen(QStringLiteral("run/") + schnittstelle + QStringLiteral(".pid"));
            m_baum.schnittstelleEntfernen(schnittstelle);
            return {};
        };
        // Built last. It gets the tree's paths, a runner that shares m_protokoll, and the tree's
        // interface query, so the callbacks above are already in place before any dial.
        m_pppd = std::make_unique<PppdWaehlverbindungen>(
            m_baum.orte(), std::make_unique<AufzeichnendeBefehle>(m_protokoll), m_baum.schnittstellenabfrage());
    }

    Waehlverbindungen& backend() override { return *m_pppd; }

    // Writes a chat script and a peer file naming it. The dial number goes in as chat's -T
    // argument; that is where the contract test expects the pppd backend to find it again.
    void eintragAnlegen(const QString& name, const Eintragseigenschaften& eigenschaften, bool standard) override
    {
        // pon without a name dials "provider"; other defaults pppd does not know.
        if (standard) {
            // PppdPruefstand can only make "provider" the default entry.
            ASSERT_EQ(name, QStringLiteral("provider"));
        }
        const QString chat = m_baum.dateiSchreiben(QStringLiteral("chatscripts/") + name,
                                                   "ABORT BUSY\n\"\" ATZ\nOK ATDT\\T\nCONNECT \"\"\n");
        m_baum.peerAnlegen(name, QStringLiteral("connect \"/usr/sbin/chat -v -f %1 -T %2\"\n/dev/ttyS0\n115200\n")
                                     .arg(chat, eigenschaften.waehlnummer())
                                     .toUtf8());
    }

    void datenHinzufuegen(Verbindungshandle handle, std::int64_t gesendet, std::int64_t empfangen) override
    {
        // The handle is the backend's own; the peer it dialled leads to the interface.
        QString peer;
        // If the list cannot be read, wertOder gives an empty list, peer stays empty, no link
        // matches and the test fails below.
        for (const Waehlverbindung& v : m_pppd->verbindungen().wertOder({})) {
            if (v.handle == handle)
                peer = v.eintrag;
        }
        for (const auto& [pid, link] : m_schnittstellen) {
            if (link.first != peer)
                continue;
            // The tree takes absolute counters, so the new traffic is added to what the backend
            // reports now. With 1200/48000 already there, adding 0/5,000,000,000 sets
            // 1200/5,000,048,000.
            const Verbindungsstatistik bisher = m_pppd->statistik(handle).wertOder({});
            m_baum.datenSetzen(link.second, bisher.gesendet + gesendet, bisher.empfangen + empfangen);
            return;
        }
        ADD_FAILURE() << "keine Verbindung mit dem Handle " << handle;
    }

    // pppd cannot show this state from outside; false makes the callback test skip.
    bool zustandSetzen(Verbindungshandle, long) override { return false; }

private:
    TemporaeresProfil m_profil;
    PppdBaum m_baum;
    std::shared_ptr<AufzeichnendeBefehle::Protokoll> m_protokoll;
    std::unique_ptr<PppdWaehlverbindungen> m_pppd;
    std::int64_t m_naechsterPid = 4711;
    std::map<std::int64_t, std::pair<QString, QString>> m_schnittstellen; // pid: peer, interface
};

// Drives the in-memory fake directly. It can take every state, so zustandSetzen always reports
// true.
class FalscherPruefstand : public Pruefstand {
public:
    Waehlverbindungen& backend() override { return m_falsch; }
    void eintragAnlegen(const QString& name, const Eintragseigenschaften& eigenschaften, bool standard) override
    {
        m_falsch.eintragHinzufuegen(name, eigenschaften);
        if (standard)
            m_falsch.standardeintragSetzen(name);
    }
    void datenHinzufuegen(Verbindungshandle handle, std::int64_t gesendet, std::int64_t empfangen) override
    {
        m_falsch.datenHinzufuegen(handle, gesendet, empfangen);
    }
    bool zustandSetzen(Verbindungshandle handle, long zustand) override
    {
        m_falsch.zustandSetzen(handle, zustand);
        return true;
    }

private:
    FalscheWaehlverbindungen m_falsch;
};

// Sets a Berlin area code and a number. The contract test expects waehlnummer() to give area code
// plus number: "0192076" becomes "0300192076".
Eintragseigenschaften berlin(const QString& nummer)
{
    Eintragseigenschaften e;
    e.landeskennzahl = 49;
    e.vorwahl = QStringLiteral("030");
    e.rufnummer = nummer;
    e.landUndVorwahlVerwenden = true;
    return e;
}

// Typed fixture: each test builds a fresh T, so every backend starts with no entries and no
// connections.
template <typename T> class WaehlverbindungenVertrag : public ::testing::Test {
protected:
    // Dials an entry and returns the one connection that must result.
    Waehlverbindung gewaehlteVerbindung(const QString& eintrag)
    {
        // EXPECT rather than ASSERT, so the listing is still checked when the dial fails; on
        // failure the returned default connection is what later checks receive.
        EXPECT_TRUE(waehl().waehlen(eintrag).ok());
        const auto liste = waehl().verbindungen();
        EXPECT_TRUE(liste.ok());
        if (!liste.ok() || liste->size() != 1) {
            ADD_FAILURE() << "erwartet genau eine Verbindung";
            return {};
        }
        return liste->front();
    }

    Waehlverbindungen& waehl() { return m_stand.backend(); }

    T m_stand;
};

using Pruefstaende = ::testing::Types<SimulationsPruefstand, PppdPruefstand, FalscherPruefstand>;
// Names the three instantiations in the test output. The index argument is not used; anything that
// is neither the simulation nor pppd is called "Fake".
class PruefstandNamen {
public:
    template <typename T> static std::string GetName(int)
    {
        if (std::is_same_v<T, SimulationsPruefstand>)
            return "Simulation";
        if (std::is_same_v<T, PppdPruefstand>)
            return "Pppd";
        return "Fake";
    }
};
TYPED_TEST_SUITE(WaehlverbindungenVertrag, Pruefstaende, PruefstandNamen);

// Fresh stand, nothing dialled: the list must read back as empty instead of failing.
TYPED_TEST(WaehlverbindungenVertrag, OhneVerbindungIstDieListeLeerUndNiemandOnline)
{
    const auto liste = this->waehl().verbindungen();
    ASSERT_TRUE(liste.ok()) << liste.fehler().beschreibung.toStdString();
    EXPECT_TRUE(liste->empty());
    EXPECT_FALSE(this->waehl().internetVerbunden());
}

TYPED_TEST(WaehlverbindungenVertrag, GewaehlterEintragErscheintVerbundenUnterSeinemNamen)
{
    this->m_stand.eintragAnlegen(QStringLiteral("T-Online"), berlin(QStringLiteral("0191011")), false);
    const Waehlverbindung v = this->gewaehlteVerbindung(QStringLiteral("T-Online"));

    EXPECT_EQ(v.eintrag, QStringLiteral("T-Online"));
    EXPECT_NE(v.handle, 0);
    // The state must be Verbunden and also count as present, not merely be a value other than
    // Getrennt.
    const auto zustand = this->waehl().verbindungszustand(v.handle);
    ASSERT_TRUE(zustand.ok());
    EXPECT_EQ(*zustand, waehlzustand::Verbunden);
    EXPECT_TRUE(waehlzustand::istVorhanden(*zustand));
    EXPECT_TRUE(this->waehl().internetVerbunden());
    const auto ip = this->waehl().ipAdresse(v.handle);
    ASSERT_TRUE(ip.ok()) << ip.fehler().beschreibung.toStdString();
    EXPECT_FALSE(ip->isEmpty());
}

TYPED_TEST(WaehlverbindungenVertrag, StatistikWaechstMitDemDatenverkehr)
{
    this->m_stand.eintragAnlegen(QStringLiteral("Arcor"), berlin(QStringLiteral("0192076")), false);
    const Waehlverbindung v = this->gewaehlteVerbindung(QStringLiteral("Arcor"));
    // A default of {-1, -1} keeps a failing call from passing as zero traffic.
    EXPECT_EQ(this->waehl().statistik(v.handle).wertOder({-1, -1}), (Verbindungsstatistik{0, 0}));

    this->m_stand.datenHinzufuegen(v.handle, 1200, 48000);
    EXPECT_EQ(this->waehl().statistik(v.handle).wertOder({}), (Verbindungsstatistik{1200, 48000}));
    // Beyond the 32 bits the old counters had: a long download must not wrap.
    this->m_stand.datenHinzufuegen(v.handle, 0, 5'000'000'000);
    // 48,000 plus 5,000,000,000 gives 5,000,048,000.
    EXPECT_EQ(this->waehl().statistik(v.handle).wertOder({}), (Verbindungsstatistik{1200, 5'000'048'000}));
}

TYPED_TEST(WaehlverbindungenVertrag, AuflegenBeendetDieVerbindung)
{
    this->m_stand.eintragAnlegen(QStringLiteral("T-Online"), berlin(QStringLiteral("0191011")), false);
    const Waehlverbindung v = this->gewaehlteVerbindung(QStringLiteral("T-Online"));

    ASSERT_TRUE(this->waehl().auflegen(v.handle).ok());

    // The default list holds one dummy entry, so an error cannot pass as an empty list.
    EXPECT_TRUE(this->waehl().verbindungen().wertOder({{1, QStringLiteral("x")}}).empty());
    // After hang-up the handle reads as Getrennt while statistics, address and online status are
    // gone.
    EXPECT_EQ(this->waehl().verbindungszustand(v.handle).wertOder(0), waehlzustand::Getrennt);
    EXPECT_FALSE(this->waehl().statistik(v.handle).ok());
    EXPECT_FALSE(this->waehl().ipAdresse(v.handle).ok());
    EXPECT_FALSE(this->waehl().internetVerbunden());
    // A second hang-up of the same handle (the recording does it twice) is harmless.
    EXPECT_TRUE(this->waehl().auflegen(v.handle).ok());
}

TYPED_TEST(WaehlverbindungenVertrag, UnbekanntesHandleGiltAlsGetrennt)
{
    // 987654 is a handle that was never given out: it counts as Getrennt, hang-up succeeds, but
    // statistics fail.
    EXPECT_EQ(this->waehl().verbindungszustand(987654).wertOder(0), waehlzustand::Getrennt);
    EXPECT_TRUE(this->waehl().auflegen(987654).ok());
    EXPECT_FALSE(this->waehl().statistik(987654).ok());
}

TYPED_TEST(WaehlverbindungenVertrag, EintraegeSortiertMitIhrerWaehlnummer)
{
    this->m_stand.eintragAnlegen(QStringLiteral("T-Online"), berlin(QStringLiteral("0191011")), false);
    this->m_stand.eintragAnlegen(QStringLiteral("Arcor"), berlin(QStringLiteral("0192076")), false);

    // Arcor is created second but must come first: the list is sorted by name.
    EXPECT_EQ(this->waehl().eintraege().wertOder({}),
              (QStringList{QStringLiteral("Arcor"), QStringLiteral("T-Online")}));
    const auto arcor = this->waehl().eintragseigenschaften(QStringLiteral("Arcor"));
    ASSERT_TRUE(arcor.ok()) << arcor.fehler().beschreibung.toStdString();
    // Read back from the backend's own store: 030 followed by 0192076.
    EXPECT_EQ(arcor->waehlnummer(), QStringLiteral("0300192076"));
}

TYPED_TEST(WaehlverbindungenVertrag, UnbekannterEintragIstEinFehlerUndWaehltNichts)
{
    const auto eigenschaften = this->waehl().eintragseigenschaften(QStringLiteral("Gibtsnicht"));
    ASSERT_FALSE(eigenschaften.ok());
    EXPECT_EQ(eigenschaften.fehlernummer(), fehlernr::Waehlverbindung);
    EXPECT_TRUE(eigenschaften.fehler().beschreibung.contains(QStringLiteral("Gibtsnicht")));

    EXPECT_FALSE(this->waehl().waehlen(QStringLiteral("Gibtsnicht")).ok());
    EXPECT_TRUE(this->waehl().verbindungen().wertOder({{1, {}}}).empty());
}

TYPED_TEST(WaehlverbindungenVertrag, NamenDieAusDemOrdnerFuehrenWerdenAbgelehnt)
{
    // An entry named "provider" exists, so "../peers/provider" must be turned down for its form,
    // not because the target is unknown.
    this->m_stand.eintragAnlegen(QStringLiteral("provider"), berlin(QStringLiteral("0191011")), false);
    // Each name either contains a slash, starts with a dot or a dash, or is empty.
    for (const QString& name : {QStringLiteral("../peers/provider"), QStringLiteral(".provider"),
                                QStringLiteral("-provider"), QStringLiteral("a/b"), QString()}) {
        // Labels every failure with the name being tried.
        SCOPED_TRACE(name.toStdString());
        const Erfolg gewaehlt = this->waehl().waehlen(name);
        ASSERT_FALSE(gewaehlt.ok());
        EXPECT_EQ(gewaehlt.fehlernummer(), fehlernr::Waehlverbindung);
        EXPECT_FALSE(this->waehl().eintragseigenschaften(name).ok());
    }
    // No rejected name may have left a connection behind.
    EXPECT_TRUE(this->waehl().verbindungen().wertOder({{1, {}}}).empty());
}

TYPED_TEST(WaehlverbindungenVertrag, StandardwahlWaehltDenStandardeintrag)
{
    // "provider" is the only default the pppd stand accepts.
    this->m_stand.eintragAnlegen(QStringLiteral("provider"), berlin(QStringLiteral("0191011")), true);
    ASSERT_TRUE(this->waehl().waehlenStandard().ok());
    const auto liste = this->waehl().verbindungen();
    ASSERT_TRUE(liste.ok());
    ASSERT_EQ(liste->size(), 1u);
    EXPECT_EQ(liste->front().eintrag, QStringLiteral("provider"));
}

TYPED_TEST(WaehlverbindungenVertrag, RueckrufzustandWirdGemeldet)
{
    this->m_stand.eintragAnlegen(QStringLiteral("Firma"), berlin(QStringLiteral("1234567")), false);
    const Waehlverbindung v = this->gewaehlteVerbindung(QStringLiteral("Firma"));
    // Backends that cannot show the state end the test here as skipped, not failed.
    if (!this->m_stand.zustandSetzen(v.handle, waehlzustand::RueckrufAbwarten))
        GTEST_SKIP() << "pppd macht den Rückrufzustand nach außen nicht sichtbar";

    const auto zustand = this->waehl().verbindungszustand(v.handle);
    ASSERT_TRUE(zustand.ok());
    EXPECT_EQ(*zustand, waehlzustand::RueckrufAbwarten);
    // A callback wait counts as callback but not as present, and the line carries no address.
    EXPECT_TRUE(waehlzustand::istRueckruf(*zustand));
    EXPECT_FALSE(waehlzustand::istVorhanden(*zustand));
    // While the server calls back the link carries no IP traffic.
    EXPECT_FALSE(this->waehl().ipAdresse(v.handle).ok());
}

} // namespace
} // namespace tarimon::test
