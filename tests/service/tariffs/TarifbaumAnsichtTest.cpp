// The tariff tree widget: it mirrors the model, loads a database carrier when
// its node is opened, and passes the user's choice to the model.
#include "service/tariffs/gui/TarifbaumAnsicht.h"
#include "service/tariffs/TarifdatenImSpeicher.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tarimon::tarife {
namespace {

using namespace Qt::StringLiterals;

class TarifbaumAnsichtTest : public ::testing::Test {
protected:
    TarifdatenImSpeicher daten;
    // Members are initialised in declaration order, so `daten` exists before `baum` is built over
    // it with the default options; swapping these two lines would hand the tree an unconstructed
    // data object.
    Tarifbaum baum{daten, {}};

    // One database carrier, Nordnetz with prefix "01033", gets a single zone, and the tree is
    // filled without international zones. Each test then builds its own widget over this already
    // filled model.
    void SetUp() override
    {
        daten.carrierHinzufuegen(u"Nordnetz"_s, u"01033"_s);
        Tarifzonenzeile z;
        z.Carriername = u"Nordnetz"_s;
        z.Tarifzone = u"Fern"_s;
        daten.zoneHinzufuegen(z);
        ASSERT_TRUE(baum.FillTarifTree(false).ok());
    }
};

TEST_F(TarifbaumAnsichtTest, zeigtDieKnotenDesModells)
{
    TarifbaumAnsicht ansicht(baum);
    ASSERT_EQ(ansicht.topLevelItemCount(), 2);
    EXPECT_EQ(ansicht.topLevelItem(0)->text(0), u"Deutsche Telekom"_s);
    // The carrier's text is its name, two spaces and the prefix in parentheses, while its key
    // stays the plain name "Nordnetz".
    EXPECT_EQ(ansicht.topLevelItem(1)->text(0), u"Nordnetz  (01033)"_s);
    EXPECT_EQ(ansicht.currentItem(), ansicht.topLevelItem(0));
    ASSERT_TRUE(ansicht.eintrag(u"Deutsche Telekom\\Inlandstarife\\City"_s));
}

TEST_F(TarifbaumAnsichtTest, aufklappenLaedtDenCarrier)
{
    TarifbaumAnsicht ansicht(baum);
    QTreeWidgetItem* nordnetz = ansicht.eintrag(u"Nordnetz"_s);
    ASSERT_TRUE(nordnetz);
    // An unloaded carrier holds one placeholder child "*#+" so that it can be expanded. Opening
    // the item must load the carrier's zones and remove the placeholder, as the next checks show.
    EXPECT_EQ(nordnetz->child(0)->text(0), u"*#+"_s);
    nordnetz->setExpanded(true);
    QTreeWidgetItem* fern = ansicht.eintrag(u"Nordnetz\\Inlandstarife\\Fern"_s);
    ASSERT_TRUE(fern);
    EXPECT_FALSE(ansicht.eintrag(u"Nordnetz\\*#+"_s));
    EXPECT_TRUE(ansicht.eintrag(u"Nordnetz"_s)->isExpanded());

    // Making an item current passes its key to the model, which then reports it as a tariff
    // because it is a leaf zone.
    ansicht.setCurrentItem(fern);
    EXPECT_EQ(baum.ausgewaehlterSchluessel(), u"Nordnetz\\Inlandstarife\\Fern"_s);
    EXPECT_TRUE(baum.istTarif(baum.ausgewaehlterSchluessel()));
}

TEST_F(TarifbaumAnsichtTest, auswaehlenUndNeuAufbauen)
{
    TarifbaumAnsicht ansicht(baum);
    ansicht.auswaehlen(u"Deutsche Telekom\\Auslandstarife\\Japan"_s);
    ASSERT_TRUE(ansicht.currentItem());
    EXPECT_EQ(ansicht.currentItem()->data(0, TarifbaumAnsicht::SchluesselRolle).toString(),
              u"Deutsche Telekom\\Auslandstarife\\Japan"_s);

    // A carrier added after the widget exists only appears after `neuAufbauen`, and the selection
    // made by key survives the rebuild.
    daten.carrierHinzufuegen(u"Arcor"_s);
    ansicht.neuAufbauen();
    EXPECT_TRUE(ansicht.eintrag(u"Arcor"_s));
    EXPECT_EQ(ansicht.currentItem()->data(0, TarifbaumAnsicht::SchluesselRolle).toString(),
              u"Deutsche Telekom\\Auslandstarife\\Japan"_s);
}

TEST_F(TarifbaumAnsichtTest, ladefehlerWirdGemeldet)
{
    TarifbaumAnsicht ansicht(baum);
    QStringList fehler;
    QObject::connect(&ansicht, &TarifbaumAnsicht::ladefehler, [&](const QString& text) { fehler << text; });
    // The error is set only after the model was filled, so it first shows when the carrier is
    // loaded on expansion. The widget must emit `ladefehler` exactly once with the error text.
    daten.fehlerSetzen(Fehler{fehlernr::DateiGesperrt, u"gesperrt"_s});
    ansicht.eintrag(u"Nordnetz"_s)->setExpanded(true);
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler[0], u"gesperrt"_s);
}

} // namespace
} // namespace tarimon::tarife
