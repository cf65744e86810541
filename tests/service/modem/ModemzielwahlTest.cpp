// The logic of the modem destination dialog without a window: its presets,
// the refusal of a grouping node while the tree is on, and what it decides
// when nobody can answer.
#include "service/modem/Modemzielwahl.h"
#include "tests/service/detection/ErkennungTesthilfen.h"

using namespace tarimon;
using namespace tarimon::test;

namespace {

// City is a full key down to a zone, while the Telekom constant is only the top node of the tree;
// tests pass the latter wherever a grouping node has to be refused.
const QString City = "Deutsche Telekom\\Inlandstarife\\City";
const QString Telekom = "Deutsche Telekom";
using Wahlart = Modemzielwahl::Art;
using Schritt = Modemzielwahl::Schritt;

// The fixture adds two providers to the in-memory data; only the second has its third field set to
// true, and choosing it switches the tariff tree off in TarifMitTelefongebuehrenSchaltetDenBaumAb.
class ModemzielwahlTest : public ErkennungFixture {
protected:
    ModemzielwahlTest()
    {
        // The order of adding is the order expected after "(Keiner)" in the list of Internet
        // tariffs at the check below.
        daten.providerHinzufuegen("Arcor-Online", {Land::Deutschland, {"0192076"}, false, {}});
        daten.providerHinzufuegen("AOL Flat", {Land::Deutschland, {"0191267"}, true, {}});
    }

    // Builds the logic against the fixture's environment; the Angaben are passed in the order the
    // table loop fills them: stored destinations, service selection, last destination, a provider
    // name, last provider zone.
    Modemzielwahl wahl(Modemzielwahl::Angaben angaben) { return Modemzielwahl(zielumgebung(), std::move(angaben)); }
};

} // namespace

TEST_F(ModemzielwahlTest, Voreinstellungen)
{
    // Each row holds the inputs and the expected preset kind, destination and Internet tariff; a
    // last destination that is no longer stored ("Alt") falls back to the first one, "Büro".
    const struct {
        const char* name;
        QStringList ziele;
        QString dienstauswahl;
        const char* letztesZiel;
        QString letzteProviderZone;
        Wahlart art;
        const char* ziel;
        const char* internettarif;
    } faelle[] = {
        {"LetztesZiel", {"Büro", "Mailbox"}, "", "Mailbox", "", Wahlart::Voreinstellung, "Mailbox", "(Keiner)"},
        {"LetztesZielGeloescht", {"Büro", "Mailbox"}, "", "Alt", "", Wahlart::Voreinstellung, "Büro", "(Keiner)"},
        {"OhneZieleDieEinstellungen", {}, "", "Mailbox", "", Wahlart::Einstellungen, "", "(Keiner)"},
        {"TarifDerLetztenModemverbindung", {}, City, "", City, Wahlart::Einstellungen, "", "Arcor-Online"},
        {"AndererTarif", {}, City, "", Telekom, Wahlart::Einstellungen, "", "(Keiner)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The fourth field names the same provider in every row; it is preselected only where the
        // service selection equals the last provider zone (row four), otherwise "(Keiner)" stays
        // (row five).
        Modemzielwahl w = wahl({f.ziele, f.dienstauswahl, f.letztesZiel, "Arcor-Online", f.letzteProviderZone});
        EXPECT_EQ(w.art(), f.art);
        EXPECT_EQ(w.ziel(), f.ziel);
        EXPECT_EQ(w.tarifwahl().internettarife().auswahl(), f.internettarif);
        // The list always starts with "(Keiner)", then the providers in the order the fixture
        // added them, whatever the row.
        EXPECT_EQ(w.tarifwahl().internettarife().eintraege(), (QStringList{"(Keiner)", "Arcor-Online", "AOL Flat"}));
        // Without stored destinations the first choice cannot be taken.
        w.artWaehlen(Wahlart::Voreinstellung);
        // For row three, with no stored destinations, the request for the preset is ignored and
        // the kind stays Einstellungen.
        EXPECT_EQ(w.art(), f.ziele.isEmpty() ? Wahlart::Einstellungen : Wahlart::Voreinstellung);
    }
}

TEST_F(ModemzielwahlTest, GruppierungImBaumWirdAbgelehnt)
{
    // One stored destination and a service selection that is only the carrier node; switching to
    // the settings turns the tree on, so the node gets checked.
    Modemzielwahl w = wahl({{"Büro"}, Telekom, "", "", ""});
    w.artWaehlen(Wahlart::Einstellungen);
    dialoge.antworte(Antwort::Ok, "Im Tarifbaum ist kein Telefontarif, sondern eine Telefongesellschaft");
    // BaumFokussieren tells the window to stay open and put the focus on the tree; no decision is
    // recorded yet.
    EXPECT_EQ(w.bestaetigen(), Schritt::BaumFokussieren);
    EXPECT_FALSE(w.entscheidung());

    // Once a full tariff key is selected, confirming returns Schliessen and the decision carries
    // the key and the Internet tariff chosen.
    w.tarifwahl().baum().SelectInTarifTree(City);
    w.internettarifWaehlen("Arcor-Online");
    EXPECT_EQ(w.bestaetigen(), Schritt::Schliessen);
    ASSERT_TRUE(w.entscheidung());
    EXPECT_EQ(w.entscheidung()->art, Wahlart::Einstellungen);
    EXPECT_EQ(w.entscheidung()->tarifschluessel, City);
    EXPECT_EQ(w.entscheidung()->internettarif, "Arcor-Online");
}

TEST_F(ModemzielwahlTest, TarifMitTelefongebuehrenSchaltetDenBaumAb)
{
    // Without stored destinations the kind is Einstellungen; the flat-rate provider turns the tree
    // off, so the carrier node is not checked and the tariff key stays empty.
    Modemzielwahl w = wahl({{}, Telekom, "", "", ""});
    w.internettarifWaehlen("AOL Flat");
    EXPECT_FALSE(w.tarifwahl().baumAktiv());
    // The tree holds a carrier, but it is off: no warning.
    EXPECT_EQ(w.bestaetigen(), Schritt::Schliessen);
    EXPECT_TRUE(w.entscheidung()->tarifschluessel.isEmpty());
    EXPECT_EQ(w.entscheidung()->internettarif, "AOL Flat");
}

TEST_F(ModemzielwahlTest, VoreinstellungUndNichtAufzeichnenBrauchenKeinenTarif)
{
    Modemzielwahl w = wahl({{"Büro", "Mailbox"}, Telekom, "", "", ""});
    w.zielWaehlen("Mailbox");
    // An unknown destination leaves the earlier valid choice in place, so "Mailbox" is still the
    // decision.
    w.zielWaehlen("Gibt es nicht");
    EXPECT_EQ(w.bestaetigen(), Schritt::Schliessen);
    EXPECT_EQ(w.entscheidung()->art, Wahlart::Voreinstellung);
    EXPECT_EQ(w.entscheidung()->ziel, "Mailbox");

    // NichtAufzeichnen closes even though the service selection is only a carrier node.
    Modemzielwahl nicht = wahl({{"Büro"}, Telekom, "", "", ""});
    nicht.artWaehlen(Wahlart::NichtAufzeichnen);
    EXPECT_EQ(nicht.bestaetigen(), Schritt::Schliessen);
    EXPECT_EQ(nicht.entscheidung()->art, Wahlart::NichtAufzeichnen);
}

// Nobody can answer, and the preset choice names a carrier: the connection
// is still counted, with the service's selection as the watcher without a
// dialog does.
TEST_F(ModemzielwahlTest, OhneBildschirmWirdTrotzdemAufgezeichnet)
{
    // vorgabeNehmen decides without a window; here it yields Einstellungen with an empty tariff
    // key instead of a refusal.
    Modemzielwahl w = wahl({{}, Telekom, "", "", ""});
    dialoge.antworte(Antwort::Ok, "Im Tarifbaum ist kein Telefontarif");
    w.vorgabeNehmen();
    ASSERT_TRUE(w.entscheidung());
    EXPECT_EQ(w.entscheidung()->art, Wahlart::Einstellungen);
    EXPECT_TRUE(w.entscheidung()->tarifschluessel.isEmpty());

    // With the last destination among the stored ones, the preset kind and that destination are
    // taken.
    Modemzielwahl mitZiel = wahl({{"Büro"}, Telekom, "Büro", "", ""});
    mitZiel.vorgabeNehmen();
    EXPECT_EQ(mitZiel.entscheidung()->art, Wahlart::Voreinstellung);
    EXPECT_EQ(mitZiel.entscheidung()->ziel, "Büro");
}
