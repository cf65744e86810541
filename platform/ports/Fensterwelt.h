// The other programs' top-level windows, as far as AutoTrennen needs them:
// which window is active, its title, whether it still exists, and asking for
// the user's attention on it. On X11 through the window manager's EWMH
// properties; a desktop without them (Wayland, no window manager, the
// offscreen platform) is not `verfuegbar`, and AutoTrennen is not offered.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tarimon {

using Fensterkennung = std::uint64_t;

class Fensterwelt {
public:
    virtual ~Fensterwelt() = default;

    virtual bool verfuegbar() const = 0;
    // The active top-level window; nothing when none is active or it cannot
    // be read.
    virtual std::optional<Fensterkennung> aktivesFenster() = 0;
    // Its title (UTF-8 name, else the legacy name); empty when it has none.
    virtual QString titel(Fensterkennung fenster) = 0;
    // Whether the window still exists as a top-level window of the desktop.
    // A minimised or hidden window exists; only a closed one does not.
    virtual bool existiert(Fensterkennung fenster) = 0;
    // A window of this program, or the desktop itself (desktop, dock): never
    // a candidate for AutoTrennen.
    virtual bool eigenesOderDesktop(Fensterkennung fenster) = 0;
    // Marks the window as wanting attention (its task-bar entry flashes), or
    // takes the mark back.
    virtual void aufmerksamkeit(Fensterkennung fenster, bool an) = 0;
};

} // namespace tarimon
