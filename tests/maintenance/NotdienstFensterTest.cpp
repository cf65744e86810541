// The two windows on the offscreen platform: the start window's warning and
// red heading while a service holds its lock, and the maintenance window's
// buttons going grey as their measures are done.
#include "common/hilfen/Warten.h"
#include "maintenance/Notdiensttexte.h"
#include "maintenance/gui/frmWartung.h"
#include "maintenance/gui/frmWillkommen.h"
#include "tests/maintenance/Notdienstfixture.h"

#include <QLabel>
#include <QPushButton>

namespace tarimon::notdienst::test {
namespace {

// Uses the maintenance fixture as it is.
class NotdienstFensterTest : public Notdienstfixture {};

TEST_F(NotdienstFensterTest, StartfensterMahntUndFuehrtWeiterSobaldDerDienstEndet)
{
    // While this object lives, the start window treats the service as running; resetting it ends
    // that.
    auto dienst = std::make_unique<Einzelinstanz>(laufzeit, QStringLiteral("xxxx2"));
    Willkommen logik(sperre, wartenBis);
    frmWillkommen fenster(logik, dialoge);
    fenster.show();
    EXPECT_EQ(fenster.windowTitle(), "Vantor Tarimon-Wartungsprogramm");
    EXPECT_FALSE(fenster.cmdDienstBeenden->isVisible());
    // The heading's colour before any click, to tell later whether it turned red.
    const QColor schwarz = fenster.lblUeberschrift->palette().color(QPalette::WindowText);

    // The first Weiter only explains and offers the end button. The second, with the service still
    // there, turns the heading red and keeps the window open.
    fenster.cmdWeiter->click();
    EXPECT_EQ(fenster.lblText->text(), texte::dienstLaeuft());
    EXPECT_FALSE(fenster.lblHinweis->isVisible());
    EXPECT_TRUE(fenster.cmdDienstBeenden->isVisible());
    EXPECT_EQ(fenster.lblUeberschrift->palette().color(QPalette::WindowText), schwarz);
    fenster.cmdWeiter->click();
    EXPECT_EQ(fenster.lblUeberschrift->text(), texte::dienstLaeuftNoch());
    EXPECT_EQ(fenster.lblUeberschrift->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(fenster.isVisible());

    // Once the service is gone, Weiter accepts the dialog.
    dienst.reset();
    fenster.cmdWeiter->click();
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
}

TEST_F(NotdienstFensterTest, InfoZeigtDenNamenDesProgramms)
{
    Willkommen logik(sperre, wartenBis);
    frmWillkommen fenster(logik, dialoge);
    dialoge.antworte(Antwort::Ok, QStringLiteral("Vantor Tarimon-Wartungsprogramm"));
    fenster.cmdInfo->click();
    // The Info button shows one box titled "Info"; its text was scripted to contain the program's
    // name.
    EXPECT_EQ(dialoge.meldungen().at(0).titel, "Info");
}

TEST_F(NotdienstFensterTest, WartungsfensterGrautErledigteMassnahmenAus)
{
    // Modem checking is switched on first, so disabling it is a measure with something to do.
    ASSERT_TRUE(speicher.schreiben("Options", "CheckModem", "1").ok());
    Wartung logik({dialoge, einstellungen, sperre, benutzerdatei});
    frmWartung fenster(logik, dialoge);
    fenster.show();
    for (const auto m :
         {Massnahme::Reparieren, Massnahme::ModemAus, Massnahme::ZieleZuruecksetzen, Massnahme::AllesZuruecksetzen})
        EXPECT_TRUE(fenster.knopf(m)->isEnabled());

    dialoge.antworte(Antwort::Ok, QStringLiteral("Modemüberwachung wurde erfolgreich deaktiviert"));
    // A measure that succeeded greys out its button.
    fenster.knopf(Massnahme::ModemAus)->click();
    EXPECT_FALSE(fenster.knopf(Massnahme::ModemAus)->isEnabled());

    dialoge.antworte(Antwort::Ok, QStringLiteral("Verbindungsziele"));
    fenster.knopf(Massnahme::ZieleZuruecksetzen)->click();
    EXPECT_FALSE(fenster.knopf(Massnahme::ZieleZuruecksetzen)->isEnabled());

    // No database anywhere: the repair says so and stays at hand.
    dialoge.antworte(Antwort::Ok, QStringLiteral("keine Verbindungsdatenbank gefunden"));
    // A repair that found no database leaves its button enabled, and the reset-all button too.
    fenster.knopf(Massnahme::Reparieren)->click();
    EXPECT_TRUE(fenster.knopf(Massnahme::Reparieren)->isEnabled());
    EXPECT_TRUE(fenster.knopf(Massnahme::AllesZuruecksetzen)->isEnabled());

    // Beenden accepts the dialog.
    fenster.cmdBeenden->click();
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
}

} // namespace
} // namespace tarimon::notdienst::test
