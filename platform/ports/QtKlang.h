// Sounds through Qt Multimedia: one QSoundEffect per file, created on the
// first play and kept, so a warning that sounds every few seconds does not
// load its file again each time. Playing starts and returns at once.
#pragma once

#include "platform/ports/Klang.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class QSoundEffect;

namespace tarimon {

class QtKlang final : public Klang {
public:
    // `ausgabeVorhanden`: whether the machine has an audio output; asked on
    // every play, as a headset can be plugged in at any time. Empty: Qt's
    // list of audio outputs. Tests pass their own answer to reach the
    // loading path on machines without sound.
    explicit QtKlang(std::function<bool()> ausgabeVorhanden = {});
    ~QtKlang() override;
    QtKlang(const QtKlang&) = delete;
    QtKlang& operator=(const QtKlang&) = delete;

    // Nothing happens for a missing or unreadable file, and on a machine
    // without an audio output; no effect is kept for them, so a file or a
    // device that turns up later is played. A file Qt cannot decode is
    // loaded anew on the next call.
    void abspielen(const QString& datei) override;

    // The files that hold an effect (each at most once).
    std::size_t geladeneKlaenge() const { return m_effekte.size(); }

private:
    std::function<bool()> m_ausgabeVorhanden;
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effekte;
};

} // namespace tarimon
