// The detection's windows on the offscreen platform: each shows what its
// logic says and hands clicks and typing to it.
#include "service/detection/gui/frmFoundRNAConn.h"
#include "service/detection/gui/frmSetRasZoneNeu.h"
#include "service/detection/gui/frmVerbNeu.h"
#include "tests/service/detection/ErkennungTesthilfen.h"

#include <QPointer>
#include <QTest>

using namespace tarimon;
using namespace tarimon::test;

namespace {

// Two providers for the dialogs' internet tariff choice: "Freenet" without telephone charges and
// "AOL Flat" with them.
class ErkennungsfensterTest : public ErkennungFixture {
protected:
    ErkennungsfensterTest()
    {
        daten.providerHinzufuegen("Freenet", {Land::Deutschland, {}, false, {}});
        daten.providerHinzufuegen("AOL Flat", {Land::Deutschland, {}, true, {}});
    }
};

} // namespace

TEST_F(ErkennungsfensterTest, DfueAssistentVonDerWarnseiteBisNein)
{
    // An entry carrying the number 0190 1234, which makes the assistant open on its warning page.
    waehl.eintragHinzufuegen("Dialer", {49, "", "0190 1234", false});
    DfueZielAssistent::Angaben angaben;
    angaben.eintrag = angaben.name = "Dialer";
    angaben.infotext = Verbindungsueberwachung::erstkontaktText("Dialer");
    // The window only shows and forwards. The assistant logic works over the same target store,
    // data and dial-up port as the detection.
    DfueZielAssistent logik(zielumgebung(), &waehl, angaben);
    frmSetRasZoneNeu fenster(logik);
    fenster.show();
    // The warning page offers disconnecting as the default button and hides the yes/no choice.
    EXPECT_EQ(fenster.lblKopf->text(), "Vorsicht! Teuere Verbindung erkannt!");
    EXPECT_TRUE(fenster.cmdTrennen->isVisible());
    EXPECT_TRUE(fenster.cmdTrennen->isDefault());
    EXPECT_FALSE(fenster.optJa->isVisible());

    // Command2 moves from the warning to the choice page, with "Ja" preselected and the info text
    // shown.
    QTest::mouseClick(fenster.Command2, Qt::LeftButton);
    EXPECT_EQ(fenster.lblKopf->text(), "Neue 0190-Verbindung erkannt");
    EXPECT_FALSE(fenster.cmdTrennen->isVisible());
    EXPECT_TRUE(fenster.optJa->isChecked());
    EXPECT_EQ(fenster.lblInfo->text(), angaben.infotext);

    // The close box is refused before the choice is made.
    dialoge.antworte(Antwort::Ok, "Sie können jetzt nicht abbrechen!");
    fenster.close();
    EXPECT_TRUE(fenster.isVisible());

    // Choosing "Nein" leads to a last page whose button reads "OK". Its click accepts the dialog
    // and stores "Don't record" for the entry.
    QTest::mouseClick(fenster.optNein, Qt::LeftButton);
    QTest::mouseClick(fenster.Command2, Qt::LeftButton);
    EXPECT_EQ(fenster.Command2->text(), "OK");
    EXPECT_FALSE(fenster.optJa->isVisible());
    QTest::mouseClick(fenster.Command2, Qt::LeftButton);
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    EXPECT_EQ(erkennung().ziele().tarif(Zielart::DfueEintrag, "Dialer").wertOder({}), "Don't record");
}

TEST_F(ErkennungsfensterTest, DfueAssistentVerbirgtDenBaumFuerTarifeMitTelefongebuehren)
{
    DfueZielAssistent::Angaben angaben;
    angaben.eintrag = angaben.name = "Flat";
    DfueZielAssistent logik(zielumgebung(), &waehl, angaben);
    frmSetRasZoneNeu fenster(logik);
    fenster.show();
    // Moves past the first page to the tariff choice.
    QTest::mouseClick(fenster.Command2, Qt::LeftButton);
    ASSERT_TRUE(fenster.tvwTarife->isVisible());
    // Ticking "more tariffs" leaves the box disabled. A provider with telephone charges hides both
    // the tree and the telephone tariff label, and one without them shows the tree again.
    fenster.chkMehrTarife->setChecked(true);
    EXPECT_FALSE(fenster.chkMehrTarife->isEnabled());
    fenster.cboInternettarif->setCurrentText("AOL Flat");
    EXPECT_FALSE(fenster.tvwTarife->isVisible());
    EXPECT_FALSE(fenster.lblTelefontarif->isVisible());
    fenster.cboInternettarif->setCurrentText("Freenet");
    EXPECT_TRUE(fenster.tvwTarife->isVisible());
}

TEST_F(ErkennungsfensterTest, NeuesZielEintippenUndStarten)
{
    ManuellesZiel logik(zielumgebung(), "Deutsche Telekom\\Inlandstarife\\City");
    frmVerbNeu fenster(logik);
    fenster.show();
    EXPECT_EQ(fenster.windowTitle(), "Manuell starten mit neuem Verbindungsziel");
    EXPECT_TRUE(fenster.chkSpeichern->isChecked());
    // The name field keeps at most 30 characters. The typed text is cut to "Uni Hamburg und noch
    // mehr Text", which is exactly 30.
    QTest::keyClicks(fenster.txtName, "Uni Hamburg und noch mehr Text als dreißig");
    EXPECT_EQ(fenster.txtName->text(), "Uni Hamburg und noch mehr Text");
    fenster.cboInternettarif->setCurrentText("AOL Flat");
    // With telephone charges in the internet tariff, no telephone tariff can be chosen.
    EXPECT_FALSE(fenster.tvwTarife->isEnabled());
    QTest::mouseClick(fenster.cmdStarten, Qt::LeftButton);
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    EXPECT_EQ(erkennung().ziele().internettarif(Zielart::Manuell, "Uni Hamburg und noch mehr Text"), "AOL Flat");
    // The "x" fallback shows that a tariff value is stored and that it is empty.
    EXPECT_EQ(erkennung().ziele().tarif(Zielart::Manuell, "Uni Hamburg und noch mehr Text").wertOder("x"), "");
}

TEST_F(ErkennungsfensterTest, HinweisZeigtSeineZeilenUndSchliesstBeimKlick)
{
    Verbindungshinweis h;
    h.txtConn = "R&D <b>";
    h.txtZone = "Deutsche Telekom  (City)";
    // QPointer turns null once the window is deleted, which the last check relies on.
    QPointer<frmFoundRNAConn> fenster = new frmFoundRNAConn(h);
    fenster->zeigen();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->txtConn->text(), "R&D <b>");
    // Plain text format shows markup such as "<b>" literally.
    EXPECT_EQ(fenster->txtConn->textFormat(), Qt::PlainText);
    // The last-connection line stays hidden when the note gives no value for it.
    EXPECT_FALSE(fenster->txtLetzteVerbindung->isVisibleTo(fenster));
    EXPECT_EQ(fenster->Label1->text(), "Vantor Tarimon zeichnet die Verbindung auf...");
    QTest::mouseClick(fenster, Qt::LeftButton);
    // A click closes the window for deferred deletion. Delivering the posted DeferredDelete events
    // deletes it now, so the pointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull());
}
