// The wizard window on the offscreen platform: its buttons walk the pages of
// the logic and an import through to the end.
#include "Carrierfixture.h"

#include "carrier-tool/gui/frmAssistent.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace tarimon::carrier::test {
namespace {

using AssistentFensterTest = Carrierfixture;

// Returns the first button in findChildren order whose text begins with anfang, or nullptr if
// there is none.
QPushButton* knopf(QWidget& fenster, const QString& anfang)
{
    for (QPushButton* k : fenster.findChildren<QPushButton*>()) {
        if (k->text().startsWith(anfang))
            return k;
    }
    return nullptr;
}

TEST_F(AssistentFensterTest, knoepfeFuehrenDurchDenImport)
{
    dateiSchreiben(beispiel(), "Beispiel.trt");
    SkriptDialoge dialoge;
    Rueckfragen fragen(dialoge);
    int benachrichtigt = 0;
    // A fixed date, a notifier that counts its calls, and an editor callback left empty.
    Assistent assistent({bestand,
                         dateien.einstellungen,
                         fragen,
                         Land::Deutschland,
                         dateien.datenordner,
                         [] { return QDate(2004, 3, 9); },
                         [&] { ++benachrichtigt; },
                         {}});
    frmAssistent fenster(assistent);
    EXPECT_EQ(fenster.windowTitle(), "Vantor Tarimon - Assistent zum Hinzufügen von Telefontarifen");
    QPushButton* weiter = knopf(fenster, "Weiter");
    ASSERT_NE(weiter, nullptr);
    weiter->click();

    // The wizard's file list is the window's only tree widget.
    auto* liste = fenster.findChild<QTreeWidget*>();
    ASSERT_NE(liste, nullptr);
    // Two entries: the entry for an unlisted carrier and Beispiel, with its network code in column
    // 1.
    ASSERT_EQ(liste->topLevelItemCount(), 2);
    QTreeWidgetItem* beispielEintrag = liste->findItems("Beispiel", Qt::MatchExactly).value(0);
    ASSERT_NE(beispielEintrag, nullptr);
    EXPECT_EQ(beispielEintrag->text(1), "01099");
    // The item is selected by emitting the click signal directly, as it would be by a mouse click
    // on the offscreen platform.
    emit liste->itemClicked(beispielEintrag, 0);
    weiter->click();
    // The same button is relabelled on each page, so the pointer found once keeps working.
    EXPECT_EQ(weiter->text(), "Fertig stellen");
    weiter->click();
    EXPECT_EQ(weiter->text(), "Schließen");
    bool erfolg = false;
    // Some label anywhere in the window has to carry the success text.
    for (QLabel* l : fenster.findChildren<QLabel*>())
        erfolg = erfolg || l->text().startsWith("Die Telefontarife von Beispiel wurden erfolgreich");
    EXPECT_TRUE(erfolg);
    EXPECT_EQ(benachrichtigt, 1);
    // The import reached the database exactly once.
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier WHERE Carriername = 'Beispiel';"), 1);
}

} // namespace
} // namespace tarimon::carrier::test
