// The cost of a connection in one band: every begun unit in full, the base
// fee once, and units of a single length counted as the decimals they are.
#include "tariff-graph/Grafikkosten.h"
#include "tariff-graph/EingebauteTarifgrafik.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::tarifgrafik;

TEST(Grafikkosten, EinheitenUndKosten)
{
    struct Fall {
        float einheit;
        float preis;
        int sekunden;
        const char* grundgebuehr;
        std::int64_t einheiten;
        const char* kosten;
    };
    const Fall faelle[] = {
        {90, 0.06f, 300, "0", 4, "0.24"},         // 3.33 units are 4
        {90, 0.06f, 300, "0.05", 4, "0.29"},      // plus the base fee once
        {240, 0.06f, 240, "0", 1, "0.06"},        // exactly one unit
        {240, 0.06f, 241, "0", 2, "0.12"},        // a second begun
        {11.4f, 0.06f, 19 * 60, "0", 100, "6"},   // 1140 / 11.4 = 100, not 101
        {16.7f, 0.06f, 167 * 60, "0", 600, "36"}, // 10020 / 16.7 = 600
        {3.34f, 0.06f, 334, "0", 100, "6"},
        {2.61f, 0.06f, 261, "0", 100, "6"},
        {60, 0.0414f, 60 * 60, "0", 60, "2.484"},
        {0, 0.06f, 300, "0", 0, "0"},  // no unit: nothing to count
        {-5, 0.06f, 300, "0", 0, "0"}, // nor a negative one
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(einheitenFuer(f.sekunden, f.einheit), f.einheiten) << f.einheit << " s, " << f.sekunden << " s";
        const Grafikband band{"x", 0, 24, f.einheit, f.preis};
        EXPECT_EQ(kostenFuer(band, f.sekunden, *Geld::ausText(f.grundgebuehr)), *Geld::ausText(f.kosten))
            << f.einheit << " s, " << f.sekunden << " s";
    }
}

TEST(Grafikkosten, KeineLaengeVonEinsBisDreihundertMinutenZaehltEineEinheitZuViel)
{
    // Every unit length of the built-in tables, every length of the box:
    // the count is the exact quotient of decimals, rounded up.
    const QList<Grafikband> baender = EingebauteTarifgrafik::baender("Deutsche Telekom", "C-Mobilboxen", 1, {}) +
                                      EingebauteTarifgrafik::baender("PTA", "Mobilfunk 1", 1, {}) +
                                      EingebauteTarifgrafik::baender("Deutsche Telekom", "Singapur", 1, {});
    for (const Grafikband& b : baender) {
        // Unit lengths in hundredths of a second are whole numbers.
        const std::int64_t hundertstel = std::llround(alsDezimal(b.einheit) * 100);
        for (int minuten = 1; minuten <= 300; ++minuten) {
            const std::int64_t zaehler = static_cast<std::int64_t>(minuten) * 60 * 100;
            const std::int64_t erwartet = (zaehler + hundertstel - 1) / hundertstel;
            EXPECT_EQ(einheitenFuer(minuten * 60, b.einheit), erwartet) << b.einheit << " s, " << minuten << " min";
        }
    }
}
