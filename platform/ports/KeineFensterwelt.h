// The desktop without readable windows (Wayland, the offscreen platform, an
// X11 display that cannot be opened): nothing is verfuegbar, no window is
// active or exists, no title can be set, and asking for attention does
// nothing.
#pragma once

#include "platform/ports/Fensterwelt.h"

namespace tarimon {

class KeineFensterwelt final : public Fensterwelt {
public:
    bool verfuegbar() const override { return false; }
    std::optional<Fensterkennung> aktivesFenster() override { return std::nullopt; }
    QString titel(Fensterkennung) override { return {}; }
    bool existiert(Fensterkennung) override { return false; }
    bool eigenesOderDesktop(Fensterkennung) override { return false; }
    void aufmerksamkeit(Fensterkennung, bool) override {}
    bool titelSetzen(Fensterkennung, const QString&) override { return false; }
    bool istDialog(Fensterkennung) override { return false; }
    bool vollbild(Fensterkennung) override { return false; }
};

} // namespace tarimon
