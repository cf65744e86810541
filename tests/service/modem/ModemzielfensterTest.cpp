// The modem destination dialog on the offscreen platform: only the controls
// of the chosen option are on, a grouping node keeps it open, and a double
// click on a choice closes it with that choice.
#include "service/modem/gui/frmModemVerbErkannt.h"
#include "tests/service/detection/ErkennungTesthilfen.h"

#include <QTest>

using namespace tarimon;
using namespace tarimon::test;

namespace {

const QString City = "Deutsche Telekom\\Inlandstarife\\City";
using Wahlart = Modemzielwahl::Art;

class ModemzielfensterTest : public ErkennungFixture {
protected:
    ModemzielfensterTest()
    {
        daten.providerHinzufuegen("Freenet", {Land::Deutschland, {}, false, {}});
        daten.providerHinzufuegen("AOL Flat", {Land::Deutschland, {}, true, {}});
    }
};

} // namespace

TEST_F(ModemzielfensterTest, NurDieGewaehlteOptionIstBedienbar)
{
    Modemzielwahl logik(zielumgebung(), {{"Büro", "Mailbox"}, "Deutsche Telekom", "Mailbox", "", ""});
    frmModemVerbErkannt fenster(logik);
    fenster.show();
    EXPECT_EQ(fenster.windowTitle(), "Tarife für Modemverbindung festlegen");
    EXPECT_TRUE(fenster.optVoreinstellung->isChecked());
    EXPECT_EQ(fenster.cboZiele->currentText(), "Mailbox");
    EXPECT_TRUE(fenster.cboZiele->isEnabled());
    EXPECT_FALSE(fenster.cboInternettarif->isEnabled());
    EXPECT_FALSE(fenster.tvwTarife->isEnabled());

    QTest::mouseClick(fenster.optEinstellungen, Qt::LeftButton);
    EXPECT_EQ(logik.art(), Wahlart::Einstellungen);
    EXPECT_FALSE(fenster.cboZiele->isEnabled());
    EXPECT_TRUE(fenster.cboInternettarif->isEnabled());
    EXPECT_TRUE(fenster.tvwTarife->isEnabled());
    fenster.cboInternettarif->setCurrentText("AOL Flat");
    EXPECT_FALSE(fenster.tvwTarife->isEnabled());
    fenster.cboInternettarif->setCurrentText("Freenet");
    EXPECT_TRUE(fenster.tvwTarife->isEnabled());

    // The tree shows the carrier: OK is refused and the dialog stays.
    dialoge.antworte(Antwort::Ok, "Im Tarifbaum ist kein Telefontarif");
    fenster.bestaetigen();
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_FALSE(logik.entscheidung());

    fenster.tvwTarife->auswaehlen(City);
    fenster.bestaetigen();
    EXPECT_FALSE(fenster.isVisible());
    ASSERT_TRUE(logik.entscheidung());
    EXPECT_EQ(logik.entscheidung()->tarifschluessel, City);
    EXPECT_EQ(logik.entscheidung()->internettarif, "Freenet");
}

TEST_F(ModemzielfensterTest, DoppelklickUndEscapeSchliessen)
{
    Modemzielwahl nicht(zielumgebung(), {{"Büro"}, City, "", "", ""});
    frmModemVerbErkannt fenster(nicht);
    fenster.show();
    QTest::mouseDClick(fenster.optNichtAufzeichnen, Qt::LeftButton);
    EXPECT_FALSE(fenster.isVisible());
    ASSERT_TRUE(nicht.entscheidung());
    EXPECT_EQ(nicht.entscheidung()->art, Wahlart::NichtAufzeichnen);

    // Without stored destinations the first choice is off and Escape
    // confirms the second.
    Modemzielwahl ohneZiele(zielumgebung(), {{}, City, "", "", ""});
    frmModemVerbErkannt zweites(ohneZiele);
    zweites.show();
    EXPECT_FALSE(zweites.optVoreinstellung->isEnabled());
    EXPECT_TRUE(zweites.optEinstellungen->isChecked());
    QTest::keyClick(&zweites, Qt::Key_Escape);
    EXPECT_FALSE(zweites.isVisible());
    ASSERT_TRUE(ohneZiele.entscheidung());
    EXPECT_EQ(ohneZiele.entscheidung()->art, Wahlart::Einstellungen);
    EXPECT_EQ(ohneZiele.entscheidung()->tarifschluessel, City);
}
