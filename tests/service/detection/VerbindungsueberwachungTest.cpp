// The dial-up watcher's decisions, tick by tick, over the fake dial-up port
// and the fake clock: when it announces, asks, hands over, leaves alone and
// returns to idle, and with which tariff and start time.
#include "service/detection/Uebergabe.h"
#include "tests/service/detection/ErkennungTesthilfen.h"

#include <QFile>

using namespace tarimon;
using namespace tarimon::test;

namespace {

// A backslash-separated key in the tariff tree. The hand-over reports its last segment as the
// zone.
const QString City = "Deutsche Telekom\\Inlandstarife\\City";

class VerbindungsueberwachungTest : public ErkennungFixture {
protected:
    // Stores a target's tariff under RASConnection_<name> and its provider under
    // RASProvider_<name> in the Phonebook section. The watcher looks both up when it meets that
    // entry.
    void zielSetzen(const QString& name, const QString& tarif, const QString& provider = {})
    {
        setze(Abschnitt::Phonebook, "RASConnection_" + name, tarif);
        setze(Abschnitt::Phonebook, "RASProvider_" + name, provider);
    }
    // Adds the phonebook entry and a live connection for it. The default state is still dialling,
    // so the line is not up yet.
    Verbindungshandle waehle(const QString& eintrag, long zustand = waehlzustand::GeraetVerbinden)
    {
        waehl.eintragHinzufuegen(eintrag);
        return waehl.verbindungHinzufuegen(eintrag, zustand);
    }
    // A wizard answer: record with the City tariff and no Internet tariff.
    static void jaMitCity(DfueZielAssistent& a)
    {
        // The wizard takes three steps. The first two stay open, with City chosen on the tariff
        // page between them, and the third closes it.
        ASSERT_EQ(a.weiter(), DfueZielAssistent::Schritt::Bleiben);
        a.tarifwahl().baum().SelectInTarifTree(City);
        ASSERT_EQ(a.weiter(), DfueZielAssistent::Schritt::Bleiben);
        ASSERT_EQ(a.weiter(), DfueZielAssistent::Schritt::Schliessen);
    }
    // Counts the tray-icon changes flagged as a detected connection.
    int erkanntSymbole() const
    {
        return static_cast<int>(
            std::count_if(fenster.symbole.begin(), fenster.symbole.end(), [](const auto& s) { return s.erkannt; }));
    }
};

} // namespace

class ErsterTickTest : public VerbindungsueberwachungTest, public ::testing::WithParamInterface<long> {};

TEST_P(ErsterTickTest, KuendigtAnUndUebergibtSobaldDieLeitungSteht)
{
    zielSetzen("Arcor", City);
    waehle("Arcor", GetParam());
    tick();
    // Only states that istVorhanden reports as a line being up lead to a hand-over on this first
    // tick. The others are only announced.
    const bool leitung = waehlzustand::istVorhanden(GetParam());
    ASSERT_EQ(erkennungsfenster.hinweise.size(), 1u);
    EXPECT_EQ(fenster.tagespruefungen, 1);
    EXPECT_EQ(aufzeichnung.uebergaben.size(), leitung ? 1u : 0u);
    // 500 ms is set when the connection is announced, and 1200 ms is added once it has been handed
    // over.
    EXPECT_EQ(fenster.intervalle, leitung ? (std::vector<int>{500, 1200}) : (std::vector<int>{500}));
}

INSTANTIATE_TEST_SUITE_P(Zustaende, ErsterTickTest,
                         ::testing::Values(waehlzustand::GeraetVerbinden, waehlzustand::AlleGeraeteVerbunden,
                                           waehlzustand::Authentifizieren, waehlzustand::Verbunden,
                                           waehlzustand::RueckrufAbwarten));

// A known target followed through dialling, line up, recording, hang-up and the next connection.
TEST_F(VerbindungsueberwachungTest, BekanntesZielVomWaehlenBisZumAuflegen)
{
    zielSetzen("Arcor", City, "Freenet");
    const Verbindungshandle h = waehle("Arcor");
    tick();
    ASSERT_EQ(fenster.symbole.size(), 1u);
    EXPECT_TRUE(fenster.symbole[0].erkannt);
    EXPECT_EQ(fenster.symbole[0].tooltip, "Tarimon - DFÜ-Netzwerkverbindung erkannt");
    EXPECT_EQ(verbindung.waehlhandle, h);
    EXPECT_EQ(verbindung.verbindungsname, "Arcor");
    EXPECT_EQ(dienstbaum->ausgewaehlterSchluessel(), City);
    ASSERT_EQ(erkennungsfenster.hinweise.size(), 1u);
    EXPECT_EQ(erkennungsfenster.hinweise[0].txtConn, "Arcor");
    EXPECT_EQ(erkennungsfenster.hinweise[0].txtZone, "Deutsche Telekom  (City)");
    // The line is still dialling, so nothing has been handed over yet.
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());

    uhr.vorstellenSekunden(4);
    // Four seconds more of dialling add no second notice.
    tick(); // still dialling: nothing new
    EXPECT_EQ(erkennungsfenster.hinweise.size(), 1u);
    waehl.zustandSetzen(h, waehlzustand::Verbunden);
    uhr.vorstellen(500);
    // The start time is the moment of the tick that first sees the line up.
    const QDateTime oben = uhr.jetzt();
    tick();
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    const auto& u = aufzeichnung.uebergaben[0];
    EXPECT_EQ(u.daten.tarifschluessel, City);
    EXPECT_EQ(u.daten.tarifzone, "City");
    // The Internet tariff comes from the RASProvider_ entry set by zielSetzen.
    EXPECT_EQ(u.daten.internettarif, "Freenet");
    EXPECT_EQ(u.daten.beginn, oben);
    EXPECT_EQ(u.daten.beginnMonotonMs, uhr.monotonMs());
    EXPECT_EQ(u.verbindung.waehlhandle, h);
    EXPECT_EQ(u.verbindung.verbindungsbeginn, oben);
    EXPECT_EQ(fenster.intervalle, (std::vector<int>{500, 1200}));

    // While the handed-over connection runs, nothing is done twice.
    for (int i = 0; i < 3; ++i)
        tick();
    // Three further ticks on the same handle neither hand it over again nor change the icon.
    EXPECT_EQ(aufzeichnung.uebergaben.size(), 1u);
    EXPECT_EQ(fenster.symbole.size(), 1u);

    waehl.verbindungEntfernen(h);
    tick();
    ASSERT_EQ(fenster.symbole.size(), 2u);
    EXPECT_FALSE(fenster.symbole[1].erkannt);
    EXPECT_EQ(fenster.symbole[1].tooltip, "Tarimon - Überwacht DFÜ-Netzwerk");
    EXPECT_EQ(erkennungsfenster.hinweiseGeschlossen, 1);
    // Dropping the connection clears the handle, so the watcher is idle again.
    EXPECT_EQ(verbindung.waehlhandle, 0);
    EXPECT_EQ(fenster.intervalle.back(), 1200);

    // The watcher takes the next connection again.
    waehle("Arcor", waehlzustand::Verbunden);
    tick();
    EXPECT_EQ(aufzeichnung.uebergaben.size(), 2u);
}

TEST_F(VerbindungsueberwachungTest, NachDemEndeDerAufzeichnungWirdDieselbeVerbindungNeuGenommen)
{
    zielSetzen("Arcor", City);
    waehle("Arcor", waehlzustand::Verbunden);
    tick();
    // The second tick sees the connection already handed over and leaves it.
    tick();
    EXPECT_EQ(aufzeichnung.uebergaben.size(), 1u);
    // Once the recording reports its end, the still-listed connection counts as new and is handed
    // over again.
    erkennung().ueberwachung().aufzeichnungBeendet();
    tick();
    EXPECT_EQ(aufzeichnung.uebergaben.size(), 2u);
}

TEST_F(VerbindungsueberwachungTest, EintraegeDerZugangssoftwareWerdenUmbenannt)
{
    const struct {
        const char* eintrag;
        const char* name;
    } faelle[] = {{"TOSW-internal Settings", "T-Online über die T-Online-Software"},
                  {"The Internet (2)", "AOL über die AOL-Software"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        // The target is stored under the friendly name, so the lookup after renaming finds it.
        zielSetzen(f.name, City);
        const Verbindungshandle h = waehle(f.eintrag, waehlzustand::Verbunden);
        tick();
        ASSERT_FALSE(aufzeichnung.uebergaben.empty());
        EXPECT_EQ(aufzeichnung.uebergaben.back().verbindung.verbindungsname, f.name);
        waehl.verbindungEntfernen(h);
        // Removing the connection and ticking returns the watcher to idle before the next case.
        tick();
    }
}

TEST_F(VerbindungsueberwachungTest, NichtAufzeichnenWirdNurEinmalNachgeschlagen)
{
    zielSetzen("Privat", "Don't record");
    const Verbindungshandle h = waehle("Privat", waehlzustand::Verbunden);
    tick();
    EXPECT_TRUE(erkennungsfenster.hinweise.empty());
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
    // A "Don't record" target gets no notice and no hand-over, but the icon is still switched to
    // detected.
    EXPECT_EQ(erkanntSymbole(), 1);

    // Were the target looked up again, this change would start a recording.
    zielSetzen("Privat", City);
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
    EXPECT_EQ(fenster.symbole.size(), 1u);
    // No interval is set while the connection is left alone.
    EXPECT_TRUE(fenster.intervalle.empty());
    EXPECT_TRUE(erkennung().ueberwachung().dfueVerbindungVorhanden());

    waehl.verbindungEntfernen(h);
    tick();
    EXPECT_EQ(fenster.symbole.back().tooltip, "Tarimon - Überwacht DFÜ-Netzwerk");
    EXPECT_FALSE(erkennung().ueberwachung().dfueVerbindungVorhanden());
    // The next connection is looked up anew.
    waehle("Privat", waehlzustand::Verbunden);
    tick();
    // The target now has the City tariff, so this fresh connection is recorded.
    EXPECT_EQ(aufzeichnung.uebergaben.size(), 1u);
}

TEST_F(VerbindungsueberwachungTest, UnbekannterEintragFragtEinmalUndUebergibtMitDerAntwort)
{
    const Verbindungshandle h = waehle("Neu", waehlzustand::Verbunden);
    // Runs in place of the first-contact wizard. The second argument is not used in this test.
    erkennungsfenster.dfue = [&](DfueZielAssistent& a, const std::function<void()>&) {
        EXPECT_TRUE(zustand.RASZonenAngabeNow);
        EXPECT_FALSE(fenster.laeuft); // no tick can come in between
        EXPECT_EQ(a.text(), Verbindungsueberwachung::erstkontaktText("Neu"));
        EXPECT_TRUE(a.text().startsWith("Vantor Tarimon hat eben eine neue Verbindung mit Neu erkannt.\n\n"));
        jaMitCity(a);
    };
    tick();
    EXPECT_EQ(erkennungsfenster.dfueDialoge, 1);
    // The flag is set only while the wizard is open.
    EXPECT_FALSE(zustand.RASZonenAngabeNow);
    // The answer is stored as the target's tariff, so a later connection needs no wizard.
    EXPECT_EQ(erkennung().ziele().tarif(Zielart::DfueEintrag, "Neu").wertOder({}), City);
    EXPECT_EQ(fenster.traylistenAufrufe, 1); // the new entry in the tray lists
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    EXPECT_EQ(aufzeichnung.uebergaben[0].daten.tarifschluessel, City);
    EXPECT_EQ(aufzeichnung.uebergaben[0].verbindung.waehlhandle, h);
    // The 500 ms interval is set twice before the 1200 ms that follows the hand-over.
    EXPECT_EQ(fenster.intervalle, (std::vector<int>{500, 500, 1200}));
}

TEST_F(VerbindungsueberwachungTest, DieZeitImErstkontaktDialogVerspaetetDenBeginnNicht)
{
    const struct {
        const char* titel;
        bool schonOben;
    } faelle[] = {{"Leitung kommt während des Dialogs", false}, {"Leitung stand schon vor dem Dialog", true}};
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        // A fresh name for each case keeps every entry unknown, so the wizard opens each time.
        const QString name = QString("Neu%1").arg(++n);
        const Verbindungshandle h = waehle(name, f.schonOben ? waehlzustand::Verbunden : waehlzustand::GeraetVerbinden);
        const QDateTime vorDemDialog = uhr.jetzt();
        QDateTime leitungOben = vorDemDialog;
        // Each call of waehrenddessen lets the watcher look at the line while the wizard is open.
        // This is how it catches the line coming up.
        erkennungsfenster.dfue = [&](DfueZielAssistent& a, const std::function<void()>& waehrenddessen) {
            uhr.vorstellenSekunden(20);
            waehrenddessen();
            if (!f.schonOben) {
                waehl.zustandSetzen(h, waehlzustand::Authentifizieren);
                leitungOben = uhr.jetzt();
            }
            uhr.vorstellen(500);
            waehrenddessen();
            uhr.vorstellenSekunden(90); // the user reads the wizard
            waehrenddessen();
            jaMitCity(a);
        };
        tick();
        ASSERT_EQ(aufzeichnung.uebergaben.size(), static_cast<std::size_t>(n));
        const auto& u = aufzeichnung.uebergaben.back().daten;
        // Traced: when the line comes up at +20 s, the next check 500 ms later sets the start to
        // leitungOben + 500 ms, not the +110.5 s at which the wizard closes. A line already up
        // keeps the time from before the dialogue.
        EXPECT_EQ(u.beginn, f.schonOben ? vorDemDialog : leitungOben.addMSecs(500));
        // The monotonic start must match the wall-clock start, so both give the same elapsed time.
        EXPECT_EQ(uhr.monotonMs() - u.beginnMonotonMs, u.beginn.msecsTo(uhr.jetzt()));
        waehl.verbindungEntfernen(h);
        tick();
    }
}

TEST_F(VerbindungsueberwachungTest, TrennenImAssistentenLegtAufUndFragtNichtNochmal)
{
    waehl.eintragHinzufuegen("Dialer", {49, "", "0190-123456", false});
    const Verbindungshandle h = waehl.verbindungHinzufuegen("Dialer", waehlzustand::Verbunden);
    // The first hang-up fails with error 600. trennen() reports false and shows that text, which
    // the queued Ok answers.
    waehl.fehlschlagenLassen(FalscheWaehlverbindungen::Operation::Auflegen, Fehler{600, "pppd endet gleich"});
    erkennungsfenster.dfue = [&](DfueZielAssistent& a, const std::function<void()>&) {
        ASSERT_EQ(a.seite(), DfueZielAssistent::Seite::Warnung);
        dialoge.antworte(Antwort::Ok, "pppd endet gleich");
        EXPECT_FALSE(a.trennen());
        waehl.fehlerAufheben(FalscheWaehlverbindungen::Operation::Auflegen);
        // With the error lifted, the hang-up goes through.
        EXPECT_TRUE(a.trennen());
    };
    tick();
    EXPECT_EQ(waehl.aufgelegt().back(), h);
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
    // A disconnect stores no target for the entry.
    EXPECT_TRUE(erkennung().ziele().namen(Zielart::DfueEintrag).isEmpty());
    tick();
    // The next tick does not open the wizard a second time for the hung-up entry.
    EXPECT_EQ(erkennungsfenster.dfueDialoge, 1);
    EXPECT_EQ(fenster.symbole.back().tooltip, "Tarimon - Überwacht DFÜ-Netzwerk");
}

TEST_F(VerbindungsueberwachungTest, VerschwundeneVerbindungNenntDieUeberwachtenQuellen)
{
    const struct {
        int isdn;
        bool modem;
        const char* tooltip;
    } faelle[] = {
        {1, true, "Tarimon - Überwacht DFÜ-Netzwerk, ISDN-CAPI und Modem"},
        {1, false, "Tarimon - Überwacht DFÜ-Netzwerk und ISDN-CAPI"},
        {0, true, "Tarimon - Überwacht DFÜ-Netzwerk und Modem"},
        {99, false, "Tarimon - Überwacht DFÜ-Netzwerk"},
    };
    zielSetzen("Arcor", City);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.tooltip);
        kontext.isdnUeberwachen = f.isdn;
        kontext.modemUeberwachen = f.modem;
        const Verbindungshandle h = waehle("Arcor");
        tick();
        waehl.verbindungEntfernen(h); // the dial attempt failed before the line came up
        tick();
        EXPECT_EQ(fenster.symbole.back().tooltip, f.tooltip);
        EXPECT_FALSE(fenster.symbole.back().erkannt);
        EXPECT_EQ(verbindung.waehlhandle, 0);
    }
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
}

struct Budgetfall {
    const char* titel;
    const char* benutzer;
    // This is the set of rights given to zustand for the case.
    Rechte rechte; // the administrator has all rights
    bool gesperrt;
};

class MonatsbudgetTest : public VerbindungsueberwachungTest, public ::testing::WithParamInterface<Budgetfall> {};

TEST_P(MonatsbudgetTest, SperrtNurBenutzerOhneRecht)
{
    const Budgetfall& f = GetParam();
    benutzerschluessel = f.benutzer;
    zustand.rechte = f.rechte;
    // A budget of 10 with 10.5 already spent, in a period that has not ended, counts as exceeded.
    setze(Abschnitt::Budget, "MBudgetDM", "10");
    setze(Abschnitt::Budget, "MBudgetCurrent", "10.5");
    setze(Abschnitt::Budget, "MBudgetEnd", "31 Dec 2099"); // the period runs (short date of the C locale)
    zielSetzen("Arcor", City);
    // pppd takes a moment to end after the hang-up: the connection is still
    // listed on the next ticks.
    waehl.auflegenTrenntSofort(false);
    if (f.gesperrt)
        dialoge.antworte(Antwort::Ok);
    const Verbindungshandle h = waehle("Arcor", waehlzustand::Verbunden);
    // Three ticks while the connection stays listed: the warning and the hang-up must each still
    // happen once.
    for (int i = 0; i < 3; ++i)
        tick();
    if (f.gesperrt) {
        ASSERT_EQ(dialoge.meldungen().size(), 1u);
        EXPECT_EQ(dialoge.meldungen()[0].text, Verbindungsueberwachung::budgetMeldung());
        EXPECT_EQ(dialoge.meldungen()[0].symbol, Meldungssymbol::Warnung);
        EXPECT_EQ(waehl.aufgelegt(), std::vector<Verbindungshandle>{h});
        EXPECT_TRUE(aufzeichnung.uebergaben.empty());
        // A blocked connection never changes the tray icon.
        EXPECT_TRUE(fenster.symbole.empty());
    } else {
        EXPECT_TRUE(waehl.aufgelegt().empty());
        EXPECT_EQ(aufzeichnung.uebergaben.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, MonatsbudgetTest,
    ::testing::Values(Budgetfall{"BenutzerOhneRecht", "Anna", Rechte::ohne({Recht::BudgetTrennen}), true},
                      Budgetfall{"BenutzerMitRecht", "Anna", Rechte::nur({Recht::BudgetTrennen}), false},
                      Budgetfall{"Administrator", "", Rechte::alle(), false}),
    [](const auto& info) { return std::string(info.param.titel); });

TEST_F(VerbindungsueberwachungTest, EinNichtTrennbarerBudgetsuenderWirdNichtAlsGetrenntGemeldet)
{
    // The hang-up itself fails (a pppd of another user): the message says
    // so, once, and the connection is not recorded either.
    benutzerschluessel = "Anna";
    zustand.rechte = Rechte::ohne({Recht::BudgetTrennen});
    setze(Abschnitt::Budget, "MBudgetDM", "10");
    setze(Abschnitt::Budget, "MBudgetCurrent", "10.5");
    setze(Abschnitt::Budget, "MBudgetEnd", "31 Dec 2099"); // the period runs (short date of the C locale)
    zielSetzen("Arcor", City);
    // The description is repeated into the warning text, which is checked below.
    const Fehler grund{fehlernr::KeinZugriff, "Die DFÜ-Verbindung konnte nicht getrennt werden.\nKeine Berechtigung"};
    waehl.fehlschlagenLassen(FalscheWaehlverbindungen::Operation::Auflegen, grund);
    dialoge.antworte(Antwort::Ok);
    waehle("Arcor", waehlzustand::Verbunden);
    for (int i = 0; i < 3; ++i)
        tick();
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    const QString& text = dialoge.meldungen()[0].text;
    EXPECT_TRUE(text.startsWith("Ihr Monatsbudget ist bereits überschritten!\nDie aktuelle Verbindung konnte jedoch "
                                "nicht getrennt werden:\n" +
                                grund.beschreibung + "\n\nTrennen Sie sie bitte selbst."))
        << text.toStdString();
    // The sentence saying the connection was cut must not appear when the hang-up failed.
    EXPECT_FALSE(text.contains("wurde die aktuelle Verbindung getrennt"));
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
}

struct Hinweisfall {
    const char* titel;
    const char* RASConfirmConn;
    const char* ShowNotifications;
    bool hinweis;
};

class HinweisschalterTest : public VerbindungsueberwachungTest, public ::testing::WithParamInterface<Hinweisfall> {};

TEST_P(HinweisschalterTest, OhneHinweisWirdTrotzdemAufgezeichnet)
{
    setze(Abschnitt::Options, "RASConfirmConn", GetParam().RASConfirmConn);
    setze(Abschnitt::Options, "ShowNotifications", GetParam().ShowNotifications);
    zielSetzen("Arcor", City);
    waehle("Arcor", waehlzustand::Verbunden);
    tick();
    // The notice is shown only when both switches are 1. The recording starts in every case.
    EXPECT_EQ(zustand.ShowRASConn, GetParam().hinweis);
    EXPECT_EQ(erkennungsfenster.hinweise.size(), GetParam().hinweis ? 1u : 0u);
    EXPECT_EQ(aufzeichnung.uebergaben.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Schalter, HinweisschalterTest,
                         ::testing::Values(Hinweisfall{"BeideAn", "1", "1", true},
                                           Hinweisfall{"OhneBestaetigung", "0", "1", false},
                                           Hinweisfall{"OhneBenachrichtigungen", "1", "0", false}),
                         [](const auto& info) { return std::string(info.param.titel); });

TEST_F(VerbindungsueberwachungTest, OhneDfueUeberwachungOderBeiFehlernGeschiehtNichts)
{
    zielSetzen("Arcor", City);
    waehle("Arcor", waehlzustand::Verbunden);
    // With dial-up watching off, the tick does nothing, not even change the icon.
    kontext.dfueUeberwachen = false;
    tick();
    EXPECT_TRUE(fenster.symbole.empty());

    kontext.dfueUeberwachen = true;
    // A failing connection list also leaves everything untouched. Once the failure is lifted, the
    // next tick records as usual.
    waehl.fehlschlagenLassen(FalscheWaehlverbindungen::Operation::Verbindungen, Fehler{600, "kaputt"});
    tick();
    EXPECT_TRUE(fenster.symbole.empty());
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());

    waehl.fehlerAufheben(FalscheWaehlverbindungen::Operation::Verbindungen);
    tick();
    EXPECT_EQ(aufzeichnung.uebergaben.size(), 1u);
}

TEST_F(VerbindungsueberwachungTest, EinUnlesbarerSpeicherOeffnetKeinenErstkontaktDialog)
{
    zielSetzen("Arcor", City);
    // Builds the detection first, then overwrites its store file with 4096 'x' bytes.
    erkennung();
    QFile datei(speicher.dateipfad());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(QByteArray(4096, 'x'));
    datei.close();
    waehle("Arcor", waehlzustand::Verbunden);
    tick(); // the wizard of an unknown entry would fail the test here
    tick();
    EXPECT_EQ(erkennungsfenster.dfueDialoge, 0);
    // With the store unreadable, the entry is neither asked about nor recorded.
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
}

TEST_F(VerbindungsueberwachungTest, EinVerschwundenerTarifWirdGemeldetUndDieAuswahlBleibt)
{
    zielSetzen("Arcor", "Deutsche Telekom\\Inlandstarife\\CityCall");
    erkennung();
    // The selection before the tick, kept as the fallback tariff.
    const QString vorher = dienstbaum->ausgewaehlterSchluessel();
    dialoge.antworte(Antwort::Ok);
    waehle("Arcor", waehlzustand::Verbunden);
    tick();
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    // The stored key names no tariff in the tree. The error is shown and the recording uses the
    // previous selection.
    EXPECT_EQ(dialoge.meldungen()[0].text, uebergabe::ungueltigerTarifMeldung());
    EXPECT_EQ(dialoge.meldungen()[0].symbol, Meldungssymbol::Fehler);
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    EXPECT_EQ(aufzeichnung.uebergaben[0].daten.tarifschluessel, vorher);
}

TEST_F(VerbindungsueberwachungTest, WirdEineAndereVerbindungDieErsteNimmtDerWaechterSie)
{
    zielSetzen("A", City);
    zielSetzen("B", "Deutsche Telekom\\Inlandstarife\\Deutschland");
    const Verbindungshandle a = waehle("A");
    const Verbindungshandle b = waehle("B");
    tick();
    // Of two dialling connections, the first one is followed. The second is taken up once the
    // first is gone.
    EXPECT_EQ(verbindung.waehlhandle, a);
    waehl.verbindungEntfernen(a);
    tick();
    EXPECT_EQ(verbindung.waehlhandle, b);
    EXPECT_EQ(verbindung.verbindungsname, "B");
    waehl.zustandSetzen(b, waehlzustand::Verbunden);
    tick();
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    EXPECT_EQ(aufzeichnung.uebergaben[0].verbindung.waehlhandle, b);
    EXPECT_EQ(aufzeichnung.uebergaben[0].daten.tarifschluessel, "Deutsche Telekom\\Inlandstarife\\Deutschland");
}
