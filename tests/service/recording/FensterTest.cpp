// The counter window and the summary window on the offscreen platform: what
// they show, and that closing the summary stores what the user entered.
#include "service/recording/gui/frmCounter.h"

#include "platform/waehlverbindungen/Waehlzustand.h"
#include "service/budgets/gui/Zusammenfassung.h"
#include "service/tariffs/InternettarifdatenImSpeicher.h"
#include "tests/service/recording/Aufzeichnungsstand.h"
#include "tests/service/recording/Zaehlwerkbank.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Always offers the same two categories and no recent ones, so the summary list has a known length
// of 2.
class KategorienImTest : public Kategorienquelle {
public:
    Ergebnis<QStringList> kategorien() override { return QStringList{"Arbeit", "Privat"}; }
    Ergebnis<QStringList> kategorienDerLetztenTage(const QString&) override { return QStringList{}; }
};

// Apart from its own members, the objects used below (`waehl`, `uhr`, `zeilen`, `einstellungen`,
// `anbindung`, `dialoge`, `verbindung`) come from `test::Aufzeichnungsstand`.
class FensterTest : public ::testing::Test, protected test::Aufzeichnungsstand {
protected:
    KategorienImTest kategorien;
    // Tests change fields of this environment, such as `ohneBildschirm` or `internettarife`,
    // before `oeffnen`, because the window and the logic receive it there.
    Aufzeichnungsumgebung umgebung = umgebungMit(nullptr);
    // The dialer's handle for the "Büro" connection. Removing it makes the next tick see the
    // connection as gone.
    Verbindungshandle handle = 0;

    void SetUp() override
    {
        prozess.tempordner = profil.pfad("state/tarimon/");
        // One default band on the test network, as in the bench tests, so the first unit costs
        // 0,06 €.
        test::testnetzAnlegen(tarifdaten, {test::Band{}});
        dienst.tarif.Carrier = QStringLiteral("Testnetz");
        dienst.tarif.Tarifzone = QStringLiteral("City");
        // `ASSERT` inside `SetUp` stops the test when a setting cannot be written. Sounds and the
        // time warning are off, and the counter opens unminimised with the summary enabled.
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoRASTimeWarning, true).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::ShowZusammenfassung, true).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::MinimizeOnStart, false).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::EndConnSound, false).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::EndOnConnBreak, false).ok());
        waehl.eintragHinzufuegen(QStringLiteral("Büro"));
        // The recording is tied to the dialer entry through the handle and the name.
        handle = waehl.verbindungHinzufuegen(QStringLiteral("Büro"), waehlzustand::Verbunden);
        verbindung.waehlhandle = handle;
        verbindung.verbindungsname = QStringLiteral("Büro");
    }

    // Opens the counter window on its logic, as the service does.
    frmCounter* oeffnen()
    {
        // Created with `new`. Once the logic emits `abgeschlossen`, Qt deletes the window later,
        // and `offen` becomes null at that point.
        auto* fenster = new frmCounter(umgebung, &kategorien);
        // The logic takes the window at construction, and the window is then wired back to the
        // logic. Both links exist before the recording starts.
        logik = std::make_unique<Aufzeichnung>(umgebung, *fenster);
        fenster->logikAnschliessen(*logik);
        QObject::connect(logik.get(), &Aufzeichnung::abgeschlossen, fenster, &QObject::deleteLater);
        offen = fenster;
        // Starts the recording at the clock's current wall time and monotonic milliseconds.
        logik->EinstellungenTreffen({uhr.jetzt(), uhr.monotonMs(), QString()});
        return fenster;
    }

    void TearDown() override
    {
        // The window goes before the logic it shows.
        delete offen.data();
    }

    std::unique_ptr<Aufzeichnung> logik;
    QPointer<frmCounter> offen;

    // Without a tray (the offscreen platform has none) a minimised counter
    // stays in the task bar.
    static bool imVordergrund(const frmCounter& fenster) { return fenster.isVisible() && !fenster.isMinimized(); }

    static QStringList reiter(const frmCounter& fenster)
    {
        QStringList texte;
        // Collects the tab labels in display order, so a whole tab layout can be compared at once.
        for (int i = 0; i < fenster.tabs->count(); ++i)
            texte << fenster.tabs->tabText(i);
        return texte;
    }

    static void warten(int ms)
    {
        // Runs a nested event loop for `ms` milliseconds, so that queued timers of the windows
        // fire.
        QEventLoop schleife;
        QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
};

} // namespace

TEST_F(FensterTest, ZaehlerfensterZeigtDieVerbindungUndDieZusammenfassungSpeichertSie)
{
    QPointer<frmCounter> fenster = oeffnen();
    ASSERT_TRUE(fenster);
    EXPECT_EQ(fenster->windowTitle(), "Vantor Tarimon - [Verbunden]");
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->lblZiel->text(), "Büro");
    // The first unit is charged as soon as the recording starts.
    EXPECT_EQ(fenster->lblKosten->text(), "0,06 €");
    EXPECT_EQ(fenster->tabs->tabText(1), "Datenvolumen");
    EXPECT_EQ(fenster->cmdTrennen->text(), "Verbindung trennen");

    fenster->txtKommentar->setPlainText(QStringLiteral("Notiz aus dem Zählerfenster"));
    // 61 one-second ticks give 00:01:01, which crosses into the second 60 s unit: 2 × 0,06 = 0,12
    // €.
    for (int i = 0; i < 61; ++i) {
        uhr.vorstellenSekunden(1);
        logik->UpdateTimerNow();
    }
    EXPECT_EQ(fenster->lblVerbunden->text(), "00:01:01");
    EXPECT_EQ(fenster->lblKosten->text(), "0,12 €");

    // The connection vanishes from the dialer. The next tick notices it, hides the counter and
    // opens the summary.
    waehl.verbindungEntfernen(handle);
    uhr.vorstellenSekunden(1);
    logik->UpdateTimerNow();
    EXPECT_FALSE(fenster->isVisible());
    QPointer<Zusammenfassung> z = fenster->zusammenfassung();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->windowTitle(), "Verbindungs-Zusammenfassung - Vantor Tarimon");
    EXPECT_EQ(z->lblUeberschrift->text(), "Vantor Tarimon hat festgestellt, dass die Verbindung getrennt wurde.");
    EXPECT_EQ(z->lblKosten->text(), "0,12 €");
    EXPECT_EQ(z->txtKommentar->toPlainText(), "Notiz aus dem Zählerfenster");
    EXPECT_EQ(z->cmdOK->text(), "OK");
    ASSERT_EQ(z->lstKategorien->count(), 2);
    // Nothing is stored while the summary is still open.
    EXPECT_TRUE(zeilen.zeilen.empty());

    // Emitting the click signal selects the second category, "Privat".
    emit z->lstKategorien->itemClicked(z->lstKategorien->item(1));
    z->cmdOK->click();
    ASSERT_EQ(zeilen.zeilen.size(), 1u);
    EXPECT_EQ(zeilen.zeilen[0].Kategorien, QString("Privat"));
    EXPECT_EQ(zeilen.zeilen[0].Kommentar, "Notiz aus dem Zählerfenster");
    // Storing the row also continues the service once.
    EXPECT_EQ(anbindung.fortgesetzt, 1);

    // Runs the pending `deleteLater` calls, after which both windows are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fenster);
    EXPECT_FALSE(z);
}

TEST_F(FensterTest, ZusammenfassungSchliesstSichVonSelbstUndSpeichert)
{
    QPointer<frmCounter> fenster = oeffnen();
    logik->trennen(); // hangs up; the next tick finds it gone
    waehl.verbindungEntfernen(handle);
    uhr.vorstellenSekunden(1);
    logik->UpdateTimerNow();
    // The earlier `trennen` marks the end as the user's, which picks this headline.
    Zusammenfassung* z = fenster->zusammenfassung();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->lblUeberschrift->text(), "Sie haben die Verbindung mit Vantor Tarimon getrennt.");
    // With a 5 ms interval, the self-closing timer runs out within the 200 ms wait.
    z->tmrSchliessen->setInterval(5); // four "minutes"
    warten(200);
    EXPECT_EQ(zeilen.zeilen.size(), 1u);
    // Closing by timer stores the row without categories.
    EXPECT_FALSE(zeilen.zeilen[0].Kategorien);
}

TEST_F(FensterTest, OhneBildschirmNimmtDieZusammenfassungIhreVorgabe)
{
    // Nobody could click it: waiting four minutes would hold the connection
    // back, and lose it if the service ended meanwhile.
    umgebung.ohneBildschirm = true;
    QPointer<frmCounter> fenster = oeffnen();
    waehl.verbindungEntfernen(handle);
    uhr.vorstellenSekunden(1);
    // Without a screen, the row is stored on this very tick, with nothing clicked.
    logik->UpdateTimerNow();
    ASSERT_EQ(zeilen.zeilen.size(), 1u);
    EXPECT_EQ(zeilen.zeilen[0].Verbindung, QString("Büro"));
    EXPECT_EQ(anbindung.fortgesetzt, 1);
}

TEST_F(FensterTest, ZaehlerfensterHatEinSymbol)
{
    // Its tray icon is the one way back to a minimised counter.
    QPointer<frmCounter> fenster = oeffnen();
    EXPECT_FALSE(fenster->windowIcon().isNull());
}

TEST_F(FensterTest, ManuelleAufzeichnungBeschriftetDenKnopf)
{
    verbindung = {};
    verbindung.manuelleVerbindung = true;
    verbindung.verbindungsname = QStringLiteral("Laptop");
    QPointer<frmCounter> fenster = oeffnen();
    EXPECT_EQ(fenster->cmdTrennen->text(), "Aufzeichn. beenden");
    EXPECT_EQ(fenster->cmdTrennen->toolTip(), "Verbindungsaufzeichnung jetzt beenden");
    EXPECT_EQ(fenster->mnuTrennen->text(), "Verbindungsaufzeichnung beenden");
    EXPECT_EQ(reiter(*fenster), (QStringList{"Verbindung", "Budgets", "Aktionen", "Kommentar"})); // no data tab
    // For a manual recording the button ends the recording at once, and the summary opens without
    // a tick.
    fenster->cmdTrennen->click();
    ASSERT_TRUE(fenster->zusammenfassung());
    EXPECT_EQ(fenster->zusammenfassung()->lblUeberschrift->text(), "Sie haben die Verbindungsaufzeichnung beendet.");
    // Closing the summary without OK also stores the row.
    fenster->zusammenfassung()->close();
    EXPECT_EQ(zeilen.zeilen.size(), 1u);
}

TEST_F(FensterTest, InternettarifMitFreivolumenZeigtAlleReiterUndSeineZeilen)
{
    tarife::InternettarifdatenImSpeicher internet;
    tarife::Providerzeile surf;
    surf.Providername = QStringLiteral("Surf");
    // The free volume is 100 × 1048576 bytes, and each further 1048576-byte unit costs 0.0125 €.
    // The window counts 1048576 bytes as one MB.
    surf.Verbindungsentgelt = Geld::ausDouble(0.05);
    surf.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(100 * 1048576);
    surf.DatenvolumenEinheitPreis = 0.0125f;
    surf.DatenvolumenEinheitBytes = Geld::ausGanzen(1048576);
    internet.providerHinzufuegen(surf);
    for (tarife::Tariftage tage : {tarife::Tariftage::Werktage, tarife::Tariftage::Wochenenden})
        internet.bandHinzufuegen(tage, surf.Providername, {0, 24, Geld(), 1, 60.0f});
    umgebung.internettarife = &internet;
    // Links the "Büro" connection to the provider "Surf", which brings in the two internet tabs.
    ASSERT_TRUE(einstellungen.schreibeText({Schluessel::RASProvider_, "Büro"}, "Surf").ok());

    QPointer<frmCounter> fenster = oeffnen();
    EXPECT_EQ(reiter(*fenster),
              (QStringList{"Verbindung", "Internet-Tarif", "Datenvolumen", "Budgets", "Aktionen", "Kommentar"}));
    EXPECT_EQ(fenster->lblProvName->text(), "Surf");
    EXPECT_EQ(fenster->lblProvGebuehrenBeschriftung->text(), "Surf-Gebühren:");
    EXPECT_FALSE(fenster->lblGesamt->isHidden());
    EXPECT_EQ(fenster->lblFrei[1]->text(), "100,00 MB");
    // The calculator is offered for a price per MB.
    EXPECT_EQ(fenster->tbTarifgrafik->text(), "Downloadkosten-Rechner");

    // 1 MB sent plus 25 MB received: 26 MB used, 74 MB left, 26 %.
    waehl.datenHinzufuegen(handle, 1048576, 25 * 1048576);
    uhr.vorstellenSekunden(1);
    logik->UpdateTimerNow();
    EXPECT_EQ(fenster->lblZeitraum[1]->text(), "26,00 MB");
    EXPECT_EQ(fenster->lblFreivolumen[1]->text(), "74,00 MB");
    EXPECT_EQ(fenster->lblVolumenProzent->text(), "26 % des Freivolumens sind verbraucht");
    EXPECT_TRUE(fenster->lblVolumenpreis->isHidden());

    // Used up: from now on each MB costs, and the window says so.
    waehl.datenHinzufuegen(handle, 0, 75 * 1048576);
    uhr.vorstellenSekunden(1);
    logik->UpdateTimerNow();
    EXPECT_FALSE(fenster->lblVolumenpreis->isHidden());
    EXPECT_TRUE(fenster->lblVolumenpreis->text().endsWith("1,25 Cent pro MB"))
        << fenster->lblVolumenpreis->text().toStdString();
    EXPECT_FALSE(fenster->lblFreivolumenHinweis->isHidden());

    fenster->tbTarifgrafik->trigger();
    ASSERT_TRUE(fenster->downloadrechner());
    EXPECT_EQ(fenster->downloadrechner()->lblTarif->text(), "Aktueller Tarif: Surf  (1,25 Cent pro MB)");
    // The expected 6,25 Cent is 5 MB at 1,25 Cent. For 200 MB the calculator shows 200 × 1,25 Cent
    // = 2,50 €.
    EXPECT_EQ(fenster->downloadrechner()->lblKosten->text(), "Downloadkosten:  6,25 Cent");
    fenster->downloadrechner()->txtGroesse->setText("200");
    EXPECT_EQ(fenster->downloadrechner()->lblKosten->text(), "Downloadkosten:  2,50 €");
}

TEST_F(FensterTest, TraysymbolLinksUmschaltenMitTippsMitteTrenntNurMitVorgabe)
{
    QPointer<frmCounter> fenster = oeffnen();
    ASSERT_TRUE(imVordergrund(*fenster));
    // A left click toggles the counter. Here it leaves the foreground, and the tray tip then
    // carries the cost.
    fenster->trayLinksklick();
    EXPECT_FALSE(imVordergrund(*fenster));
    EXPECT_EQ(fenster->trayTipp(), "Tarimon - Gebühren: " + fenster->lblKosten->text());
    EXPECT_EQ(fenster->mnuVerbindungsstatus->text(), "Verbindungsstatus");

    fenster->trayLinksklick();
    EXPECT_TRUE(imVordergrund(*fenster));
    // The tick that follows the restore writes the cost into the tip again,
    // with the title information: offscreen no window title can carry it.
    EXPECT_TRUE(fenster->trayTipp().startsWith("Tarimon - Gebühren: " + fenster->lblKosten->text() + " · "));
    // Restoring the first time shows the click-again tip once.
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_TRUE(dialoge.hinweise().back().text.startsWith("Tipp: Klicken Sie erneut auf das Telefonsymbol"));
    fenster->trayMenueVorbereiten();
    EXPECT_EQ(fenster->mnuVerbindungsstatus->text(), "Minimieren");

    // Once that tip is not wanted, the middle button's tip follows.
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoMinimizeTip, true).ok());
    // After the first tip is switched off, the next minimise-and-restore shows the middle-button
    // tip. Once that is switched off as well, no further hint appears.
    fenster->trayLinksklick();
    fenster->trayLinksklick();
    ASSERT_EQ(dialoge.hinweise().size(), 2u);
    EXPECT_TRUE(dialoge.hinweise().back().text.startsWith("Tipp: Klicken Sie mit der mittleren Maustaste"));
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoMiddleMouseButtonDisconnectTip, true).ok());
    fenster->trayLinksklick();
    fenster->trayLinksklick();
    EXPECT_EQ(dialoge.hinweise().size(), 2u);

    // The middle button hangs up only while its switch has the default 991.
    ASSERT_TRUE(einstellungen.schreibeZahl(Schluessel::NoMiddleMouseButtonFunctions, 0).ok());
    fenster->trayMittelklick();
    EXPECT_TRUE(waehl.aufgelegt().empty());
    ASSERT_TRUE(einstellungen.schreibeZahl(Schluessel::NoMiddleMouseButtonFunctions, 991).ok());
    fenster->trayMittelklick();
    EXPECT_EQ(waehl.aufgelegt(), std::vector<Verbindungshandle>{handle});
}

TEST_F(FensterTest, AktionenTarifgrafikUndMeinTarimon)
{
    // With this flag off, the online commands checked at the end are hidden.
    bausteine.onlineVonHand = false;
    QPointer<frmCounter> fenster = oeffnen();
    EXPECT_EQ(fenster->lblAktionBeschreibung->text(),
              "(Zeigen Sie mit der Maus auf eine der obigen Schaltflächen, um Informationen über die betreffende "
              "Aktion zu erhalten.)");
    fenster->aktionUnterMaus(2);
    EXPECT_EQ(fenster->lblAktionKopf->text(), "Stummschalten");
    // Pointing at a separator keeps the previous description instead of clearing it.
    fenster->aktionUnterMaus(3); // a separator
    EXPECT_EQ(fenster->lblAktionKopf->text(), "Stummschalten");
    // Minimising restores the page's own words.
    fenster->zeigen(true);
    EXPECT_TRUE(fenster->lblAktionKopf->text().isEmpty());

    // Without an internet tariff the button starts the external rate program, with the carrier
    // path built from "Testnetz" and "City", in place of the calculator.
    fenster->tbTarifgrafik->trigger();
    ASSERT_EQ(anbindung.programme.size(), 1u);
    EXPECT_EQ(anbindung.programme[0],
              (QStringList{"Tarifblick", "Deutsche Telekom\\Inlandstarife\\City", "/Benutzer", QString()}));
    EXPECT_TRUE(dialoge.meldungen().empty());
    // If the program cannot be found, one message is shown in place of the start.
    anbindung.programmVorhanden = false;
    dialoge.antworte(Antwort::Ok, "Tarifblick");
    fenster->tbTarifgrafik->trigger();
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    EXPECT_EQ(dialoge.meldungen().back().text,
              "Die Datei Tarifblick konnte nicht gefunden werden!\nBitte installieren Sie Vantor Tarimon neu.");

    fenster->tbMeinTarimon->trigger();
    // "Mein Tarimon" brings the main program to the front once.
    EXPECT_EQ(anbindung.nachVorn, 1);
    // Without the online services their commands are not offered.
    EXPECT_FALSE(fenster->tbUpdates->isVisible());
    EXPECT_FALSE(fenster->cmdBewerten->isVisible());
}

TEST_F(FensterTest, EscapeMinimiertUndDasKaestchenMerktSichDieWahl)
{
    QPointer<frmCounter> fenster = oeffnen();
    // Ticking the box writes `MinimizeOnStart` at once, without any closing or confirming.
    fenster->chkMinimieren->setChecked(true);
    EXPECT_EQ(einstellungen.leseSchalter(Schluessel::MinimizeOnStart).wertOder(false), true);
    // Escape minimises the counter, and the box is hidden afterwards.
    QTest::keyClick(fenster, Qt::Key_Escape);
    EXPECT_FALSE(imVordergrund(*fenster));
    EXPECT_TRUE(fenster->chkMinimieren->isHidden());
}
