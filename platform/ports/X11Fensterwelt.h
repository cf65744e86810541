// The desktop's windows on X11, read from the properties an EWMH window
// manager keeps on the root window (_NET_ACTIVE_WINDOW, _NET_CLIENT_LIST) and
// on each client (_NET_WM_NAME, _NET_WM_PID, _NET_WM_WINDOW_TYPE). Uses a
// connection of its own to the display, so it does not depend on the
// toolkit's platform. Every request is checked: a window that vanished
// between two calls gives nothing, never an error event left unread.
#pragma once

#include "platform/ports/Fensterwelt.h"

#include <QByteArray>

#include <memory>

namespace tarimon {

class X11Fensterwelt final : public Fensterwelt {
public:
    // `anzeige`: the display name (":0"). The connection is opened here and
    // closed with the object; when it cannot be opened nothing is verfuegbar.
    // `eigenePid`: the process whose windows count as our own.
    explicit X11Fensterwelt(const QByteArray& anzeige, long eigenePid);
    ~X11Fensterwelt() override;
    X11Fensterwelt(const X11Fensterwelt&) = delete;
    X11Fensterwelt& operator=(const X11Fensterwelt&) = delete;

    // Whether the connection to the display stands.
    bool verbunden() const;

    // Asked anew each time, as a window manager can end or be replaced: its
    // check window must name itself, and _NET_SUPPORTED must list
    // _NET_SUPPORTING_WM_CHECK, _NET_ACTIVE_WINDOW and _NET_CLIENT_LIST.
    bool verfuegbar() const override;
    std::optional<Fensterkennung> aktivesFenster() override;
    QString titel(Fensterkennung fenster) override;
    // Listed in _NET_CLIENT_LIST. The map state would be wrong: a minimised
    // window is unmapped. Without a list (window manager restarting) the
    // window counts as long as the server still knows it.
    bool existiert(Fensterkennung fenster) override;
    bool eigenesOderDesktop(Fensterkennung fenster) override;
    // Asks the window manager (a _NET_WM_STATE message to the root window)
    // to add or remove _NET_WM_STATE_DEMANDS_ATTENTION; it may decline.
    void aufmerksamkeit(Fensterkennung fenster, bool an) override;
    // Sets _NET_WM_NAME (UTF-8) and the legacy WM_NAME, which older window
    // managers show; the program may set its own title again at any time.
    bool titelSetzen(Fensterkennung fenster, const QString& titel) override;
    bool istDialog(Fensterkennung fenster) override;
    // _NET_WM_STATE holds _NET_WM_STATE_FULLSCREEN.
    bool vollbild(Fensterkennung fenster) override;

private:
    struct Verbindung;
    std::unique_ptr<Verbindung> m_x;
    long m_eigenePid;
};

} // namespace tarimon
