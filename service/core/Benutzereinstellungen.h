// The settings of the user the service runs for now. A log-off starts the
// service anew in the same process for another user (or the shared data
// folder or country changed): the next call then gives that user's settings.
#pragma once

#include "common/einstellungen/Einstellungen.h"

#include <QString>

#include <memory>

namespace tarimon {

class Einstellungsspeicher;
struct Prozesskontext;

class Benutzereinstellungen {
public:
    Benutzereinstellungen(Einstellungsspeicher& speicher, const Prozesskontext& kontext);
    ~Benutzereinstellungen();
    Benutzereinstellungen(const Benutzereinstellungen&) = delete;
    Benutzereinstellungen& operator=(const Benutzereinstellungen&) = delete;

    Einstellungen& aktuell();
    Einstellungen& operator()() { return aktuell(); }

private:
    Einstellungsspeicher& m_speicher;
    const Prozesskontext& m_kontext;
    std::unique_ptr<Einstellungen> m_einstellungen;
    QString m_fuer;
};

} // namespace tarimon
