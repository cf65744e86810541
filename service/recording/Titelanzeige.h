// Puts the recording's status text into the title of the window in front and
// takes it out again when another window comes to the front or the recording
// ends. It remembers the one window it changed, the title that window had and
// the exact title it set, so it never cuts anything from a title it did not
// add, nor touches any other window. Also gives the tray tip of the tick.
//
//   no window changed ─anwenden (foreign window in front)─► window W changed
//        ▲                                                      │ anwenden: another window in
//        └───────── zuruecksetzen (end of the recording) ───────┘ front: W restored, it changed
#pragma once

#include "platform/ports/Fensterwelt.h"

#include <QString>

#include <optional>

namespace tarimon {

class Titelanzeige {
public:
    // Titles of the desktop and of this program's own windows: never changed.
    static const QString EigeneTitel;

    struct Optionen {
        bool dialoge = false;              // dialog windows get the text too
        bool browsernameEntfernen = false; // "… - Mozilla Firefox" loses the browser's name
    };

    Titelanzeige(Fensterwelt& welt, Optionen optionen) : m_welt(welt), m_optionen(optionen) {}

    // One tick: `text` into the title of the window in front. Returns the
    // tray tip: "Tarimon - " + text (at most 64 characters) while a window
    // carries the text or the desktop does not tell its windows (Wayland, no
    // screen), else `gebuehrentipp`. An empty text takes the text out.
    QString anwenden(const QString& text, const QString& gebuehrentipp);
    // The changed window, if it still exists, gets its own title back.
    void zuruecksetzen();

    // The window that carries the text now; nothing when none does.
    std::optional<Fensterkennung> geaendertesFenster() const { return m_fenster; }
    // The title without its browser's name ("Seite - Mozilla Firefox" →
    // "Seite"); unchanged when it names no browser.
    static QString ohneBrowsername(const QString& titel);

private:
    // Gives `fenster` its own title back, if it still shows what was set.
    void wiederherstellen(Fensterkennung fenster);

    Fensterwelt& m_welt;
    Optionen m_optionen;
    std::optional<Fensterkennung> m_fenster;
    QString m_urtitel; // its title before the text was added
    QString m_basis;   // that title as the text was appended to it
    QString m_gesetzt; // the title set last
    QString m_zusatz;  // " - " + text, as appended last
};

} // namespace tarimon
