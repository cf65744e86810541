// The modem part of the watcher tick, carrier sequence by carrier sequence:
// when it asks, opens a recording (with which destination and tariff), and
// when it leaves a carrier alone.
#include "service/modem/Modemwaechter.h"
#include "service/modem/Modemueberwachung.h"
#include "tests/service/detection/ErkennungTesthilfen.h"
#include "tests/support/modemleitung/FalscheModemleitung.h"

using namespace tarimon;
using namespace tarimon::test;

namespace {

// Tariff tree key that the phonebook entry assigns to the modem connection and that the checks
// compare against.
const QString City = "Deutsche Telekom\\Inlandstarife\\City";

// Chooses as the user of the dialog would: the answer's choice, its
// destination, and for the own settings the City tariff in the tree.
class FalscheModemzielabfrage final : public Modemzielabfrage {
public:
    // Counts the dialogs and records the offered destinations. It chooses the scripted kind, and a
    // destination when one is set. For the own-settings kind it picks the City tariff, then
    // expects confirming to close the dialog.
    void fragen(Modemzielwahl& wahl) override
    {
        ++fragen_;
        ziele = wahl.ziele();
        wahl.artWaehlen(antwort.art);
        if (!antwort.ziel.isEmpty())
            wahl.zielWaehlen(antwort.ziel);
        if (antwort.art == Modemzielentscheidung::Art::Einstellungen)
            wahl.tarifwahl().baum().SelectInTarifTree(City);
        EXPECT_EQ(wahl.bestaetigen(), Modemzielwahl::Schritt::Schliessen);
    }
    Modemzielentscheidung antwort;
    int fragen_ = 0;
    QStringList ziele;
};

// Cases are given by aggregate initialisation in this member order, so a case may stop after any
// field and keep the defaults of the rest.
struct Fall {
    const char* name;
    // '1' a tick with carrier, '0' one without, '?' one on an unreadable
    // line, 'e' the recording ends.
    const char* ablauf;
    bool fragen = true; // AskForModemDestination
    Modemzielentscheidung::Art antwort = Modemzielentscheidung::Art::Voreinstellung;
    const char* standardziel = ""; // DefaultModemDestination
    bool dfue = false;             // a dial-up connection is present
    bool ausgesetzt = false;       // "Modem überwachen" unchecked
    bool ueberwachen = true;       // CheckModem
    bool ignorieren = false;       // IgnoreModemConn at the start
    int dialoge = 0;
    int aufzeichnungen = 0;
    const char* verbindungsname = ""; // of the last recording
    bool mitCity = false;             // the last recording got the destination's tariff
    bool ignoriertAmEnde = false;
};

class ModemwaechterTest : public ErkennungFixture, public ::testing::WithParamInterface<Fall> {};

TEST_P(ModemwaechterTest, Ablauf)
{
    const Fall& f = GetParam();
    // One modem connection, Arcor-Modem, with the City tariff, which is also the only destination
    // the dialog may offer.
    setze(Abschnitt::Phonebook, "ModemConnections", "Arcor-Modem*#+");
    setze(Abschnitt::Phonebook, "ModemConnection_Arcor-Modem", City);
    setze(Abschnitt::Options, "AskForModemDestination", f.fragen ? "1" : "0");
    setze(Abschnitt::Options, "DefaultModemDestination", QString::fromUtf8(f.standardziel));
    kontext.modemUeberwachen = f.ueberwachen;
    zustand.IgnoreModemConn = f.ignorieren;

    FalscheModemleitung leitung;
    Modemueberwachung modem(leitung);
    ASSERT_NE(modem.modemStatusport(QStringLiteral("COM1")), 0);
    FalscheModemzielabfrage abfrage;
    abfrage.antwort.art = f.antwort;
    abfrage.antwort.ziel = QStringLiteral("Arcor-Modem");
    Modemwaechter waechter(modem, abfrage);
    // Suspending is set on the monitor after the watcher is built, mirroring the unchecked menu
    // entry.
    modem.ueberwachungAussetzen(f.ausgesetzt);

    for (const char* c = f.ablauf; *c; ++c) {
        // 'e' ends the recording without a tick, so the next carrier can start a new one.
        if (*c == 'e') {
            kontext.aufzeichnungAktiv = false;
            continue;
        }
        leitung.zustand = *c == '1'   ? Traegerzustand::Vorhanden
                          : *c == '0' ? Traegerzustand::Fehlt
                                      : Traegerzustand::Unlesbar;
        const std::size_t vorher = aufzeichnung.uebergaben.size();
        waechter.tick(erkennung().umgebung(), f.dfue);
        // A handover during this tick marks the recording active, so later ticks with carrier open
        // no second recording.
        if (aufzeichnung.uebergaben.size() > vorher)
            kontext.aufzeichnungAktiv = true; // as the real recording does
    }

    EXPECT_EQ(abfrage.fragen_, f.dialoge);
    ASSERT_EQ(static_cast<int>(aufzeichnung.uebergaben.size()), f.aufzeichnungen);
    if (f.aufzeichnungen > 0) {
        const auto& u = aufzeichnung.uebergaben.back();
        EXPECT_TRUE(u.verbindung.modemverbindung);
        EXPECT_FALSE(u.verbindung.isdnverbindung);
        EXPECT_EQ(u.verbindung.verbindungsname, QString::fromUtf8(f.verbindungsname));
        if (f.mitCity) {
            EXPECT_EQ(u.daten.tarifschluessel, City);
        }
    }
    if (f.dialoge > 0) {
        EXPECT_EQ(abfrage.ziele, QStringList{QStringLiteral("Arcor-Modem")});
    }
    EXPECT_EQ(zustand.IgnoreModemConn, f.ignoriertAmEnde);
    // When dial-up is present, watching is suspended or switched off, the line must never have
    // been read.
    if (f.dfue || f.ausgesetzt || !f.ueberwachen) {
        EXPECT_TRUE(leitung.gelesen.isEmpty());
    }
}

using A = Modemzielentscheidung::Art;

// Examples: "0111" asks once on the first carrier and records with the preset. "11e01" records
// again after the end and a carrier drop. Declining leaves the carrier ignored until it falls, so
// "11101" asks twice and records nothing. Without asking, a default destination is used or,
// lacking one, the tree's choice with an empty name. Two unreadable ticks do not count, and an
// ignore flag from before holds until the carrier is gone ("10" clears it).
INSTANTIATE_TEST_SUITE_P(
    Faelle, ModemwaechterTest,
    ::testing::Values(
        Fall{"OhneTraegerNichts", "000"},
        Fall{"FragtUndZeichnetMitVoreinstellungAuf", "0111", true, A::Voreinstellung, "", false, false, true, false, 1,
             1, "Arcor-Modem", true},
        Fall{"NachDemEndeNeueVerbindung", "11e01", true, A::Voreinstellung, "", false, false, true, false, 2, 2,
             "Arcor-Modem", true},
        Fall{"AbgelehntBleibtUnbeachtet", "111", true, A::NichtAufzeichnen, "", false, false, true, false, 1, 0, "",
             false, true},
        Fall{"AbgelehntBisDerTraegerFaellt", "11101", true, A::NichtAufzeichnen, "", false, false, true, false, 2, 0,
             "", false, true},
        Fall{"EigeneEinstellungen", "1", true, A::Einstellungen, "", false, false, true, false, 1, 1, "", true},
        Fall{"StandardzielOhneFrage", "1", false, A::Voreinstellung, "Arcor-Modem", false, false, true, false, 0, 1,
             "Arcor-Modem", true},
        Fall{"OhneStandardzielDerBaum", "1", false, A::Voreinstellung, "", false, false, true, false, 0, 1, ""},
        Fall{"KurzUnlesbarZaehltNicht", "??", true, A::Voreinstellung, "", false, false, true, false, 0, 0},
        Fall{"DfueVerbindungVorhanden", "111", true, A::Voreinstellung, "", true},
        Fall{"Ausgesetzt", "111", true, A::Voreinstellung, "", false, true},
        Fall{"ModemUeberwachungAus", "111", true, A::Voreinstellung, "", false, false, false},
        Fall{"IgnoriertVonFrueher", "11", true, A::Voreinstellung, "", false, false, true, true, 0, 0, "", false, true},
        Fall{"IgnoriertBisDerTraegerFaellt", "10", true, A::Voreinstellung, "", false, false, true, true, 0, 0, "",
             false, false}),
    [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// The hint at the start of watching: only while modem connections take the
// tree's tariff unconfirmed, only once per run, and never again once the
// user ticked it away.
TEST_F(ErkennungFixture, ModemStarthinweis)
{
    // Each case ticks twice. The hint appears at most once, and only while ConfirmModemZone is "0"
    // and the DontShow flag is "0". Ticking it away writes "1" to that flag.
    const struct {
        const char* bestaetigen; // ConfirmModemZone
        const char* nichtMehr;   // DontShow NoModemConnWarning
        bool abwaehlen;
        int hinweise;
        const char* nichtMehrDanach;
    } faelle[] = {
        {"0", "0", false, 1, "0"},
        {"0", "0", true, 1, "1"},
        {"1", "0", false, 0, "0"},
        {"0", "1", false, 0, "1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.bestaetigen) + f.nichtMehr);
        setze(Abschnitt::Options, "ConfirmModemZone", f.bestaetigen);
        setze(Abschnitt::DontShow, "NoModemConnWarning", f.nichtMehr);
        kontext.modemUeberwachen = true;
        // The script's hint list keeps growing across cases, so only the hints added in this case
        // are counted.
        const std::size_t vorher = dialoge.hinweise().size();
        dialoge.hinweiseAbwaehlen = f.abwaehlen;
        FalscheModemleitung leitung;
        Modemueberwachung modem(leitung);
        ASSERT_NE(modem.modemStatusport(QStringLiteral("COM1")), 0);
        FalscheModemzielabfrage abfrage;
        Modemwaechter waechter(modem, abfrage);
        waechter.tick(erkennung().umgebung(), false);
        waechter.tick(erkennung().umgebung(), false);
        ASSERT_EQ(static_cast<int>(dialoge.hinweise().size() - vorher), f.hinweise);
        if (f.hinweise > 0) {
            EXPECT_EQ(dialoge.hinweise().back().text, Modemwaechter::Starthinweis);
            EXPECT_TRUE(dialoge.hinweise().back().abwaehlbar);
        }
        EXPECT_EQ(gelesen(Abschnitt::DontShow, "NoModemConnWarning"), f.nichtMehrDanach);
    }
}

TEST(ModemwaechterTooltip, NachAktivenUeberwachungen)
{
    // The three flags choose the text. The expected strings are compared exactly, spacing around
    // ';' included.
    EXPECT_EQ(Modemwaechter::tooltip(true, true, false), "Tarimon - Überwacht DFÜ-Netzwerk, ISDN-CAPI und Modem");
    EXPECT_EQ(Modemwaechter::tooltip(true, false, true), "Tarimon - Überwacht DFÜ-Netzwerk; Modem-Überwachung aus");
    EXPECT_EQ(Modemwaechter::tooltip(false, true, true), "Tarimon - Überwacht ISDN-CAPI;Modem-Überwachung ausgesetzt");
    EXPECT_EQ(Modemwaechter::tooltip(false, false, false), "Tarimon - Überwacht Modem");
}

} // namespace
