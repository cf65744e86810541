// Automatic disconnection (AutoTrennen, also with shutdown) and keep-alive of
// a live recording.
#pragma once

#include <optional>

namespace tarimon {

class Trennbaustein {
public:
    virtual ~Trennbaustein() = default;

    virtual void keepAliveEcho(int ziel) = 0;
    // The watched window of AutoTrennen: still visible? Nothing while there is none.
    virtual std::optional<bool> autoTrennenFensterSichtbar() = 0;
    virtual void autoTrennenBlinken(bool an) = 0;
    // AutoTrennen with shutdown, once the record is written.
    virtual void herunterfahren() = 0;
};

} // namespace tarimon
