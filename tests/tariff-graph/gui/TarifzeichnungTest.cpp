// The chart's geometry: where the bars of the bands stand, how high they
// reach against the scale, and where the time marker is.
#include "tariff-graph/gui/Tarifzeichnung.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::tarifgrafik;

TEST(Tarifzeichnung, BalkenUndMarker)
{
    Diagrammdaten d;
    d.tarif.liste.baender = {{"Abend", 0, 7, 240, 0.06f}, {"Tag", 7, 11, 90, 0.06f}, {"Abend", 18, 6, 240, 0.06f}};
    d.tarif.kosten = {*Geld::ausText("0.12"), *Geld::ausText("0.24"), *Geld::ausText("0.12")};
    EXPECT_DOUBLE_EQ(Tarifzeichnung::skalenmaximum(d), 0.34);
    const QList<Balken> b = Tarifzeichnung::balken(d);
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0].flaeche.left(), 280);
    EXPECT_EQ(b[0].flaeche.width(), 150 * 7 - 6);
    EXPECT_EQ(b[1].flaeche.left(), 280 + 150 * 7);
    EXPECT_NEAR(b[1].flaeche.height(), 0.24 * 1630 / 0.34, 1e-6);
    EXPECT_EQ(b[2].flaeche.left(), 280 + 150 * 18);
    d.einheitenlaengen = true;
    EXPECT_DOUBLE_EQ(Tarifzeichnung::skalenmaximum(d), 250);
    EXPECT_EQ(Tarifzeichnung::markerX(QTime(10, 30)), 280 + 1500 + 75);
    EXPECT_EQ(Tarifzeichnung::markerX(QTime(0, 0)), 280);
}
