// Where TRCapi's texts go: the counter service's CAPI message linker. A text
// is delivered synchronously; one the service does not take in time is
// dropped (the next status text describes every line again anyway).
#pragma once

#include <QString>

namespace tarimon::capi {

class Textsenke {
public:
    virtual ~Textsenke() = default;

    virtual void senden(const QString& text) = 0;
    // Whether the receiver still exists; TRCapi ends when it has gone.
    virtual bool vorhanden() = 0;
};

} // namespace tarimon::capi
