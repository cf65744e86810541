// pppd backend beyond the shared contract: how pid files, /proc and /sys
// become connections and states, what command lines reach the runner, and
// when the system counts as online.
#include "platform/waehlverbindungen/PppdWaehlverbindungen.h"
#include "common/Fehler.h"
#include "platform/waehlverbindungen/Waehlzustand.h"
#include "tests/platform/waehlverbindungen/AufzeichnendeBefehle.h"
#include "tests/platform/waehlverbindungen/Ausgabe.h"
#include "tests/platform/waehlverbindungen/PppdBaum.h"
#include "tests/support/TemporaeresProfil.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tarimon::test {
namespace {

class PppdTest : public ::testing::Test {
protected:
    PppdTest()
        : baum(profil.pfad(QStringLiteral("system"))), protokoll(std::make_shared<AufzeichnendeBefehle::Protokoll>()),
          pppd(baum.orte(), std::make_unique<AufzeichnendeBefehle>(protokoll), baum.schnittstellenabfrage())
    {
    }

    long zustand(Verbindungshandle handle) { return pppd.verbindungszustand(handle).wertOder(-1); }

    // The one connection there must be.
    Waehlverbindung einzige()
    {
        const auto liste = pppd.verbindungen();
        EXPECT_TRUE(liste.ok());
        if (!liste.ok() || liste->size() != 1) {
            ADD_FAILURE() << "erwartet genau eine Verbindung";
            return {};
        }
        return liste->front();
    }

    TemporaeresProfil profil;
    PppdBaum baum;
    std::shared_ptr<AufzeichnendeBefehle::Protokoll> protokoll;
    PppdWaehlverbindungen pppd;
};

// A command line as /proc/<pid>/cmdline holds it, from words separated by blanks.
QStringList aufruf(const char* zeile)
{
    return QString::fromUtf8(zeile).split(u' ');
}

const QStringList PonAufruf{QStringLiteral("/usr/sbin/pppd"), QStringLiteral("call"), QStringLiteral("T-Online")};

// Each row: what lies in the tree for pid 300, and the connection it makes.
struct Lage {
    const char* name;
    std::function<void(PppdBaum&)> aufbauen;
    const char* eintrag;
    long zustand;
};

void PrintTo(const Lage& lage, std::ostream* aus)
{
    *aus << lage.name;
}

class PppdLage : public PppdTest, public ::testing::WithParamInterface<Lage> {};

TEST_P(PppdLage, ErgibtEintragUndZustand)
{
    GetParam().aufbauen(baum);
    const Waehlverbindung v = einzige();
    EXPECT_NE(v.handle, 0);
    EXPECT_EQ(v.eintrag, QString::fromUtf8(GetParam().eintrag));
    EXPECT_EQ(zustand(v.handle), GetParam().zustand);
}

INSTANTIATE_TEST_SUITE_P(
    PidDateienUndSchnittstellen, PppdLage,
    ::testing::Values(
        // pon has started pppd, the chat script still dials: no pid file yet.
        Lage{"WaehltNoch", [](PppdBaum& b) { b.prozessAnlegen(300, "pppd", PonAufruf); }, "T-Online",
             waehlzustand::GeraetVerbinden},
        // The line is up and the unit exists, PPP still negotiates.
        Lage{"LeitungStehtPppVerhandelt",
             [](PppdBaum& b) {
                 b.prozessAnlegen(300, "pppd", PonAufruf);
                 b.pidDatei(QStringLiteral("ppp0.pid"), "300\n");
                 b.schnittstelleAnlegen(QStringLiteral("ppp0"), PppdBaum::FlagsUnten);
             },
             "T-Online", waehlzustand::Authentifizieren},
        Lage{"Verbunden",
             [](PppdBaum& b) {
                 b.prozessAnlegen(300, "pppd", PonAufruf);
                 b.pidDatei(QStringLiteral("ppp0.pid"), "300\n");
                 b.schnittstelleAnlegen(QStringLiteral("ppp0"), PppdBaum::FlagsOben);
             },
             "T-Online", waehlzustand::Verbunden},
        // pppd 2.5 keeps its pid files in a folder of its own.
        Lage{"Pppd25",
             [](PppdBaum& b) {
                 b.prozessAnlegen(300, "pppd", PonAufruf);
                 b.pidDatei(QStringLiteral("pppd/ppp0.pid"), "300\n");
                 b.schnittstelleAnlegen(QStringLiteral("ppp0"), PppdBaum::FlagsOben);
             },
             "T-Online", waehlzustand::Verbunden},
        // pppd started by hand with "linkname": the link file names link and interface.
        Lage{"LinknameMitSchnittstelle",
             [](PppdBaum& b) {
                 b.prozessAnlegen(300, "pppd",
                                  {QStringLiteral("pppd"), QStringLiteral("/dev/ttyS0"), QStringLiteral("linkname"),
                                   QStringLiteral("firma")});
                 b.pidDatei(QStringLiteral("ppp-firma.pid"), "300\nppp1\n");
                 b.schnittstelleAnlegen(QStringLiteral("ppp1"), PppdBaum::FlagsOben);
             },
             "firma", waehlzustand::Verbunden},
        // Link file written at start, before the interface is known.
        Lage{"LinknameOhneSchnittstelle",
             [](PppdBaum& b) {
                 b.prozessAnlegen(300, "pppd",
                                  {QStringLiteral("pppd"), QStringLiteral("linkname"), QStringLiteral("firma")});
                 b.pidDatei(QStringLiteral("ppp-firma.pid"), "300\n");
             },
             "firma", waehlzustand::GeraetVerbinden},
        // No name on the command line: the interface names the connection.
        Lage{"NurSchnittstelle",
             [](PppdBaum& b) {
                 b.prozessAnlegen(300, "pppd", {QStringLiteral("pppd"), QStringLiteral("nodetach")});
                 b.pidDatei(QStringLiteral("ppp2.pid"), "300\n");
                 b.schnittstelleAnlegen(QStringLiteral("ppp2"), PppdBaum::FlagsOben);
             },
             "ppp2", waehlzustand::Verbunden},
        // An interface name that would climb out of /sys is not believed.
        Lage{"SchnittstellennameAusDemOrdner",
             [](PppdBaum& b) {
                 b.prozessAnlegen(300, "pppd",
                                  {QStringLiteral("pppd"), QStringLiteral("linkname"), QStringLiteral("x")});
                 b.pidDatei(QStringLiteral("ppp-x.pid"), "300\n../../../etc\n");
             },
             "x", waehlzustand::GeraetVerbinden}),
    [](const ::testing::TestParamInfo<Lage>& info) { return std::string(info.param.name); });

// A pppd started without "call" (by hand, by NetworkManager): the name its
// connection target is stored under.
struct Benennung {
    const char* name;
    const char* aufruf; // /proc/<pid>/cmdline, words separated by blanks
    const char* eintrag;
    const char* schnittstelle = "ppp0";
};

void PrintTo(const Benennung& b, std::ostream* aus)
{
    *aus << b.name;
}

class PppdBenennung : public PppdTest, public ::testing::WithParamInterface<Benennung> {};

TEST_P(PppdBenennung, NameBleibtVomWaehlenBisZurNaechstenVerbindung)
{
    const QString eintrag = QString::fromUtf8(GetParam().eintrag);
    const QString schnittstelle = QString::fromUtf8(GetParam().schnittstelle);
    const auto leitungSteht = [&](std::int64_t pid) {
        baum.pidDatei(schnittstelle + QStringLiteral(".pid"), QByteArray::number(static_cast<qint64>(pid)) + '\n');
        baum.schnittstelleAnlegen(schnittstelle, PppdBaum::FlagsOben);
    };
    baum.prozessAnlegen(300, "pppd", aufruf(GetParam().aufruf));
    const Waehlverbindung waehlend = einzige();
    EXPECT_EQ(waehlend.eintrag, eintrag);

    leitungSteht(300);
    EXPECT_EQ(einzige(), (Waehlverbindung{waehlend.handle, eintrag}));

    // The next time it runs under another pid.
    baum.prozessBeenden(300);
    baum.entfernen(QStringLiteral("run/") + schnittstelle + QStringLiteral(".pid"));
    baum.schnittstelleEntfernen(schnittstelle);
    baum.prozessAnlegen(412, "pppd", aufruf(GetParam().aufruf));
    leitungSteht(412);
    EXPECT_EQ(einzige().eintrag, eintrag);
}

INSTANTIATE_TEST_SUITE_P(
    OhneCall, PppdBenennung,
    ::testing::Values(
        Benennung{"Modem", "/usr/sbin/pppd /dev/ttyS0 115200 defaultroute", "ttyS0"},
        // pppd then writes dsl0.pid.
        Benennung{"Ifname", "/usr/sbin/pppd plugin rp-pppoe.so eth0 ifname dsl0", "dsl0", "dsl0"},
        // The values of options are no device.
        Benennung{"LogdateiIstKeinGeraet", "/usr/sbin/pppd logfile /dev/null user ttyfan /dev/ttyACM0", "ttyACM0"},
        // NetworkManager, for a mobile modem and for DSL.
        Benennung{"NetworkManagerModem",
                  "/usr/sbin/pppd nodetach lock nodefaultroute noipv6 user web ttyUSB0 noipdefault 115200 noauth "
                  "usepeerdns lcp-echo-failure 0 lcp-echo-interval 0 idle 0 ipparam "
                  "/org/freedesktop/NetworkManager/PPP/1 plugin /usr/lib/pppd/2.4.9/nm-pppd-plugin.so",
                  "ttyUSB0"},
        Benennung{"NetworkManagerPppoe",
                  "/usr/sbin/pppd nodetach lock nodefaultroute user ich@t-online.de plugin rp-pppoe.so nic-eth0 "
                  "noauth usepeerdns mru 1492 mtu 1492 ipparam /org/freedesktop/NetworkManager/PPP/2 plugin "
                  "/usr/lib/pppd/2.4.9/nm-pppd-plugin.so",
                  "nic-eth0"}),
    [](const ::testing::TestParamInfo<Benennung>& info) { return std::string(info.param.name); });

TEST_F(PppdTest, OhneJedenNamenErstMitSchnittstelle)
{
    // A name made up while it dials would be gone at the next connection, and
    // with it the stored connection target.
    baum.prozessAnlegen(300, "pppd", {QStringLiteral("/usr/sbin/pppd")});
    EXPECT_TRUE(pppd.verbindungen().wertOder({{1, {}}}).empty());

    baum.pidDatei(QStringLiteral("ppp0.pid"), "300\n");
    baum.schnittstelleAnlegen(QStringLiteral("ppp0"), PppdBaum::FlagsUnten);
    EXPECT_EQ(einzige().eintrag, QStringLiteral("ppp0"));
}

TEST_F(PppdTest, VeraltetePidDateienErgebenKeineVerbindung)
{
    // pppd crashed and its pid was reused by a shell; another pid file points
    // nowhere; a third pppd has ended and waits to be reaped.
    baum.prozessAnlegen(300, "bash", {QStringLiteral("bash")});
    baum.pidDatei(QStringLiteral("ppp0.pid"), "300\n");
    baum.pidDatei(QStringLiteral("ppp1.pid"), "301\n");
    baum.schnittstelleAnlegen(QStringLiteral("ppp0"), PppdBaum::FlagsOben);
    baum.prozessAnlegen(302, "pppd", PonAufruf, 'Z');
    baum.pidDatei(QStringLiteral("ppp2.pid"), "302\n");

    EXPECT_TRUE(pppd.verbindungen().wertOder({{1, {}}}).empty());
}

TEST_F(PppdTest, WiederverwendetePidIstNichtMehrDieVerbindung)
{
    // The link's pppd ended (not yet reaped), or its pid went to a shell or
    // to a pppd started later: the connection is gone and nobody gets a signal.
    const std::vector<std::pair<const char*, std::function<void(PppdBaum&)>>> danach{
        {"beendet", [](PppdBaum& b) { b.prozessAnlegen(300, "pppd", PonAufruf, 'Z', 1000); }},
        {"Shell", [](PppdBaum& b) { b.prozessAnlegen(300, "bash", {QStringLiteral("bash")}); }},
        {"später gestarteter pppd", [](PppdBaum& b) { b.prozessAnlegen(300, "pppd", PonAufruf, 'S', 2000); }},
    };
    for (const auto& [name, aendern] : danach) {
        SCOPED_TRACE(name);
        baum.prozessAnlegen(300, "pppd", PonAufruf, 'S', 1000);
        const Waehlverbindung v = einzige();
        ASSERT_EQ(zustand(v.handle), waehlzustand::GeraetVerbinden);

        aendern(baum);
        EXPECT_EQ(zustand(v.handle), waehlzustand::Getrennt);
        EXPECT_TRUE(pppd.auflegen(v.handle).ok());
        EXPECT_TRUE(protokoll->beendet.empty()) << "ein fremder Prozess darf kein Signal bekommen";
        baum.prozessBeenden(300);
    }
}

// What a pppd leaves in <run> while its line is up.
struct PidDateien {
    const char* name;
    QStringList aufruf;
    std::vector<std::pair<const char*, const char*>> dateien; // name, contents
};

void PrintTo(const PidDateien& p, std::ostream* aus)
{
    *aus << p.name;
}

class PppdPersist : public PppdTest, public ::testing::WithParamInterface<PidDateien> {
protected:
    void leitungSteht(std::int64_t gesendet, std::int64_t empfangen)
    {
        for (const auto& [name, inhalt] : GetParam().dateien)
            baum.pidDatei(QString::fromLatin1(name), inhalt);
        baum.schnittstelleAnlegen(QStringLiteral("ppp0"), PppdBaum::FlagsOben, gesendet, empfangen);
    }
};

TEST_P(PppdPersist, NachDemLeitungsabbruchIstDieVerbindungGetrenntUndDieNaechsteNeu)
{
    baum.prozessAnlegen(300, "pppd", GetParam().aufruf);
    leitungSteht(1200, 48000);
    const Waehlverbindung erste = einzige();
    ASSERT_EQ(zustand(erste.handle), waehlzustand::Verbunden);

    // The line drops. pppd removes its pid files and the unit and, with
    // "persist", stays to dial again. The recording asks only for the state.
    for (const auto& [name, inhalt] : GetParam().dateien)
        baum.entfernen(QStringLiteral("run/") + QString::fromLatin1(name));
    baum.schnittstelleEntfernen(QStringLiteral("ppp0"));
    EXPECT_EQ(zustand(erste.handle), waehlzustand::Getrennt);
    EXPECT_FALSE(pppd.statistik(erste.handle).ok());
    // The recording hangs up what it recorded; the redialling pppd lives on.
    EXPECT_TRUE(pppd.auflegen(erste.handle).ok());
    EXPECT_TRUE(protokoll->beendet.empty());

    const Waehlverbindung zweite = einzige();
    EXPECT_NE(zweite.handle, erste.handle);
    EXPECT_EQ(zweite.eintrag, QStringLiteral("T-Online"));
    EXPECT_EQ(zustand(zweite.handle), waehlzustand::GeraetVerbinden);

    // The redial comes up on a new unit, whose counters start at 0.
    leitungSteht(17, 300);
    EXPECT_EQ(zustand(zweite.handle), waehlzustand::Verbunden);
    EXPECT_EQ(pppd.statistik(zweite.handle).wertOder({}), (Verbindungsstatistik{17, 300}));
    EXPECT_EQ(zustand(erste.handle), waehlzustand::Getrennt);
    EXPECT_EQ(einzige().handle, zweite.handle);

    ASSERT_TRUE(pppd.auflegen(zweite.handle).ok());
    EXPECT_EQ(protokoll->beendet, (std::vector<std::int64_t>{300}));
}

INSTANTIATE_TEST_SUITE_P(
    Persist, PppdPersist,
    ::testing::Values(PidDateien{"Pon", aufruf("/usr/sbin/pppd call T-Online persist"), {{"ppp0.pid", "300\n"}}},
                      // "linkname" in the peers file: a second file names the interface.
                      PidDateien{"PonMitLinkname",
                                 aufruf("/usr/sbin/pppd call T-Online persist"),
                                 {{"ppp0.pid", "300\n"}, {"ppp-T-Online.pid", "300\nppp0\n"}}},
                      // Without "call" the link name must outlive its pid file.
                      PidDateien{"Linkname",
                                 aufruf("/usr/sbin/pppd /dev/ttyS0 persist linkname T-Online"),
                                 {{"ppp0.pid", "300\n"}, {"ppp-T-Online.pid", "300\nppp0\n"}}}),
    [](const ::testing::TestParamInfo<PidDateien>& info) { return std::string(info.param.name); });

TEST_F(PppdTest, MehrereLinksAeltesterZuerst)
{
    // The pids have wrapped around: the link with the higher pid started first.
    baum.prozessAnlegen(120, "pppd", {QStringLiteral("pppd"), QStringLiteral("call"), QStringLiteral("zweit")}, 'S',
                        5000);
    baum.prozessAnlegen(900, "pppd", {QStringLiteral("pppd"), QStringLiteral("call"), QStringLiteral("erst")}, 'S',
                        100);
    baum.prozessAnlegen(500, "sshd", {QStringLiteral("sshd")});

    const auto liste = pppd.verbindungen();
    ASSERT_TRUE(liste.ok());
    QStringList namen;
    for (const Waehlverbindung& v : *liste)
        namen << v.eintrag;
    EXPECT_EQ(namen, (QStringList{QStringLiteral("erst"), QStringLiteral("zweit")}));
}

TEST_F(PppdTest, WaehlenStartetPppdMitDemNamenAlsEinemArgument)
{
    // pon would hand this name to the shell unquoted: two words and a glob.
    const QString name = QStringLiteral("T-Online DSL *");
    baum.peerAnlegen(name, "connect \"chat ATDT0191011\"\n");

    ASSERT_TRUE(pppd.waehlen(name).ok());
    ASSERT_TRUE(pppd.waehlenStandard().ok());

    EXPECT_EQ(protokoll->befehle,
              (std::vector<QStringList>{{baum.orte().pppd, QStringLiteral("call"), name}, {baum.orte().pon}}));
}

TEST_F(PppdTest, UngueltigeOderFehlendeEintraegeStartenNichts)
{
    baum.peerAnlegen(QStringLiteral("provider"), "");
    for (const QString& name : {QStringLiteral("-provider"), QStringLiteral("../peers/provider"),
                                QStringLiteral(".provider"), QStringLiteral("gibtsnicht")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(pppd.waehlen(name).ok());
    }
    EXPECT_TRUE(protokoll->befehle.empty());
}

// Each row: what keeps the dial from starting, and what the message says.
struct Waehlhindernis {
    const char* name;
    std::function<void(PppdBaum&)> aufbauen;
    bool standard; // waehlenStandard() rather than waehlen("provider")
    const char* grund;
};

void PrintTo(const Waehlhindernis& w, std::ostream* aus)
{
    *aus << w.name;
}

class PppdWaehlhindernis : public PppdTest, public ::testing::WithParamInterface<Waehlhindernis> {};

TEST_P(PppdWaehlhindernis, NenntDenGrundUndStartetNichts)
{
    baum.peerAnlegen(QStringLiteral("provider"), "");
    GetParam().aufbauen(baum);

    const Erfolg e = GetParam().standard ? pppd.waehlenStandard() : pppd.waehlen(QStringLiteral("provider"));
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.fehlernummer(), fehlernr::Waehlverbindung);
    EXPECT_TRUE(e.fehler().beschreibung.contains(QString::fromUtf8(GetParam().grund)))
        << e.fehler().beschreibung.toStdString();
    EXPECT_TRUE(protokoll->befehle.empty());
}

// pppd as Debian installs it for a user outside the group dip: not executable.
void nurFuerDip(PppdBaum& b)
{
    QFile::setPermissions(b.orte().pppd, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
}

INSTANTIATE_TEST_SUITE_P(
    Waehlen, PppdWaehlhindernis,
    ::testing::Values(Waehlhindernis{"PppdFehlt", [](PppdBaum& b) { b.entfernen(QStringLiteral("usr/sbin/pppd")); },
                                     false, "Das Programm „pppd“ fehlt. Installieren Sie das Paket „ppp“."},
                      Waehlhindernis{"NichtInDerGruppeDip", nurFuerDip, false,
                                     "Sie dürfen „pppd“ nicht starten. Dafür müssen Sie zur Gruppe „dip“ gehören"},
                      Waehlhindernis{"PonFehlt", [](PppdBaum& b) { b.entfernen(QStringLiteral("usr/bin/pon")); }, true,
                                     "Das Programm „pon“ fehlt."},
                      // pon itself may be run by anyone, but it only starts pppd.
                      Waehlhindernis{"StandardNichtInDerGruppeDip", nurFuerDip, true, "zur Gruppe „dip“"}),
    [](const ::testing::TestParamInfo<Waehlhindernis>& info) { return std::string(info.param.name); });

TEST_F(PppdTest, GescheiterterStartMeldetDieAusgabeVonPppd)
{
    baum.peerAnlegen(QStringLiteral("provider"), "");
    protokoll->beimAusfuehren = [](const QString&, const QStringList&) -> Erfolg {
        return Fehler{fehlernr::Waehlverbindung,
                      QStringLiteral("Der Befehl „/usr/sbin/pppd call provider“ ist mit dem Code 2 gescheitert.\n"
                                     "pppd: In file /etc/ppp/peers/provider: unrecognized option 'modme'")};
    };

    const Erfolg e = pppd.waehlen(QStringLiteral("provider"));
    ASSERT_FALSE(e.ok());
    EXPECT_TRUE(e.fehler().beschreibung.startsWith(
        QStringLiteral("Die DFÜ-Verbindung „provider“ konnte nicht gestartet werden.")));
    EXPECT_TRUE(e.fehler().beschreibung.contains(QStringLiteral("unrecognized option 'modme'")));
}

TEST_F(PppdTest, AuflegenSignalisiertGenauDenPppdDesLinks)
{
    baum.prozessAnlegen(300, "pppd", PonAufruf);
    baum.prozessAnlegen(301, "pppd", {QStringLiteral("pppd"), QStringLiteral("call"), QStringLiteral("anderer")});
    const auto liste = pppd.verbindungen();
    ASSERT_EQ(liste.wertOder({}).size(), 2u);

    ASSERT_TRUE(pppd.auflegen(liste->at(1).handle).ok());
    EXPECT_EQ(protokoll->beendet, (std::vector<std::int64_t>{301}));

    protokoll->beimBeenden = [](std::int64_t) -> Erfolg {
        return Fehler{fehlernr::Waehlverbindung, QStringLiteral("Keine Berechtigung, den Prozess 300 zu beenden.")};
    };
    const Erfolg e = pppd.auflegen(liste->at(0).handle);
    ASSERT_FALSE(e.ok());
    EXPECT_TRUE(e.fehler().beschreibung.contains(QStringLiteral("Keine Berechtigung")));
}

TEST_F(PppdTest, EintraegeSindDiePeersOhneUebrigeDateien)
{
    for (const char* name : {"provider", "arcor", "provider~", "alt.dpkg-old", ".versteckt", "-option"})
        baum.peerAnlegen(QString::fromLatin1(name), "");
    baum.dateiSchreiben(QStringLiteral("peers/unterordner/datei"), "");

    EXPECT_EQ(pppd.eintraege().wertOder({}), (QStringList{QStringLiteral("arcor"), QStringLiteral("provider")}));
}

TEST_F(PppdTest, OhnePeersOrdnerGibtEsKeineEintraege)
{
    baum.entfernen(QStringLiteral("peers"));
    const auto liste = pppd.eintraege();
    ASSERT_TRUE(liste.ok());
    EXPECT_TRUE(liste->isEmpty());
}

TEST_F(PppdTest, UnlesbarerPeersOrdnerVerweistAufDieGruppeDip)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "als root sind alle Ordner lesbar";
    baum.peerAnlegen(QStringLiteral("provider"), "");
    QFile::setPermissions(baum.orte().peers, QFileDevice::WriteOwner);

    const auto liste = pppd.eintraege();
    QFile::setPermissions(baum.orte().peers, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(liste.ok());
    EXPECT_TRUE(liste.fehler().beschreibung.contains(QStringLiteral("„dip“")));
}

TEST_F(PppdTest, IpAdresseErstWennDieSchnittstelleObenIst)
{
    baum.prozessAnlegen(300, "pppd", PonAufruf);
    baum.pidDatei(QStringLiteral("ppp0.pid"), "300\n");
    baum.schnittstelleAnlegen(QStringLiteral("ppp0"), PppdBaum::FlagsUnten);
    baum.adresseSetzen(QStringLiteral("ppp0"), QStringLiteral("10.64.64.64"));
    const Verbindungshandle handle = einzige().handle;
    EXPECT_FALSE(pppd.ipAdresse(handle).ok());

    baum.schnittstelleAnlegen(QStringLiteral("ppp0"), PppdBaum::FlagsOben);
    EXPECT_EQ(pppd.ipAdresse(handle).wertOder({}), QStringLiteral("10.64.64.64"));
}

TEST_F(PppdTest, StatistikVorDerSchnittstelleIstNull)
{
    baum.prozessAnlegen(300, "pppd", PonAufruf);
    const Verbindungshandle handle = einzige().handle;
    EXPECT_EQ(pppd.statistik(handle).wertOder({-1, -1}), (Verbindungsstatistik{0, 0}));

    baum.pidDatei(QStringLiteral("ppp0.pid"), "300\n");
    baum.schnittstelleAnlegen(QStringLiteral("ppp0"), PppdBaum::FlagsOben, 17, 4242);
    EXPECT_EQ(pppd.statistik(handle).wertOder({}), (Verbindungsstatistik{17, 4242}));

    baum.dateiSchreiben(QStringLiteral("sys/class/net/ppp0/statistics/rx_bytes"), "kaputt\n");
    EXPECT_FALSE(pppd.statistik(handle).ok());
}

struct Routen {
    const char* name;
    const char* route;
    const char* ipv6Route;
    bool online;
};

class PppdRouten : public PppdTest, public ::testing::WithParamInterface<Routen> {};

TEST_P(PppdRouten, OnlineNurMitStandardroute)
{
    if (*GetParam().route)
        baum.dateiSchreiben(QStringLiteral("proc/net/route"), GetParam().route);
    if (*GetParam().ipv6Route)
        baum.dateiSchreiben(QStringLiteral("proc/net/ipv6_route"), GetParam().ipv6Route);
    EXPECT_EQ(pppd.internetVerbunden(), GetParam().online);
}

const char* const RoutenKopf = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const std::string LanRoute = std::string(RoutenKopf) + "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                                                       "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
const std::string NurLokal = std::string(RoutenKopf) + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";

INSTANTIATE_TEST_SUITE_P(
    Standardrouten, PppdRouten,
    ::testing::Values(Routen{"Ipv4Standardroute", LanRoute.c_str(), "", true},
                      Routen{"NurLokalesNetz", NurLokal.c_str(), "", false},
                      Routen{"Ipv6Standardroute", NurLokal.c_str(),
                             "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                             "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n",
                             true},
                      // The kernel lists an "unreachable" default on lo when IPv6 has no route.
                      Routen{"Ipv6AbweisendAufLo", NurLokal.c_str(),
                             "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                             "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n",
                             false},
                      Routen{"KeineRoutendateien", "", "", false}),
    [](const ::testing::TestParamInfo<Routen>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarimon::test
