// The other programs' top-level windows, as far as AutoTrennen, the title
// information and the InfoBar need them: which window is active, its title
// (read and changed), whether it still exists, is a dialog or fills the
// screen, and asking for the user's attention on it. On X11 through the window manager's EWMH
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

    // Whether the desktop tells which windows it has (on X11: an EWMH
    // window manager runs). Ask first: without it the other answers mean
    // nothing.
    virtual bool verfuegbar() const = 0;
    // The active top-level window; nothing when none is active or it cannot
    // be read.
    virtual std::optional<Fensterkennung> aktivesFenster() = 0;
    // Its title (UTF-8 name, else the legacy name); empty when it has none.
    virtual QString titel(Fensterkennung fenster) = 0;
    // Whether the window still exists as a top-level window of the desktop,
    // as the window manager lists it. A minimised window exists (on X11 it
    // is unmapped, so whether it is shown says nothing); a closed one does
    // not, nor one its program withdrew from the desktop altogether.
    virtual bool existiert(Fensterkennung fenster) = 0;
    // A window of this program, or the desktop itself (desktop, dock): never
    // a candidate for AutoTrennen.
    virtual bool eigenesOderDesktop(Fensterkennung fenster) = 0;
    // Marks the window as wanting attention (its task-bar entry flashes), or
    // takes the mark back. The window manager may ignore it; nothing to report.
    virtual void aufmerksamkeit(Fensterkennung fenster, bool an) = 0;
    // Gives the window a new title (what its title bar and the task bar
    // show). False when the window is gone or the title could not be set.
    virtual bool titelSetzen(Fensterkennung fenster, const QString& titel) = 0;
    // A dialog or another short-lived window that belongs to a main window
    // (on X11: of type _NET_WM_WINDOW_TYPE_DIALOG or transient for another).
    virtual bool istDialog(Fensterkennung fenster) = 0;
    // The window fills the whole screen (a browser or video in full screen).
    virtual bool vollbild(Fensterkennung fenster) = 0;
};

} // namespace tarimon
