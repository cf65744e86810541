/*
 * Checks the tray helpers against fixed cases: the tooltip text for each combination of watched
 * sources and an optional user name, menu labels with their ampersand escaped, and the dial-up
 * entries capped and ordered for the menu.
 */
#include "service/core/Trayanzeige.h"

#include <gtest/gtest.h>

using namespace tarimon;

TEST(Trayanzeige, TooltipNenntDieUeberwachtenQuellen)
{
    struct Fall {
        bool modem, dfue, isdn;
        QString benutzer;
        QString erwartet;
    };
    // Each row gives the modem, dial-up and ISDN flags and a user name; an empty name adds no
    // suffix, and in the last row the name shows up cut to its first three letters.
    const Fall faelle[] = {
        {true, true, true, "", "Tarimon - Überwacht DFÜ-Netzwerk, ISDN-CAPI und Ihr Modem"},
        {true, true, false, "", "Tarimon - Überwacht das DFÜ-Netzwerk und Ihr Modem"},
        {true, false, true, "", "Tarimon - Überwacht das ISDN-CAPI und Ihr Modem"},
        {true, false, false, "", "Tarimon - Überwacht Ihr Modem"},
        {false, true, true, "", "Tarimon - Überwacht das DFÜ-Netzwerk und das ISDN-CAPI"},
        {false, false, true, "", "Tarimon - Überwacht das ISDN-CAPI"},
        {false, true, false, "Anna", "Tarimon - Überwacht das DFÜ-Netzwerk - Anna"},
        {false, false, false, "", "Tarimon - Im Leerlauf"},
        {true, true, true, "Annemarie", "Tarimon - Überwacht DFÜ-Netzwerk, ISDN-CAPI und Ihr Modem - Ann"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(trayanzeige::tooltip(f.modem, f.dfue, f.isdn, f.benutzer), f.erwartet);
}

TEST(Trayanzeige, MenueeintraegeAusNamen)
{
    // A single & marks a keyboard shortcut in a Qt menu text, so it is doubled to be shown as
    // itself.
    EXPECT_EQ(trayanzeige::beschriftung("Bier & Brezel"), "Bier && Brezel");

    QStringList hundert;
    // The names are zero-padded to three digits so that sorting them as text matches their numeric
    // order.
    for (int i = 100; i > 0; --i)
        hundert << QStringLiteral("Eintrag %1").arg(i, 3, 10, QChar('0'));
    const QStringList liste = trayanzeige::dfueEintraegeFuerMenue(hundert);
    ASSERT_EQ(liste.size(), 80);
    EXPECT_EQ(liste.first(), "Eintrag 021"); // the first 80 given were 100 down to 21
    EXPECT_EQ(liste.last(), "Eintrag 100");
    // The order is by character code: uppercase before lowercase, and an umlaut after every plain
    // letter.
    EXPECT_EQ(trayanzeige::dfueEintraegeFuerMenue({"b", "B", "a", "Ä"}), (QStringList{"B", "a", "b", "Ä"}));
}
