// The thresholds of a recording's warnings: when each warning, suggestion
// and alarm comes, how its threshold moves on, and that a step of 0 never
// floods the user.
#include "service/warnings/Warnwerk.h"

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Turns a decimal text into Geld; the text must parse, because the result of ausText is
// dereferenced without a check.
Geld geld(const char* text)
{
    return *Geld::ausText(QString::fromLatin1(text));
}

// These settings switch on the money, time and data warners, their windows and the unit sign, and
// tests switch single ones off from this base.
Warneinstellungen alleWarnungen()
{
    Warneinstellungen w;
    w.UnitWarning = true;
    w.Viertelstundengong = true;
    w.Gebührenwarner = true;
    w.MoneyWarningDM = Geld::ausGanzen(2); // 0.50
    w.bDatenwarner = true;
    w.MoneyWarnWindow = w.TimeWarnWindow = w.DataWarnWindow = true;
    w.UnitWarnSymbol = true;
    return w;
}

class WarnwerkTest : public ::testing::Test {
protected:
    Warnplan plan;
    Aufzeichnungszustand z;
    tarife::Tarifzustand t;

    // plan.warnungen is optional; each test starts with it filled and may change or reset it
    // before calling eingerichtet().
    WarnwerkTest() { plan.warnungen = alleWarnungen(); }

    // Builds the Warnwerk from the plan as it stands and runs einrichten with the current z and t,
    // so a test sets plan and starting values first; pruefen later sees whatever z and t then
    // hold.
    Warnwerk eingerichtet()
    {
        Warnwerk werk(plan, {});
        werk.einrichten(z, t);
        return werk;
    }

    // Flattens one result into texts in a fixed order: warnings, then pause suggestions, then
    // alarms as heading, colon and percent. The tests compare whole lists, so this order matters.
    static QStringList texte(const Warnergebnis& e)
    {
        QStringList l;
        for (const auto& w : e.warnungen)
            l << w.text;
        for (const auto& p : e.pausen)
            l << p.text;
        for (const auto& a : e.alarme)
            l << a.text.ueberschrift + QStringLiteral(": ") + QString::number(a.text.prozent);
        return l;
    }
};

} // namespace

TEST_F(WarnwerkTest, GeldwarnungenKommenJeSchrittUndEinSprungWarntAufMehrerenTicks)
{
    Warnwerk werk = eingerichtet();
    const struct {
        const char* gesamt;
        QStringList erwartet;
    } ticks[] = {
        {"0.4", {}},
        {"1.2", {"Sie haben bereits 0,50 € verbraucht!"}}, // a long unit jumped over two thresholds
        {"1.2", {"Sie haben bereits 1 € verbraucht!"}},
        {"1.2", {}},
        {"1.5", {"Sie haben bereits 1,50 € verbraucht!"}},
    };
    // Each tick sets the total and checks once. The jump from 0.4 to 1.2 passes both 0.50 and
    // 1.00, yet one pruefen gives only one warning, so the second comes on the next tick with the
    // same total and the third 1.2 gives none.
    for (const auto& tick : ticks) {
        t.cGesamt = geld(tick.gesamt);
        EXPECT_EQ(texte(werk.pruefen(z, t)), tick.erwartet) << tick.gesamt;
    }
}

TEST_F(WarnwerkTest, ZeitwarnungenNachDemEingestelltenSchritt)
{
    plan.warnungen->TimeWarningMin = 1;
    plan.warnungen->Gebührenwarner = false;
    Warnwerk werk = eingerichtet();
    QStringList gesehen;
    // Ticks come every 5 seconds up to 185 s; with a one-minute step the expected texts name 1, 2
    // and 3 minutes, one warning each, and the first is worded in the singular.
    for (std::int32_t s = 0; s <= 185; s += 5) {
        z.t = s;
        gesehen << texte(werk.pruefen(z, t));
    }
    EXPECT_EQ(gesehen, (QStringList{"Sie sind seit einer Minute verbunden.", "Sie sind seit 2 Minuten verbunden!",
                                    "Sie sind seit 3 Minuten verbunden!"}));
}

TEST_F(WarnwerkTest, DatenwarnungNenntDasUebertrageneUndHoltNichtsNach)
{
    // Of the three warners only the data warner stays on.
    plan.warnungen->Gebührenwarner = plan.warnungen->Viertelstundengong = false;
    Warnwerk werk = eingerichtet();
    // 19.9 is below the first threshold; 25.4 passes it, and the text shows whole megabytes, 25.
    z.cDatenMB = geld("19.9");
    EXPECT_TRUE(werk.pruefen(z, t).leer());
    z.cDatenMB = geld("25.4");
    EXPECT_EQ(texte(werk.pruefen(z, t)), QStringList{"Es wurden bereits 25 MB Daten übertragen!"});
    EXPECT_TRUE(werk.pruefen(z, t).leer()); // next at 45
    // A jump far past 45 gives a single warning naming what was actually transferred.
    z.cDatenMB = geld("200");
    EXPECT_EQ(texte(werk.pruefen(z, t)), QStringList{"Es wurden bereits 200 MB Daten übertragen!"});
    z.cDatenMB = geld("210");
    EXPECT_TRUE(werk.pruefen(z, t).leer()); // next at 220, not a backlog of the steps jumped over
}

// Each case makes one step or budget 0 and checks that twenty ticks, each adding a minute, money,
// data and budget use, raise nothing at all.
TEST_F(WarnwerkTest, EinSchrittVonNullSchaltetDieWarnungAb)
{
    // Each would otherwise open a window on every tick.
    const struct {
        const char* was;
        void (*setzen)(Warnplan&, Aufzeichnungszustand&);
    } faelle[] = {
        {"MoneyWarningDM 0", [](Warnplan& p, Aufzeichnungszustand&) { p.warnungen->MoneyWarningDM = Geld(); }},
        {"TimeWarningMin 0", [](Warnplan& p, Aufzeichnungszustand&) { p.warnungen->TimeWarningMin = 0; }},
        {"DataWarningMB 0", [](Warnplan& p, Aufzeichnungszustand&) { p.warnungen->DataWarningMB = 0; }},
        {"TimeBreakMin 0",
         [](Warnplan& p, Aufzeichnungszustand&) {
             p.pausen = Pausenvorschlaege{};
             p.pausen->TimeBreak = true;
             p.pausen->TimeBreakMin = 0;
         }},
        {"MoneyBreakDM 0",
         [](Warnplan& p, Aufzeichnungszustand&) {
             p.pausen = Pausenvorschlaege{};
             p.pausen->MoneyBreak = true;
             p.pausen->MoneyBreakDM = Geld();
         }},
        {"Wochenbudget rundet auf 0",
         [](Warnplan& p, Aufzeichnungszustand& z) {
             p.alarme.Viertelschritte = false;
             z.wochenbudget = Budgetstand{true, geld("0.04"), QDate(2004, 3, 14), {}, {}};
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // Plan and state are reset for each case, so nothing carries over from the case before.
        plan = Warnplan{};
        plan.warnungen = alleWarnungen();
        // All three warners go off first; the checks below switch back on only the one whose step
        // the case set to 0, so a pause or budget case runs with none of them.
        plan.warnungen->Gebührenwarner = plan.warnungen->Viertelstundengong = plan.warnungen->bDatenwarner = false;
        z = Aufzeichnungszustand{};
        f.setzen(plan, z);
        // Switch back on only the warning under test.
        if (plan.warnungen->MoneyWarningDM.istNull())
            plan.warnungen->Gebührenwarner = true;
        if (plan.warnungen->TimeWarningMin == 0)
            plan.warnungen->Viertelstundengong = true;
        if (plan.warnungen->DataWarningMB == 0)
            plan.warnungen->bDatenwarner = true;
        // The werk is built only after the changes, since it is set up from the plan as it stands.
        Warnwerk werk = eingerichtet();
        int ereignisse = 0;
        for (int i = 0; i < 20; ++i) {
            z.t = i * 60;
            t.cGesamt = Geld::ausGanzen(i);
            z.cDatenMB = Geld::ausGanzen(i * 10);
            z.wochenbudget.verbrauch = Geld::ausGanzen(i);
            const Warnergebnis e = werk.pruefen(z, t);
            // Warnings, pause suggestions and alarms all count; any single one fails the case.
            ereignisse += e.warnungen.size() + e.pausen.size() + e.alarme.size();
        }
        EXPECT_EQ(ereignisse, 0);
    }
}

TEST_F(WarnwerkTest, PausenvorschlaegeZaehlenMitBreakDayAllDenGanzenTag)
{
    plan.warnungen.reset();
    plan.pausen = Pausenvorschlaege{};
    plan.pausen->TimeBreak = plan.pausen->MoneyBreak = plan.pausen->TrennenGanztags = true;
    plan.pausen->TimeBreakMin = 60;
    plan.pausen->MoneyBreakDM = Geld::ausGanzen(4); // 2.00
    plan.pausen->AutoDisconnectIfSuggestionNotConfirmedMinutes = 45;
    z.lDauerHeuteVorher = 30 * 60; // half an hour online earlier today
    z.cSummeHeute = geld("3");
    // With TrennenGanztags the day's earlier 30 minutes and 3.00 count; the expected texts show
    // the first thresholds set above them, at 60 minutes and 4.00.
    Warnwerk werk = eingerichtet();

    // 29 minutes and 0.90 here give 59 minutes and 3.90 for the day, just below both thresholds.
    z.t = 29 * 60;
    t.cGesamt = geld("0.9");
    EXPECT_TRUE(werk.pruefen(z, t).leer());
    z.t = 30 * 60;         // 60 minutes today in all
    t.cGesamt = geld("1"); // 4.00 today in all
    const Warnergebnis e = werk.pruefen(z, t);
    EXPECT_EQ(texte(e), (QStringList{"Sie haben heute bereits 4 € an Gebühren\nverbraucht!",
                                     "Sie waren heute bereits insgesamt\n60 Minuten verbunden!"}));
    // The money suggestion comes first, and it carries the auto-disconnect time of 45 minutes.
    ASSERT_EQ(e.pausen.size(), 2);
    EXPECT_EQ(e.pausen[0].trennenNachMinuten, 45);
    EXPECT_TRUE(werk.pruefen(z, t).leer()); // next at 6.00 and 120 minutes
}

TEST_F(WarnwerkTest, BudgetalarmeJeViertelOderZehntel)
{
    // Both step modes run against a fresh budget and a fresh werk, so the second pass does not see
    // the thresholds of the first.
    for (const bool viertel : {true, false}) {
        SCOPED_TRACE(viertel ? "Viertel" : "Zehntel");
        plan.alarme.Viertelschritte = viertel;
        z.wochenbudget = Budgetstand{true, geld("10"), QDate(2004, 3, 14), {}, {}};
        Warnwerk werk = eingerichtet();
        QStringList gesehen;
        // Use rises in steps of 10 cent from 0 to 11.00, past the 10.00 budget.
        for (int cent = 0; cent <= 1100; cent += 10) {
            z.wochenbudget.verbrauch = Geld::ausZehntausendsteln(cent * 100);
            gesehen << texte(werk.pruefen(z, t));
        }
        // In quarter steps three alarms name their share and the fourth, at 10.00, says the budget
        // is exceeded; nothing more comes up to 11.00.
        if (viertel)
            EXPECT_EQ(gesehen, (QStringList{"Wochenbudget: 25", "Wochenbudget: 50", "Wochenbudget: 75",
                                            "Wochenbudget überschritten!: 100"}));
        else
            EXPECT_EQ(gesehen.size(), 11); // 1.00 ... 11.00
    }
}

TEST_F(WarnwerkTest, AbgeschalteteAlarmeZeigenNurDasUeberschreiten)
{
    // With the month alarm switched off, the 15.00 threshold passes silently and only reaching
    // 20.00 is shown.
    plan.alarme.MonthBudget = false;
    z.monatsbudget = Budgetstand{true, geld("20"), QDate(2004, 3, 31), geld("12"), geld("12")};
    Warnwerk werk = eingerichtet(); // first threshold above the 12.00 used before: 15.00
    z.monatsbudget.verbrauch = geld("15");
    EXPECT_TRUE(werk.pruefen(z, t).leer());
    z.monatsbudget.verbrauch = geld("20");
    EXPECT_EQ(texte(werk.pruefen(z, t)), QStringList{"Monatsbudget überschritten!: 100"});
}

TEST_F(WarnwerkTest, FreizeitUndFreivolumenalarme)
{
    t.internet.provName = QStringLiteral("Surf");
    t.internet.ProvFreiminutenGesamt = 3600;
    t.internet.ProvFreiminutenRest = 2000; // 1600 s used before this connection
    t.internet.cProvTrafficKontingent = Geld::ausGanzen(100 * 1048576);
    t.internet.cGesamtTrafficAbrechnungszeitraumBytes = Geld::ausGanzen(10 * 1048576);
    t.internet.lProvDatenvolumenBasis = 1024;
    Warnwerk werk = eingerichtet();

    t.internet.ProvFreiminutenRest = 1801; // 1799 used: below the 1800 threshold
    EXPECT_TRUE(werk.pruefen(z, t).leer());
    t.internet.ProvFreiminutenRest = 1800;
    EXPECT_EQ(texte(werk.pruefen(z, t)), QStringList{"Internet-Freiminuten: 50"});

    // 26 of the 100 units of volume are used; the alarm names that share, 26.
    t.internet.cGesamtTrafficAbrechnungszeitraumBytes = Geld::ausGanzen(26 * 1048576);
    EXPECT_EQ(texte(werk.pruefen(z, t)), QStringList{"Freies Datenvolumen: 26"});
    // A refill starts the free-time alarms again from what is used now.
    t.internet.ProvFreiminutenRest = 3600;
    // Called with true, false, this starts the free-time count again from what is used now, 0 of
    // 3600; 900 used later passes the 25 threshold.
    werk.kontingentAufgefuellt(true, false, t);
    t.internet.ProvFreiminutenRest = 2700;
    EXPECT_EQ(texte(werk.pruefen(z, t)), QStringList{"Internet-Freiminuten: 25"});
}

TEST_F(WarnwerkTest, EinheitenwarnungEinmalJeEinheitAuchWennDieSekundeUebersprungenWird)
{
    t.slEinheitSekunden = 60;
    t.slEinheitPreis = 0.06f;
    plan.warnungen->UnitWarnSound = true;
    plan.warnungen->UnitWarnAudio = QStringLiteral("Einheitenwarnton.wav");
    Warnwerk werk = eingerichtet();
    // An empty rot leaves the sign as it is, true shows it and false takes it away; klang is
    // non-empty only when the sound plays.
    const struct {
        float einheiten;
        std::int32_t rest;
        std::optional<bool> rot;
        bool klang;
    } ticks[] = {
        {1.5f, 30, std::nullopt, false}, {1.7f, 16, std::nullopt, false},
        {1.8f, 14, true, true}, // 15 was skipped: still warned
        {1.9f, 13, std::nullopt, false}, {1.99f, 1, std::nullopt, false},
        {2.1f, 55, false, false}, // a new unit: the red telephone goes, the last second missed or not
        {2.8f, 12, true, true},
    };
    // The warning fires once per unit when the rest falls to the warning time or below it, here
    // between 16 and 14 seconds, and not again until a new unit begins.
    for (const auto& tick : ticks) {
        t.slEinheitenzahl = tick.einheiten;
        t.lRestzeit = tick.rest;
        const Einheitensignal s = werk.einheit(z, t);
        EXPECT_EQ(s.rot, tick.rot) << tick.einheiten;
        EXPECT_EQ(!s.klang.isEmpty(), tick.klang) << tick.einheiten;
    }

    // A unit no longer than the warning time is never announced; silence
    // keeps the sound but not the sign.
    Warnwerk kurz = eingerichtet();
    t.slEinheitSekunden = 10;
    t.slEinheitenzahl = 1.5f;
    t.lRestzeit = 5;
    EXPECT_FALSE(kurz.einheit(z, t).rot);
    // Back to a 60 s unit with muting on; the rest is still 5 s, inside the warning time.
    t.slEinheitSekunden = 60;
    z.Stummschaltung = true;
    t.slEinheitenzahl = 3.8f;
    const Einheitensignal still = kurz.einheit(z, t);
    EXPECT_EQ(still.rot, true);
    EXPECT_TRUE(still.klang.isEmpty());
}

TEST_F(WarnwerkTest, WarnerAbschaltenGiltBisZumEnde)
{
    Warnwerk werk = eingerichtet();
    // Switching the money warner off lasts for the rest of this werk, so 5.00 spent adds no money
    // warning and only the time warning comes.
    werk.abschalten(Warnart::Geld);
    t.cGesamt = geld("5");
    z.t = 3600;
    EXPECT_EQ(texte(werk.pruefen(z, t)), QStringList{"Sie sind seit 30 Minuten verbunden!"});
}
