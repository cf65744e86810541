#include "platform/ports/DesktopFensterwelt.h"

#include "platform/ports/KeineFensterwelt.h"
#include "platform/ports/X11Fensterwelt.h"

#include <QGuiApplication>

#include <unistd.h>

namespace tarimon {

std::unique_ptr<Fensterwelt> desktopFensterwelt()
{
    // Under Wayland an X server may still run for older programs, but the
    // windows the user works with are not in it: only the toolkit's own
    // platform says which desktop we are on.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::make_unique<KeineFensterwelt>();
    auto x11 = std::make_unique<X11Fensterwelt>(qgetenv("DISPLAY"), static_cast<long>(::getpid()));
    if (!x11->verbunden())
        return std::make_unique<KeineFensterwelt>();
    return x11;
}

} // namespace tarimon
