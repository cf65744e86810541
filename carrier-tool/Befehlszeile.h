// The command line of Carrierwerk, as the other programs start it:
//   /New /Usr <user> /hWnd <h>               the wizard that adds a carrier
//   /Prop <carrier> /Usr <user> /hWnd <h>    the properties of a carrier
// The arguments are joined with blanks before they are read, because a
// carrier name with blanks may arrive as several arguments. The user may be
// missing ("/Usr /hWnd 0"); <h> is the endpoint number of the caller's
// message linker, 0 when there is none.
#pragma once

#include "platform/ports/Dialoge.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tarimon::carrier {

struct Befehlszeile {
    enum class Art { Assistent, Eigenschaften };

    Art art = Art::Assistent;
    QString carrier; // only for Eigenschaften
    QString benutzer;
    qint64 hWnd = 0;

    // Nothing for an empty or unreadable command line.
    static std::optional<Befehlszeile> lesen(const QStringList& argumente);
};

// "Dieses Programm ist ein Modul von Vantor Tarimon ..." with the title
// "Carrierwerk": shown for a command line that is not one of the above.
Meldung keinModulaufruf();

} // namespace tarimon::carrier
