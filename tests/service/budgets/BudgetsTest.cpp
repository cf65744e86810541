// The budgets against a real connection database and settings: what each
// period counts, the closing of ended periods with its archive row and the
// wizard's new budget, the used-up notice at start and the monthly lock.
#include "service/budgets/Budgets.h"
#include "service/core/Prozesskontext.h"
#include "service/database/Datenbankbauer.h"
#include "service/detection/Erkennungsdaten.h"
#include "tests/service/database/Datenbanktesthilfen.h"

#include <functional>
#include <vector>

using namespace tarimon;
using namespace tarimon::budgets;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;
using K = Schluessel;

namespace {

// A short date helper that keeps the case tables readable.
QDate d(int j, int m, int t)
{
    return QDate(j, m, t);
}

// Converts a double into Geld. It is used for stored values and for expectations alike, so both
// sides round in the same way.
Geld euro(double betrag)
{
    return Geld::ausDouble(betrag);
}

// The windows of the tests: the wizard runs `ablauf` (default: the preset
// choices, as nobody answers) and its first page is kept.
class SkriptBudgetfenster final : public Budgetfenster {
public:
    // When set, it replaces the default walk through the wizard; the wizard is called
    // synchronously within abschlussZeigen.
    std::function<void(Budgetabschluss&)> ablauf;
    // Holds the view of each wizard as it was first shown, so one entry means exactly one closing
    // was offered.
    std::vector<Budgetabschluss::Ansicht> abschluesse;
    // The default walk keeps every page it reaches after a successful weiter, except the closed
    // state; the last entry is the final page.
    std::vector<Budgetabschluss::Ansicht> letzteSeiten;
    std::vector<Aufgebrauchthinweis> hinweise;

    // weiter returns an empty value when it succeeds and a message when it refuses (see the amount
    // check below). The loop therefore accepts every preset until the wizard closes or refuses.
    void abschlussZeigen(Budgetabschluss& assistent) override
    {
        abschluesse.push_back(assistent.ansicht());
        if (ablauf)
            ablauf(assistent);
        else
            while (!assistent.geschlossen() && !assistent.weiter())
                if (assistent.ansicht().seite != Budgetabschluss::Seite::Geschlossen)
                    letzteSeiten.push_back(assistent.ansicht());
    }
    void aufgebrauchtZeigen(const Aufgebrauchthinweis& hinweis) override { hinweise.push_back(hinweis); }
};

class BudgetsTest : public DatenbankdienstTest {
protected:
    // Builds a fresh connection database, hands it to the process context that Budgets reads it
    // through, and sets the clock to Wednesday 13 March 2024 for every test.
    void SetUp() override
    {
        QString pfad;
        ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
        kontext.verbindungsdatenbank = verbindungsdatenbank();
        heute(d(2024, 3, 13));
    }

    // 10:00 keeps "now" away from midnight, so only the date decides which period is current.
    void heute(const QDate& tag) { uhr.stellen(QDateTime(tag, QTime(10, 0))); }

    // Each connection lasts 60 seconds with the given fees. The case table below shows that its
    // start alone decides the period.
    void verbindung(const QDateTime& beginn, double gebuehren)
    {
        ASSERT_TRUE(
            gelungen(ausfuehren(verbindungsdatenbank(),
                                QStringLiteral("INSERT INTO Verbindungen (Beginn, Ende, Verbindung, "
                                               "[Gebühren]) VALUES (?, ?, ?, ?)"),
                                {Wert(beginn), Wert(beginn.addSecs(60)), QStringLiteral("Test"), euro(gebuehren)})));
    }

    // A week is stored only by its end date; the tests expect its start to be the Monday six days
    // earlier.
    void wochenbudget(double betrag, const QDate& ende, double verbrauch)
    {
        ASSERT_TRUE(einstellungen.schreibeBruch(K::WBudgetDM, euro(betrag)).ok());
        ASSERT_TRUE(einstellungen.schreibeDatum(K::WBudgetEnd, ende).ok());
        ASSERT_TRUE(einstellungen.schreibeBruch(K::WBudgetCurrent, euro(verbrauch)).ok());
    }

    // typ 0 is the default used for calendar months; the billing-period test expects 1 once such a
    // period has been chosen.
    void monatsbudget(double betrag, const QDate& beginn, const QDate& ende, double verbrauch, int typ = 0)
    {
        ASSERT_TRUE(einstellungen.schreibeBruch(K::MBudgetDM, euro(betrag)).ok());
        ASSERT_TRUE(einstellungen.schreibeDatum(K::MBudgetStart, beginn).ok());
        ASSERT_TRUE(einstellungen.schreibeDatum(K::MBudgetEnd, ende).ok());
        ASSERT_TRUE(einstellungen.schreibeBruch(K::MBudgetCurrent, euro(verbrauch)).ok());
        ASSERT_TRUE(einstellungen.schreibeZahl(K::MBudgetTyp, typ).ok());
    }

    // Uses -1 as the fallback, so a missing key can never pass for a stored zero, which Geld()
    // stands for.
    Geld gespeichert(K k) { return einstellungen.leseBruch(k).wertOder(Geld::ausGanzen(-1)); }
    // A missing or unreadable date reads as nullopt, which is what the reset checks expect.
    std::optional<QDate> datum(K k) { return einstellungen.leseDatum(k).wertOder(std::nullopt); }

    Prozesskontext kontext;
    SkriptBudgetfenster fenster;
    // Budgets reaches the settings through a lambda, so it always sees this fixture's settings
    // object.
    Budgets budgets{[this]() -> Einstellungen& { return einstellungen; }, kontext, uhr, dialoge, fenster};
};

} // namespace

// The fees are powers of two, so each sum names exactly the connections it counted: the week gets
// 4+8=12 and the month 1+2+4+8+16+32=63. The 100 and 200 at either side stay out.
TEST_F(BudgetsTest, JedeVerbindungZaehltInGenauEinerPeriode)
{
    // The week of 11 to 17 March and the month of March.
    wochenbudget(50, d(2024, 3, 17), 0);
    monatsbudget(100, d(2024, 3, 1), d(2024, 3, 31), 0);
    struct Fall {
        QDateTime beginn;
        double gebuehren;
    };
    const Fall faelle[] = {
        {QDateTime(d(2024, 2, 29), QTime(23, 59, 59)), 100}, // before the month
        {QDateTime(d(2024, 3, 1), QTime(0, 0)), 1},          // first second of the month
        {QDateTime(d(2024, 3, 10), QTime(23, 59, 59)), 2},   // Sunday before the week
        {QDateTime(d(2024, 3, 11), QTime(0, 0)), 4},         // first second of the week
        {QDateTime(d(2024, 3, 17), QTime(23, 59, 59)), 8},   // last second of the week
        {QDateTime(d(2024, 3, 18), QTime(0, 0)), 16},        // next week's first second
        {QDateTime(d(2024, 3, 31), QTime(23, 59)), 32},      // last minute of the month
        {QDateTime(d(2024, 4, 1), QTime(0, 0)), 200},        // next month's first second
    };
    for (const auto& f : faelle)
        verbindung(f.beginn, f.gebuehren);
    // The refresh recounts the spending of the stored periods from the database and writes the
    // Current keys.
    budgets.budgetsAktualisieren();
    EXPECT_EQ(gespeichert(K::WBudgetCurrent), euro(4 + 8));
    EXPECT_EQ(gespeichert(K::MBudgetCurrent), euro(1 + 2 + 4 + 8 + 16 + 32));
    EXPECT_EQ(budgets.wochenbudget(d(2024, 3, 13)).verbrauch, euro(12));
    EXPECT_EQ(budgets.monatsbudget(d(2024, 3, 13)).verbrauch, euro(63));
}

// Only the 3 from 15 March counts. The 5 from 19 March lies after the stored end of 17 March, even
// though the old week has not been closed yet.
TEST_F(BudgetsTest, WocheZaehltIhreEigenePeriodeAuchNachIhremEnde)
{
    // On Tuesday of the next week, before the old week is closed, the
    // refresh must not put the new week's connections into the old week.
    wochenbudget(10, d(2024, 3, 17), 0);
    verbindung(QDateTime(d(2024, 3, 15), QTime(12, 0)), 3);
    verbindung(QDateTime(d(2024, 3, 19), QTime(9, 0)), 5);
    heute(d(2024, 3, 19));
    budgets.budgetsAktualisieren();
    EXPECT_EQ(gespeichert(K::WBudgetCurrent), euro(3));
}

TEST_F(BudgetsTest, BeendeteWocheWirdBeimStartAbgeschlossenUndErneuert)
{
    // The week ended on 10 March, which is before today (13 March), so reading the budgets at
    // start closes it. 12.5 spent against 10 gives -2,50.
    wochenbudget(10, d(2024, 3, 10), 12.5);
    // This connection falls in the new week, 11 to 17 March, not in the closed one.
    verbindung(QDateTime(d(2024, 3, 12), QTime(8, 0)), 1.25); // this week
    budgets.budgetsLesen();

    ASSERT_EQ(fenster.abschluesse.size(), 1u);
    const auto& a = fenster.abschluesse.front();
    EXPECT_EQ(a.ueberschrift, "Budgetabschluss");
    EXPECT_EQ(a.zeitraum, "Mo, 04.03.2024 - So, 10.03.2024");
    EXPECT_EQ(a.abschluss, "-2,50 €");
    EXPECT_EQ(a.urteil, "Sie haben Ihr Budget überschritten!");
    // The archive row's period is the end date minus six days, and its balance is 10 - 12.5 =
    // -2.5.
    EXPECT_EQ(zeilen(verbindungsdatenbank(), QStringLiteral("SELECT Budgettyp, BudgetZeitraum, Budgetbeginn, BudgetDM, "
                                                            "BudgetAbschluss, Budgetsaldo FROM Budgets")),
              QStringList{"Wochenbudget|04.03.2024 - 10.03.2024|04.03.2024|10|12,5|-2,5"});

    // The preset offer renews the amount for the week of today (Wednesday
    // 13 March), which counts its connections so far.
    ASSERT_FALSE(fenster.letzteSeiten.empty());
    EXPECT_EQ(fenster.letzteSeiten.back().fertig,
              "Ein neues Wochenbudget in Höhe von 10,00 € wurde für diese Woche festgelegt.\n\n"
              "Das Budget wird am kommenden Sonntag, dem 17. März abgeschlossen.");
    EXPECT_EQ(fenster.letzteSeiten.back().knopf, "Schließen");
    EXPECT_EQ(gespeichert(K::WBudgetDM), euro(10));
    EXPECT_EQ(datum(K::WBudgetEnd), d(2024, 3, 17));
    EXPECT_EQ(gespeichert(K::WBudgetCurrent), euro(1.25));
    // The renewed week starts on Monday 11 March, so its state already holds the 1.25 of 12 March.
    EXPECT_EQ(budgets.wochenbudget(d(2024, 3, 13)),
              (Budgetstand{true, euro(10), d(2024, 3, 17), euro(1.25), euro(1.25), d(2024, 3, 11)}));
}

TEST_F(BudgetsTest, OhneNeuesBudgetSindDieSchluesselZurueckgesetzt)
{
    // February 2024 with 23.5 spent against 20 closes at -3,50, shown in red.
    monatsbudget(20, d(2024, 2, 1), d(2024, 2, 29), 23.5);
    // The first weiter leaves the result page. Choosing Keins and continuing then closes the
    // wizard without a new budget.
    fenster.ablauf = [](Budgetabschluss& a) {
        ASSERT_FALSE(a.weiter());
        a.wahl = Budgetabschluss::Wahl::Keins;
        ASSERT_FALSE(a.weiter());
        EXPECT_TRUE(a.geschlossen());
    };
    budgets.budgetsLesen();
    ASSERT_EQ(fenster.abschluesse.size(), 1u);
    const auto& a = fenster.abschluesse.front();
    EXPECT_EQ(a.zeitraum, "1. Februar - 29. Februar 2024");
    EXPECT_EQ(a.budget, "20,00 €");
    EXPECT_EQ(a.gebuehren, "23,50 €");
    EXPECT_EQ(a.abschluss, "-3,50 €");
    EXPECT_TRUE(a.abschlussRot);
    EXPECT_EQ(a.urteil, "Sie haben Ihr geplantes Budget überschritten!");
    // The amounts are reset to a stored zero, not removed (the fallback would give -1), while the
    // end date and the last-period start are gone.
    for (const K k : {K::MBudgetDM, K::MBudgetCurrent})
        EXPECT_EQ(gespeichert(k), Geld());
    EXPECT_EQ(datum(K::MBudgetEnd), std::nullopt);
    EXPECT_EQ(datum(K::LastBudgetStart), std::nullopt);
    EXPECT_FALSE(budgets.monatsbudget(d(2024, 3, 13)).aktiv);
}

TEST_F(BudgetsTest, AbrechnungszeitraumBehaeltSeinenTyp)
{
    // January has ended by 1 March, so the closing runs at start and the wizard is asked for a
    // billing period instead.
    monatsbudget(30, d(2024, 1, 1), d(2024, 1, 31), 5);
    verbindung(QDateTime(d(2024, 2, 16), QTime(0, 0)), 4);
    heute(d(2024, 3, 1));
    fenster.ablauf = [](Budgetabschluss& a) {
        ASSERT_FALSE(a.weiter());
        a.wahl = Budgetabschluss::Wahl::NeuerBetrag;
        // "0" is refused with the prompt for an amount, as in the amount table, and the wizard
        // stays on that page.
        a.neuerBetrag = QStringLiteral("0");
        EXPECT_EQ(a.weiter(), QStringLiteral("Geben Sie in € an, wie hoch das neue Budget sein soll."));
        a.neuerBetrag = QStringLiteral("40");
        ASSERT_FALSE(a.weiter());
        a.abrechnungszeitraum = true;
        // The fields are first day, start month, last day and end month, which gives 16 February
        // to 15 March.
        a.angabe = {QStringLiteral("16"), QStringLiteral("2"), QStringLiteral("15"), QStringLiteral("3")};
        ASSERT_FALSE(a.weiter());
        EXPECT_TRUE(a.ansicht().fertig.startsWith(
            QStringLiteral("Ein neues Monatsbudget in Höhe von 40,00 € wurde für den aktuellen "
                           "Telekom-Abrechnungszeitraum festgelegt.\n\nDas Budget gilt bis einschließlich Freitag, "
                           "den 15. März.")));
        EXPECT_FALSE(a.ansicht().prognose.isEmpty());
    };
    budgets.budgetsLesen();
    EXPECT_EQ(einstellungen.leseZahl(K::MBudgetTyp).wertOder(-1), 1);
    EXPECT_EQ(datum(K::MBudgetStart), d(2024, 2, 16));
    EXPECT_EQ(datum(K::MBudgetEnd), d(2024, 3, 15));
    // Only the 4 from 16 February falls in the new period; the 5 spent in the closed January
    // period is not carried over.
    EXPECT_EQ(gespeichert(K::MBudgetCurrent), euro(4));

    // Closed later, it is closed as a billing period: the period is kept for
    // the next proposal, which the wizard fills in.
    heute(d(2024, 3, 16));
    // The proposal keeps the days and moves both months on by one, giving 16 March to 15 April.
    fenster.ablauf = [](Budgetabschluss& a) {
        EXPECT_TRUE(a.abrechnungszeitraum);
        EXPECT_EQ(a.angabe.tagBeginn, "16");
        EXPECT_EQ(a.angabe.monatBeginn, "3");
        EXPECT_EQ(a.angabe.tagEnde, "15");
        EXPECT_EQ(a.angabe.monatEnde, "4");
    };
    // Closing as a billing period keeps its bounds in LastBudgetStart and LastBudgetEnd, and the
    // next proposal is built from them.
    budgets.budgetperiodenAbschliessen(d(2024, 3, 16));
    EXPECT_EQ(datum(K::LastBudgetStart), d(2024, 2, 16));
    EXPECT_EQ(datum(K::LastBudgetEnd), d(2024, 3, 15));
}

TEST_F(BudgetsTest, FehlgeschlagenerAbschlussBehaeltDieSchluessel)
{
    wochenbudget(10, d(2024, 3, 10), 4);
    // With the Budgets table dropped, writing the archive row fails. The scripted dialog answers
    // the error message, which must contain the given text.
    ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), QStringLiteral("DROP TABLE Budgets"))));
    dialoge.antworte(Antwort::Ok, QStringLiteral("konnte nicht gespeichert werden"));
    budgets.budgetsLesen();
    // No wizard is shown and the keys stay, so a later start can try the closing again; for this
    // run the week counts as inactive.
    EXPECT_TRUE(fenster.abschluesse.empty());
    EXPECT_EQ(gespeichert(K::WBudgetDM), euro(10));
    EXPECT_EQ(datum(K::WBudgetEnd), d(2024, 3, 10));
    EXPECT_FALSE(budgets.wochenbudget(d(2024, 3, 13)).aktiv);
}

TEST_F(BudgetsTest, VorhandeneArchivzeileHaeltDenAbschlussNichtAuf)
{
    // A closing interrupted after its row was written runs again.
    wochenbudget(10, d(2024, 3, 10), 4);
    // This row has the same period and type that the closing writes. It must not count as already
    // closed, so the wizard still appears.
    ASSERT_TRUE(gelungen(ausfuehren(
        verbindungsdatenbank(),
        QStringLiteral(
            "INSERT INTO Budgets (BudgetZeitraum, Budgettyp) VALUES ('04.03.2024 - 10.03.2024', 'Wochenbudget')"))));
    budgets.budgetsLesen();
    EXPECT_EQ(fenster.abschluesse.size(), 1u);
}

TEST_F(BudgetsTest, AufgebrauchtBeimStart)
{
    struct Fall {
        double verbrauch;
        bool warnen;
        const char* ueberschrift;
    };
    // Above the amount gives "überschritten" and exactly on it gives "aufgebraucht". Below it
    // there is no notice, and with the warning switched off there is none even when over.
    const Fall faelle[] = {
        {23.5, true, "Monatsbudget überschritten!"},
        {20, true, "Monatsbudget aufgebraucht!"},
        {19.99, true, nullptr},
        {23.5, false, nullptr},
    };
    for (const auto& f : faelle) {
        monatsbudget(20, d(2024, 3, 1), d(2024, 3, 31), f.verbrauch);
        ASSERT_TRUE(einstellungen.schreibeSchalter(K::BudgetWarningOnStart, f.warnen).ok());
        // The fixture lives through all the cases, so the notices are cleared and the budget and
        // switch are rewritten each time.
        fenster.hinweise.clear();
        budgets.budgetsLesen();
        EXPECT_TRUE(fenster.abschluesse.empty());
        if (!f.ueberschrift) {
            EXPECT_TRUE(fenster.hinweise.empty()) << f.verbrauch;
            continue;
        }
        ASSERT_EQ(fenster.hinweise.size(), 1u) << f.verbrauch;
        const auto& h = fenster.hinweise.front();
        EXPECT_EQ(h.ueberschrift, QString::fromUtf8(f.ueberschrift));
        EXPECT_EQ(h.zeitraum, "Dieser Abrechnungsmonat");
        EXPECT_EQ(h.text, f.verbrauch > 20
                              ? "Das aktuelle Monatsbudget wurde bereits überschritten! Sie sollten auf weitere "
                                "Verbindungen in diesem Monat möglichst verzichten, um das Budget nicht zu stark zu "
                                "überschreiten. Das Monatsbudget kann allerdings auch nachträglich noch vergrößert "
                                "werden."
                              : "Das aktuelle Monatsbudget wurde aufgebraucht! Sie sollten auf weitere Verbindungen "
                                "in diesem Monat möglichst verzichten, um das Budget nicht zu überschreiten. Das "
                                "Monatsbudget kann allerdings auch nachträglich noch vergrößert werden.");
        EXPECT_EQ(h.budget, "20,00 €");
        // The difference is the overrun: 23.5 - 20 = 3,50, and 0,00 when spending is exactly the
        // amount.
        EXPECT_EQ(h.differenz, f.verbrauch > 20 ? "3,50 €" : "0,00 €");
        // The start notice does not set MBudgetOut.
        EXPECT_FALSE(budgets.MBudgetOut);
    }
}

TEST_F(BudgetsTest, AufzeichnungZaehltWeiterUndNichtGespeichertesWirdAbgezogen)
{
    // Stored spending is 2 for the week and 7 for the month; the states read back below are raised
    // by 1.5 each.
    wochenbudget(10, d(2024, 3, 17), 2);
    monatsbudget(50, d(2024, 3, 1), d(2024, 3, 31), 7);
    budgets.budgetsLesen();
    Budgetstand woche = budgets.wochenbudget(d(2024, 3, 13));
    Budgetstand monat = budgets.monatsbudget(d(2024, 3, 13));
    woche.verbrauch += euro(1.5);
    monat.verbrauch += euro(1.5);
    // The raised states are taken over as they are: the week gives 2 + 1.5 = 3.5 and the month 7 +
    // 1.5 = 8.5.
    budgets.budgetverbrauchGeaendert(woche, monat);
    EXPECT_EQ(budgets.wochenbudget(d(2024, 3, 13)).verbrauch, euro(3.5));
    // Saving writes both Current keys and then drops the loaded budgets, as the two inactive
    // results below show.
    budgets.budgetsSichern();
    EXPECT_EQ(gespeichert(K::WBudgetCurrent), euro(3.5));
    EXPECT_EQ(gespeichert(K::MBudgetCurrent), euro(8.5));
    // After the shutdown (or a log-off) nothing of this user's budgets is left.
    EXPECT_FALSE(budgets.wochenbudget(d(2024, 3, 13)).aktiv);
    EXPECT_FALSE(budgets.monatsbudget(d(2024, 3, 13)).aktiv);
}

TEST_F(BudgetsTest, BeendeterMonatSperrtNiemanden)
{
    struct Fall {
        QDate heute;
        double verbrauch;
        bool gesperrt;
    };
    // The lock holds when the limit is reached on the last day and not below it. After the month
    // has ended it never holds, whatever was spent.
    const Fall faelle[] = {
        {d(2024, 3, 31), 20, true},
        {d(2024, 3, 31), 19, false},
        {d(2024, 4, 1), 25, false}, // the month has ended, its closing has not run yet
    };
    Erkennungsdaten daten;
    for (const auto& f : faelle) {
        monatsbudget(20, d(2024, 3, 1), d(2024, 3, 31), f.verbrauch);
        // The lock check reads the settings directly with the given day, without going through
        // Budgets.
        EXPECT_EQ(daten.monatsbudgetErreicht(einstellungen, f.heute), f.gesperrt) << f.heute.toString().toStdString();
    }
}
