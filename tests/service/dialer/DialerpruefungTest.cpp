// The premium-rate check, line by line of the monitor's status text, and
// the exclusion patterns.
#include "service/dialer/Dialerpruefung.h"

#include <gtest/gtest.h>

namespace tarimon::test {
namespace {

using dialer::musterPasst;
using dialer::teureNummern;
using dialer::zuWarnendeNummer;

// Builds a two-line monitor status text, each line prefixed "1:" and "2:" and ended by CRLF, so
// every case below can give just the two lines' contents.
QString text(const char* zeile1, const char* zeile2)
{
    return QStringLiteral("1:%1\r\n2:%2\r\n").arg(QString::fromUtf8(zeile1), QString::fromUtf8(zeile2));
}

// The cases show which calls count as premium. A 0190 or 0900 number counts in the third field
// while the state is "ruft" or "> besetzt", also behind a 01033 prefix. With a redirect only the
// part before '>' is reported. Incoming ("<"), ringing and held ("> wartet") calls are not
// reported, nor is a premium number in the second field. Prefix and state must meet on one line,
// and any number of lines is read.
TEST(Dialerpruefung, ZeileFuerZeile)
{
    const struct {
        const char* name;
        QString statustext;
        QStringList nummern;
    } faelle[] = {
        {"frei", text(",,,0", ",,,0"), {}},
        {"0190 wird gewählt", text("ruft,0301234,01901234567,1", ",,,0"), {"01901234567"}},
        {"0900 verbunden", text("> besetzt,0301234,09001234,1", ",,,0"), {"09001234"}},
        {"hinter 01033", text("ruft,0301234,01033090055,1", ",,,0"), {"01033090055"}},
        {"mit Umleitung", text("> besetzt,0301234,01905555>0301111,1", ",,,0"), {"01905555"}},
        {"eingehend aus 0190", text("< besetzt,0301234,01901234,1", ",,,0"), {}},
        {"klingelt", text("klingelt,0301234,01901234,1", ",,,0"), {}},
        {"gehalten", text("> wartet,0301234,01901234,1", ",,,0"), {}},
        // The prefix on one line and the state on another is no premium call.
        {"Muster und Zustand getrennt", text("> wartet,0301234,01901234,1", "ruft,0301234,0301999,1"), {}},
        {"eigene 0900-Nummer", text("ruft,09001111,0301999,1", ",,,0"), {}},
        {"teuer auf Zeile 2 neben normal",
         text("> besetzt,0301234,0301999,1", "ruft,0301234,09005555,1"),
         {"09005555"}},
        {"zwei Controller", QStringLiteral("1:,,,0\r\n2:,,,0\r\n3:ruft,0301234,01905,1\r\n4:,,,0\r\n"), {"01905"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(teureNummern(f.statustext), f.nummern) << f.name;
}

// Whole-number match unless wildcards: '*' takes any run, even an empty one, so "*" matches
// anything. '?' takes exactly one character and '#' exactly one digit, which is why "0190#*" fails
// on "0190".
TEST(Dialerpruefung, Ausnahmemuster)
{
    const struct {
        const char* muster;
        const char* nummer;
        bool passt;
    } faelle[] = {
        {"01901234", "01901234", true}, {"01901234", "019012345", false}, {"0190*", "01901234", true},
        {"0190*", "0900", false},       {"019012?4", "01901234", true},   {"019012?4", "0190124", false},
        {"0190####", "01901234", true}, {"0190####", "0190123", false},   {"0190#*", "0190", false},
        {"*", "09001", true},           {"0900*5", "09001235", true},     {"0900*5", "09001236", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(musterPasst(QString::fromUtf8(f.muster), QString::fromUtf8(f.nummer)), f.passt)
            << f.muster << " / " << f.nummer;
}

TEST(Dialerpruefung, AusgenommeneNummerVerdecktKeineAndere)
{
    const QString zwei = text("> besetzt,0301234,01901111,1", "ruft,0301234,09002222,1");
    EXPECT_EQ(zuWarnendeNummer(zwei, QString()), std::optional<QString>(QStringLiteral("01901111")));
    // The held 0190 call is excluded; the new 0900 call on line 2 is warned of.
    EXPECT_EQ(zuWarnendeNummer(zwei, QStringLiteral("0190*x")), std::optional<QString>(QStringLiteral("09002222")));
    EXPECT_EQ(zuWarnendeNummer(zwei, QStringLiteral("0190*x09002222x")), std::nullopt);
    EXPECT_EQ(zuWarnendeNummer(text(",,,0", ",,,0"), QString()), std::nullopt);
}

} // namespace
} // namespace tarimon::test
