// The modem line for tests: the carrier is whatever the test set, and every
// reading is noted with its device.
#pragma once

#include "platform/modemleitung/Modemleitung.h"

#include <QStringList>

namespace tarimon::test {

class FalscheModemleitung final : public Modemleitung {
public:
    Traegerzustand traeger(const QString& geraet) override
    {
        gelesen << geraet;
        return zustand;
    }

    Traegerzustand zustand = Traegerzustand::Fehlt;
    QStringList gelesen; // the device of each reading
};

} // namespace tarimon::test
