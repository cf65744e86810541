// The AutoTrennen window on the offscreen platform: its three phases and
// what it hands back.
#include "service/autodisconnect/gui/frmAutoTrennen.h"

#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheFensterwelt.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace tarimon;

TEST(AutoTrennenFenster, ErklaerungWartenKandidatAktivieren)
{
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("e.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("p/"), QLocale(), Land::Deutschland}};
    // Storing false first means a true value read at the end can only have come from the window's
    // checkbox.
    ASSERT_TRUE(einstellungen.schreibeSchalter(Schluessel::PowerOffOnShutdown, false).ok());
    test::FalscheFensterwelt welt;
    test::SkriptDialoge dialoge;
    AutoTrennenAssistent assistent(welt, einstellungen);
    int modus = 0;
    int geschlossen = 0;
    // The window is held in a QPointer, which Qt clears if the widget is deleted, so later access
    // never goes through a dangling raw pointer if the window deletes itself when it closes.
    QPointer<frmAutoTrennen> fenster = new frmAutoTrennen(
        assistent, dialoge, [&](int m) { modus = m; }, [&] { ++geschlossen; });
    fenster->show();
    EXPECT_EQ(fenster->lblText->text(), AutoTrennenAssistent::Erklaerung);
    fenster->cmdWeiter->click();
    EXPECT_EQ(fenster->lblText->text(), AutoTrennenAssistent::WartenText);
    EXPECT_TRUE(fenster->cmdWeiter->isHidden());

    // With no active window in the fake world the logic has no candidate, so the activate button
    // stays hidden and the title label is not filled.
    fenster->pruefen(); // nothing active yet
    EXPECT_TRUE(fenster->cmdAktivieren->isHidden());
    welt.aktivieren(welt.oeffnen(QStringLiteral("Firefox – Herunterladen")));
    fenster->pruefen();
    EXPECT_EQ(fenster->lblTitel->text(), "Firefox – Herunterladen");
    EXPECT_FALSE(fenster->cmdAktivieren->isHidden());
    EXPECT_EQ(fenster->chkNichtMehr->text(), "Computer nach dem AutoTrennen herunterfahren");

    // The power-off choice appears with the shutdown and says what it means.
    fenster->chkNichtMehr->setChecked(true);
    // The power-off checkbox only shows once the shutdown choice is ticked. Ticking it raises
    // exactly one notice through the scripted dialogs, which record it instead of showing it.
    EXPECT_FALSE(fenster->chkAbschalten->isHidden());
    fenster->chkAbschalten->setChecked(true);
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_TRUE(dialoge.hinweise()[0].text.startsWith("Sie haben eben die Option \"Computer nach dem Herunterfahren"));
    fenster->cmdAktivieren->click();
    // Activating with the shutdown ticked yields mode 2. TrennerTest shows that the logic's
    // aktivieren gives 1 without the shutdown and 2 with it.
    EXPECT_EQ(modus, 2);
    // Clicking Aktivieren also runs the close callback exactly once, so the caller learns that the
    // window is gone.
    EXPECT_EQ(geschlossen, 1);
    EXPECT_TRUE(einstellungen.leseSchalter(Schluessel::PowerOffOnShutdown).wertOder(false));
}
