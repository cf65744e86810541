// The carrier line of a real serial device (TIOCMGET, TIOCM_CAR).
//
// The device is opened for each reading and closed at once, never kept
// open: the line drops DTR (HUPCL) only on the last close, so a descriptor
// held here would keep the modem off-hook after the dialling program closed
// the port. O_NONBLOCK because an open without it waits for the carrier;
// the line settings (termios) are never touched.
#pragma once

#include "platform/modemleitung/Modemleitung.h"

namespace tarimon {

class SerielleModemleitung final : public Modemleitung {
public:
    // A missing device (ENOENT), one without rights (EACCES, group dialout),
    // a pulled USB modem (EIO) and anything that is not a serial line
    // (ENOTTY, e.g. /dev/null or a pty) are unreadable.
    Traegerzustand traeger(const QString& geraet) override;
};

} // namespace tarimon
