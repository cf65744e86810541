// The usual box forms of the dialog port, seen through the scripted fake,
// and the fake's promise to fail a test on a box nobody expected.
#include "platform/ports/Dialoge.h"

#include "tests/support/ports/SkriptDialoge.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace tarimon;
using tarimon::test::SkriptDialoge;

TEST(Dialoge, UeblicheFormen)
{
    SkriptDialoge d;
    // The six answers are used in the order the boxes open: Nein for the question, Abbrechen for
    // okAbbrechen, then Ok for each of the four boxes that only have an OK button.
    d.antworte(Antwort::Nein).antworte(Antwort::Abbrechen).antworte(Antwort::Ok).antworte(Antwort::Ok);
    d.antworte(Antwort::Ok).antworte(Antwort::Ok);

    // The recorded Meldung keeps the default button in its last field, not the answer given. So
    // the question below is recorded with Nein, and okAbbrechen with Ok even though Abbrechen was
    // pressed.
    EXPECT_EQ(d.frage(QStringLiteral("Trennen?"), Antwort::Nein), Antwort::Nein);
    EXPECT_EQ(d.okAbbrechen(QStringLiteral("Reparieren?"), Meldungssymbol::Warnung), Antwort::Abbrechen);
    d.warnung(QStringLiteral("Achtung"), QStringLiteral("Eigener Titel"));
    d.information(QStringLiteral("Info"));
    d.fehlermeldung(QStringLiteral("Kaputt"));
    d.programmfehler(Fehler{fehlernr::DateiNichtGefunden, QStringLiteral("Datei nicht gefunden")});

    // Boxes given no title of their own are recorded with this caption; warnung() takes a second
    // argument that replaces it.
    const QString titel = QStringLiteral("Vantor Tarimon");
    const std::vector<Meldung> erwartet = {
        {QStringLiteral("Trennen?"), titel, Knoepfe::JaNein, Meldungssymbol::Frage, Antwort::Nein},
        {QStringLiteral("Reparieren?"), titel, Knoepfe::OkAbbrechen, Meldungssymbol::Warnung, Antwort::Ok},
        {QStringLiteral("Achtung"), QStringLiteral("Eigener Titel"), Knoepfe::Ok, Meldungssymbol::Warnung,
         std::nullopt},
        {QStringLiteral("Info"), titel, Knoepfe::Ok, Meldungssymbol::Information, std::nullopt},
        {QStringLiteral("Kaputt"), titel, Knoepfe::Ok, Meldungssymbol::Fehler, std::nullopt},
    };
    // Six boxes were recorded but only five are compared whole; the text of the program-error box
    // is built by the port and is checked piece by piece below.
    ASSERT_EQ(d.meldungen().size(), 6u);
    for (std::size_t i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(d.meldungen()[i], erwartet[i]) << i;
    EXPECT_TRUE(d.meldungen()[5].text.startsWith(QStringLiteral("Es ist ein Programmfehler aufgetreten!\n\n")));
    // The error's number is expected on a line of its own in the text.
    EXPECT_TRUE(d.meldungen()[5].text.contains(QStringLiteral("Fehlernummer: 53\n")));
    EXPECT_EQ(d.meldungen()[5].symbol, Meldungssymbol::Fehler);
}

TEST(Dialoge, SchliessenOhneKnopf)
{
    // Closing a box without a button counts as its Abbrechen where it has one, otherwise Nein, and
    // Ok for a box with only OK.
    EXPECT_EQ(antwortBeimSchliessen(Knoepfe::Ok), Antwort::Ok);
    EXPECT_EQ(antwortBeimSchliessen(Knoepfe::OkAbbrechen), Antwort::Abbrechen);
    EXPECT_EQ(antwortBeimSchliessen(Knoepfe::JaNein), Antwort::Nein);
    EXPECT_EQ(antwortBeimSchliessen(Knoepfe::JaNeinAbbrechen), Antwort::Abbrechen);
}

TEST(SkriptDialoge, OrdnerwahlAusDemSkript)
{
    SkriptDialoge d;
    // Scripting std::nullopt makes the second folder choice behave as if the user cancelled it.
    d.waehleOrdner(QStringLiteral("/daten/")).waehleOrdner(std::nullopt);
    EXPECT_EQ(d.ordnerWaehlen(QStringLiteral("Wählen Sie den Ordner"), QString()), QStringLiteral("/daten/"));
    EXPECT_EQ(d.ordnerWaehlen(QStringLiteral("Nochmal"), QString()), std::nullopt);
    EXPECT_EQ(d.ordnerTitel(),
              (std::vector<QString>{QStringLiteral("Wählen Sie den Ordner"), QStringLiteral("Nochmal")}));
}

TEST(SkriptDialoge, UnerwartetesFensterLaesstDenTestScheitern)
{
    // With no scripted answer the fake still returns a value (Nein, as when the box is closed) and
    // reports a nonfatal failure that names caption, buttons, symbol and text.
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptDialoge d;
            EXPECT_EQ(d.frage(QStringLiteral("Verbindung trennen?")), Antwort::Nein);
        },
        "unerwartetes Meldungsfenster [Vantor Tarimon, JaNein, Frage] \"Verbindung trennen?\"");
}

TEST(SkriptDialoge, FalschesFensterOderFalscheAntwort)
{
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptDialoge d;
            d.antworte(Antwort::Ja, QStringLiteral("DFÜ-Verbindung"));
            d.frage(QStringLiteral("Autostart?"));
        },
        "erwartet war ein Meldungsfenster mit \"DFÜ-Verbindung\"");
    // An answer that is not one of the box's buttons is reported, and the box is answered as if it
    // were closed.
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptDialoge d;
            d.antworte(Antwort::Ja);
            EXPECT_EQ(d.okAbbrechen(QStringLiteral("Reparieren?")), Antwort::Abbrechen);
        },
        "Antwort Ja passt nicht zu den Knöpfen");
}

TEST(SkriptDialoge, UnbenutzteAntwortLaesstDenTestScheitern)
{
    // A queued answer that no box used is reported once d goes out of scope at the end of the
    // block.
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptDialoge d;
            d.antworte(Antwort::Ok, QStringLiteral("Budget"));
        },
        "erwartetes Meldungsfenster kam nicht (Antwort Ok, Text mit \"Budget\")");
}
