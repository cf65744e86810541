// The status text the counter service reads: for each controller k in use
// two lines "2k-1:<line>" and "2k:<line>", each ended by CR LF, where a line
// is "<state>,<local number>,<remote number>,<service code>" and a line
// without a call reads ",,,0". The service parses these fields by their
// commas, so the format is an interface and never changes.
#pragma once

#include "capi-monitor/Rufslottabelle.h"

#include <QString>

namespace tarimon::capi {

// The text of one line; nullptr is the empty line ",,,0".
QString zeilentext(const Rufslot* slot);

// All lines of all controllers in use (empty for none).
QString statustext(const Rufslottabelle& tabelle);

} // namespace tarimon::capi
