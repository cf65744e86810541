// The windows over their logic: the holiday greeting closes itself at the
// second timer tick and, with its box ticked, keeps today's greeting away;
// the Euro conversion dialog closes early only when the user confirms.
#include "service/database/gui/frmEuroKonvertierung.h"
#include "service/database/gui/frmFeiertagsgruss.h"
#include "tests/service/database/Datenbanktesthilfen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace tarimon;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;
using namespace Qt::StringLiterals;

namespace {

// Reuses the database fixture for its settings, dialog stub and connection database; it adds
// nothing of its own.
class Fenster : public DatenbankdienstTest {};

TEST_F(Fenster, FeiertagsgrussSchliesstNachZweiTicksUndMerktSichDenHaken)
{
    const QDate heute(2004, 12, 24);
    const Grusstexte texte = Feiertagsgruss::texte(Land::Deutschland, heute, u"Heiligabend"_s);
    {
        // Each window lives in its own block, so it is destroyed before the settings are checked.
        frmFeiertagsgruß fenster(texte, einstellungen, heute);
        fenster.show();
        EXPECT_EQ(fenster.lblTitel->text(), u"Frohe Weihnachten!"_s);
        // One tick is every 45000 ms; the test calls zeitTick directly instead of waiting for the
        // timer.
        EXPECT_EQ(fenster.tmrSchliessen->interval(), 45000);
        fenster.zeitTick();
        EXPECT_TRUE(fenster.isVisible());
        fenster.zeitTick();
        EXPECT_FALSE(fenster.isVisible());
    }
    // A close by timeout with the box unticked writes nothing, so today's greeting still shows.
    EXPECT_TRUE(Feiertagsgruss::heuteZeigen(einstellungen, heute));
    {
        frmFeiertagsgruß fenster(texte, einstellungen, heute);
        fenster.show();
        fenster.chkNichtMehrAnzeigen->setChecked(true);
        fenster.cmdOK->click();
        EXPECT_FALSE(fenster.isVisible());
    }
    EXPECT_FALSE(Feiertagsgruss::heuteZeigen(einstellungen, heute));
    // Turned off for today, the service shows nothing.
    EXPECT_EQ(frmFeiertagsgruß::anzeigen(einstellungen, Land::Deutschland, heute, u"Heiligabend"_s), std::nullopt);
}

TEST_F(Fenster, EuroDialogSchliesstVorDemEndeNurNachBestaetigung)
{
    generation(Generation::Format60001, verbindungsdatenbank());
    land(Land::Oesterreich);
    EuroKonvertierung logik(umgebung, {});
    frmEuroKonvertierung fenster(logik);
    fenster.show();
    // The test pins the list size and the preselected entry for this database and country.
    EXPECT_EQ(fenster.cboWaehrung->count(), 13);
    EXPECT_EQ(fenster.cboWaehrung->currentIndex(), 1);
    EXPECT_TRUE(fenster.chkSicherung->isChecked());

    // The stub answers No to the cancel question, so the dialog stays open.
    dialoge.antworte(Antwort::Nein, u"Möchten Sie wirklich abbrechen?"_s);
    fenster.cmdAbbrechen->click();
    EXPECT_TRUE(fenster.isVisible());

    fenster.cboWaehrung->setCurrentIndex(0);
    fenster.chkSicherung->setChecked(false);
    // Conversion runs with the first currency and no backup; the stub confirms the success
    // message.
    dialoge.antworte(Antwort::Ok, u"erfolgreich in Euro-Beträge umgerechnet!"_s);
    fenster.cmdUmrechnen->click();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    EXPECT_EQ(logik.ausgang(), EuroKonvertierung::Ausgang::Umgerechnet);
    // With the backup box unticked, the last message does not mention a backup copy.
    EXPECT_FALSE(dialoge.meldungen().back().text.contains(u"Sicherungskopie"_s));
}

} // namespace
