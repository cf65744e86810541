// The desktop's notification service (the bubbles of GNOME, KDE, Xfce ...):
// a heading and a text, shown and gone by the desktop's own rules. Warnings
// may go there besides their own windows when the user wants it.
#pragma once

#include <QString>

namespace tarimon {

class Desktopmeldungen {
public:
    virtual ~Desktopmeldungen() = default;

    // Best effort: a desktop without the service shows nothing.
    virtual void melden(const QString& ueberschrift, const QString& text) = 0;
};

} // namespace tarimon
