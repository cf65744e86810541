// The number a dial-up entry dials, in the form in which it is compared with
// the dial-in numbers of the Internet tariffs and checked for premium-rate
// prefixes: area code and number (or the number alone), without the
// call-by-call prefix 01033 and without blanks or punctuation.
#pragma once

#include "platform/waehlverbindungen/Waehlverbindungen.h"

#include <QString>

namespace tarimon::waehlnummer {

// The name the watcher gives the connection of the T-Online software; its
// number is fixed, the software keeps no phone-book entry with one.
inline const QString TOnlineSoftware = QStringLiteral("T-Online über die T-Online-Software");

// "01033 0190/123-45" -> "019012345". The leading "01033" is removed before
// the punctuation, as the number is written in the entry.
QString normalisieren(const QString& nummer);

// The dialled number of an entry: fixed for the T-Online software, else the
// entry's area code and number (or number alone), normalised.
QString fuerEintrag(const QString& verbindungsname, const Eintragseigenschaften& eigenschaften);

// German premium-rate numbers: 0190, 0900, also called through 01033.
bool istTeuer(const QString& normalisierteNummer);

} // namespace tarimon::waehlnummer
