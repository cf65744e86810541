// The InfoBar's windows offscreen: the bar shows its fields and hides what a
// connection does not have, its close button and its escape from the mouse;
// the properties window keeps the position only for who may change the
// options, and OK saves and opens the bar anew.
#include "service/infobar/gui/frmInfoBar.h"
#include "service/infobar/gui/frmOptionen.h"

#include "common/einstellungen/Einstellungsspeicher.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/SkriptDialoge.h"
#include "tests/support/ports/StillerKlang.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Members are built in declaration order, so the bar exists before the profile and the settings.
// The settings read and write the store file inside the temporary profile.
class InfobarFensterTest : public ::testing::Test {
protected:
    test::StillerKlang klang;
    // A silent sound port is passed, so the escape sound named by this path is never really
    // played.
    frmInfoBar bar{klang, QStringLiteral("/daten/Flucht.wav")};
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("e.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("p/"), QLocale(), Land::Deutschland}};
    test::SkriptDialoge dialoge;

    // Sample fields with a 60-step rest bar at value 1 and auto-disconnect on. The first test
    // checks the maximum and the button state against these values.
    Infobarfelder felder() const
    {
        Infobarfelder f;
        f.geld = QStringLiteral("1,24");
        f.zeit = QStringLiteral("00:58:41");
        f.summe = QStringLiteral("5,48");
        f.zeitraum = QStringLiteral("Heute");
        f.rest = QStringLiteral("Rest: 59 sek");
        f.balken = {60, 1, Balkenfarbe::Markierung};
        f.autoTrennen = true;
        return f;
    }
};

} // namespace

TEST_F(InfobarFensterTest, ZeigtDieFelderUndVerbirgtWasDieVerbindungNichtHat)
{
    // With the sum switched off its label is hidden right after opening, before any fields arrive.
    // The toolbar is not unfolded by default.
    Infobareinstellungen e;
    e.summeAnzeigen = false;
    bar.oeffnen(e);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.lblGeldSumme->isVisibleTo(&bar));
    EXPECT_FALSE(bar.aufgeklappt());

    // Both flags of the frame are set, so the rest label and the disconnect button are hidden. The
    // button still takes its checked state from the fields.
    bar.anzeigen({true, true}, felder());
    EXPECT_EQ(bar.lblGeld->text(), "1,24");
    EXPECT_EQ(bar.lblZeit->text(), "00:58:41");
    EXPECT_FALSE(bar.lblRestzeit->isVisibleTo(&bar)); // a free-call zone: no rest
    EXPECT_FALSE(bar.tbAutoTrennen->isVisible());     // ISDN or modem
    EXPECT_TRUE(bar.tbAutoTrennen->isChecked());
    EXPECT_EQ(bar.RestPr->maximum(), 60);

    // Clearing empties both the progress bar and the rest text.
    bar.balkenLeeren();
    EXPECT_EQ(bar.RestPr->value(), 0);
    EXPECT_TRUE(bar.lblRestzeit->text().isEmpty());
}

TEST_F(InfobarFensterTest, SymbolleisteImmerUndDerSchliessknopf)
{
    int ausgeblendet = 0;
    // Commands must be set before the close button is used; ausgeblendet counts how often the bar
    // reports hiding itself.
    frmInfoBar::Befehle befehle;
    befehle.ausgeblendet = [&] { ++ausgeblendet; };
    bar.befehleSetzen(befehle);
    Infobareinstellungen e;
    e.symbolleisteImmer = true;
    bar.oeffnen(e);
    EXPECT_TRUE(bar.aufgeklappt());
    EXPECT_TRUE(bar.tlbInfoBar->isVisibleTo(&bar));
    bar.tbAusblenden->trigger();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(ausgeblendet, 1);
}

TEST_F(InfobarFensterTest, FliehtZurAnderenSeiteAusserFestgemacht)
{
    Infobareinstellungen e;
    // Animation is off, so the flight moves the window at once and its x can be read on the next
    // line.
    e.fluchtAnimieren = false;
    bar.oeffnen(e);
    const QRect schirm = bar.screen()->availableGeometry();
    const int vorher = bar.x();
    // The bar opens in the right half, so one flight must move it into the left half, to the spot
    // fluchtziel computes.
    ASSERT_GE(vorher, schirm.x() + schirm.width() / 2); // opens at the right
    bar.fliehen();
    EXPECT_EQ(bar.x(), Infobarberechnung::fluchtziel(vorher, bar.width(), schirm));
    EXPECT_LT(bar.x(), schirm.x() + schirm.width() / 2);

    // Once pinned, the bar stays where it is when asked to flee.
    bar.tbFestmachen->trigger();
    const int fest = bar.x();
    bar.fliehen();
    EXPECT_EQ(bar.x(), fest);
}

TEST_F(InfobarFensterTest, PositionSpeichernNurMitDemRecht)
{
    // The options window reads the bar's current position through this lambda, given in twips.
    bar.oeffnen({});
    const auto position = [this]() -> std::optional<QPoint> { return bar.positionInTwips(); };
    // The scripted answers are consumed in order: the first for the window without the right, the
    // second for the one with it.
    dialoge.antworte(Antwort::Ok, QStringLiteral("nicht das Recht"))
        .antworte(Antwort::Ok, QStringLiteral("als neue Standardposition gespeichert"));
    {
        // The third argument is the right to change the options. Without it one message comes that
        // does not say the position was saved, and PosLeft stays empty.
        auto* ohneRecht = new frmOptionen({einstellungen, dialoge, false, position, {}});
        ohneRecht->positionSpeichern();
        ASSERT_EQ(dialoge.meldungen().size(), 1u);
        EXPECT_FALSE(dialoge.meldungen()[0].text.contains("gespeichert"));
        EXPECT_EQ(speicher.lesen("InfoBar", "PosLeft"), QString());
        delete ohneRecht;
    }
    auto* mitRecht = new frmOptionen({einstellungen, dialoge, true, position, {}});
    mitRecht->positionSpeichern();
    ASSERT_EQ(dialoge.meldungen().size(), 2u);
    EXPECT_EQ(dialoge.meldungen()[1].text,
              "Die aktuelle Bildschirmposition der InfoBar wurde als neue Standardposition gespeichert.");
    // With the right, the stored left position is the bar's x in twips at the moment of saving.
    EXPECT_EQ(speicher.lesen("InfoBar", "PosLeft"), QString::number(bar.positionInTwips().x()));
    delete mitRecht;
}

TEST_F(InfobarFensterTest, OkSpeichertUndOeffnetNeu)
{
    int neu = 0;
    // The last argument is called when OK has saved and the bar is to be opened anew. It is
    // counted to check it fires once.
    auto* fenster = new frmOptionen({einstellungen, dialoge, true, {}, [&] { ++neu; }});
    // optImmer maps to symbolleisteImmer and chkAutomatisch to beimStart, as the checks below
    // show.
    fenster->optImmer->setChecked(true);
    fenster->chkAutomatisch->setChecked(true);
    fenster->ok();
    EXPECT_EQ(neu, 1);
    const Infobareinstellungen e = Infobareinstellungen::lesen(einstellungen);
    EXPECT_TRUE(e.symbolleisteImmer);
    EXPECT_TRUE(e.beimStart);

    // Without the right nothing is saved and the bar stays as it is.
    auto* ohneRecht = new frmOptionen({einstellungen, dialoge, false, {}, [&] { ++neu; }});
    // Without the right OK neither saves nor calls the reopen callback, so the earlier "always"
    // setting survives and neu stays 1.
    ohneRecht->optBeiBeruehrung->setChecked(true);
    ohneRecht->ok();
    EXPECT_EQ(neu, 1);
    EXPECT_TRUE(Infobareinstellungen::lesen(einstellungen).symbolleisteImmer);
}
