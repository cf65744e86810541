// The window "Verbindungsverlauf" over a connection database with a few
// connections: what the list, the sums and the chart show for a month, and
// that changes made in the window reach the database and the list.
#include "history/gui/frmVerlauf.h"
#include "history/gui/Kostendiagramm.h"
#include "history/gui/Verlaufsdruck.h"
#include "history/gui/frmKategorien.h"
#include "history/gui/frmKategorienZuordnen.h"
#include "service/budgets/DatenbankKategorien.h"
#include "tests/history/Verlaufsprofil.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::verlauf;
using namespace tarimon::verlauf::test;

namespace {

// Five connections. Three are in March, one of them at exactly 1 March 00:00:00. One is a second
// before March (29 Feb 23:59:59) and one is at 1 April midnight, so the month's bounds are tested
// on both sides. The categories Arbeit and Privat exist.
class Verlaufsfenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profil.einrichten()) << profil.dateien.fehler.toStdString();
        // Empty braces for categories become Null in the database, as do empty text fields.
        const Zeile zeilen[] = {
            {um(2004, 3, 1, 9), 300, "T-Online", "City", "Tag", 4, ct(24), ct(99), 2048000, "Arbeit"},
            {um(2004, 3, 1, 0, 0, 0), 60, "Arcor", "Deutschland", "Abend", 1, ct(12), ct(0), 0, {}, "Mitternacht"},
            {um(2004, 3, 17, 20), 120, "T-Online", "City", "Abend", 1, ct(6), ct(30)},
            {um(2004, 2, 29, 23, 59, 59), 60, "Arcor", "Deutschland", "Abend", 1, ct(500), ct(0)},
            {um(2004, 4, 1, 0, 0, 0), 60, "Arcor", "Deutschland", "Abend", 1, ct(700), ct(0)},
        };
        for (const Zeile& z : zeilen)
            ASSERT_TRUE(profil.verbindung(z).ok());
        ASSERT_TRUE(profil.kategorie("Arbeit").ok());
        ASSERT_TRUE(profil.kategorie("Privat").ok());
        // With these arguments the window opens on March 2004, the month around 17 March, as the
        // first test checks.
        fenster = std::make_unique<frmVerlauf>(db, Verlaufstexte(Waehrungsformat{}, 2), 1, QDate(2004, 3, 17), dialoge);
    }

    // Reads the display text of one cell of the window's model; the Spalte value is used as the
    // column number.
    QString zelle(int zeile, Spalte spalte)
    {
        return fenster->modell().index(zeile, static_cast<int>(spalte)).data().toString();
    }

    Verlaufsprofil profil;
    // Members initialise in declaration order, so profil must stay declared above db, which takes
    // its path from profil.
    const Verlaufsdatenbank db = profil.db();
    tarimon::test::SkriptDialoge dialoge;
    // Created at the end of SetUp, after all rows and categories are written, so the window's
    // first load sees them.
    std::unique_ptr<frmVerlauf> fenster;
};

} // namespace

TEST_F(Verlaufsfenster, MonatMitListeSummenUndDiagramm)
{
    EXPECT_EQ(fenster->zeitraum(), (Zeitraum{QDate(2004, 3, 1), QDate(2004, 3, 31)}));
    EXPECT_EQ(fenster->windowTitle(), "Verbindungsverlauf - Vantor Tarimon");
    ASSERT_EQ(fenster->tblVerbindungen->model()->rowCount(), 3);
    EXPECT_EQ(zelle(0, Spalte::Beginn), "01.03.2004 00:00:00");
    EXPECT_EQ(zelle(1, Spalte::Verbindung), "T-Online");
    EXPECT_EQ(zelle(1, Spalte::Dauer), "0:05:00");
    EXPECT_EQ(zelle(1, Spalte::Gebuehren), "1,23 €");
    EXPECT_EQ(zelle(1, Spalte::DatenGesamt), "2.048.000");
    EXPECT_EQ(zelle(0, Spalte::Kommentar), "Mitternacht");
    // 0.24 + 0.99 + 0.12 + 0.06 + 0.30; the connections of 29 February and 1 April are outside.
    EXPECT_EQ(fenster->lblSumme->text(), "01.03.2004 – 31.03.2004: 3 Verbindungen, Dauer 0:08:00, Telefon 0,42 €, "
                                         "Internet 1,29 €, gesamt 1,71 €");

    // Sums by target, one row per target plus a final "Summe" row. Arcor has one connection at
    // 0,12 €. T-Online has two, at 1,23 + 0,36 = 1,59 €. Column 6 holds the total.
    fenster->summenNach(Gruppierung::Ziel);
    QTableWidget* summen = fenster->tblSummen;
    ASSERT_EQ(summen->rowCount(), 3);
    EXPECT_EQ(summen->item(0, 0)->text(), "Arcor");
    EXPECT_EQ(summen->item(0, 6)->text(), "0,12 €");
    EXPECT_EQ(summen->item(1, 0)->text(), "T-Online");
    EXPECT_EQ(summen->item(1, 1)->text(), "2");
    EXPECT_EQ(summen->item(1, 6)->text(), "1,59 €");
    EXPECT_EQ(summen->item(2, 0)->text(), "Summe");
    EXPECT_EQ(summen->item(2, 6)->text(), "1,71 €");

    // One bar per day of March; the bars carry the day's total.
    fenster->diagrammNach(true);
    // Index 0 is 1 March: 24 + 99 + 12 = 135 ct. Index 16 is 17 March: 6 + 30 = 36 ct. A day
    // without connections has a zero Geld.
    const QList<Gruppensumme>& balken = fenster->picDiagramm->balken();
    ASSERT_EQ(balken.size(), 31);
    EXPECT_EQ(balken.at(0).summe.gesamt, ct(24 + 99 + 12));
    EXPECT_EQ(balken.at(16).summe.gesamt, ct(36));
    EXPECT_EQ(balken.at(1).summe.gesamt, Geld());
    // Without the split by day there is one bar with the month's 171 ct.
    fenster->diagrammNach(false);
    ASSERT_EQ(fenster->picDiagramm->balken().size(), 1);
    EXPECT_EQ(fenster->picDiagramm->balken().at(0).summe.gesamt, ct(171));

    // The next month holds the connection of 1 April at midnight, and only there.
    fenster->blaettern(1);
    EXPECT_EQ(fenster->zeitraum(), (Zeitraum{QDate(2004, 4, 1), QDate(2004, 4, 30)}));
    ASSERT_EQ(fenster->modell().rowCount(), 1);
    EXPECT_EQ(zelle(0, Spalte::Gebuehren), "7,00 €");
    // A single day, 29 February, catches the 23:59:59 connection.
    fenster->zeitraumWaehlen(Zeitraumart::Tag, QDate(2004, 2, 29));
    ASSERT_EQ(fenster->modell().rowCount(), 1);
    EXPECT_EQ(zelle(0, Spalte::Beginn), "29.02.2004 23:59:59");
    // Nothing above showed a message box.
    EXPECT_TRUE(dialoge.meldungen().empty());
}

TEST_F(Verlaufsfenster, SortierenKommentarKategorienExportUndDruck)
{
    // Descending by charge: 1,23 € first, 0,36 € second, 0,12 € last.
    fenster->modell().sort(static_cast<int>(Spalte::Gebuehren), Qt::DescendingOrder);
    EXPECT_EQ(zelle(0, Spalte::Gebuehren), "1,23 €");
    EXPECT_EQ(zelle(2, Spalte::Gebuehren), "0,12 €");

    // Row 0 in the sorted order is the 1,23 € connection. The quotes and the semicolon test
    // escaping in the export and the print below.
    ASSERT_TRUE(fenster->kommentarSetzen(0, QStringLiteral("Update \"geladen\"; fertig")));
    EXPECT_EQ(zelle(0, Spalte::Kommentar), "Update \"geladen\"; fertig");
    ASSERT_TRUE(fenster->kategorienSetzen(0, {"Arbeit", "Privat"}));
    EXPECT_EQ(zelle(0, Spalte::Kategorien), "Arbeit, Privat");
    // The changes are in the database, not only in the list.
    const auto seite = db.seite(fenster->zeitraum(), {Spalte::Gebuehren, true});
    ASSERT_TRUE(seite.ok());
    EXPECT_EQ(seite->zeilen.at(0).Kommentar, "Update \"geladen\"; fertig");
    EXPECT_EQ(seite->zeilen.at(0).Kategorien, "Arbeit, Privat");

    // The window for assigning ticks what the connection carries, keeps a
    // name no longer in the list, and adds one ticked by the user.
    Verbindungseintrag alt = seite->zeilen.at(0);
    alt.Kategorien = QStringLiteral("Privat, Urlaub");
    DatenbankKategorien quelle(db.pfad(), db.verbindung());
    frmKategorienZuordnen zuordnen(quelle, alt);
    EXPECT_EQ(zuordnen.angekreuzte(), (QStringList{"Privat", "Urlaub"}));
    zuordnen.umschalten(QStringLiteral("Arbeit"));
    EXPECT_EQ(zuordnen.angekreuzte(), (QStringList{"Arbeit", "Privat", "Urlaub"}));

    // Export and print take the rows in the order shown.
    const QString pfad = profil.dateien.profil.pfad("verlauf.csv");
    ASSERT_TRUE(fenster->exportieren(pfad, Zahlenformat::Einfach));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen.at(1).startsWith("2004-03-01 09:00:00,300,T-Online,")) << zeilen.at(1).toStdString();

    // Uses the window's period and sort order. Quotes come out as &quot;, and 1,23 € appears
    // before 0,12 €.
    const auto html =
        druckdokument(db, fenster->zeitraum(), fenster->modell().sortierung(), Verlaufstexte(Waehrungsformat{}, 2));
    ASSERT_TRUE(html.ok());
    EXPECT_TRUE(html->contains("Update &quot;geladen&quot;; fertig"));
    EXPECT_LT(html->indexOf("1,23 €"), html->indexOf("0,12 €"));
    // Prints to a PDF file and checks only that the file starts with "%PDF".
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(profil.dateien.profil.pfad("verlauf.pdf"));
    ASSERT_TRUE(
        drucken(drucker, db, fenster->zeitraum(), fenster->modell().sortierung(), Verlaufstexte(Waehrungsformat{}, 2))
            .ok());
    QFile pdf(drucker.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

// Boxes are answered from what antworte queued, and each box shown is recorded in meldungen.
// "urlaub" in lower case is refused once "Urlaub" exists. The message says why, and the list keeps
// its three names.
TEST_F(Verlaufsfenster, KategorienVerwalten)
{
    frmKategorien liste(db, dialoge);
    EXPECT_EQ(liste.namen(), (QStringList{"Arbeit", "Privat"}));
    ASSERT_TRUE(liste.anlegen(QStringLiteral("Urlaub"), QString()));
    EXPECT_EQ(liste.lstKategorien->currentItem()->text(), "Urlaub");

    // A name refused by the database: the box says why, the list stays.
    dialoge.antworte(Antwort::Ok, QStringLiteral("gibt es schon"));
    EXPECT_FALSE(liste.anlegen(QStringLiteral("urlaub"), QString()));
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    EXPECT_EQ(dialoge.meldungen().back().text, "Die Kategorie „urlaub“ gibt es schon.");
    EXPECT_EQ(liste.namen(), (QStringList{"Arbeit", "Privat", "Urlaub"}));

    // Deleting asks first; "Nein" keeps the category.
    liste.lstKategorien->setCurrentRow(0);
    dialoge.antworte(Antwort::Nein);
    EXPECT_FALSE(liste.loeschen());
    dialoge.antworte(Antwort::Ja);
    ASSERT_TRUE(liste.loeschen());
    EXPECT_EQ(liste.namen(), (QStringList{"Privat", "Urlaub"}));
    EXPECT_EQ(
        dialoge.meldungen().back().text,
        "Soll die Kategorie „Arbeit“ gelöscht werden? Verbindungen, denen sie zugeordnet ist, behalten den Namen.");
}
