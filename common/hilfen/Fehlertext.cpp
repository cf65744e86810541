/*
 * Builds the German text of the generic error box from the error's description and number; the
 * closing request is fixed text.
 */
#include "common/hilfen/Fehlertext.h"

namespace tarimon {

QString programmfehlerText(const Fehler& fehler)
{
    return QStringLiteral("Es ist ein Programmfehler aufgetreten!\n\nFehlerbeschreibung: \"") + fehler.beschreibung +
           QStringLiteral("\"\nFehlernummer: ") + QString::number(fehler.nummer) +
           QStringLiteral("\n\nBitte wenden Sie sich an den Programmautor und teilen Sie ihm auch mit, an welcher "
                          "Stelle im Programmablauf der Fehler auftrat. Vielen Dank!");
}

} // namespace tarimon
