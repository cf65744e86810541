// The texts of the warning windows as functions of the figures they name.
#include "service/warnings/Warntexte.h"

#include "service/tariffs/Tarifzustand.h"

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Keeps the defaults apart from the country. For Switzerland it sets "Fr." and a "." decimal
// separator, and the expected Swiss text puts the symbol before the amount.
tarife::Anzeigeformat format(Land land)
{
    tarife::Anzeigeformat f;
    f.waehrung.land = land;
    if (land == Land::Schweiz) {
        f.waehrung.symbol = QStringLiteral("Fr.");
        f.waehrung.dezimaltrenner = QStringLiteral(".");
    }
    return f;
}

// Dereferences the parsed optional without a check, so only literals that parse may be passed.
Geld geld(const char* text)
{
    return *Geld::ausText(QString::fromLatin1(text));
}

} // namespace

// Exactly 60 seconds gives the singular and a full stop. The other cases end with "!". Whole hours
// leave out the minutes, and hours and minutes are joined with "und": 3660 s is 1 hour and 1
// minute, and 5400 s is 1 hour and 30 minutes.
TEST(Warntexte, Zeitwarnungen)
{
    const struct {
        std::int32_t sekunden;
        const char* text;
    } faelle[] = {
        {60, "Sie sind seit einer Minute verbunden."},
        {120, "Sie sind seit 2 Minuten verbunden!"},
        {1800, "Sie sind seit 30 Minuten verbunden!"},
        {3600, "Sie sind seit 1 Stunde verbunden!"},
        {3660, "Sie sind seit 1 Stunde und 1 Minute verbunden!"},
        {5400, "Sie sind seit 1 Stunde und 30 Minuten verbunden!"},
        {7200, "Sie sind seit 2 Stunden verbunden!"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(warntexte::zeitwarnung(f.sekunden), QString::fromUtf8(f.text)) << f.sekunden;
}

TEST(Warntexte, GeldwarnungenNachLand)
{
    // An amount with cents gets two decimals and a comma, for example 0.5 shown as 0,50 €. A whole
    // amount gets none. The data figure 1234 gets a dot as thousands separator.
    EXPECT_EQ(warntexte::geldwarnung(geld("0.5"), format(Land::Deutschland)), "Sie haben bereits 0,50 € verbraucht!");
    EXPECT_EQ(warntexte::geldwarnung(geld("2"), format(Land::Deutschland)), "Sie haben bereits 2 € verbraucht!");
    EXPECT_EQ(warntexte::geldwarnung(geld("2"), format(Land::Schweiz)), "Sie haben bereits Fr. 2 verbraucht!");
    EXPECT_EQ(warntexte::datenwarnung(1234), "Es wurden bereits 1.234 MB Daten übertragen!");
}

TEST(Warntexte, Pausenvorschlaege)
{
    const auto f = format(Land::Deutschland);
    EXPECT_EQ(warntexte::pausenbetrag(geld("2.5"), f), "2,50 €");
    EXPECT_EQ(warntexte::pausenbetrag(geld("4"), f), "4 €");
    // The second argument true gives the wording with "heute" and a line break.
    EXPECT_EQ(warntexte::geldpause("4 €", true), "Sie haben heute bereits 4 € an Gebühren\nverbraucht!");
    const struct {
        std::int32_t minuten;
        bool ganztags;
        const char* text;
    } faelle[] = {
        {1, false, "Sie sind bereits  1 Minute verbunden!"},
        {45, false, "Sie sind bereits 45 Minuten verbunden!"},
        {60, false, "Sie sind bereits 60 Minuten verbunden!"},
        {61, false, "Sie sind bereits 1 Stunde und 1 Minute verbunden!"},
        {150, false, "Sie sind bereits 2 Stunden und 30 Minuten verbunden!"},
        {120, true, "Sie waren heute bereits insgesamt\n2 Stunden verbunden!"},
    };
    // Up to 60 the figure is given as minutes, with a single digit padded to two places (hence two
    // spaces before "1"). At 61 and above it is given as hours and minutes, for example 150 as 2
    // hours and 30 minutes. With ganztags the wording is the daily total over two lines.
    for (const auto& fall : faelle)
        EXPECT_EQ(warntexte::zeitpause(fall.minuten, fall.ganztags), QString::fromUtf8(fall.text)) << fall.minuten;
}

TEST(Warntexte, BudgetalarmeUnterUndUeberDemBetrag)
{
    const auto f = format(Land::Deutschland);
    // A budget of 10 with 7.5 used gives 75 % and a remainder of 2,50 € labelled "Übrig:", and it
    // is not marked as exceeded.
    const Alarmtext unter = warntexte::budgetalarm(Alarmart::Wochenbudget, geld("10"), geld("7.5"), f);
    EXPECT_EQ(unter.ueberschrift, "Wochenbudget");
    EXPECT_EQ(unter.text, "Sie haben mittlerweile 75 % Ihres Wochenbudgets verbraucht.\n\nEvtl. sollten Sie die "
                          "Verbindung jetzt trennen.");
    EXPECT_EQ(unter.restBeschriftung, "Übrig:");
    EXPECT_EQ(unter.rest, "2,50 €");
    EXPECT_FALSE(unter.ueberschritten);

    // At 10.5 the budget is just exceeded: the heading says so and the overrun of 0,50 € is
    // labelled "Überschritten um:". At 12 the overrun is 20 %, and the heading and text use the
    // "weiter" wording instead.
    const Alarmtext eben = warntexte::budgetalarm(Alarmart::Monatsbudget, geld("10"), geld("10.5"), f);
    EXPECT_EQ(eben.ueberschrift, "Monatsbudget überschritten!");
    EXPECT_TRUE(eben.text.startsWith("Sie haben eben Ihr Monatsbudget überschritten."));
    EXPECT_TRUE(eben.text.contains("in diesem Monat verzichten"));
    EXPECT_EQ(eben.restBeschriftung, "Überschritten um:");
    EXPECT_EQ(eben.rest, "0,50 €");

    const Alarmtext weiter = warntexte::budgetalarm(Alarmart::Wochenbudget, geld("10"), geld("12"), f);
    EXPECT_EQ(weiter.ueberschrift, "Wochenbudget weiter überschritten!");
    EXPECT_TRUE(weiter.text.startsWith("Sie haben Ihr Wochenbudget mittlerweile um 20 % überschritten."));
    EXPECT_TRUE(weiter.text.contains("in dieser Woche unter allen Umständen"));
}

TEST(Warntexte, FreiminutenUndFreivolumen)
{
    // 36000 s is 10 hours, so the text speaks of free hours. The amount is shown as 600 min, 9000
    // s used is 150 min or 25 %, and 450 min remain. 5400 s is 90 minutes and is named as free
    // minutes.
    const Alarmtext stunden = warntexte::freizeitalarm("Surf", 36000, 9000);
    EXPECT_EQ(stunden.prozent, 25);
    EXPECT_TRUE(stunden.text.startsWith("Sie haben mittlerweile 25 % Ihrer 10 Freistunden bei Surf verbraucht."));
    EXPECT_EQ(stunden.betrag, "600 min");
    EXPECT_EQ(stunden.rest, "450 min");
    const Alarmtext minuten = warntexte::freizeitalarm("Surf", 5400, 2700);
    EXPECT_TRUE(minuten.text.contains("Ihrer 90 Freiminuten bei Surf"));

    // 100 and 50 times 1048576 bytes are 100 MB and 50 MB, which gives the 50 % in the text.
    const Alarmtext volumen =
        warntexte::freivolumenalarm("Surf", Geld::ausGanzen(100 * 1048576), Geld::ausGanzen(50 * 1048576), 1024, 50);
    EXPECT_EQ(volumen.ueberschrift, "Freies Datenvolumen");
    EXPECT_TRUE(volumen.text.startsWith("Sie haben mittlerweile 50 % der 100 MB Ihres Freivolumens bei Surf"));
}

TEST(Warntexte, InternetTarifEreignisse)
{
    tarife::Tarifzustand t;
    t.internet.provName = QStringLiteral("Surf");
    t.internet.provNächsterAbrechnungstermin = QDate(2004, 4, 1);
    t.internet.ProvFreiminutenGesamt = 3600;
    t.internet.sProvPreisAnzeige = QStringLiteral("1,5 Cent/min");
    t.internet.provEnthältTelgebühren = true;
    // 3600 s of free time reappears as 60 free minutes, and the next billing date is written as
    // "1. April".
    EXPECT_EQ(warntexte::freizeitAufgebraucht(t).text,
              "Sie haben eben Ihre monatlichen Freiminuten bei Surf aufgebraucht. Ab sofort fallen auch "
              "zeitabhängige Surf-Gebühren während der Verbindung an (zurzeit 1,5 Cent/min).\n\nSie erhalten am 1. "
              "April erneut 60 Freiminuten bei Surf.");
    // 500 × 1048576 bytes shows as 500 MB. A price of 0.0125 per 1048576-byte unit shows as "1,25
    // Cent pro MB".
    t.internet.cProvTrafficKontingent = Geld::ausGanzen(500 * 1048576);
    t.internet.lProvDatenvolumenBasis = 1024;
    t.internet.slTrafficEinheitPreis = 0.0125f;
    t.internet.cTrafficEinheitBytes = Geld::ausGanzen(1048576);
    EXPECT_EQ(warntexte::freivolumenAufgebraucht(t, format(Land::Deutschland)).text,
              "Sie haben eben Ihr monatliches Freivolumen bei Surf aufgebraucht. Ab sofort fallen Gebühren auf "
              "Datenvolumenbasis an (1,25 Cent pro MB).\n\nSie erhalten am 1. April erneut 500 MB an Freivolumen bei "
              "Surf.");
    EXPECT_EQ(warntexte::maximalgebuehr("Surf", QDate(2004, 4, 1)).ueberschrift, "Provider-Maximalgebühr");
    EXPECT_TRUE(warntexte::freizeitAufgefuellt("Surf", 3600).text.contains("nun wieder 60 Freiminuten"));
    EXPECT_EQ(warntexte::stundenhinweis(14), "Es wurde eben 14 Uhr.");
    // 8 March 2004 was a Monday, which the expected text names.
    EXPECT_EQ(warntexte::tageshinweis(QDate(2004, 3, 8)), "Es ist jetzt Montag, der 8. März.");
}
