// Country, currency symbol and digits from the locale and its overrides.
// The expectations hold whether or not the system has generated the locale:
// both sources agree on these values.
#include "platform/ports/LinuxGebietsschema.h"

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Names are read as Latin-1 and values as UTF-8, so values such as "de_AT:öS" keep their letters.
QProcessEnvironment umgebung(std::initializer_list<std::pair<const char*, const char*>> werte)
{
    QProcessEnvironment u;
    for (const auto& [name, wert] : werte)
        u.insert(QString::fromLatin1(name), QString::fromUtf8(wert));
    return u;
}

} // namespace

TEST(Gebietsschema, LandUndWaehrungAusTarimonLand)
{
    struct Fall {
        const char* tarimonLand;
        Land land;
        const char* symbol;
        int stellen;
        const char* dezimaltrenner;
    };
    // Each row sets LANG=de_CH.UTF-8 alongside TARIMON_LAND, so any country other than Schweiz
    // shows that TARIMON_LAND won. A symbol after the colon replaces the locale's one, except that
    // a country's own old symbols (DM, DEM, ATS, öS) become € at home; "de_AT:DM" therefore keeps
    // DM. Countries other than Austria and Switzerland count as Deutschland, and a null symbol or
    // separator leaves that value unchecked.
    const Fall faelle[] = {
        {"de_DE", Land::Deutschland, "€", 2, ","},
        {"de_DE.UTF-8", Land::Deutschland, "€", 2, ","},
        {"de_DE:DM", Land::Deutschland, "€", 2, ","},
        {"de_DE:DEM", Land::Deutschland, "€", 2, ","},
        {"de_AT", Land::Oesterreich, "€", 2, ","},
        {"de_AT:ATS", Land::Oesterreich, "€", 2, ","},
        {"de_AT:öS", Land::Oesterreich, "€", 2, ","},
        {"de_AT:ÖS", Land::Oesterreich, "€", 2, ","},
        {"de_CH", Land::Schweiz, "CHF", 2, "."},
        {"fr_CH", Land::Schweiz, "CHF", 2, nullptr}, // Switzerland whatever the language
        {"de_CH:DM", Land::Schweiz, "DM", 2, "."},   // old symbols are replaced only at home
        {"de_AT:DM", Land::Oesterreich, "DM", 2, ","},
        {"de_AT:", Land::Oesterreich, "€", 2, ","}, // no symbol given: the locale's
        {"fr_FR", Land::Deutschland, "€", 2, ","},
        {"fr_FR:FRF", Land::Deutschland, "FRF", 2, ","}, // another country keeps its symbol
        {"en_GB", Land::Deutschland, "£", 2, "."},
        {"ja_JP", Land::Deutschland, nullptr, 0, nullptr},
        // No money data at all: the German way of writing.
        {"C", Land::Deutschland, "€", 2, ","},
        {"POSIX", Land::Deutschland, "€", 2, ","},
    };
    for (const Fall& f : faelle) {
        const LinuxGebietsschema g(umgebung({{"TARIMON_LAND", f.tarimonLand}, {"LANG", "de_CH.UTF-8"}}));
        EXPECT_EQ(g.land(), f.land) << f.tarimonLand;
        if (f.symbol) {
            EXPECT_EQ(g.waehrungssymbol(), QString::fromUtf8(f.symbol)) << f.tarimonLand;
        }
        EXPECT_EQ(g.waehrungsstellen(), f.stellen) << f.tarimonLand;
        if (f.dezimaltrenner) {
            EXPECT_EQ(g.dezimaltrenner(), QString::fromUtf8(f.dezimaltrenner)) << f.tarimonLand;
        }
        // The currency format carries the same country that land() reports.
        EXPECT_EQ(g.waehrungsformat().land, g.land());
    }
}

TEST(Gebietsschema, ReihenfolgeDerVariablen)
{
    struct Fall {
        QProcessEnvironment umgebung;
        Land land;
        const char* name;
    };
    // The rows fix the order TARIMON_LAND, then LC_ALL, then LC_MONETARY, then LANG, with an empty
    // variable counting as unset. With none set, the name is "C" and the country is Deutschland.
    const Fall faelle[] = {
        {umgebung({{"LANG", "de_CH.UTF-8"}}), Land::Schweiz, "de_CH.UTF-8"},
        {umgebung({{"LANG", "de_CH.UTF-8"}, {"LC_MONETARY", "de_AT.UTF-8"}}), Land::Oesterreich, "de_AT.UTF-8"},
        {umgebung({{"LANG", "de_CH"}, {"LC_MONETARY", "de_AT"}, {"LC_ALL", "fr_FR"}}), Land::Deutschland, "fr_FR"},
        {umgebung({{"LC_ALL", "fr_FR"}, {"TARIMON_LAND", "de_AT"}}), Land::Oesterreich, "de_AT"},
        {umgebung({{"LC_ALL", ""}, {"LANG", "de_AT"}}), Land::Oesterreich, "de_AT"}, // empty counts as unset
        {umgebung({}), Land::Deutschland, "C"},
    };
    for (const Fall& f : faelle) {
        const LinuxGebietsschema g(f.umgebung);
        EXPECT_EQ(g.gebietsname(), QString::fromLatin1(f.name));
        EXPECT_EQ(g.land(), f.land) << f.name;
    }
}

TEST(Gebietsschema, LandAusGebietsname)
{
    struct Fall {
        const char* name;
        Land land;
    };
    // The country is taken from the part after the language and any script, joined by '_' or '-',
    // ignoring case, codeset and modifier. Any other country, or none at all, as in "de_LI" or "",
    // gives Deutschland.
    const Fall faelle[] = {
        {"de_AT.ISO-8859-1@euro", Land::Oesterreich},
        {"it_CH", Land::Schweiz},
        {"sr_Latn_CH", Land::Schweiz},
        {"de-CH", Land::Schweiz},
        {"de", Land::Deutschland},
        {"de_LI", Land::Deutschland},
        {"", Land::Deutschland},
        {"de_at", Land::Oesterreich},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(LinuxGebietsschema::landAusGebietsname(QString::fromLatin1(f.name)), f.land) << f.name;
}
