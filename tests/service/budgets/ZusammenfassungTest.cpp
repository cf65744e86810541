// The summary after a recording: its texts for the kinds of tariff, the
// categories ticked in advance from the target's recent connections, and the
// window's rules (self-close, "Beenden", storing required).
#include "service/budgets/Zusammenfassungslogik.h"

#include "common/einstellungen/Einstellungen.h"
#include "tests/support/TemporaeresProfil.h"

#include <functional>

#include <gtest/gtest.h>

using namespace tarimon;

// gtest finds this overload by argument-dependent lookup and uses it to print QString values in
// failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Parses a literal such as "0.18" with a decimal point. The result is dereferenced directly, so it
// is used only with valid literals.
Geld geld(const char* text)
{
    return *Geld::ausText(QString::fromLatin1(text));
}

// Scripted category source. namen is the full list, frueher holds the category texts of recent
// connections for any target, gefragtNach and fragen record the calls, and fehler makes
// kategorien() fail.
class KategorienImTest : public Kategorienquelle {
public:
    QStringList namen;
    QStringList frueher;
    QString gefragtNach;
    int fragen = 0;
    std::optional<Fehler> fehler;

    Ergebnis<QStringList> kategorien() override
    {
        if (fehler)
            return *fehler;
        return namen;
    }
    // Returns frueher whatever target is asked for; only the call is recorded.
    Ergebnis<QStringList> kategorienDerLetztenTage(const QString& verbindung) override
    {
        ++fragen;
        gefragtNach = verbindung;
        return frueher;
    }
};

// Each test gets a fresh temporary profile, so switches written by one test do not reach another.
class ZusammenfassungTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("config/tarimon/einstellungen.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("data/tarimon/"), QLocale(), Land::Deutschland}};
    KategorienImTest kategorien;
    tarife::Anzeigeformat format;
    Zusammenfassungsdaten daten;

    // Baseline: named target "Büro", 3 units and 0,18 € of connection fees. The cases below change
    // copies of it.
    void SetUp() override
    {
        daten.ueberschrift = QStringLiteral("Vantor Tarimon hat festgestellt, dass die Verbindung getrennt wurde.");
        daten.verbindungsname = QStringLiteral("Büro");
        daten.sDauer = QStringLiteral("2 Minuten,  5 Sekunden");
        daten.varVerbGebühren = geld("0.18");
        daten.Verbindungseinheiten = 3;
    }

    // Builds a new logic object from the current daten and settings, so changes made before the
    // call are picked up.
    Zusammenfassungslogik logik(Zusammenfassungslogik::Rahmen rahmen = {})
    {
        return Zusammenfassungslogik(daten, einstellungen, &kategorien, format, rahmen);
    }
};

} // namespace

TEST_F(ZusammenfassungTest, TexteNachArtDesTarifs)
{
    struct Fall {
        const char* was;
        std::function<void(Zusammenfassungsdaten&)> aendern;
        std::function<void(const Zusammenfassungstexte&)> pruefen;
    };
    const std::vector<Fall> faelle = {
        {"Einheiten", [](auto&) {},
         [](const auto& t) {
             EXPECT_EQ(t.einheitenBeschriftung, "Tarifeinheiten:");
             EXPECT_EQ(t.einheitenWert, "3");
             EXPECT_EQ(t.kostenBeschriftung, "Telefongebühren:");
             // German money format with a comma and a trailing €.
             EXPECT_EQ(t.kostenWert, "0,18 €");
             EXPECT_TRUE(t.kostenFett);
             EXPECT_TRUE(t.providerBeschriftung.isEmpty());
             EXPECT_FALSE(t.dauerFett);
             EXPECT_EQ(t.ziel, "Büro");
             EXPECT_FALSE(t.nameneingabe);
         }},
        {"dritte Stelle", [](auto& d) { d.varVerbGebühren = geld("0.125"); },
         [](const auto& t) { EXPECT_EQ(t.kostenWert, "0,125 €"); }},
        {"Internet-Tarif mit eigenen Gebühren",
         [](auto& d) {
             // Provider fees of 0,30 out of 0,40 in total give 75 %. The remaining 0,10 of
             // telephone fees give 25 %.
             d.provName = "Surf";
             d.ProvGebühren = geld("0.30");
             d.varVerbGebühren = geld("0.40");
         },
         [](const auto& t) {
             EXPECT_EQ(t.providerBeschriftung, "Providergebühren:");
             EXPECT_EQ(t.providerWert, "0,30 €   (75 %)");
             EXPECT_EQ(t.kostenWert, "0,10 €   (25 %)");
             EXPECT_FALSE(t.kostenFett);
             EXPECT_EQ(t.gesamtBeschriftung, "Gesamtgebühren:");
             EXPECT_EQ(t.gesamtWert, "0,40 €");
         }},
        {"Internet-Tarif mit Telefongebühren",
         [](auto& d) {
             // When the provider's fees include telephone fees, one "Gebühren:" line replaces the
             // split and the provider line is empty.
             d.provName = "Komplett";
             d.provEnthältTelgebühren = true;
             d.ProvGebühren = geld("0.40");
             d.varVerbGebühren = geld("0.40");
         },
         [](const auto& t) {
             EXPECT_EQ(t.kostenBeschriftung, "Gebühren:");
             EXPECT_TRUE(t.providerBeschriftung.isEmpty());
         }},
        {"sekundengenau", [](auto& d) { d.IsSekundengenau = true; },
         [](const auto& t) {
             // Per-second billing replaces the units line with a note.
             EXPECT_EQ(t.sekundengenauHinweis, "Die Verbindung wurde sekundengenau abgerechnet.");
             EXPECT_TRUE(t.einheitenBeschriftung.isEmpty());
         }},
        {"Freiminuten verbraucht",
         [](auto& d) {
             // Starting with 3600 s and ending with 3480 s means 120 s used, shown as 2
             // Freiminuten. The remaining 3480 s are 58 min.
             d.provName = "Surf";
             d.provFreiminutenRestBeginn = 3600;
             d.ProvFreiminutenRest = 3480;
             d.varVerbGebühren = Geld();
         },
         [](const auto& t) {
             EXPECT_EQ(t.einheitenBeschriftung, "Verbrauch:");
             EXPECT_EQ(t.einheitenWert, "2 Freiminuten");
             EXPECT_FALSE(t.kostenFett);
             EXPECT_FALSE(t.dauerFett);
             EXPECT_EQ(t.freiBeschriftung, "Freiminuten:");
             EXPECT_EQ(t.freiWert, "58 min übrig");
         }},
        {"Freiminuten aufgebraucht",
         [](auto& d) {
             // A negative remainder is shown as used up, in red.
             d.provName = "Surf";
             d.provFreiminutenRestBeginn = 4000;
             d.ProvFreiminutenRest = -60;
         },
         [](const auto& t) {
             EXPECT_EQ(t.freiWert, "bereits aufgebraucht");
             EXPECT_TRUE(t.freiRot);
         }},
        {"Freiminuten mit Stunden",
         [](auto& d) {
             // No provName is set, yet free minutes are still shown. 60 s used gives the singular
             // "1 Freiminute", and 8940 s left gives 149 min, shown as 2 h, 29 min.
             d.provFreiminutenRestBeginn = 9000;
             d.ProvFreiminutenRest = 8940;
         },
         [](const auto& t) {
             EXPECT_EQ(t.einheitenWert, "1 Freiminute");
             EXPECT_EQ(t.freiWert, "2 h, 29 min übrig");
         }},
        {"nichts bezahlt",
         [](auto& d) {
             // With no fees, duration and data volume are shown in bold instead of cost.
             d.varVerbGebühren = Geld();
             d.datenGezaehlt = true;
             d.cDatenEmpfangen = Geld::ausGanzen(1000);
         },
         [](const auto& t) {
             EXPECT_TRUE(t.dauerFett);
             EXPECT_TRUE(t.datenvolumenFett);
             EXPECT_EQ(t.datenvolumen, "1.000 Bytes");
         }},
        {"großes Datenvolumen mit Rundung",
         [](auto& d) {
             // The volume is sent plus received: 500.000 + 2.000.000 = 2.500.000. A surcharge of
             // 500.000 out of a rounded 3.000.000 is about 17 %, and no percentage is shown.
             d.datenGezaehlt = true;
             d.cDatenGesendet = Geld::ausGanzen(500000);
             d.cDatenEmpfangen = Geld::ausGanzen(2000000);
             d.cGesamtTrafficVerbindungAufgerundet = Geld::ausGanzen(3000000);
             d.rundungsaufschlag = Geld::ausGanzen(500000);
         },
         [](const auto& t) {
             EXPECT_EQ(t.datenvolumen, "2.500.000 Bytes  (2,44 MB)");
             EXPECT_EQ(t.rundungsaufschlag, "500.000 Bytes");
         }},
        {"Rundung über 20 Prozent",
         [](auto& d) {
             // A surcharge of 900 out of a rounded 1000 is 90 %, and this time the percentage is
             // appended.
             d.datenGezaehlt = true;
             d.cDatenEmpfangen = Geld::ausGanzen(100);
             d.cGesamtTrafficVerbindungAufgerundet = Geld::ausGanzen(1000);
             d.rundungsaufschlag = Geld::ausGanzen(900);
         },
         [](const auto& t) { EXPECT_EQ(t.rundungsaufschlag, "900 Bytes (=90,00%)"); }},
        {"Freivolumen",
         [](auto& d) {
             // A quota of 10485760 bytes (10 × 1048576) with 2097152 used (2 × 1048576) leaves 8
             // MB.
             d.cProvTrafficKontingent = Geld::ausGanzen(10485760);
             d.cGesamtTrafficAbrechnungszeitraumBytes = Geld::ausGanzen(2097152);
         },
         [](const auto& t) {
             EXPECT_EQ(t.freiBeschriftung, "Freivolumen:");
             EXPECT_EQ(t.freiWert, "8 MB übrig");
         }},
        {"Budgets",
         [](auto& d) {
             // The results match the first amount minus the last one: 20 − 12,50 leaves 7,50, and
             // 5 − 6,25 is 1,25 over, shown in red.
             d.monatsbudget = Budgetstand{true, geld("20"), QDate(2004, 1, 31), geld("5"), geld("12.5")};
             d.wochenbudget = Budgetstand{true, geld("5"), QDate(2004, 1, 11), geld("5"), geld("6.25")};
         },
         [](const auto& t) {
             EXPECT_EQ(t.monatsbudget, "7,50 € übrig");
             EXPECT_FALSE(t.monatsbudgetRot);
             EXPECT_EQ(t.wochenbudget, "um 1,25 € überschritten");
             EXPECT_TRUE(t.wochenbudgetRot);
         }},
        {"unbenannt", [](auto& d) { d.verbindungsname.clear(); },
         [](const auto& t) {
             // An unnamed connection opens name entry and shows no target.
             EXPECT_TRUE(t.nameneingabe);
             EXPECT_TRUE(t.ziel.isEmpty());
         }},
    };
    // Each case changes its own copy of daten, so changes from one case do not carry into the
    // next.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Zusammenfassungsdaten d = daten;
        f.aendern(d);
        f.pruefen(Zusammenfassungsinhalt::erstellen(d, format));
    }
}

TEST_F(ZusammenfassungTest, KategorienWerdenNachDenLetztenVerbindungenVorausgewaehlt)
{
    struct Fall {
        const char* was;
        QString name;
        QStringList frueher;
        QStringList angekreuzt;
    };
    kategorien.namen = {"Arbeit", "Hausarbeit", "Privat", "[Spiele]", "50%"};
    for (const Fall& f : {
             // Worked counts: Arbeit appears in 3 of 5 entries and is ticked, while Privat appears
             // in 2 of 5 and is not. Hausarbeit 3 of 3 and [Spiele] 2 of 3 are ticked; 50% 1 of 3
             // is not. Matching ignores case, a single connection never suffices, and a target
             // containing a double quote gets no preselection.
             Fall{"drei von fünf", "Büro", {"Arbeit", "Arbeit, Privat", "Privat", "", "Arbeit"}, {"Arbeit"}},
             Fall{"zwei von fünf", "Büro", {"Arbeit", "Privat", "Arbeit, Privat", "", ""}, {}},
             Fall{"Teil eines anderen Namens zählt nicht",
                  "Büro",
                  {"Hausarbeit", "Hausarbeit", "Hausarbeit, Privat"},
                  {"Hausarbeit"}},
             Fall{"Muster- und Klammerzeichen sind Namen",
                  "Büro",
                  {"[Spiele], 50%", "[Spiele]", "Privat"},
                  {"[Spiele]"}},
             Fall{"Groß- und Kleinschreibung", "Büro", {"arbeit", "ARBEIT"}, {"Arbeit"}},
             Fall{"eine Verbindung reicht nicht", "Büro", {"Arbeit"}, {}},
             Fall{"Name mit Anführungszeichen", "Der \"Chef\"", {"Arbeit", "Arbeit"}, {}},
         }) {
        SCOPED_TRACE(f.was);
        kategorien.frueher = f.frueher;
        daten.verbindungsname = f.name;
        const Zusammenfassungslogik z = logik();
        // Ticked names take the spelling from namen, so "arbeit" and "ARBEIT" tick "Arbeit".
        EXPECT_EQ(z.kategorien().angekreuzte(), f.angekreuzt);
        // All five categories stay listed in every case, ticked or not.
        EXPECT_EQ(z.kategorien().eintraege().size(), 5);
    }
}

TEST_F(ZusammenfassungTest, VorauswahlAbgeschaltetOderOhneKategorien)
{
    kategorien.namen = {"Arbeit"};
    kategorien.frueher = {"Arbeit", "Arbeit"};
    // With preselection switched off, nothing is ticked even though Arbeit appears in 2 of 2
    // connections.
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::DontAutoSelectCategories, true).ok());
    EXPECT_TRUE(logik().kategorien().angekreuzte().isEmpty());

    kategorien.namen.clear();
    const Zusammenfassungslogik leer = logik();
    // With no categories, the list is empty and the button offers to define them.
    EXPECT_TRUE(leer.kategorien().leer());
    EXPECT_EQ(leer.kategorienButton(), "Jetzt definieren...");
    EXPECT_TRUE(Zusammenfassungslogik::OhneKategorien.startsWith("Mithilfe von Kategorien"));

    kategorien.fehler = Fehler{fehlernr::DatenbankNichtGefunden, {}};
    // A failing source is shown the same way as an empty list.
    EXPECT_TRUE(logik().kategorien().leer());
}

TEST_F(ZusammenfassungTest, KategorienlisteAktualisierenBehaeltDieHaken)
{
    kategorien.namen = {"Arbeit", "Privat"};
    Zusammenfassungslogik z = logik();
    // Ticks "Privat" at index 1. After the refresh, "Neu" moves it to index 2, and the tick
    // follows the name, not the index.
    z.kategorien().umschalten(1);
    kategorien.namen = {"Arbeit", "Neu", "Privat"};
    z.KategorienlisteAktualisieren();
    EXPECT_EQ(z.kategorien().angekreuzte(), QStringList{"Privat"});
    EXPECT_EQ(z.kategorien().eintraege().size(), 3);
}

TEST_F(ZusammenfassungTest, SchliesstSichNachVierMinuten)
{
    Zusammenfassungslogik z = logik();
    // minuteVergangen returns true only on the fourth call. The test name ties each call to one
    // minute.
    EXPECT_FALSE(z.minuteVergangen());
    EXPECT_FALSE(z.minuteVergangen());
    EXPECT_FALSE(z.minuteVergangen());
    EXPECT_TRUE(z.minuteVergangen());
}

TEST_F(ZusammenfassungTest, OkKnopfReiterUndSpeichern)
{
    EXPECT_EQ(logik().okBeschriftung(), "OK");
    // The Rahmen {true, true} turns the OK button into "Beenden".
    EXPECT_EQ(logik({true, true}).okBeschriftung(), "Beenden");
    EXPECT_FALSE(logik().kategorienreiterZuerst());
    // The stored switch makes the categories tab the one shown first.
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::ZusammenfassungCategoriesTabActive, true).ok());
    EXPECT_TRUE(logik().kategorienreiterZuerst());

    kategorien.namen = {"Arbeit", "Privat"};
    Zusammenfassungslogik z = logik({false, false});
    // With this Rahmen the store option is hidden, yet the inputs still ask for storing.
    EXPECT_FALSE(z.speichernSichtbar());
    z.kategorien().umschalten(0);
    // For a named connection, the typed name "ignoriert" is dropped.
    const Zusammenfassungseingaben e = z.eingaben("Notiz", "ignoriert", false, true);
    EXPECT_TRUE(e.speichern); // the user may not leave it unstored
    EXPECT_EQ(e.kategorien, QStringList{"Arbeit"});
    EXPECT_TRUE(e.verbindungsname.isEmpty()); // named connection: no typed name
    EXPECT_TRUE(e.kategorienreiterAktiv);

    daten.verbindungsname.clear();
    // For an unnamed connection, a typed name of 120 characters is cut to its first 100.
    EXPECT_EQ(logik().eingaben({}, QString(120, u'n'), true, false).verbindungsname, QString(100, u'n'));
}
