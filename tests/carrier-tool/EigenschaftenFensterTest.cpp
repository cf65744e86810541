// The editor window on the offscreen platform over a real connection
// database: what its lists show and that the holiday box is written at once.
#include "Carrierfixture.h"

#include "carrier-tool/gui/frmEigenschaften.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace tarimon::carrier::test {
namespace {

using EigenschaftenFensterTest = Carrierfixture;

TEST_F(EigenschaftenFensterTest, zeigtZonenUndTarifzeitenUndSchreibtDieFeiertagsregelSofort)
{
    Carriertarife t = beispiel();
    // Cutting the sample's 0–24 weekday band to end at 8 leaves 8–24 free, so the "Abend" band
    // added next does not overlap it and the import can accept both rows.
    t.werktage[0].Ende = 8;
    t.werktage.push_back({"Abend", "Standard", 8, 24, Geld::ausZehntausendsteln(125), 0.5f});
    ASSERT_TRUE(bestand.importieren(t, 1.0).ok());
    SkriptDialoge dialoge;
    Rueckfragen fragen(dialoge);
    int benachrichtigt = 0;
    // The callback only counts its calls; the check at the end expects zero, so writing the
    // holiday box must not trigger this notification.
    Editorumgebung u{bestand, fragen, Land::Deutschland, [&] { ++benachrichtigt; }, {}, QString()};
    frmEigenschaften fenster(u, "Beispiel", false);
    EXPECT_EQ(fenster.windowTitle(), "Eigenschaften von Beispiel");

    const auto seiten = fenster.findChild<QTabWidget*>();
    ASSERT_NE(seiten, nullptr);
    QStringList reiter;
    for (int i = 0; i < seiten->count(); ++i)
        reiter << seiten->tabText(i);
    EXPECT_EQ(reiter, (QStringList{"Allgemein", "Tarifzonen", "Tarifzeiten", "Erweitert"}));

    QTreeWidget* zonen = nullptr;
    QTreeWidget* zeiten = nullptr;
    // The two tree lists are told apart by the header of their first column: the one headed
    // "Tarifzone" becomes the zone list and any other becomes the time list, so with more than two
    // lists the last one found wins.
    for (QTreeWidget* l : fenster.findChildren<QTreeWidget*>())
        (l->headerItem()->text(0) == "Tarifzone" ? zonen : zeiten) = l;
    ASSERT_NE(zonen, nullptr);
    ASSERT_NE(zeiten, nullptr);
    const auto zeile = [](QTreeWidget* l, int i) {
        QStringList z;
        for (int s = 0; s < l->columnCount(); ++s)
            z << l->topLevelItem(i)->text(s);
        return z;
    };
    ASSERT_EQ(zonen->topLevelItemCount(), 1);
    EXPECT_EQ(zeile(zonen, 0), (QStringList{"Standard", "Ortstarif", "Taktbezogen"}));
    ASSERT_EQ(zeiten->topLevelItemCount(), 2);
    // Amounts and units are formatted per row: 1200 ten-thousandths show as "0,12 €" and a unit of
    // 60 as "Minute", while 125 ten-thousandths show as "€ 0,0125" and 0.5 as "0.5 sek".
    EXPECT_EQ(zeile(zeiten, 0), (QStringList{"Tag", "0 Uhr", "8 Uhr", "0,12 €", "Minute"}));
    EXPECT_EQ(zeile(zeiten, 1), (QStringList{"Abend", "8 Uhr", "24 Uhr", "€ 0,0125", "0.5 sek"}));

    QTabBar* tagreiter = nullptr;
    // The day-type tab bar is found as the one with three tabs whose third is "Feiertage"; the bar
    // of the page widget has four tabs, so it can never match.
    for (QTabBar* b : fenster.findChildren<QTabBar*>()) {
        if (b->count() == 3 && b->tabText(2) == "Feiertage")
            tagreiter = b;
    }
    ASSERT_NE(tagreiter, nullptr);
    tagreiter->setCurrentIndex(2);
    const auto box = fenster.findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Bei Beispiel gelten in der Tarifzone \"Standard\" an Feiertagen nicht die "
                           "Werktagstarife, sondern die Wochenendtarife");
    box->click();
    // The database is read straight after the click, with the window still open, so the value 1
    // shows the box writes its rule at once.
    EXPECT_EQ(zeilen("SELECT FeiertageWieWochenenden FROM Tarifzonen WHERE Carriername = 'Beispiel';"), 1);
    EXPECT_EQ(benachrichtigt, 0);
}

} // namespace
} // namespace tarimon::carrier::test
