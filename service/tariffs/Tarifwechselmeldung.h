// The texts of the notice "Tarifzeiten-Wechsel" that a recording shows when
// an hour change brought a different unit length or price. Prepared by the
// tariff engine; whether it is shown (notification settings, muted recording)
// is the recording's decision.
#pragma once

#include <QString>

namespace tarimon::tarife {

struct Tarifwechselmeldung {
    QString sUhrzeit; // "Es wurde inzwischen 18 Uhr."
    QString sTarifVorher, sTarifNachher;
    bool fAbrechnungsartZeile = false; // the unit row reads "Abrechnungsart:" (a one-second step)
    QString sEinheitVorher, sEinheitNachher;
    QString sKostenVorher, sKostenNachher;
    QString sViertelstunde; // what a quarter hour costs more or less now
    bool fTeurer = false;   // new cost and quarter-hour line in dark red (colour 192)
};

} // namespace tarimon::tarife
