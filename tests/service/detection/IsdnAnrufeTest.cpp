// Outgoing ISDN calls from the monitor's status texts, over the detection's
// fakes and the fake clock: which texts open a recording and with which
// target, tariff and start, the dial-up watcher's second, the first contact
// for an unknown number, and the end of the call.
#include "service/detection/IsdnAnrufe.h"
#include "tests/service/detection/ErkennungTesthilfen.h"

using namespace tarimon;
using namespace tarimon::test;

namespace {

const QString City = "Deutsche Telekom\\Inlandstarife\\City";
const QString EPlus = "Deutsche Telekom\\Mobiltarife\\E-Plus";
const QString Verbunden = "1:> besetzt,4711,0891234,1\r\n2:,,,0\r\n";
// Both lines idle: the line is free again.
const QString Frei = "1:,,,0\r\n2:,,,0\r\n";

class IsdnAnrufeTest : public ErkennungFixture {
protected:
    // ISDN watching is on for every test here; dial-up watching stays on unless a test turns it
    // off.
    IsdnAnrufeTest() { kontext.isdnUeberwachen = 1; }

    // Created once, over the detection and the scripted ISDN window. The callback collects each
    // text passed to the dialer check.
    IsdnAnrufe& anrufe()
    {
        if (!m_anrufe)
            m_anrufe = std::make_unique<IsdnAnrufe>(erkennung(), isdnfenster,
                                                    [this](const QString& t) { dialergeprueft << t; });
        return *m_anrufe;
    }
    // Stores a number target: the number goes in the second field and the target name in the
    // fifth, defaulting to "Büro".
    void nummerSpeichern(const QString& nummer, const QString& tarif, const QString& name = "Büro",
                         const QString& provider = {})
    {
        ASSERT_TRUE(erkennung().ziele().speichern({Zielart::IsdnNummer, nummer, tarif, provider, name, {}, {}}).ok());
    }
    // A dial-up connection to a known entry, up at once.
    Verbindungshandle dfueVerbindung(const QString& tarif)
    {
        // The entry's tariff is stored in the user's Phonebook section under "RASConnection_" plus
        // the entry name, where the dial-up side reads it.
        setze(Abschnitt::Phonebook, "RASConnection_Arcor", tarif);
        waehl.eintragHinzufuegen("Arcor");
        return waehl.verbindungHinzufuegen("Arcor", waehlzustand::Verbunden);
    }
    // The ISDN hand-overs (the dial-up watcher hands over to the same hook).
    std::vector<AufzeichnendeAufzeichnung::Uebergabe> isdnUebergaben() const
    {
        // Dial-up hand-overs are told apart by the unset ISDN flag.
        std::vector<AufzeichnendeAufzeichnung::Uebergabe> isdn;
        for (const auto& u : aufzeichnung.uebergaben)
            if (u.verbindung.isdnverbindung)
                isdn.push_back(u);
        return isdn;
    }

    // Shares the fixture's fake clock, so every short wait of the call handling moves it 2 ms.
    SkriptIsdnfenster isdnfenster{uhr};
    QStringList dialergeprueft;

private:
    std::unique_ptr<IsdnAnrufe> m_anrufe;
};

struct Statustext {
    const char* name;
    QString text;
    QString nummer; // the number recorded; empty: nothing opens
};

// Failure output names the case instead of printing the struct's bytes.
void PrintTo(const Statustext& s, std::ostream* aus)
{
    *aus << s.name;
}

class IsdnStatustextTest : public IsdnAnrufeTest, public ::testing::WithParamInterface<Statustext> {};

} // namespace

TEST_P(IsdnStatustextTest, NurEinAbgehenderVerbundenerRufAufLeitungEinsWirdAufgezeichnet)
{
    // Without dial-up watching the recording opens at once, with no second left for the dial-up
    // watcher.
    kontext.dfueUeberwachen = false;
    nummerSpeichern("0891234", City, "Büro", "Freenet");
    // A stored 0190 number records like any other once it is connected.
    nummerSpeichern("01901234", City, "Hotline");
    anrufe().textEmpfangen(GetParam().text);
    EXPECT_EQ(dialergeprueft, QStringList{GetParam().text}); // every text, before anything else
    if (GetParam().nummer.isEmpty()) {
        EXPECT_TRUE(aufzeichnung.uebergaben.empty());
        EXPECT_FALSE(verbindung.isdnverbindung);
        return;
    }
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    const auto& u = aufzeichnung.uebergaben[0];
    EXPECT_EQ(zustand.sISDNConnRufNr, GetParam().nummer);
    EXPECT_TRUE(u.verbindung.isdnverbindung);
    EXPECT_FALSE(u.verbindung.modemverbindung);
    // A handle of 0 means the recording has no dial-up connection behind it.
    EXPECT_EQ(u.verbindung.waehlhandle, 0);
    EXPECT_EQ(u.daten.tarifschluessel, City);
    EXPECT_EQ(u.daten.beginn, uhr.jetzt()); // without dial-up watching nobody is waited for
}

INSTANTIATE_TEST_SUITE_P(
    Texte, IsdnStatustextTest,
    ::testing::Values(Statustext{"AbgehendVerbunden", Verbunden, "0891234"},
                      Statustext{"OhneEigeneNummer", "1:> besetzt,,0891234,1\r\n2:,,,0\r\n", "0891234"},
                      Statustext{"TeuereNummerSchonVerbunden", "1:> besetzt,4711,01901234,1\r\n2:,,,0\r\n", "01901234"},
                      Statustext{"Ankommend", "1:< besetzt,4711,0891234,1\r\n2:,,,0\r\n", ""},
                      Statustext{"Klingelt", "1:klingelt,4711,0891234,1\r\n2:,,,0\r\n", ""},
                      Statustext{"Ruft", "1:ruft,4711,0891234,1\r\n2:,,,0\r\n", ""},
                      Statustext{"Gehalten", "1:> wartet,4711,0891234,1\r\n2:,,,0\r\n", ""},
                      Statustext{"ZweiteLeitung", "1:,,,0\r\n2:> besetzt,4711,0891234,1\r\n", ""},
                      Statustext{"ZweiterController", Frei + "3:> besetzt,4711,0891234,1\r\n4:,,,0\r\n", ""},
                      Statustext{"Treibername", "CAPI: AVM Berlin Capi 2.0 (V0.311)", ""},
                      Statustext{"OhneGewaehlteNummer", "1:> besetzt,4711,,1\r\n2:,,,0\r\n", ""},
                      Statustext{"LeereNummer", "1:> besetzt,4711, ,1\r\n2:,,,0\r\n", ""},
                      Statustext{"Abgeschnitten", "1:> besetzt,4711,0891234", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialled number is the third comma field of the first status line. A missing or empty field
// gives an empty string.
TEST_F(IsdnAnrufeTest, GewaehlteNummerIstDasFeldNachDerEigenen)
{
    EXPECT_EQ(IsdnAnrufe::gewaehlteNummer(Verbunden), "0891234");
    EXPECT_EQ(IsdnAnrufe::gewaehlteNummer("1:> besetzt,,0891234,1\r\n"), "0891234");
    // A forwarded call keeps the forwarding in its number, as stored targets do.
    EXPECT_EQ(IsdnAnrufe::gewaehlteNummer("1:> besetzt,4711,0891234>0049301111,1\r\n"), "0891234>0049301111");
    EXPECT_EQ(IsdnAnrufe::gewaehlteNummer("1:> besetzt,4711,,1\r\n"), "");
    // Only two fields, so there is no third to return.
    EXPECT_EQ(IsdnAnrufe::gewaehlteNummer("1:> besetzt,4711"), "");
}

// A known number records with its stored name, tariff key, the zone taken from the key's last
// segment, and its internet tariff.
TEST_F(IsdnAnrufeTest, BekannteNummerMitNameTarifUndInternettarif)
{
    kontext.dfueUeberwachen = false;
    nummerSpeichern("0891234", EPlus, "Büro", "Freenet");
    anrufe().textEmpfangen(Verbunden);
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    const auto& u = aufzeichnung.uebergaben[0];
    EXPECT_EQ(u.verbindung.verbindungsname, "Büro");
    EXPECT_EQ(u.daten.tarifschluessel, EPlus);
    EXPECT_EQ(u.daten.tarifzone, "E-Plus");
    EXPECT_EQ(u.daten.internettarif, "Freenet");

    // A number whose tariff includes the telephone charges keeps the tree's
    // selection.
    aufzeichnung.uebergaben.clear();
    // An empty tariff means the internet tariff covers the charges. The tree still holds EPlus
    // from the first call, which is why EPlus is expected.
    nummerSpeichern("0192000", "", "Flatrate", "Freenet");
    anrufe().textEmpfangen("1:> besetzt,4711,0192000,2\r\n2:,,,0\r\n");
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    EXPECT_EQ(aufzeichnung.uebergaben[0].daten.tarifschluessel, EPlus);
    EXPECT_EQ(aufzeichnung.uebergaben[0].verbindung.verbindungsname, "Flatrate");
}

// "Don't record" opens nothing and sets no ISDN flag, yet the reported number is still kept in
// sISDNConnRufNr.
TEST_F(IsdnAnrufeTest, NichtAufzeichnenOeffnetNichts)
{
    kontext.dfueUeberwachen = false;
    nummerSpeichern("0891234", "Don't record");
    anrufe().textEmpfangen(Verbunden);
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
    EXPECT_FALSE(verbindung.isdnverbindung);
    EXPECT_EQ(zustand.sISDNConnRufNr, "0891234");
}

TEST_F(IsdnAnrufeTest, UnbekannteNummerFragtUndZeichnetMitDerAntwortAuf)
{
    kontext.dfueUeberwachen = false;
    erkennungsfenster.isdn = [&](IsdnZielAbfrage& a) {
        EXPECT_EQ(a.nummer(), "0891234");
        EXPECT_EQ(a.hilfetext(),
                  "Vantor Tarimon hat mit seiner ISDN-CAPI-Überwachung eine neue ISDN-Verbindung oder ein Telefonat "
                  "mit der Rufnummer 0891234 erkannt. Geben Sie jetzt ein Verbindungsziel und den Tarif dafür an, "
                  "wenn Sie die Verbindung mit Vantor Tarimon aufzeichnen möchten. Vantor Tarimon merkt sich Ihre "
                  "Angaben für zukünftige Verbindungen.");
        EXPECT_FALSE(fenster.laeuft); // the dial-up watcher waits meanwhile
        // While the user answers, the connection is named after the number.
        EXPECT_EQ(verbindung.verbindungsname, "0891234");
        uhr.vorstellenSekunden(90); // the user takes his time
        a.nameSetzen("Oma");
        a.tarifwahl().baum().SelectInTarifTree(EPlus);
        a.aufzeichnen();
    };
    // Wall time and monotonic time are taken before the text arrives, so the start can be compared
    // with the moment of the report.
    const QDateTime gemeldet = uhr.jetzt();
    const std::int64_t gemeldetMonoton = uhr.monotonMs();
    anrufe().textEmpfangen(Verbunden);
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    const auto& u = aufzeichnung.uebergaben[0];
    EXPECT_EQ(u.verbindung.verbindungsname, "Oma");
    EXPECT_EQ(u.daten.tarifschluessel, EPlus);
    // The call is counted from when it was reported, not from the answer.
    EXPECT_EQ(u.daten.beginn, gemeldet);
    EXPECT_EQ(u.daten.beginnMonotonMs, gemeldetMonoton);
    // The answer's tariff is stored under the number for later calls.
    EXPECT_EQ(erkennung().ziele().tarif(Zielart::IsdnNummer, "0891234").wertOder(""), EPlus);
}

TEST_F(IsdnAnrufeTest, AbbrechenZeichnetNichtsAufUndFragtBeimNaechstenMalWieder)
{
    kontext.dfueUeberwachen = false;
    int gefragt = 0;
    erkennungsfenster.isdn = [&](IsdnZielAbfrage& a) {
        ++gefragt;
        a.abbrechen();
    };
    anrufe().textEmpfangen(Verbunden);
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
    EXPECT_FALSE(verbindung.isdnverbindung);
    EXPECT_TRUE(fenster.laeuft); // the dial-up watcher runs again
    // The dial-up watcher is resumed with a one-second check interval.
    ASSERT_FALSE(fenster.intervalle.empty());
    EXPECT_EQ(fenster.intervalle.back(), 1000);

    // A free line between the two reports makes the second one a new call, and the user is asked
    // again.
    anrufe().textEmpfangen(Frei);
    anrufe().textEmpfangen(Verbunden);
    EXPECT_EQ(gefragt, 2);
}

TEST_F(IsdnAnrufeTest, LeitungFreiWaehrendDesDialogsOeffnetDanachNichts)
{
    kontext.dfueUeberwachen = false;
    erkennungsfenster.isdn = [&](IsdnZielAbfrage& a) {
        // The line becomes free from inside the dialog, so the report re-enters the call handling
        // while the first call is still being asked about.
        anrufe().textEmpfangen(Frei); // hung up while the user types
        a.nameSetzen("Oma");
        a.tarifwahl().baum().SelectInTarifTree(EPlus);
        a.aufzeichnen();
    };
    anrufe().textEmpfangen(Verbunden);
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
    // No recording was opened, so no ISDN end is reported to the recording hook.
    EXPECT_EQ(aufzeichnung.isdnEnden, 0);
    EXPECT_FALSE(verbindung.isdnverbindung);
    EXPECT_TRUE(fenster.laeuft);
    // What the user said is kept for the next call.
    EXPECT_EQ(erkennung().ziele().lesen(Zielart::IsdnNummer, "0891234")->isdnZielname, "Oma");
}

// With dial-up watching on and no dial-up connection appearing, the call waits out the watcher's
// claim time. The clock only moves in the window's 2 ms waits.
TEST_F(IsdnAnrufeTest, OhneDfueVerbindungBeginntDieAufzeichnungZweiSekundenVorher)
{
    nummerSpeichern("0891234", City);
    const std::int64_t gemeldet = uhr.monotonMs();
    anrufe().textEmpfangen(Verbunden);
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    const auto& u = aufzeichnung.uebergaben[0];
    // The dial-up watcher had its full second; the call began before it.
    EXPECT_GT(uhr.monotonMs() - gemeldet, IsdnAnrufe::DfueAnspruchMs);
    // The recording is dated two seconds before the current time, on both the wall clock and the
    // monotonic clock.
    EXPECT_EQ(u.daten.beginn, uhr.jetzt().addSecs(-2));
    EXPECT_EQ(u.daten.beginnMonotonMs, uhr.monotonMs() - 2000);
}

TEST_F(IsdnAnrufeTest, DfueWaechterBeanspruchtDenRufInnerhalbDerSekunde)
{
    nummerSpeichern("0891234", EPlus);
    // A data call over dial-up networking: its connection shows up 300 ms
    // after the monitor reported the call.
    isdnfenster.planen(300, [&] { dfueVerbindung(City); });
    const std::int64_t gemeldet = uhr.monotonMs();
    anrufe().textEmpfangen(Verbunden);
    // The dial-up connection claims the call, so the wait ends before the claim time is over.
    EXPECT_LT(uhr.monotonMs() - gemeldet, IsdnAnrufe::DfueAnspruchMs);
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u); // once, as a dial-up connection
    // A non-zero handle shows the hand-over came from the dial-up side. Its tariff comes from the
    // phonebook setting (City), not the number's EPlus.
    EXPECT_NE(aufzeichnung.uebergaben[0].verbindung.waehlhandle, 0);
    EXPECT_EQ(aufzeichnung.uebergaben[0].daten.tarifschluessel, City);
    EXPECT_TRUE(isdnUebergaben().empty());
}

// A dial-up connection already up claims the call even when its entry is set to "Don't record", so
// nothing is recorded at all.
TEST_F(IsdnAnrufeTest, EineNichtAufgezeichneteDfueVerbindungBeanspruchtDenRufAuch)
{
    nummerSpeichern("0891234", EPlus);
    dfueVerbindung("Don't record");
    anrufe().textEmpfangen(Verbunden);
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
    EXPECT_FALSE(verbindung.isdnverbindung);
}

TEST_F(IsdnAnrufeTest, LeitungFreiWaehrendDerSekundeDesDfueWaechtersOeffnetNichts)
{
    nummerSpeichern("0891234", City);
    // The line becomes free 300 ms after the report, inside the watcher's second.
    isdnfenster.planen(300, [&] { anrufe().textEmpfangen(Frei); });
    const std::int64_t gemeldet = uhr.monotonMs();
    anrufe().textEmpfangen(Verbunden);
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
    EXPECT_FALSE(verbindung.isdnverbindung);
    EXPECT_LT(uhr.monotonMs() - gemeldet, 400); // no need to wait the second out

    // The next call is handled as usual.
    anrufe().textEmpfangen(Verbunden);
    // Counts only ISDN hand-overs.
    EXPECT_EQ(isdnUebergaben().size(), 1u);
}

TEST_F(IsdnAnrufeTest, EinZweiterTextWaehrendDerSekundeOeffnetKeineZweiteAufzeichnung)
{
    nummerSpeichern("0891234", City);
    isdnfenster.planen(300, [&] { anrufe().textEmpfangen("1:> besetzt,4711,0891234,1\r\n2:ruft,4711,0301,1\r\n"); });
    anrufe().textEmpfangen(Verbunden);
    EXPECT_EQ(aufzeichnung.uebergaben.size(), 1u);
}

// A running recording, a dial-up first contact and an ISDN first contact each block taking a call;
// each is set alone, then cleared.
TEST_F(IsdnAnrufeTest, WaehrendEinerAufzeichnungOderEinesErstkontaktsWirdKeinRufAngenommen)
{
    kontext.dfueUeberwachen = false;
    nummerSpeichern("0891234", City);
    kontext.aufzeichnungAktiv = true;
    anrufe().textEmpfangen(Verbunden);
    kontext.aufzeichnungAktiv = false;
    zustand.RASZonenAngabeNow = true;
    anrufe().textEmpfangen(Verbunden);
    zustand.RASZonenAngabeNow = false;
    zustand.ISDNZonenAngabeNow = true;
    anrufe().textEmpfangen(Verbunden);
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
}

namespace {

struct Ende {
    const char* name;
    bool isdnAufzeichnung; // else a dial-up recording runs
    QString text;
    // Whether the recording hook is told that an ISDN call ended.
    bool beendet;
};

void PrintTo(const Ende& e, std::ostream* aus)
{
    *aus << e.name;
}

class IsdnEndeTest : public IsdnAnrufeTest, public ::testing::WithParamInterface<Ende> {};

} // namespace

TEST_P(IsdnEndeTest, LeitungEinsFreiBeendetNurEinenIsdnRuf)
{
    // A recording is running. An ISDN recording has no dial-up handle, while a dial-up one carries
    // handle 7.
    kontext.aufzeichnungAktiv = true;
    verbindung.isdnverbindung = GetParam().isdnAufzeichnung;
    verbindung.waehlhandle = GetParam().isdnAufzeichnung ? 0 : 7;
    anrufe().textEmpfangen(GetParam().text);
    EXPECT_EQ(aufzeichnung.isdnEnden, GetParam().beendet ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Texte, IsdnEndeTest,
                         ::testing::Values(Ende{"LeitungFrei", true, Frei, true},
                                           // Line 2 is still busy, line 1 is free: line 1 was the recorded call.
                                           Ende{"LeitungFreiZweiteBesetzt", true,
                                                "1:,,,0\r\n2:< besetzt,4711,0301,1\r\n", true},
                                           // Without the monitor nobody could report the end any more.
                                           Ende{"MonitorGeschlossen", true, "TRCapi exit", true},
                                           Ende{"NochVerbunden", true, Verbunden, false},
                                           Ende{"Gehalten", true, "1:> wartet,4711,0891234,1\r\n2:,,,0\r\n", false},
                                           Ende{"DfueAufzeichnungLeitungFrei", false, Frei, false},
                                           Ende{"DfueAufzeichnungMonitorGeschlossen", false, "TRCapi exit", false}),
                         [](const auto& info) { return std::string(info.param.name); });
