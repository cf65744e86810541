// The counter window and the summary window on the offscreen platform: what
// they show, and that closing the summary stores what the user entered.
#include "service/recording/gui/frmCounter.h"

#include "platform/waehlverbindungen/Waehlzustand.h"
#include "service/budgets/gui/Zusammenfassung.h"
#include "tests/service/recording/Aufzeichnungsstand.h"
#include "tests/service/recording/Zaehlwerkbank.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

class KategorienImTest : public Kategorienquelle {
public:
    Ergebnis<QStringList> kategorien() override { return QStringList{"Arbeit", "Privat"}; }
    Ergebnis<QStringList> kategorienDerLetztenTage(const QString&) override { return QStringList{}; }
};

class FensterTest : public ::testing::Test, protected test::Aufzeichnungsstand {
protected:
    KategorienImTest kategorien;
    Aufzeichnungsumgebung umgebung = umgebungMit(nullptr);
    Verbindungshandle handle = 0;

    void SetUp() override
    {
        prozess.tempordner = profil.pfad("state/tarimon/");
        test::testnetzAnlegen(tarifdaten, {test::Band{}});
        dienst.tarif.Carrier = QStringLiteral("Testnetz");
        dienst.tarif.Tarifzone = QStringLiteral("City");
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::NoRASTimeWarning, true).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::ShowZusammenfassung, true).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::MinimizeOnStart, false).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::EndConnSound, false).ok());
        ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::EndOnConnBreak, false).ok());
        waehl.eintragHinzufuegen(QStringLiteral("Büro"));
        handle = waehl.verbindungHinzufuegen(QStringLiteral("Büro"), waehlzustand::Verbunden);
        verbindung.waehlhandle = handle;
        verbindung.verbindungsname = QStringLiteral("Büro");
    }

    // Opens the counter window on its logic, as the service does.
    frmCounter* oeffnen()
    {
        auto* fenster = new frmCounter(umgebung, &kategorien);
        logik = std::make_unique<Aufzeichnung>(umgebung, *fenster);
        fenster->logikAnschliessen(*logik);
        QObject::connect(logik.get(), &Aufzeichnung::abgeschlossen, fenster, &QObject::deleteLater);
        offen = fenster;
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

    static void warten(int ms)
    {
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
    EXPECT_EQ(fenster->lblKosten->text(), "0,06 €");
    EXPECT_EQ(fenster->tabs->tabText(1), "Datenvolumen");
    EXPECT_EQ(fenster->cmdTrennen->text(), "Verbindung trennen");

    fenster->txtKommentar->setPlainText(QStringLiteral("Notiz aus dem Zählerfenster"));
    for (int i = 0; i < 61; ++i) {
        uhr.vorstellenSekunden(1);
        logik->UpdateTimerNow();
    }
    EXPECT_EQ(fenster->lblVerbunden->text(), "00:01:01");
    EXPECT_EQ(fenster->lblKosten->text(), "0,12 €");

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
    EXPECT_TRUE(zeilen.zeilen.empty());

    emit z->lstKategorien->itemClicked(z->lstKategorien->item(1));
    z->cmdOK->click();
    ASSERT_EQ(zeilen.zeilen.size(), 1u);
    EXPECT_EQ(zeilen.zeilen[0].Kategorien, QString("Privat"));
    EXPECT_EQ(zeilen.zeilen[0].Kommentar, "Notiz aus dem Zählerfenster");
    EXPECT_EQ(anbindung.fortgesetzt, 1);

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
    Zusammenfassung* z = fenster->zusammenfassung();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->lblUeberschrift->text(), "Sie haben die Verbindung mit Vantor Tarimon getrennt.");
    z->tmrSchliessen->setInterval(5); // four "minutes"
    warten(200);
    EXPECT_EQ(zeilen.zeilen.size(), 1u);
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
    EXPECT_EQ(fenster->tabs->count(), 3); // no data tab
    fenster->cmdTrennen->click();
    ASSERT_TRUE(fenster->zusammenfassung());
    EXPECT_EQ(fenster->zusammenfassung()->lblUeberschrift->text(), "Sie haben die Verbindungsaufzeichnung beendet.");
    fenster->zusammenfassung()->close();
    EXPECT_EQ(zeilen.zeilen.size(), 1u);
}
