// Chooses the Fensterwelt of the running desktop: the X11 one when the
// toolkit runs on X11 (platform "xcb") and $DISPLAY can be opened, else
// KeineFensterwelt. Whether a window manager with EWMH runs is asked later,
// each time through verfuegbar(), as one may start after us.
#pragma once

#include "platform/ports/Fensterwelt.h"

#include <memory>

namespace tarimon {

// Needs the QGuiApplication: its platform name tells X11 from Wayland.
std::unique_ptr<Fensterwelt> desktopFensterwelt();

} // namespace tarimon
