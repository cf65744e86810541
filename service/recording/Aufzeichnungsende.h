// The end of a live recording in figures: end time and duration, the minimum
// charge of a connection that ended before its first unit was charged, the
// summary's headline, the data volume rounded to the tariff's unit, and
// whether the summary is shown. A pure function of the recording's state.
#pragma once

#include "service/recording/Aufzeichnungszustand.h"
#include "service/recording/Zusammenfassungsdaten.h"
#include "service/tariffs/Tarifauswahl.h"
#include "service/tariffs/Tarifzustand.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tarimon {

class Aufzeichnungsende {
public:
    static const QString AutomatischGetrennt;
    static const QString AufzeichnungBeendet;
    static const QString VomBenutzerGetrennt;
    static const QString VerbindungGetrennt;

    struct Einstellungen {
        bool ShowZusammenfassung = true;
        QString Modemzone;
        QStringList modemverbindungen; // ModemConnections
        QString symbol;
    };

    // Closes the figures of the recording: applies the minimum charge to the
    // last tick's figures, adds the rounding surcharge to the period volume
    // and clears what ends with the recording (interruptions, "Vor
    // Einheitsende trennen").
    static Zusammenfassungsdaten abschliessen(Aufzeichnungszustand& zustand, const tarife::Tarifzustand& tarif,
                                              const tarife::Tarifauswahl& auswahl, const QDateTime& jetzt,
                                              std::int64_t monotonMs, const Einstellungen& einstellungen);
};

} // namespace tarimon
