// The modem line watcher: the modem's status port at start, and the
// carrier-detect line a modem recording watches.
#pragma once

#include <QString>

#include <optional>

namespace tarimon {

class Modembaustein {
public:
    virtual ~Modembaustein() = default;

    // The status port of `ModemPort`; 0: none.
    virtual int modemStatusport(const QString& modemPort) = 0;
    // The carrier-detect line of the modem; nothing when it cannot be read.
    virtual std::optional<bool> modemTraeger() = 0;
    // Whether the line can be watched here: the tray offers "Modem
    // überwachen" only then.
    virtual bool ueberwachungMoeglich() const = 0;
};

} // namespace tarimon
