// The calendar of the budgets, the amount check, the forecast and the texts
// of a closed period, as tables of cases.
#include "service/budgets/Budgetzeitraum.h"
#include "service/budgets/Budgetabschluss.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::budgets;

namespace {

QDate d(int j, int m, int t)
{
    return QDate(j, m, t);
}

Geld euro(double betrag)
{
    return Geld::ausDouble(betrag);
}

} // namespace

// neuesWochenende of Monday 11 through Sunday 17 gives Sunday 17; Monday 18 already belongs to the
// week ending on the 24th.
TEST(Budgetzeitraum, NeueWocheEndetAmKommendenSonntag)
{
    // 11 March 2024 is a Monday; every day of that week ends on the 17th.
    for (int tag = 11; tag <= 17; ++tag)
        EXPECT_EQ(neuesWochenende(d(2024, 3, tag)), d(2024, 3, 17)) << tag;
    EXPECT_EQ(neuesWochenende(d(2024, 3, 18)), d(2024, 3, 24));
    // The week of a Sunday reaches back to its Monday, six days earlier.
    EXPECT_EQ(wochenzeitraum(d(2024, 3, 17)), (Zeitraum{d(2024, 3, 11), d(2024, 3, 17)}));
    // Days are counted from Sunday as 1, so Saturday 16 March is 7.
    EXPECT_EQ(wochentagSonntagEins(d(2024, 3, 17)), 1);
    EXPECT_EQ(wochentagSonntagEins(d(2024, 3, 16)), 7);
}

TEST(Budgetzeitraum, KalendermonatNachDemKalender)
{
    struct Fall {
        QDate heute;
        QDate ende;
    };
    // The month always begins on the 1st. February follows the leap-year rule: 2100 is divisible
    // by 100 but not by 400, so it gets 28 days, while 2000 is divisible by 400 and gets 29.
    const Fall faelle[] = {
        {d(2024, 2, 10), d(2024, 2, 29)}, {d(2023, 2, 10), d(2023, 2, 28)}, {d(2100, 2, 1), d(2100, 2, 28)},
        {d(2000, 2, 1), d(2000, 2, 29)},  {d(2024, 4, 30), d(2024, 4, 30)}, {d(2024, 12, 1), d(2024, 12, 31)},
    };
    for (const auto& f : faelle) {
        const Zeitraum z = kalendermonat(f.heute);
        EXPECT_EQ(z.beginn, QDate(f.heute.year(), f.heute.month(), 1)) << f.heute.toString().toStdString();
        EXPECT_EQ(z.ende, f.ende) << f.heute.toString().toStdString();
    }
}

TEST(Budgetzeitraum, AbrechnungszeitraumAusTagUndMonat)
{
    struct Fall {
        const char* name;
        Abrechnungsangabe angabe;
        QDate heute;
        Land land;
        std::optional<Zeitraum> zeitraum; // nothing: refused with `meldung`
        const char* meldung;
    };
    // A builds the input from four strings in the order first day, start month, last day, end
    // month.
    const auto A = [](const char* tb, const char* mb, const char* te, const char* me) {
        return Abrechnungsangabe{QString::fromUtf8(tb), QString::fromUtf8(mb), QString::fromUtf8(te),
                                 QString::fromUtf8(me)};
    };
    const Land D = Land::Deutschland;
    const char* spanne = "zu nah beieinander oder zu weit auseinander!";
    // When the start month lies above the end month, a January today puts the start in the
    // previous year and a December today puts the end in the next. The spans 10 to 20 March and 1
    // March to 20 April are refused in Germany, and the second is accepted for Austria.
    const Fall faelle[] = {
        {"15. bis 14.", A("15", "1", "14", "2"), d(2024, 1, 20), D, Zeitraum{d(2024, 1, 15), d(2024, 2, 14)}, ""},
        {"über Neujahr", A("15", "12", "14", "1"), d(2024, 1, 5), D, Zeitraum{d(2023, 12, 15), d(2024, 1, 14)}, ""},
        {"über Neujahr im Dezember", A("15", "12", "14", "1"), d(2023, 12, 20), D,
         Zeitraum{d(2023, 12, 15), d(2024, 1, 14)}, ""},
        {"Schaltjahr", A("1", "2", "29", "2"), d(2024, 2, 10), D, Zeitraum{d(2024, 2, 1), d(2024, 2, 29)}, ""},
        {"kein Schaltjahr", A("1", "2", "29", "2"), d(2023, 2, 10), D, std::nullopt, spanne},
        {"heute ist der erste Tag", A("20", "3", "19", "4"), d(2024, 3, 20), D,
         Zeitraum{d(2024, 3, 20), d(2024, 4, 19)}, ""},
        {"31. April", A("31", "4", "30", "5"), d(2024, 5, 5), D, std::nullopt, "kein gültiges Datum"},
        {"Monat 13", A("1", "13", "30", "1"), d(2024, 5, 5), D, std::nullopt, "kein gültiges Datum"},
        {"Ende vorbei", A("1", "3", "10", "3"), d(2024, 3, 20), D, std::nullopt,
         "Das Ende des Abrechnungszeitraums muss nach dem heutigen Datum liegen!"},
        {"10 Tage", A("10", "3", "20", "3"), d(2024, 3, 12), D, std::nullopt, spanne},
        {"50 Tage", A("1", "3", "20", "4"), d(2024, 3, 12), D, std::nullopt, spanne},
        {"50 Tage in Österreich", A("1", "3", "20", "4"), d(2024, 3, 12), Land::Oesterreich,
         Zeitraum{d(2024, 3, 1), d(2024, 4, 20)}, ""},
        {"ohne ersten Tag", A("", "3", "20", "4"), d(2024, 3, 12), D, std::nullopt,
         "Geben Sie den ersten Tag des aktuellen Abrechnungszeitraums an."},
        {"ohne letzten Tag", A("1", "3", " ", "4"), d(2024, 3, 12), D, std::nullopt,
         "Geben Sie den letzten Tag des aktuellen Abrechnungszeitraums an."},
        {"ohne Anfangsmonat", A("1", "", "20", "4"), d(2024, 3, 12), D, std::nullopt,
         "Geben Sie den Monat an, in dem der aktuelle Abrechnungszeitraum begonnen hat."},
        {"ohne Endmonat", A("1", "3", "20", ""), d(2024, 3, 12), D, std::nullopt,
         "Geben Sie den Monat an, in dem der aktuelle Abrechnungszeitraum enden wird."},
    };
    // Each result is a variant holding either a Zeitraum or a message; a refusal only has to
    // contain the expected text.
    for (const auto& f : faelle) {
        const auto e = abrechnungszeitraum(f.angabe, f.heute, f.land);
        if (f.zeitraum) {
            ASSERT_TRUE(std::holds_alternative<Zeitraum>(e)) << f.name << ": " << std::get<QString>(e).toStdString();
            EXPECT_EQ(std::get<Zeitraum>(e), *f.zeitraum) << f.name;
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(e)) << f.name;
            EXPECT_TRUE(std::get<QString>(e).contains(QString::fromUtf8(f.meldung)))
                << f.name << ": " << std::get<QString>(e).toStdString();
        }
    }
}

TEST(Budgetzeitraum, FolgezeitraumSchlaegtDenNaechstenVor)
{
    // The next period keeps both days and moves both months on by one: 15 December to 14 January
    // becomes 15 January to 14 February.
    const Abrechnungsangabe a = folgezeitraum({d(2023, 12, 15), d(2024, 1, 14)});
    EXPECT_EQ(a.tagBeginn, "15");
    EXPECT_EQ(a.monatBeginn, "1");
    EXPECT_EQ(a.tagEnde, "14");
    EXPECT_EQ(a.monatEnde, "2");
    // Proposed on the first day after the last period, it is accepted.
    const auto z = abrechnungszeitraum(a, d(2024, 1, 15), Land::Deutschland);
    // Proposed on 15 January, the first day of the new period, it passes the check that the end
    // lies after today.
    ASSERT_TRUE(std::holds_alternative<Zeitraum>(z));
    EXPECT_EQ(std::get<Zeitraum>(z), (Zeitraum{d(2024, 1, 15), d(2024, 2, 14)}));
}

TEST(Budgetzeitraum, BetragEinesNeuenBudgets)
{
    struct Fall {
        const char* text;
        std::optional<Geld> betrag;
        const char* meldung;
    };
    // Amounts from 1 to 3000 inclusive pass, with a comma as the decimal mark. "0" gets the prompt
    // for an amount, while 0,99, 3000,01 and -5 get the range message.
    const Fall faelle[] = {
        {"25", euro(25), ""},
        {"12,50", euro(12.5), ""},
        {"1", euro(1), ""},
        {"3000", euro(3000), ""},
        {"abc", std::nullopt, "Geben Sie einen gültigen Währungsbetrag an, wie hoch das neue Budget sein soll."},
        {"", std::nullopt, "Geben Sie einen gültigen Währungsbetrag an"},
        {"0", std::nullopt, "Geben Sie in € an, wie hoch das neue Budget sein soll."},
        {"0,99", std::nullopt, "Das Budget muss zwischen 1 und 3000 € liegen."},
        {"3000,01", std::nullopt, "Das Budget muss zwischen 1 und 3000 € liegen."},
        {"-5", std::nullopt, "Das Budget muss zwischen 1 und 3000 € liegen."},
    };
    for (const auto& f : faelle) {
        // The currency symbol is passed in and appears in the messages.
        const auto e = betragPruefen(QString::fromUtf8(f.text), QStringLiteral("€"));
        if (f.betrag) {
            ASSERT_TRUE(std::holds_alternative<Geld>(e)) << f.text;
            EXPECT_EQ(std::get<Geld>(e), *f.betrag) << f.text;
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(e)) << f.text;
            // Only the start of each message is compared, so the empty-text case shares the
            // beginning of the "abc" message.
            EXPECT_TRUE(std::get<QString>(e).startsWith(QString::fromUtf8(f.meldung))) << f.text;
        }
    }
}

TEST(Budgetprognose, TagDesVerbrauchsRestProTagUndMinuten)
{
    const Zeitraum maerz{d(2024, 3, 1), d(2024, 3, 31)};
    struct Fall {
        const char* name;
        Geld betrag, verbrauch;
        QDate heute;
        std::optional<Geld> minutenpreis;
        Budgetprognose erwartet;
    };
    // Today counts as a remaining day, so 10 March leaves 22 days and 11 March leaves 21. In the
    // "angebrochener Tag" case, 5.50 over 11 days is 0.50 a day and the 4.50 left runs out on the
    // 20th. The two last cases show 30/0.05 = 600 minutes and 1/0.03 = 33.3, cut down to 33. Once
    // the budget is overspent, the date is today and nothing is left per day.
    const Fall faelle[] = {
        // 10 days, 5.00 spent: 0.50 a day, the 5.00 left last 10 more days.
        {"reicht bis zum 20.",
         euro(10),
         euro(5),
         d(2024, 3, 10),
         std::nullopt,
         {d(2024, 3, 20), euro(5).geteiltDurch(22), std::nullopt}},
        // 4.50 left at 0.50 a day: used up during the ninth day after today.
        {"angebrochener Tag",
         euro(10),
         euro(5.5),
         d(2024, 3, 11),
         std::nullopt,
         {d(2024, 3, 20), euro(4.5).geteiltDurch(21), std::nullopt}},
        {"reicht über das Ende",
         euro(30),
         euro(1),
         d(2024, 3, 10),
         std::nullopt,
         {std::nullopt, euro(29).geteiltDurch(22), std::nullopt}},
        {"nichts verbraucht",
         euro(30),
         Geld(),
         d(2024, 3, 1),
         euro(0.05),
         {std::nullopt, euro(30).geteiltDurch(31), 600}},
        {"aufgebraucht", euro(20), euro(23.5), d(2024, 3, 15), euro(0.05), {d(2024, 3, 15), Geld(), 0}},
        {"letzter Tag", euro(20), euro(19), d(2024, 3, 31), euro(0.03), {std::nullopt, euro(1), 33}},
    };
    for (const auto& f : faelle) {
        // Without a price per minute there is no count of minutes left, as the first three cases
        // expect.
        const Budgetprognose p = prognose(f.betrag, f.verbrauch, maerz, f.heute, f.minutenpreis);
        EXPECT_EQ(p.aufgebrauchtAm, f.erwartet.aufgebrauchtAm) << f.name;
        EXPECT_EQ(p.restminuten, f.erwartet.restminuten) << f.name;
        // A cent's fraction may go either way in the division.
        EXPECT_LE(std::abs(p.proRestTag.zehntausendstel() - f.erwartet.proRestTag.zehntausendstel()), 1) << f.name;
    }
}

TEST(Budgetprognose, InWorten)
{
    const tarife::Anzeigeformat f;
    // With a date, an amount per day and minutes, there are three lines. A zero amount per day
    // with a date gives only the used-up sentence, and without a date the text says the budget
    // lasts and has no minutes line.
    EXPECT_EQ(prognosetext({d(2024, 3, 20), euro(0.25), 100}, f),
              "Beim bisherigen Verbrauch ist das Budget am Mittwoch, dem 20. März aufgebraucht.\n"
              "Bis zum Ende des Zeitraums bleiben 0,25 € pro Tag.\n"
              "Zum aktuellen Tarif reicht der Rest noch für 100 Minuten.");
    EXPECT_EQ(prognosetext({d(2024, 3, 15), Geld(), std::nullopt}, f), "Das Budget ist bereits aufgebraucht.");
    EXPECT_EQ(prognosetext({std::nullopt, euro(1), std::nullopt}, f),
              "Beim bisherigen Verbrauch reicht das Budget bis zum Ende des Zeitraums.\n"
              "Bis zum Ende des Zeitraums bleiben 1,00 € pro Tag.");
}

TEST(Budgetabschlusstexte, ErgebnisDerPeriode)
{
    struct Fall {
        Budgetart art;
        double betrag, verbrauch;
        const char* budget;
        const char* gebuehren;
        const char* abschluss;
        bool rot;
        const char* urteil;
    };
    // A deficit reads "-3,50 €" for both kinds. A surplus is "+ 5,00 €" with a space for the month
    // and "+7,50 €" without one for the week. Spending exactly the amount counts as kept and is
    // not red.
    const Fall faelle[] = {
        {Budgetart::Monat, 20, 23.5, "20,00 €", "23,50 €", "-3,50 €", true,
         "Sie haben Ihr geplantes Budget überschritten!"},
        {Budgetart::Monat, 20, 15, "20,00 €", "15,00 €", "+ 5,00 €", false,
         "Sie haben Ihr Budget erfolgreich eingehalten!"},
        {Budgetart::Monat, 20, 20, "20,00 €", "20,00 €", "+ 0,00 €", false,
         "Sie haben Ihr Budget erfolgreich eingehalten!"},
        {Budgetart::Woche, 10, 12.5, "10,00 €", "12,50 €", "-2,50 €", true, "Sie haben Ihr Budget überschritten!"},
        {Budgetart::Woche, 10, 2.5, "10,00 €", "2,50 €", "+7,50 €", false,
         "Sie haben Ihr Budget erfolgreich eingehalten!"},
    };
    for (const auto& f : faelle) {
        Budgetabschluss::Ansicht a;
        // Only the kind, amount and spending are given; the other fields stay empty, which is
        // enough for the result texts.
        Budgetabschluss::ergebnistexte({f.art, euro(f.betrag), euro(f.verbrauch), {}, std::nullopt}, {}, a);
        EXPECT_EQ(a.budget, QString::fromUtf8(f.budget)) << f.abschluss;
        EXPECT_EQ(a.gebuehren, QString::fromUtf8(f.gebuehren)) << f.abschluss;
        EXPECT_EQ(a.abschluss, QString::fromUtf8(f.abschluss));
        EXPECT_EQ(a.abschlussRot, f.rot) << f.abschluss;
        EXPECT_EQ(a.urteil, QString::fromUtf8(f.urteil)) << f.abschluss;
    }
}
