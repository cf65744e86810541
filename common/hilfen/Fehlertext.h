// The text of the generic error box that every program shows for an error it
// has no special reaction for. Line breaks in all texts the programs show are
// "\n": the message boxes and labels of the toolkit break lines there.
#pragma once

#include "common/Fehler.h"

#include <QString>

namespace tarimon {

// "Es ist ein Programmfehler aufgetreten!" followed by the description in
// double quotes, the error number and the request to tell the author.
QString programmfehlerText(const Fehler& fehler);

} // namespace tarimon
