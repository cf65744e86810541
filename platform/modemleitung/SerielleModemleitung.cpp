/*
 * Reads the carrier-detect bit of a serial device by opening it briefly, querying the modem lines
 * with TIOCMGET and closing it again.
 */
#include "platform/modemleitung/SerielleModemleitung.h"

#include <QFile>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace tarimon {

Traegerzustand SerielleModemleitung::traeger(const QString& geraet)
{
    if (geraet.isEmpty())
        return Traegerzustand::Unlesbar;
    const QByteArray pfad = QFile::encodeName(geraet);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Traegerzustand::Unlesbar;
    int leitungen = 0;
    const int ergebnis = ::ioctl(fd, TIOCMGET, &leitungen);
    ::close(fd);
    if (ergebnis != 0)
        return Traegerzustand::Unlesbar;
    return (leitungen & TIOCM_CAR) ? Traegerzustand::Vorhanden : Traegerzustand::Fehlt;
}

} // namespace tarimon
