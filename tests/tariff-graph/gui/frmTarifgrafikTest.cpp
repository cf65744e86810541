// The window "Tarifgrafik": the length box and its limit, the tab of unit
// lengths, properties of built-in and other carriers (and a missing
// Carrierwerk), favourites, the clipboard, a comparison and the minute
// marker - against real databases, scripted boxes and program starts.
#include "tariff-graph/gui/frmTarifgrafik.h"

#include "common/datenbank/Datenbank.h"
#include "platform/endpunkte/Endpunkt.h"
#include "tariff-graph/Tarifblickstart.h"
#include "tariff-graph/gui/Diagrammfeld.h"
#include "tariff-graph/gui/Tarifzeichnung.h"
#include "tariff-graph/gui/frmTariftree.h"
#include "tests/support/ports/SkriptProgrammstarter.h"
#include "tests/tariff-graph/Tarifblickprofil.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::tarifgrafik;

namespace {

// Fixture for the window tests. Every test gets a fresh profile, and a connection database holding
// one own carrier "Telekom" with the zone "Fern". The window opens on City, with the clock fixed
// at 10:30 on Tuesday, 9 March 2004.
class FensterTest : public ::testing::Test {
protected:
    // The carrier rows are written first. Tarifblickstart, the Tarifgrafik and the window are
    // built afterwards on the finished profile, and the tests expect "Telekom\Inlandstarife\Fern"
    // to be shown from it.
    void SetUp() override
    {
        // A fatal failure here ends SetUp and the test body is skipped. The text streamed after it
        // reports why the profile could not be made.
        ASSERT_TRUE(tarifgrafik::testprofilEinrichten(dateien)) << dateien.fehler.toStdString();
        {
            // The block ends the database handle before Tarifblickstart opens the same profile.
            auto db = Datenbank::oeffnen(dateien.verbindungsdatenbank());
            ASSERT_TRUE(db.ok());
            ASSERT_TRUE(db->ausfuehren("INSERT INTO Carrier ([Carriername]) VALUES (?);", {"Telekom"}).ok());
            // Tariftyp and Abrechnungsart are set to 1 as they stand. SchritteSekundenGenau is 1,
            // and EinheitenlaengenNurOhneSekundentakt expects this zone to lose the "E" tab.
            ASSERT_TRUE(db->ausfuehren("INSERT INTO Tarifzonen ([Tarifzone], [Tariftyp], [Carriername], "
                                       "[Abrechnungsart], [SchritteSekundenGenau]) VALUES (?, 1, ?, 1, 1);",
                                       {"Fern", "Telekom"})
                            .ok());
            // One band named "Tag" covers the whole day, 0 to 24 o'clock, at 0.06 per 60-second
            // unit. Begin and end are written as byte values.
            ASSERT_TRUE(
                db->ausfuehren("INSERT INTO [Tarifzeiten Werktage] ([Tarifzeit], [Carriername], "
                               "[Tarifzone], [Beginn], [Ende], [Gebühren], [Zeiteinheit]) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?);",
                               {"Tag", "Telekom", "Fern", Wert::byte(0), Wert::byte(24), *Geld::ausText("0.06"), 60.0f})
                    .ok());
        }
        start = std::make_unique<Tarifblickstart>(QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(start->einrichten(QString()).ok());
        // The graph shares the start's settings and data, charts against the fake clock and
        // answers through the scripted dialogs. It formats its texts with the start's currency
        // format.
        grafik = std::make_unique<Tarifgrafik>(start->einstellungen(), start->daten(), uhr, dialoge,
                                               Tarifgrafiktexte(start->waehrungsformat()));
        // City is chosen before the window exists, so the window opens on it;
        // DauerBisDreihundertMinuten finds its chart data at once.
        grafik->tarifWaehlen("Deutsche Telekom\\Inlandstarife\\City");
        // The window holds references to grafik, start, dialoge and starter. As the last member it
        // is destroyed first, while they still exist.
        fenster = std::make_unique<frmTarifgrafik>(*grafik, *start, dialoge, starter);
    }

    // Collects the data key of each tab in display order, such as "V", "E" and "T".
    QStringList reiter() const
    {
        QStringList r;
        for (int i = 0; i < fenster->reiter()->count(); ++i)
            r << fenster->reiter()->tabData(i).toString();
        return r;
    }

    tarife::test::Tarifdateien dateien;
    // At 10:30 the Tag band is the current one. KopierenVergleichenUndMinute moves this clock
    // forward.
    test::FalscheUhr uhr{QDateTime(QDate(2004, 3, 9), QTime(10, 30))};
    // Each message a call will show must be queued with antworte before that call is made.
    test::SkriptDialoge dialoge;
    // Records program launches in aufrufe instead of running them. setzeAntwort makes a named
    // launch fail.
    test::SkriptProgrammstarter starter;
    std::unique_ptr<Tarifblickstart> start;
    std::unique_ptr<Tarifgrafik> grafik;
    std::unique_ptr<frmTarifgrafik> fenster;
};

} // namespace

// The default duration is 5 minutes. The Tag band has 90-second units: 300 / 90 begins 4 units,
// and 4 × 0.06 = 0.24 for the second band.
TEST_F(FensterTest, DauerBisDreihundertMinuten)
{
    ASSERT_TRUE(fenster->diagramm()->daten().has_value());
    EXPECT_EQ(fenster->diagramm()->daten()->tarif.kosten[1], *Geld::ausText("0.24")); // 5 minutes

    // A duration of 0 leaves the chart without data and stores an empty setting.
    fenster->dauerfeld()->setEditText("0");
    EXPECT_FALSE(fenster->diagramm()->daten().has_value());
    EXPECT_EQ(dateien.speicher.lesen("CurrentSettings", "TarifinfoDuration"), "");

    // The limit message is queued first and entering 301 must show it. After that the box is
    // expected to read "3", and that value is expected to be stored.
    dialoge.antworte(Antwort::Ok, "In der Tarifgrafik können nur Verbindungen bis max. 300 Minuten Dauer berechnet "
                                  "werden!\nBitte geben Sie einen niedrigeren Wert an.");
    fenster->dauerfeld()->setEditText("301");
    // Lets any handling queued on the event loop run before the box is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster->dauerfeld()->currentText(), "3");
    EXPECT_EQ(dateien.speicher.lesen("CurrentSettings", "TarifinfoDuration"), "3");
    ASSERT_TRUE(fenster->diagramm()->daten().has_value());
    // Three minutes: 180 / 90 = 2 units, and 2 × 0.06 = 0.12.
    EXPECT_EQ(fenster->diagramm()->daten()->tarif.kosten[1], *Geld::ausText("0.12"));
}

TEST_F(FensterTest, EinheitenlaengenNurOhneSekundentakt)
{
    EXPECT_EQ(reiter(), QStringList({"V", "E", "T"}));
    fenster->ansichtWaehlen(Ansicht::Einheitenlaengen);
    // Fern steps by the second. The "E" tab goes away, and the chart stops showing unit lengths
    // although that view was chosen.
    fenster->tarifAnzeigen("Telekom\\Inlandstarife\\Fern");
    EXPECT_EQ(reiter(), QStringList({"V", "T"}));
    EXPECT_FALSE(fenster->diagramm()->daten()->einheitenlaengen);
    // Back to a tariff with units: the tab comes back as second tab.
    fenster->ansichtWaehlen(Ansicht::Tarifzeitenliste);
    // With the list view chosen, showing City again brings "E" back in second place and keeps "T"
    // current.
    fenster->tarifAnzeigen("Deutsche Telekom\\Inlandstarife\\City");
    EXPECT_EQ(reiter(), QStringList({"V", "E", "T"}));
    EXPECT_EQ(fenster->reiter()->tabData(fenster->reiter()->currentIndex()).toString(), "T");
    // City's Tuesday list has three bands: 0-7, 7-18 and 18-24 o'clock.
    ASSERT_EQ(fenster->liste()->topLevelItemCount(), 3);
    EXPECT_EQ(fenster->liste()->topLevelItem(1)->text(1), "Tag");
    EXPECT_TRUE(fenster->liste()->topLevelItem(1)->isSelected()); // the band of 10:30
}

// Built-in carriers only get a message and start no program. The PTA answer is queued with just
// the opening of its text.
TEST_F(FensterTest, Eigenschaften)
{
    dialoge.antworte(Antwort::Ok, "Da die Tarife der Deutschen Telekom fest in Vantor Tarimon integriert sind,\n"
                                  "können deren Eigenschaften nicht angezeigt werden.");
    fenster->eigenschaften("Deutsche Telekom\\Inlandstarife\\City", false, false);
    dialoge.antworte(Antwort::Ok, "Da die Tarife der PTA fest in Tarimon integriert sind,");
    fenster->eigenschaften("PTA\\Inlandstarife\\Online", false, true);
    EXPECT_TRUE(starter.aufrufe().empty());

    // An own carrier opens Carrierwerk, and a "PROVIDER" key opens Providerwerk. Each gets "/Prop"
    // and the name, with the prefix removed for the provider.
    fenster->eigenschaften("Telekom\\Inlandstarife\\Fern", false, false);
    fenster->eigenschaften("PROVIDERNordnetz", true, true);
    ASSERT_EQ(starter.aufrufe().size(), 2u);
    EXPECT_EQ(starter.aufrufe()[0].programm, "Carrierwerk");
    EXPECT_EQ(starter.aufrufe()[0].argumente, QStringList({"/Prop", "Telekom", "/Usr", "", "/hWnd", "0"}));
    EXPECT_EQ(starter.aufrufe()[1].programm, "Providerwerk");
    EXPECT_EQ(starter.aufrufe()[1].argumente, QStringList({"/Prop", "Nordnetz", "/Usr", "", "/hWnd", "0"}));

    // An editor of the carrier that is open comes to the front instead.
    ASSERT_TRUE(start->ordner().laufzeitordnerAnlegen().ok());
    // An Endpunkt in the runtime folder listens under the hex form of the editor's title. The
    // window is expected to ask it to restore itself rather than launch Carrierwerk, so the launch
    // count stays at two.
    Endpunkt editor(start->ordner().laufzeitordner());
    ASSERT_TRUE(
        editor.lauschenAlsTitel(QString::fromLatin1(QStringLiteral("Eigenschaften von Telekom").toUtf8().toHex()))
            .ok());
    QSignalSpy vorne(&editor, &Endpunkt::wiederherstellenAngefordert);
    fenster->eigenschaften("Telekom\\Inlandstarife\\Fern", false, false);
    // Waits up to five seconds for the restore request.
    EXPECT_TRUE(vorne.wait(5000));
    EXPECT_EQ(starter.aufrufe().size(), 2u);
    // Closing the endpoint lets the next call reach the starter again.
    editor.schliessen();

    // Carrierwerk is made to fail, and the "not found" message is queued for the call that
    // follows.
    starter.setzeAntwort("Carrierwerk", false);
    dialoge.antworte(Antwort::Ok, "Die Datei Carrierwerk konnte nicht gefunden werden!");
    fenster->eigenschaften("Telekom\\Inlandstarife\\Fern", false, false);
}

TEST_F(FensterTest, Favoriten)
{
    // Lists the favourites menu's texts without its separators.
    const auto eintraege = [this] {
        QStringList texte;
        for (QAction* a : fenster->favoritenmenue()->actions())
            if (!a->isSeparator())
                texte << a->text();
        return texte;
    };
    EXPECT_EQ(eintraege().last(), "(keine)");
    // Adding the same key twice keeps one favourite. The menu shows the carrier with the zone in
    // parentheses, and the setting stores the key followed by "*#+".
    fenster->favoritHinzufuegen("Deutsche Telekom\\Inlandstarife\\City");
    fenster->favoritHinzufuegen("Deutsche Telekom\\Inlandstarife\\City");
    EXPECT_EQ(eintraege().last(), "Deutsche Telekom  (City)");
    EXPECT_EQ(dateien.speicher.lesen("CurrentSettings", "TarifinfoFavorites"),
              "Deutsche Telekom\\Inlandstarife\\City*#+");
    // 29 more keys make 30 favourites. The 31st is refused with the queued message, leaving the 30
    // favourites and two other entries.
    for (int i = 1; i < 30; ++i)
        fenster->favoritHinzufuegen(QString::number(i));
    dialoge.antworte(Antwort::Ok, "Sie können nicht mehr als 30 Favoriten hinzufügen.");
    fenster->favoritHinzufuegen("31");
    EXPECT_EQ(eintraege().size(), 2 + 30);
}

TEST_F(FensterTest, KopierenVergleichenUndMinute)
{
    // The confirmation is queued before copying, and the clipboard must then hold an image.
    dialoge.antworte(Antwort::Ok, "Die Tarifgrafik wurde in die Zwischenablage kopiert.");
    fenster->kopieren();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    fenster->vergleichen("Deutsche Telekom\\Inlandstarife\\City (AktivPlus)");
    ASSERT_TRUE(fenster->diagramm()->daten()->vergleich.has_value());
    // In the Tag band the comparison tariff costs 0.155 against 0.24, so the difference column
    // holds 0.155 - 0.24 = -0.085.
    EXPECT_EQ(fenster->diagramm()->daten()->vergleich->kosten[1], *Geld::ausText("0.155"));
    fenster->ansichtWaehlen(Ansicht::Tarifzeitenliste);
    EXPECT_EQ(fenster->liste()->headerItem()->text(fenster->liste()->columnCount() - 1), "Differenz");
    EXPECT_EQ(fenster->liste()->topLevelItem(1)->text(fenster->liste()->columnCount() - 1),
              "-0,08 EUR"); // -0.085, half to even

    // Back on the charge view, one minute passes on the fake clock, and minutenPruefen must move
    // the marker to 10:31.
    fenster->ansichtWaehlen(Ansicht::Verbindungsgebuehren);
    uhr.vorstellenSekunden(60);
    fenster->minutenPruefen();
    EXPECT_EQ(fenster->diagramm()->daten()->jetzt, QTime(10, 31));
}

// Three Internet tariffs are inserted. All get Land 0 and the marking "+++Administrator+++", then
// Wiener Netz gets Land 1. Only the Land 0 rows are expected in the tree for Deutschland.
TEST_F(FensterTest, AuswahlbaumMitEigenenZonenUndInternettarifen)
{
    for (const char* name : {"Nordnetz", "Telekom", "Wiener Netz"}) {
        tarife::Providerzeile p;
        p.Providername = name;
        ASSERT_TRUE(dateien.providerEinfuegen(p).ok());
    }
    {
        auto db = Datenbank::oeffnen(dateien.tarifdatenbank());
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(
            db->ausfuehren("UPDATE [Provider] SET [Land]=0, [KennzeichnungBenutzernamen]=?;", {"+++Administrator+++"})
                .ok());
        ASSERT_TRUE(db->ausfuehren("UPDATE [Provider] SET [Land]=1 WHERE [Providername]=?;", {"Wiener Netz"}).ok());
    }
    // oeffnen with a key loads the tree and selects that entry.
    frmTariftree auswahl(start->tabellen(), start->daten(), Land::Deutschland, QString(), dialoge);
    auswahl.oeffnen("Telekom\\Inlandstarife\\Fern", QPoint());
    // The graph's own zones of the built-in carrier.
    EXPECT_NE(auswahl.eintrag("Deutsche Telekom\\Inlandstarife\\City (AktivPlus, xxl, T-Net 100, T-ISDN 100)"),
              nullptr);
    EXPECT_NE(auswahl.eintrag("Deutsche Telekom\\Servicetarife\\01910"), nullptr);
    EXPECT_EQ(auswahl.eintrag("Deutsche Telekom\\Servicetarife\\0800 freecall"), nullptr);
    EXPECT_NE(auswahl.eintrag("Deutsche Telekom\\Auslandstarife\\Chile"), nullptr);
    // The database carrier's zone is loaded and selected.
    ASSERT_NE(auswahl.eintrag("Telekom\\Inlandstarife\\Fern"), nullptr);
    EXPECT_EQ(auswahl.baum()->currentItem(), auswahl.eintrag("Telekom\\Inlandstarife\\Fern"));
    // Internet tariffs of the country; one named like a carrier under "PROVIDER".
    EXPECT_NE(auswahl.eintrag("Nordnetz"), nullptr);
    EXPECT_NE(auswahl.eintrag("PROVIDERTelekom"), nullptr);
    // Wiener Netz has Land 1 and is not offered.
    EXPECT_EQ(auswahl.eintrag("Wiener Netz"), nullptr);

    // Clicking an entry must emit gewaehlt once, carrying that entry's key.
    QSignalSpy gewaehlt(&auswahl, &frmTariftree::gewaehlt);
    emit auswahl.baum()->itemClicked(auswahl.eintrag("PROVIDERTelekom"), 0);
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt[0][0].toString(), "PROVIDERTelekom");
    // The chosen key shows the Internet tariff, not the carrier.
    fenster->tarifAnzeigen("PROVIDERTelekom");
    // The heading names the Internet tariff "Telekom" rather than the carrier's zone.
    EXPECT_EQ(fenster->ueberschrift()->text(), "Telekom");
}

TEST_F(FensterTest, WerteUnterDemZeigerUndMitDenPfeiltasten)
{
    Diagrammfeld* feld = fenster->diagramm();
    // The widget gets a fixed size, and each text sent by balkenGezeigt is collected.
    feld->resize(820, 400);
    QStringList gezeigt;
    QObject::connect(feld, &Diagrammfeld::balkenGezeigt, [&](const QString& t) { gezeigt << t; });
    // The middle of the Tag bar (7 to 18 o'clock), wherever the frame lands.
    const QRectF bild = Tarifzeichnung::abbildung(QRectF(feld->rect()), *feld->daten());
    // mass converts chart units to pixels, since abbildung scales the chart's width
    // Tarifzeichnung::Breite into the frame.
    const double mass = bild.width() / Tarifzeichnung::Breite;
    // x is 280 plus 150 per hour, the layout the chart test asserts, which puts 12 o'clock inside
    // the Tag band. y is 1700 chart units.
    const QPointF stelle = bild.topLeft() + QPointF(280 + 150 * 12, 1700) * mass;
    QMouseEvent bewegung(QEvent::MouseMove, stelle, feld->mapToGlobal(stelle), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(feld, &bewegung);
    ASSERT_FALSE(gezeigt.isEmpty());
    EXPECT_EQ(gezeigt.last(), "Tag, 7-18 Uhr, Einheit 90 sek, Preis 0,0600 EUR, Kosten 0,24 EUR");

    // From Tag, Right is expected to show the 0-7 band, and Left afterwards the 18-24 band.
    QKeyEvent rechts(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(feld, &rechts);
    EXPECT_EQ(gezeigt.last(), "Abend, 0-7 Uhr, Einheit 240 sek, Preis 0,0600 EUR, Kosten 0,12 EUR");
    QKeyEvent links(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(feld, &links);
    EXPECT_EQ(gezeigt.last(), "Abend, 18-24 Uhr, Einheit 240 sek, Preis 0,0600 EUR, Kosten 0,12 EUR");
}
