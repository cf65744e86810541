// The manual starts, the tray target lists, dialling from "Verbinden mit"
// and the message linker commands of connection detection.
#include "tests/service/detection/ErkennungTesthilfen.h"

using namespace tarimon;
using namespace tarimon::test;

namespace {

// Tariff keys are backslash-separated paths in the service tariff tree. The tests expect the last
// segment as the tariff zone, as in "E-Plus" for EPlus.
const QString City = "Deutsche Telekom\\Inlandstarife\\City";
const QString EPlus = "Deutsche Telekom\\Mobiltarife\\E-Plus";

// Fixture over the detection fakes, with one helper that stores manual targets before a test
// starts them.
class ErkennungTest : public ErkennungFixture {
protected:
    // Stores a target of kind Manuell under its name, with a tariff key and an optional internet
    // tariff; the last three fields stay empty. An ASSERT inside a helper returns only from the
    // helper, so a failed store is reported but the calling test runs on.
    void manuellesZiel(const QString& name, const QString& tarif, const QString& provider = {})
    {
        ASSERT_TRUE(erkennung().ziele().speichern({Zielart::Manuell, name, tarif, provider, {}, {}, {}}).ok());
    }
};

} // namespace

// The tray shows manual targets in name order and at most 80 dial-up entries ordered by character
// code. A platform failure while listing entries yields no dial-up list at all, not an empty one.
TEST_F(ErkennungTest, TraylistenMitHoechstens80EintraegenNachZeichencode)
{
    manuellesZiel("Uni", City);
    manuellesZiel("R&D", City);
    // Counts down so the entries are added in reverse. Three-digit zero padding, as in "Eintrag
    // 007", makes string order match numeric order.
    for (int i = 100; i > 0; --i)
        waehl.eintragHinzufuegen(QString("Eintrag %1").arg(i, 3, 10, QChar('0')));
    // Lowercase letters have higher character codes than uppercase ones, so "aol" sorts after
    // every "Eintrag" name and falls beyond the 80 kept. A case-insensitive order would put it
    // first and fail the check on the first element.
    waehl.eintragHinzufuegen("aol");
    erkennung().TelefonbuchAuslesen();
    EXPECT_EQ(fenster.manuelleZiele, (QStringList{"R&D", "Uni"}));
    // The service state counters follow the lists handed to the window: 2 manual targets, and 80
    // dial-up entries rather than the 101 added.
    EXPECT_EQ(zustand.manconns, 2);
    ASSERT_TRUE(fenster.dfueEintraege);
    // The first 80 the platform gives ("Eintrag 001" ... "Eintrag 080"), sorted.
    EXPECT_EQ(fenster.dfueEintraege->size(), 80);
    EXPECT_EQ(fenster.dfueEintraege->first(), "Eintrag 001");
    EXPECT_EQ(fenster.dfueEintraege->last(), "Eintrag 080");
    EXPECT_EQ(zustand.RASConns, 80);

    // Every further entry query fails with code 600. The dial-up list then arrives as an empty
    // optional and RASConns drops back to 0.
    waehl.fehlschlagenLassen(FalscheWaehlverbindungen::Operation::Eintraege, Fehler{600, "kein Zugriff"});
    erkennung().TelefonbuchAuslesen();
    EXPECT_FALSE(fenster.dfueEintraege);
    EXPECT_EQ(zustand.RASConns, 0);
}

// Starting a stored manual target selects its tariff in the service tree, runs the daily check
// once and refreshes the tray lists once. It then hands over one recording carrying the target's
// name, tariff key, zone, internet tariff and the fake clock's current time.
TEST_F(ErkennungTest, GespeichertesManuellesZielStarten)
{
    manuellesZiel("R&D", EPlus, "Freenet");
    erkennung().manuelleVerbindungStarten("R&D");
    EXPECT_EQ(dienstbaum->ausgewaehlterSchluessel(), EPlus);
    EXPECT_EQ(fenster.tagespruefungen, 1);
    EXPECT_EQ(fenster.traylistenAufrufe, 1);
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    const auto& u = aufzeichnung.uebergaben[0];
    EXPECT_TRUE(u.verbindung.manuelleVerbindung);
    EXPECT_EQ(u.verbindung.verbindungsname, "R&D");
    EXPECT_EQ(u.daten.tarifschluessel, EPlus);
    EXPECT_EQ(u.daten.tarifzone, "E-Plus");
    EXPECT_EQ(u.daten.internettarif, "Freenet");
    EXPECT_EQ(u.daten.beginn, uhr.jetzt());
}

TEST_F(ErkennungTest, ManuelleStartsUndTraylisten)
{
    manuellesZiel("Büro", City);
    // The service tree is created inside erkennung(), so the detection must be built before its
    // selection can be read.
    erkennung();
    const QString vorher = dienstbaum->ausgewaehlterSchluessel();
    // A name without stored tariff records with the tree's selection.
    erkennung().manuelleVerbindungStarten("Niemand");
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    EXPECT_EQ(aufzeichnung.uebergaben[0].daten.tarifschluessel, vorher);
    EXPECT_EQ(aufzeichnung.uebergaben[0].verbindung.verbindungsname, "Niemand");

    // A stored name records with its own tariff key, not the tree's earlier selection.
    erkennung().manuelleVerbindungStarten("Büro");
    EXPECT_EQ(aufzeichnung.uebergaben.back().daten.tarifschluessel, City);

    // Each read of the phone book refreshes the tray lists exactly once more.
    const int aufrufe = fenster.traylistenAufrufe;
    erkennung().TelefonbuchAuslesen();
    EXPECT_EQ(fenster.traylistenAufrufe, aufrufe + 1);
}

TEST_F(ErkennungTest, WaehrendEinerAufzeichnungStartetNichtsManuell)
{
    // A second start would take over the counted connection's context and
    // the tree's selection; it is refused with a message instead.
    manuellesZiel("Büro", City);
    erkennung();
    // Simulates a recording that is already counting. The connection name is set so the test can
    // see the running context stay untouched.
    kontext.aufzeichnungAktiv = true;
    verbindung.verbindungsname = "Laufend";
    const QString vorher = dienstbaum->ausgewaehlterSchluessel();
    // Both ways of starting by hand, by stored name and through the new-target dialog, must pass
    // the same checks.
    for (const auto& starten : std::vector<std::function<void()>>{
             [&] { erkennung().manuelleVerbindungStarten("Büro"); }, [&] { erkennung().neuesZielStarten(); }}) {
        // Scripts an Ok answer for the refusal message before each start, so the box is expected
        // and answered.
        dialoge.antworte(Antwort::Ok, Erkennung::LaufendeAufzeichnungMeldung);
        starten();
        EXPECT_TRUE(aufzeichnung.uebergaben.empty());
        EXPECT_EQ(erkennungsfenster.manuelleDialoge, 0);
        EXPECT_EQ(dienstbaum->ausgewaehlterSchluessel(), vorher);
        EXPECT_EQ(verbindung.verbindungsname, "Laufend");
        EXPECT_FALSE(verbindung.manuelleVerbindung);
    }
}

// With 30 manual targets already stored, asking for a new one shows a warning instead of the
// dialog and records nothing.
TEST_F(ErkennungTest, NeuesZielHoechstens30)
{
    for (int i = 0; i < 30; ++i)
        manuellesZiel(QString("Ziel %1").arg(i), City);
    dialoge.antworte(Antwort::Ok, "Ihre Verbindungsziele können nicht mehr als 30 manuell gestartete Verbindungen "
                                  "umfassen!\n\nEntfernen Sie Verbindungsziele, die Sie nicht mehr benötigen, oder "
                                  "wählen Sie\n(Unbekannt) im Menü, um eine Verbindung ohne Namen aufzuzeichnen.");
    erkennung().neuesZielStarten();
    EXPECT_EQ(erkennungsfenster.manuelleDialoge, 0);
    EXPECT_EQ(dialoge.meldungen().back().symbol, Meldungssymbol::Warnung);
    EXPECT_TRUE(aufzeichnung.uebergaben.empty());
}

TEST_F(ErkennungTest, NeuesZielGespeichertOderNurFuerDieseAufzeichnung)
{
    // The dialog script runs while the dialog is open. RASZonenAngabeNow must be set during that
    // time and cleared afterwards, as checked on the next lines.
    erkennungsfenster.manuell = [&](ManuellesZiel& d) {
        EXPECT_TRUE(zustand.RASZonenAngabeNow);
        d.nameSetzen("Uni");
        d.tarifwahl().baum().SelectInTarifTree(EPlus);
        d.internettarifWaehlen("(Keiner)");
        // Starting with saving on closes the dialog and stores the target.
        EXPECT_EQ(d.starten(), ManuellesZiel::Schritt::Schliessen);
    };
    erkennung().neuesZielStarten();
    EXPECT_FALSE(zustand.RASZonenAngabeNow);
    EXPECT_EQ(erkennung().ziele().namen(Zielart::Manuell), QStringList{"Uni"});
    // The chosen tariff becomes the service tree's selection as well as the recording's tariff
    // key.
    EXPECT_EQ(dienstbaum->ausgewaehlterSchluessel(), EPlus);
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 1u);
    EXPECT_EQ(aufzeichnung.uebergaben[0].daten.tarifschluessel, EPlus);
    EXPECT_EQ(aufzeichnung.uebergaben[0].verbindung.verbindungsname, "Uni");
    EXPECT_TRUE(aufzeichnung.uebergaben[0].verbindung.manuelleVerbindung);
    // Storing a manual target tells TRApp once to refresh its list of manual targets.
    EXPECT_EQ(fenster.anTRApp, QStringList{"VERBINDUNGSZIELE_MANUELL_AKTUALISIEREN"});

    // The provider must exist in the test data before the dialog can choose "Freenet".
    daten.providerHinzufuegen("Freenet", {Land::Deutschland, {}, false, {}});
    erkennungsfenster.manuell = [&](ManuellesZiel& d) {
        // With saving off, the target is used for this recording only. Its provider is kept in
        // sManuellerProvider, and no refresh command is sent to TRApp.
        d.speichernSetzen(false);
        d.internettarifWaehlen("Freenet");
        d.tarifwahl().baum().SelectInTarifTree(City);
        EXPECT_EQ(d.starten(), ManuellesZiel::Schritt::Schliessen);
    };
    erkennung().neuesZielStarten();
    EXPECT_EQ(erkennung().ziele().namen(Zielart::Manuell), QStringList{"Uni"}); // nothing stored
    EXPECT_EQ(zustand.sManuellerProvider, "Freenet");
    ASSERT_EQ(aufzeichnung.uebergaben.size(), 2u);
    EXPECT_EQ(aufzeichnung.uebergaben[1].daten.internettarif, "Freenet");
    EXPECT_EQ(aufzeichnung.uebergaben[1].daten.tarifschluessel, City);
    EXPECT_EQ(fenster.anTRApp.size(), 1);

    // "Abbrechen" starts nothing.
    erkennungsfenster.manuell = [](ManuellesZiel&) {};
    erkennung().neuesZielStarten();
    EXPECT_EQ(aufzeichnung.uebergaben.size(), 2u);
}

// "Verbinden mit" dials a known entry through the fake dial-up port.
TEST_F(ErkennungTest, VerbindenMitWaehltUeberDenWaehlport)
{
    waehl.eintragHinzufuegen("Arcor");
    erkennung().dfueEintragWaehlen("Arcor");
    EXPECT_EQ(waehl.gewaehlt(), QStringList{"Arcor"});

    // The message says why, as the port gave it.
    dialoge.antworte(Antwort::Ok);
    erkennung().dfueEintragWaehlen("Weg");
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    EXPECT_EQ(dialoge.meldungen()[0].text,
              "Es ist ein Fehler aufgetreten! Die DFÜ-Netzwerkverbindung konnte nicht gestartet werden.\n"
              "Den DFÜ-Eintrag „Weg“ gibt es nicht.");
    EXPECT_EQ(dialoge.meldungen()[0].symbol, Meldungssymbol::Fehler);
}

// A first ISDN contact opens the number dialog with ISDNZonenAngabeNow set and passes the help
// text through. The user's answer is stored under the number as kind IsdnNummer and selects its
// tariff in the tree.
TEST_F(ErkennungTest, IsdnErstkontaktWaehltDenTarifImDienstbaum)
{
    erkennungsfenster.isdn = [&](IsdnZielAbfrage& a) {
        EXPECT_TRUE(zustand.ISDNZonenAngabeNow);
        EXPECT_EQ(a.hilfetext(), "Hilfe");
        a.nameSetzen("Oma");
        a.tarifwahl().baum().SelectInTarifTree(EPlus);
        a.aufzeichnen();
    };
    const auto e = erkennung().isdnZielErfragen("0171555", "Hilfe");
    EXPECT_FALSE(zustand.ISDNZonenAngabeNow);
    EXPECT_EQ(e.art, IsdnZielentscheidung::Art::Aufzeichnen);
    EXPECT_EQ(dienstbaum->ausgewaehlterSchluessel(), EPlus);
    EXPECT_EQ(verbindung.verbindungsname, "Oma");
    EXPECT_EQ(erkennung().ziele().lesen(Zielart::IsdnNummer, "0171555")->isdnZielname, "Oma");

    // The ISDN flag is set beforehand so the test can see that cancelling clears it.
    verbindung.isdnverbindung = true;
    erkennungsfenster.isdn = [](IsdnZielAbfrage& a) { a.abbrechen(); };
    EXPECT_EQ(erkennung().isdnZielErfragen("0171666", "Hilfe").art, IsdnZielentscheidung::Art::Abgebrochen);
    EXPECT_FALSE(verbindung.isdnverbindung);
}
