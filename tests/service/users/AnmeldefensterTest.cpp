// The login and sign-up windows on the offscreen platform: the system
// user's entry comes preselected, a wrong password keeps the login open,
// "Beenden" is refused while somebody may not quit, and the sign-up asks to
// confirm a new password and creates the user from its OK.
#include "service/users/gui/frmAnmelden.h"
#include "service/users/gui/frmBenutzerEigenschaften.h"
#include "service/users/gui/frmBenutzerKennwort.h"
#include "tests/service/users/Benutzerdatei.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace tarimon;
using namespace tarimon::benutzer;

namespace {

// Adds user accounts over the fixture's user file, plus scripted dialogs and a fake clock, to the
// user-database fixture.
class AnmeldefensterTest : public test::Benutzerdatei {
protected:
    // Each call inserts Anna again, so the Beenden test calls it once and shares the resulting
    // list between its two windows. The true argument puts the new-user entry in the list.
    QList<Anmeldeeintrag> eintraege()
    {
        benutzerAnlegen("Anna", "Geheim", profil.pfad("anna/"));
        return Anmeldelogik::eintraege(*konten.benutzer(), true);
    }

    Benutzerkonten konten{datei, einstellungen};
    test::SkriptDialoge dialoge;
    test::FalscheUhr uhr;
};

} // namespace

// Passing "Anna" as the system user's name is what preselects her entry and enables OK.
TEST_F(AnmeldefensterTest, SystembenutzerIstVorgewaehltUndDasKennwortEntscheidet)
{
    Anmeldelogik logik(eintraege(), false, dialoge);
    frmAnmelden fenster(logik, "Anna", {});
    fenster.show();
    EXPECT_TRUE(fenster.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(fenster.lvwBenutzer->currentItem()->text(), "Anna");
    EXPECT_TRUE(fenster.cmdOK->isEnabled());
    EXPECT_EQ(fenster.txtKennwort->echoMode(), QLineEdit::Password);

    // The answer to the expected error message is scripted before the click, so the message box
    // returns at once.
    dialoge.antworte(Antwort::Ok, "Das angegebene Kennwort für den Benutzer 'Anna' ist nicht korrekt!");
    fenster.txtKennwort->setText("falsch");
    QTest::mouseClick(fenster.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(fenster.isVisible());
    // After a wrong password the typed text is left selected, ready to be overtyped.
    EXPECT_EQ(fenster.txtKennwort->selectedText(), "falsch");

    // "geheim" differs in case from the stored "Geheim" and is still accepted.
    fenster.txtKennwort->setText("geheim");
    QTest::mouseClick(fenster.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    // The connection string carries the password as stored, not as typed.
    EXPECT_EQ(logik.gewaehlt()->verbindung, ";pwd=Geheim");
}

// The true argument means some listed user may not quit. Clicking Beenden then shows a message and
// keeps the window open; with false, Beenden rejects the dialog.
TEST_F(AnmeldefensterTest, BeendenWirdVerweigertSolangeJemandNichtBeendenDarf)
{
    const auto liste = eintraege();
    Anmeldelogik logik(liste, true, dialoge);
    frmAnmelden fenster(logik, "niemand", {});
    fenster.show();
    // "niemand" matches no entry, so nothing is preselected.
    EXPECT_FALSE(fenster.cmdOK->isEnabled()); // nothing chosen yet
    dialoge.antworte(Antwort::Ok, "beispielsweise der Administrator.");
    QTest::mouseClick(fenster.cmdBeenden, Qt::LeftButton);
    EXPECT_TRUE(fenster.isVisible());

    Anmeldelogik frei(liste, false, dialoge);
    frmAnmelden offen(frei, "niemand", {});
    offen.show();
    QTest::mouseClick(offen.cmdBeenden, Qt::LeftButton);
    EXPECT_FALSE(offen.isVisible());
    EXPECT_EQ(offen.result(), QDialog::Rejected);
}

TEST_F(AnmeldefensterTest, NeuanmeldungBestaetigtDasKennwortUndLegtDenBenutzerAn)
{
    const QString basis = profil.pfad("benutzer/");
    // A rights template with every right granted.
    Rechtevorlage vorlage{};
    vorlage.fill(true);
    Anmeldeoptionen optionen;
    optionen.basisordner = basis;
    // The callback creates the new user's database at the given path and reports whether that
    // worked.
    Neuanmeldung logik({konten, dialoge, uhr, [](const QString& pfad) { return Datenbank::erstellen(pfad).ok(); }},
                       *konten.benutzer(), vorlage, optionen);
    frmBenutzerEigenschaften fenster(logik);
    fenster.show();
    fenster.activateWindow();
    // The window must be active, because the password confirmation is driven by focus leaving the
    // password box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    EXPECT_EQ(fenster.windowTitle(), "Als neuer Benutzer bei Vantor Tarimon anmelden");
    // With a base folder there is no folder to choose.
    EXPECT_EQ(fenster.tabEigenschaften->tabText(1), "Kennwort");
    EXPECT_FALSE(fenster.cmdOrdner->isVisibleTo(&fenster));
    EXPECT_EQ(fenster.lvwRechte->count(), Rechteanzahl);

    fenster.txtName->setText("Carla");
    fenster.tabEigenschaften->setCurrentIndex(1);
    fenster.txtKennwort->setFocus();
    // Lets the tab switch and the focus change take effect before the text is typed.
    QApplication::processEvents();
    fenster.txtKennwort->setText("Sesam");
    // Leaving the box asks for the password once more; typed in another
    // case it is the same password.
    bool bestaetigt = false;
    // Polls every 10 ms for the modal confirmation dialog and answers it exactly once, thanks to
    // the bestaetigt flag, typing the password in upper case.
    QTimer warten;
    QObject::connect(&warten, &QTimer::timeout, [&] {
        auto* bestaetigung = qobject_cast<frmBenutzerKennwort*>(QApplication::activeModalWidget());
        if (!bestaetigung || bestaetigt)
            return;
        bestaetigt = true;
        EXPECT_EQ(bestaetigung->windowTitle(), "Kennwort bestätigen");
        bestaetigung->txtKennwort->setText("SESAM");
        QTest::keyClick(bestaetigung->txtKennwort, Qt::Key_Return);
    });
    warten.start(10);
    // Moving focus to OK leaves the password box and opens the confirmation. qWaitFor keeps the
    // event loop running for up to 3000 ms until the confirmation has been answered and closed.
    fenster.cmdOK->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bestaetigt && !QApplication::activeModalWidget(); }, 3000));
    EXPECT_TRUE(fenster.cmdOK->isDefault());

    QTest::mouseClick(fenster.cmdOK, Qt::LeftButton);
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    ASSERT_TRUE(logik.ergebnis());
    EXPECT_EQ(logik.ergebnis()->verbindung, ";pwd=Sesam");
    // The row holds the password as first typed, "Sesam", not the confirmation's "SESAM".
    EXPECT_EQ(wert("SELECT Kennwort FROM Benutzer WHERE Benutzername = 'Carla'").text(), "Sesam");
}
