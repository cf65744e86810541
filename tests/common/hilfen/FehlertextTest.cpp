/*
 * Pins the exact program-error message: a fixed heading, the quoted description, the error number
 * (3022 for DoppelterSchluessel) and a closing request, separated by blank lines.
 */
#include "common/hilfen/Fehlertext.h"

#include <gtest/gtest.h>

using namespace tarimon;

TEST(Fehlertext, GenauDerText)
{
    const Fehler f{fehlernr::DoppelterSchluessel, QStringLiteral("Der Schlüssel ist doppelt.")};
    EXPECT_EQ(programmfehlerText(f),
              QStringLiteral("Es ist ein Programmfehler aufgetreten!\n"
                             "\n"
                             "Fehlerbeschreibung: \"Der Schlüssel ist doppelt.\"\n"
                             "Fehlernummer: 3022\n"
                             "\n"
                             "Bitte wenden Sie sich an den Programmautor und teilen Sie ihm auch mit, an welcher "
                             "Stelle im Programmablauf der Fehler auftrat. Vielen Dank!"));
}
