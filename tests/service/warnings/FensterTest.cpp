// The warning windows on the offscreen platform: what the buttons and the
// close do.
#include "service/warnings/gui/QtWarnanzeige.h"
#include "service/warnings/gui/frmBudgetWarnung.h"
#include "service/warnings/gui/frmGeldPopUp.h"
#include "service/warnings/gui/frmSuggestBreak.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace tarimon;

// The first close after ticking "Warner abschalten" is refused. It calls the switch-off callback
// once, swaps in the notice text and hides the checkbox. The second close is accepted, and the
// window is gone once deferred deletions run.
TEST(Warnfenster, WarnerAbschaltenSagtEsUndSchliesstDannErst)
{
    int abgeschaltet = 0;
    // A QPointer becomes null when the window is deleted. That lets the test see that the window
    // was deleted after closing.
    QPointer<frmGeldPopUp> popup = new frmGeldPopUp(
        {Warnart::Zeit, QStringLiteral("Sie sind seit 30 Minuten verbunden!"), true, {}}, 0, [&] { ++abgeschaltet; });
    popup->show();
    popup->chkAbschalten->setChecked(true);
    EXPECT_FALSE(popup->close()); // it says so first
    EXPECT_EQ(abgeschaltet, 1);
    EXPECT_EQ(popup->lblText->text(), "Die Zeitwarnung wurde für den Rest der Verbindung abgeschaltet!");
    EXPECT_TRUE(popup->chkAbschalten->isHidden());
    EXPECT_TRUE(popup->close());
    // Runs the pending deleteLater requests without an event loop. Without it the pointer would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(popup);
    EXPECT_EQ(abgeschaltet, 1);
}

TEST(Warnfenster, PausenvorschlagBestaetigenUndTrennenNachAblauf)
{
    int getrennt = 0;
    // The final 45 is the number of minutes after which an unanswered suggestion hangs up, as the
    // loop below shows.
    Pausenvorschlag v{QStringLiteral("Sie sind bereits 60 Minuten verbunden!"), false, true, 45};
    QPointer<frmSuggestBreak> fenster = new frmSuggestBreak(v, [&] { ++getrennt; });
    fenster->show();
    // The first click does not close the window. It turns the button into the promise "Ja, ich
    // denke daran" and hides "Trennen". Only the second click hides the window, and no disconnect
    // happens.
    fenster->cmdFortsetzen->click();
    // "Fortsetzen" asks for the promise first.
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->cmdFortsetzen->text(), "Ja, ich denke daran");
    EXPECT_EQ(fenster->lblText->text(), "Denken Sie daran, die Verbindung rechtzeitig zu trennen!");
    EXPECT_TRUE(fenster->cmdTrennen->isHidden());
    fenster->cmdFortsetzen->click();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(getrennt, 0);

    // Left unanswered, it hangs up after the set minutes.
    QPointer<frmSuggestBreak> vergessen = new frmSuggestBreak(v, [&] { ++getrennt; });
    vergessen->show();
    // After 44 minute ticks nothing happens. The 45th tick disconnects once and hides the window.
    for (int i = 0; i < 44; ++i)
        vergessen->minuteVergangen();
    EXPECT_EQ(getrennt, 0);
    vergessen->minuteVergangen();
    EXPECT_EQ(getrennt, 1);
    EXPECT_FALSE(vergessen->isVisible());
}

TEST(Warnfenster, BudgetwarnungTrenntUndAlleSchliessenMitDerAufzeichnung)
{
    int getrennt = 0;
    QtWarnanzeige anzeige(false);
    Verbrauchsalarm alarm;
    alarm.text.ueberschrift = QStringLiteral("Monatsbudget überschritten!");
    alarm.text.ueberschritten = true;
    anzeige.alarmZeigen(alarm, [&] { ++getrennt; });
    anzeige.warnungZeigen({Warnart::Geld, QStringLiteral("Sie haben bereits 2 € verbraucht!"), true, {}}, 0, {});
    anzeige.zeitwechselZeigen({}, QStringLiteral("Es wurde eben 14 Uhr."), 0);
    // The budget alarm, the money pop-up and the hour notice each count as one open window.
    ASSERT_EQ(anzeige.offeneFenster().size(), 3);
    // A break suggestion pushes the pop-up and the notice aside.
    anzeige.popupsSchliessen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(anzeige.offeneFenster().size(), 1);
    auto* budget = qobject_cast<frmBudgetWarnung*>(anzeige.offeneFenster().front());
    ASSERT_NE(budget, nullptr);
    budget->cmdTrennen->click();
    EXPECT_EQ(getrennt, 1);

    anzeige.warnungZeigen({Warnart::Geld, QStringLiteral("Sie haben bereits 2,50 € verbraucht!"), true, {}}, 0, {});
    // alleSchliessen also closes the budget warning and the newly opened pop-up, so after deferred
    // deletion no window is listed.
    anzeige.alleSchliessen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(anzeige.offeneFenster().isEmpty());
}

TEST(Warnfenster, AufWunschAuchAlsDesktopmeldung)
{
    class MeldungenImTest : public Desktopmeldungen {
    public:
        QStringList gemeldet;
        void melden(const QString& ueberschrift, const QString& text) override
        {
            gemeldet << ueberschrift + u'|' + text;
        }
    } desktop;
    // The first argument true asks for desktop notifications, which go to the sink passed second.
    // A warning is reported under the fixed heading "Vantor Tarimon". A quota notice is reported
    // under its own heading.
    QtWarnanzeige mit(true, &desktop);
    mit.warnungZeigen({Warnart::Zeit, QStringLiteral("Sie sind seit einer Minute verbunden."), true, {}}, 0, {});
    mit.kontingentZeigen({QStringLiteral("Freiminuten aufgebraucht!"), QStringLiteral("Ab sofort ...")});
    EXPECT_EQ(desktop.gemeldet, (QStringList{"Vantor Tarimon|Sie sind seit einer Minute verbunden.",
                                             "Freiminuten aufgebraucht!|Ab sofort ..."}));
    // The display made without a sink does not reach the test's sink, so it still holds only the
    // two earlier entries.
    QtWarnanzeige ohne(true);
    ohne.warnungZeigen({Warnart::Zeit, QStringLiteral("Sie sind seit 2 Minuten verbunden!"), true, {}}, 0, {});
    EXPECT_EQ(desktop.gemeldet.size(), 2);
}
