// Sounds: plays a WAV file without waiting for it. A machine without an
// audio device, or a file that is missing or unreadable, stays silent: a
// warning sound is never worth an error.
#pragma once

#include <QString>

namespace tarimon {

class Klang {
public:
    virtual ~Klang() = default;

    virtual void abspielen(const QString& datei) = 0;
};

} // namespace tarimon
