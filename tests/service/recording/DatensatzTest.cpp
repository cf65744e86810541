// The end of a recording in figures and the stored row: duration, minimum
// charge, headline, data rounding, whether the summary shows, and every field
// of `Verbindungen` under its condition.
#include "service/recording/Aufzeichnungsende.h"
#include "service/recording/Dauertext.h"
#include "service/recording/Verbindungsdatensatz.h"

#include "tests/service/recording/Zaehlwerkbank.h"

#include <gtest/gtest.h>

using namespace tarimon;
using test::geld;

// Zero seconds gives the empty string, and 1 takes the singular. Minutes and seconds are joined by
// a comma and two spaces. Minutes never roll into hours: 3600 s reads "60 Minuten".
TEST(Dauertext, MinutenUndSekunden)
{
    const std::pair<std::int64_t, const char*> faelle[] = {
        {0, ""},
        {1, "1 Sekunde"},
        {45, "45 Sekunden"},
        {60, "1 Minute"},
        {61, "1 Minute,  1 Sekunde"},
        {125, "2 Minuten,  5 Sekunden"},
        {3600, "60 Minuten"},
    };
    // The seconds go into the failure message, so a failing row names itself.
    for (const auto& [sekunden, text] : faelle)
        EXPECT_EQ(Dauertext::aus(sekunden), QString::fromUtf8(text)) << sekunden;
}

namespace {

// A recording that ran `sekunden` on the test tariff (60 s units at 0.06).
struct Ende {
    // The bench holds the counter state `z`, the counter, the selection, the clock and the traffic
    // figures that `abschliessen` reads.
    test::Zaehlwerkbank b;
    // These settings go unchanged into the end of the recording, so a test can change fields such
    // as `ShowZusammenfassung` before calling `nach`.
    Aufzeichnungsende::Einstellungen e;

    // Runs the bench up to `sekunden` of recording and then ends it, as when the connection drops
    // at that moment.
    Zusammenfassungsdaten nach(std::int32_t sekunden)
    {
        b.laufenBis(sekunden);
        return abschliessen();
    }
    Zusammenfassungsdaten abschliessen()
    {
        // The symbol is set on every call, overriding any value a test put into `e`.
        e.symbol = QStringLiteral("ICON_RAS_WINDOWS2000");
        // Both the wall time and the monotonic milliseconds are passed. The duration checks below
        // depend on the two diverging after a clock jump.
        return Aufzeichnungsende::abschliessen(b.z, b.zaehler.zustand(), b.auswahl, b.uhr.jetzt(), b.uhr.monotonMs(),
                                               e);
    }
};

} // namespace

TEST(Aufzeichnungsende, DauerOhneUnterbrechungenUndMindestensEineSekunde)
{
    Ende kurz;
    kurz.b.beginnen();
    // Ending right after `beginnen`, with no time run, still gives a duration of one second.
    const Zusammenfassungsdaten d0 = kurz.abschliessen();
    EXPECT_EQ(d0.dauer, 1);
    EXPECT_EQ(d0.sDauer, "1 Sekunde");

    Ende lang;
    lang.b.beginnen();
    lang.b.laufenBis(20);
    // Trace: 20 s run, then the 600 s jump counts as 1 (21), then 104 s more gives the expected
    // 125.
    lang.b.uhr.vorstellenSekunden(600); // a suspend: one second of it counts
    lang.b.tick();
    lang.b.uhr.vorstellenSekunden(104);
    const Zusammenfassungsdaten d = lang.abschliessen();
    EXPECT_EQ(d.dauer, 125);
    EXPECT_EQ(d.sDauer, "2 Minuten,  5 Sekunden");
    // The jump is not booked as an interruption, so nothing is subtracted from the duration.
    EXPECT_EQ(lang.b.z.gesamtunterbrochen, 0);
    EXPECT_EQ(d.beginn, QDateTime(QDate(2004, 1, 5), QTime(10, 0)));
    // The end time is the wall clock after the full jump, even though the duration counted only
    // one second of it.
    EXPECT_EQ(d.ende, lang.b.uhr.jetzt());
}

TEST(Aufzeichnungsende, OhneVeroeffentlichungKostetDieVerbindungIhreErsteEinheit)
{
    Ende e;
    // Ending with no tick still charges the first unit and counts it, and the charge is also
    // written back into `z`.
    e.b.beginnen();
    // Ended during the set-up, before any tick.
    const Zusammenfassungsdaten d = e.abschliessen();
    EXPECT_EQ(d.varVerbGebühren, geld("0.06"));
    EXPECT_EQ(d.Verbindungseinheiten, 1);
    EXPECT_EQ(e.b.z.cVerbindungsgebühren, geld("0.06"));

    // A seconds-exact zone costs its first step but counts no unit.
    Ende genau;
    // With one default band and the float argument 1.0f, the zone is seconds-exact, as
    // `IsSekundengenau` confirms below.
    genau.b.beginnen(Verbindungsart::Dfue, {test::Band{}}, 1.0f);
    const Zusammenfassungsdaten g = genau.abschliessen();
    // Only the first step, 0.001, is charged in place of a whole unit.
    EXPECT_EQ(g.varVerbGebühren, geld("0.001"));
    EXPECT_TRUE(g.IsSekundengenau);
}

TEST(Aufzeichnungsende, Ueberschrift)
{
    struct Fall {
        Verbindungsart art;
        bool automatisch;
        bool vomBenutzer;
        // A reference binds straight to the static strings of `Aufzeichnungsende`, so the
        // comparison is against those very constants.
        const QString& text;
    };
    for (const Fall f : {
             // The cases show the order of precedence. Automatic disconnection wins over the user
             // flag. A manual recording with no flag reads "Aufzeichnung beendet", and ISDN
             // behaves like dial-up.
             Fall{Verbindungsart::Dfue, false, false, Aufzeichnungsende::VerbindungGetrennt},
             Fall{Verbindungsart::Dfue, false, true, Aufzeichnungsende::VomBenutzerGetrennt},
             Fall{Verbindungsart::Dfue, true, true, Aufzeichnungsende::AutomatischGetrennt},
             Fall{Verbindungsart::Manuell, false, false, Aufzeichnungsende::AufzeichnungBeendet},
             Fall{Verbindungsart::Manuell, true, false, Aufzeichnungsende::AutomatischGetrennt},
             Fall{Verbindungsart::Isdn, false, false, Aufzeichnungsende::VerbindungGetrennt},
         }) {
        Ende e;
        e.b.beginnen(f.art);
        e.b.z.fAutomatischGetrennt = f.automatisch;
        e.b.z.fVomBenutzerGetrennt = f.vomBenutzer;
        EXPECT_EQ(e.nach(3).ueberschrift, f.text);
    }
    // Pins the wording of one headline, which the window test compares as literal text.
    EXPECT_EQ(Aufzeichnungsende::VerbindungGetrennt,
              "Vantor Tarimon hat festgestellt, dass die Verbindung getrennt wurde.");
}

TEST(Aufzeichnungsende, ZusammenfassungZeigenOderSofortSchliessen)
{
    struct Fall {
        const char* was;
        bool windowsEndet;
        bool zeigenEinstellung;
        QString name;
        std::int16_t autoTrennen;
        bool zeigen;
        bool herunterfahren;
    };
    for (const Fall& f : {
             // Trace the cases: a Windows shutdown suppresses the summary, and so does AutoTrennen
             // 2 when no shutdown is running, which asks for a shutdown instead. An unnamed
             // connection shows the summary even with the setting off.
             Fall{"normal", false, true, "Büro", 0, true, false},
             Fall{"Windows endet", true, true, "Büro", 2, false, false},
             Fall{"nicht zeigen, benannt", false, false, "Büro", 0, false, false},
             Fall{"nicht zeigen, unbenannt", false, false, "", 0, true, false},
             Fall{"AutoTrennen mit Herunterfahren", false, true, "Büro", 2, false, true},
         }) {
        Ende e;
        e.b.beginnen();
        e.b.z.verbindungsname = f.name;
        e.b.z.fShutDownIsHappening = f.windowsEndet;
        e.b.z.AutoTrennen = f.autoTrennen;
        e.e.ShowZusammenfassung = f.zeigenEinstellung;
        const Zusammenfassungsdaten d = e.nach(2);
        EXPECT_EQ(d.zeigen, f.zeigen) << f.was;
        // In every row `DontSaveCategories` is the inverse of `zeigen`, so categories are kept
        // only when the summary is shown.
        EXPECT_EQ(d.DontSaveCategories, !f.zeigen) << f.was;
        EXPECT_EQ(d.herunterfahren, f.herunterfahren) << f.was;
    }
}

TEST(Aufzeichnungsende, DatenvolumenWirdAufDieEinheitDesTarifsAufgerundet)
{
    struct Fall {
        std::int64_t gesendet, empfangen, einheit, zeitraumVorher;
        std::int64_t gesamt, aufschlag, zeitraum;
    };
    for (const Fall f : {
             // First row: 500000 + 2000000 = 2500000 bytes round up to 3000000, a surcharge of
             // 500000. In each row the period equals the stored period plus the surcharge, rounded
             // up to the unit. In the last row 7300 + 900 = 8200, which becomes 9000.
             Fall{500000, 2000000, 1000000, 2500000, 3000000, 500000, 3000000},
             Fall{1000000, 2000000, 1000000, 3000000, 3000000, 0, 3000000}, // a multiple already
             Fall{500000, 2000000, 0, 2500000, 2500000, 0, 2500000},        // no rounding unit
             Fall{100, 2000, 1000, 7300, 3000, 900, 9000},                  // period rounded up too
         }) {
        Ende e;
        e.b.beginnen();
        // Byte counts travel in the `Geld` type, hence `Geld::ausGanzen` for plain numbers.
        auto& i = e.b.zaehler.zustand().internet;
        i.cDatenvolumenAufrunden = Geld::ausGanzen(f.einheit);
        e.b.statistik = Verbindungsstatistik{f.gesendet, f.empfangen};
        e.b.laufenBis(2);
        // The period total is set after the two seconds have run, so it is the value the end of
        // the recording starts from.
        e.b.z.stand.cGesamtTrafficAbrechnungszeitraumBytes = Geld::ausGanzen(f.zeitraumVorher);
        const Zusammenfassungsdaten d = e.abschliessen();
        // The raw total goes into the failure message, telling the rows apart.
        EXPECT_EQ(d.cGesamtTrafficVerbindungAufgerundet, Geld::ausGanzen(f.gesamt)) << f.gesendet + f.empfangen;
        EXPECT_EQ(d.rundungsaufschlag, Geld::ausGanzen(f.aufschlag)) << f.gesendet + f.empfangen;
        EXPECT_EQ(d.cGesamtTrafficAbrechnungszeitraumBytes, Geld::ausGanzen(f.zeitraum)) << f.gesendet + f.empfangen;
        EXPECT_EQ(d.cDatenGesendet, Geld::ausGanzen(f.gesendet));
        EXPECT_TRUE(d.datenGezaehlt);
    }
}

namespace {

// Builds the data of a plain 125 s, 3-unit connection costing 0.18. Provider, traffic and category
// fields are left at their defaults, so each case below changes only what it tests.
Zusammenfassungsdaten uebergabe()
{
    Zusammenfassungsdaten d;
    d.beginn = QDateTime(QDate(2004, 1, 5), QTime(10, 0));
    d.ende = QDateTime(QDate(2004, 1, 5), QTime(10, 2, 5));
    d.dauer = 125;
    d.sDauer = QStringLiteral("2 Minuten,  5 Sekunden");
    d.varVerbGebühren = geld("0.18");
    d.Verbindungseinheiten = 3;
    d.verbindungsname = QStringLiteral("Büro");
    d.Tarifzone = QStringLiteral("City");
    d.Carrier = QStringLiteral("Testnetz");
    d.sTarifverlauf = QStringLiteral("Tag");
    d.sIPAdresse = QStringLiteral("192.0.2.1");
    return d;
}

} // namespace

TEST(Verbindungsdatensatz, FelderEinerEinfachenVerbindung)
{
    Zusammenfassungseingaben e;
    // Leading and trailing blanks and the newline are trimmed from the stored comment.
    e.kommentar = QStringLiteral("  Rechnung bezahlt \n");
    const Verbindungsdatensatz r = Verbindungsdatensatz::erstellen(uebergabe(), e);
    EXPECT_EQ(r.Beginn, QDateTime(QDate(2004, 1, 5), QTime(10, 0)));
    EXPECT_EQ(r.Ende, QDateTime(QDate(2004, 1, 5), QTime(10, 2, 5)));
    EXPECT_EQ(r.Gebühren, geld("0.18"));
    // With no provider, the whole charge is the telephone charge, and the provider fields stay
    // empty.
    EXPECT_EQ(r.Telefongebühren, geld("0.18"));
    EXPECT_FALSE(r.Providergebühren);
    EXPECT_FALSE(r.Provider);
    EXPECT_EQ(r.DauerStr, "2 Minuten,  5 Sekunden");
    EXPECT_EQ(r.Dauer, 125);
    EXPECT_FALSE(r.DatenEmpfangen);
    EXPECT_FALSE(r.DatenGesendet);
    EXPECT_FALSE(r.DatenGesamt);
    EXPECT_FALSE(r.Kategorien);
    EXPECT_EQ(r.Einheiten, 3);
    EXPECT_EQ(r.Tarifzone, QString("City"));
    EXPECT_EQ(r.Carriername, QString("Testnetz"));
    EXPECT_EQ(r.Verbindung, QString("Büro"));
    EXPECT_EQ(r.IPAdresse, QString("192.0.2.1"));
    EXPECT_EQ(r.Tarif, QString("Tag"));
    EXPECT_EQ(r.Kommentar, "Rechnung bezahlt");
}

TEST(Verbindungsdatensatz, JedesFeldUnterSeinerBedingung)
{
    struct Fall {
        const char* was;
        std::function<void(Zusammenfassungsdaten&, Zusammenfassungseingaben&)> aendern;
        std::function<void(const Verbindungsdatensatz&)> pruefen;
    };
    // Some rows clamp values. 40000 units become 32767, and an empty duration text becomes "1
    // Sekunde". Thirty 20-character categories joined by ", " (658 characters) are cut to 255, and
    // an 80-character rate history to 50. Seconds-exact connections store 0 units.
    const std::vector<Fall> faelle = {
        {"Internet-Tarif teurer als das Ganze",
         [](auto& d, auto&) {
             // The provider charge of 0.50 is higher than the connection charge of 0.40, so the
             // telephone share comes out as `Geld()`.
             d.provName = "Flat Surf";
             d.ProvGebühren = geld("0.50");
             d.varVerbGebühren = geld("0.40");
         },
         [](const auto& r) {
             EXPECT_EQ(r.Telefongebühren, Geld());
             EXPECT_EQ(r.Providergebühren, geld("0.50"));
             EXPECT_EQ(r.Provider, QString("Flat Surf"));
         }},
        {"sekundengenau", [](auto& d, auto&) { d.IsSekundengenau = true; },
         [](const auto& r) { EXPECT_EQ(r.Einheiten, 0); }},
        {"mehr Einheiten als das Feld fasst", [](auto& d, auto&) { d.Verbindungseinheiten = 40000; },
         [](const auto& r) { EXPECT_EQ(r.Einheiten, 32767); }},
        {"ohne Dauertext", [](auto& d, auto&) { d.sDauer.clear(); },
         [](const auto& r) { EXPECT_EQ(r.DauerStr, "1 Sekunde"); }},
        {"Daten gezählt",
         [](auto& d, auto&) {
             // The rounded total, 1024, is stored rather than the raw sum of 1000.
             d.cDatenGesendet = Geld::ausGanzen(10);
             d.cDatenEmpfangen = Geld::ausGanzen(990);
             d.cGesamtTrafficVerbindungAufgerundet = Geld::ausGanzen(1024);
         },
         [](const auto& r) {
             EXPECT_EQ(r.DatenGesendet, Geld::ausGanzen(10));
             EXPECT_EQ(r.DatenEmpfangen, Geld::ausGanzen(990));
             EXPECT_EQ(r.DatenGesamt, Geld::ausGanzen(1024));
         }},
        {"Kategorien in Listenreihenfolge",
         [](auto&, auto& e) {
             // Categories are joined with ", " in the order given.
             e.kategorien = {"Arbeit", "Privat"};
         },
         [](const auto& r) { EXPECT_EQ(r.Kategorien, QString("Arbeit, Privat")); }},
        {"Kategorien nicht speichern",
         [](auto& d, auto& e) {
             e.kategorien = {"Arbeit"};
             // The flag drops the categories even when some were chosen.
             d.DontSaveCategories = true;
         },
         [](const auto& r) { EXPECT_FALSE(r.Kategorien); }},
        {"zu viele Kategorien", [](auto&, auto& e) { e.kategorien = QStringList(30, QString(20, u'k')); },
         [](const auto& r) { EXPECT_EQ(r.Kategorien->size(), 255); }},
        {"unbenannt mit getipptem Namen",
         [](auto& d, auto& e) {
             d.verbindungsname.clear();
             // The name typed in the summary is trimmed and used when the connection has none.
             e.verbindungsname = " Mailbox ";
         },
         [](const auto& r) {
             EXPECT_EQ(r.Verbindung, QString("Mailbox"));
             EXPECT_FALSE(r.IPAdresse); // only a named connection keeps its address
         }},
        {"unbenannt ohne Namen", [](auto& d, auto&) { d.verbindungsname.clear(); },
         [](const auto& r) { EXPECT_FALSE(r.Verbindung); }},
        {"ohne Tarif, Zone und Carrier",
         [](auto& d, auto&) {
             // An empty string leaves the matching field absent rather than storing an empty text.
             d.Tarifzone.clear();
             d.Carrier.clear();
             d.sTarifverlauf.clear();
         },
         [](const auto& r) {
             EXPECT_FALSE(r.Tarifzone);
             EXPECT_FALSE(r.Carriername);
             EXPECT_FALSE(r.Tarif);
         }},
        {"langer Tarifverlauf", [](auto& d, auto&) { d.sTarifverlauf = QString(80, u't'); },
         [](const auto& r) { EXPECT_EQ(r.Tarif, QString(50, u't')); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case starts from fresh data and inputs, so no case sees another's changes.
        Zusammenfassungsdaten d = uebergabe();
        Zusammenfassungseingaben e;
        f.aendern(d, e);
        f.pruefen(Verbindungsdatensatz::erstellen(d, e));
    }
}
