// The spelling of values in the store: what other writers left there must be
// read, and what we write must read back unchanged.
#include "common/einstellungen/Wertkodierung.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::wertkodierung;

// Switches accept any number, with nonzero meaning true ("-1", "2", "0.5"), and true or false in
// any letter case, ignoring surrounding spaces. Empty text, other words and trailing junk give no
// value, and writing uses "1" and "0".
TEST(Wertkodierung, Schalter)
{
    struct Fall {
        QString text;
        std::optional<bool> erwartet;
    };
    const Fall faelle[] = {
        {"1", true},    {"0", false},     {"-1", true},  {"True", true}, {"False", false},
        {"TRUE", true}, {"false", false}, {" 1 ", true}, {"2", true},    {"0.5", true},
        {"0.0", false}, {"", {}},         {"ja", {}},    {"1x", {}},     {"Wahr", {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(schalterAusText(f.text), f.erwartet) << f.text.toStdString();
    EXPECT_EQ(schalterText(true), "1");
    EXPECT_EQ(schalterText(false), "0");
}

TEST(Wertkodierung, GanzeZahlen)
{
    struct Fall {
        QString text;
        std::optional<std::int64_t> erwartet;
    };
    // Leading spaces and a plus sign are accepted and the full 64-bit range is read. One past
    // INT64_MAX, decimals and inner spaces give no value.
    const Fall faelle[] = {
        {"991", 991},
        {" 120", 120},
        {"-5", -5},
        {"+7", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", {}},
        {"", {}},
        {"-", {}},
        {"12.5", {}},
        {"1 000", {}},
        {"abc", {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zahlAusText(f.text), f.erwartet) << f.text.toStdString();
    // Written numbers read back unchanged, INT64_MIN included.
    for (const std::int64_t z : {std::int64_t{0}, std::int64_t{-42}, std::int64_t{991}, INT64_MIN})
        EXPECT_EQ(zahlAusText(zahlText(z)), z);
}

TEST(Wertkodierung, BruecheUnabhaengigVomGebietsschema)
{
    struct Fall {
        QString text;
        std::optional<Geld> erwartet;
    };
    // Only a dot separates decimals, whatever the locale, so a grouped text like "1.000,50" is
    // refused.
    const Fall faelle[] = {
        {"2.5", Geld::ausZehntausendsteln(25000)},
        {" 0.0123", Geld::ausZehntausendsteln(123)},
        {"4", Geld::ausGanzen(4)},
        {"-3.25", Geld::ausZehntausendsteln(-32500)},
        {"", {}},
        {"1.000,50", {}},
        {"zwei", {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(bruchAusText(f.text), f.erwartet) << f.text.toStdString();

    struct Ausgabe {
        Geld betrag;
        QString text;
    };
    // Output drops trailing zeros: 2.5000 is written "2.5", a whole amount has no point, and zero
    // is "0".
    const Ausgabe ausgaben[] = {
        {Geld::ausGanzen(2), "2"},
        {Geld::ausZehntausendsteln(25000), "2.5"},
        {Geld::ausZehntausendsteln(123), "0.0123"},
        {Geld::ausZehntausendsteln(-42500), "-4.25"},
        {Geld(), "0"},
    };
    for (const Ausgabe& a : ausgaben) {
        EXPECT_EQ(bruchText(a.betrag), a.text);
        EXPECT_EQ(bruchAusText(bruchText(a.betrag)), a.betrag);
    }
}

TEST(Wertkodierung, DatumstextMonatZuerst)
{
    EXPECT_EQ(datumText(QDate(2004, 3, 7)), "03-07-2004");
    EXPECT_EQ(datumAusText("01-01-1998"), QDate(1998, 1, 1));
    EXPECT_EQ(datumAusText("12-31-2003"), QDate(2003, 12, 31));
    // Dates are month-day-year with hyphens, so "31-12-2003" and "13-01-2004" fail on months 31
    // and 13. Dots and ISO order are refused.
    for (const char* falsch : {"", "0", "31-12-2003", "2003-12-31", "13-01-2004", "01.01.1998"})
        EXPECT_EQ(datumAusText(falsch), std::nullopt) << falsch;
}

TEST(Wertkodierung, KurzdatumDesGebietsschemas)
{
    struct Fall {
        const char* gebietsschema;
        QDate tag;
        QString text;
    };
    // Short dates follow the locale both ways, with leading zeros only where the locale writes
    // them.
    const Fall faelle[] = {
        {"de_DE", QDate(2004, 3, 7), "07.03.2004"},
        {"de_AT", QDate(2004, 12, 24), "24.12.2004"},
        {"en_US", QDate(2004, 3, 7), "3/7/2004"},
        {"fr_FR", QDate(2004, 3, 7), "07/03/2004"},
    };
    for (const Fall& f : faelle) {
        const QLocale l(f.gebietsschema);
        EXPECT_EQ(kurzdatumText(f.tag, l), f.text) << f.gebietsschema;
        EXPECT_EQ(kurzdatumAusText(f.text, l), f.tag) << f.gebietsschema;
    }
    // Two-digit years of older writers fall into 1930 to 2029.
    const QLocale de("de_DE");
    EXPECT_EQ(kurzdatumAusText("07.03.04", de), QDate(2004, 3, 7));
    EXPECT_EQ(kurzdatumAusText("07.03.29", de), QDate(2029, 3, 7));
    EXPECT_EQ(kurzdatumAusText("07.03.30", de), QDate(1930, 3, 7));
    // The US two-digit form reads through the same year window.
    EXPECT_EQ(kurzdatumAusText("3/7/04", QLocale("en_US")), QDate(2004, 3, 7));
    for (const char* falsch : {"", "0", "32.01.2004", "gestern", "2004-03-07"})
        EXPECT_EQ(kurzdatumAusText(falsch, de), std::nullopt) << falsch;
}

TEST(Wertkodierung, NamenslistenMitEndezeichen)
{
    struct Fall {
        QString text;
        QStringList namen;
    };
    // Each name is followed by the terminator "*#+", and empty text is an empty list.
    const Fall faelle[] = {
        {"", {}},
        {"a*#+", {"a"}},
        {"a*#+b*#+", {"a", "b"}},
        {"T-Online*#+Arcor Internet by Call*#+", {"T-Online", "Arcor Internet by Call"}},
        {"a*#+b", {"a", "b"}}, // a truncated list keeps its last name
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(listeAusText(f.text), f.namen) << f.text.toStdString();
    // wertOder("?") would give "?" on failure, so these lines also check that the writes succeed.
    EXPECT_EQ(listeText({"a", "b"}).wertOder("?"), "a*#+b*#+");
    EXPECT_EQ(listeText({}).wertOder("?"), "");

    // A name containing the terminator cannot be written. The result is an invalid-argument error
    // whose text quotes the name.
    const auto verboten = listeText({"a", "b*#+c"});
    ASSERT_FALSE(verboten.ok());
    EXPECT_EQ(verboten.fehlernummer(), fehlernr::UngueltigesArgument);
    EXPECT_TRUE(verboten.fehler().beschreibung.contains("b*#+c"));
}
