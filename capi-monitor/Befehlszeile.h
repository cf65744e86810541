// The command line of TRCapi: "/hwnd:" and the decimal endpoint number of the
// counter service's CAPI message linker, optionally followed by "/test". Any
// other command line is refused; the caller shows falscheBefehlszeile().
#pragma once

#include "platform/ports/Dialoge.h"

#include <QStringList>

#include <optional>

namespace tarimon::capi {

struct Befehlszeile {
    qint64 dienstnummer = 0; // endpoint that receives every text
    bool testmodus = false;  // "/test": register, answer "OK" and end

    // argv[1..] joined with blanks, as one command line. "/test" anywhere
    // sets test mode and cuts the line there before the number is read.
    static std::optional<Befehlszeile> lesen(const QStringList& argumente);
};

// The box for a command line that did not come from the counter service.
Meldung falscheBefehlszeile();

} // namespace tarimon::capi
