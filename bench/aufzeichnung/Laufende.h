// A live recording for the benchmarks: a table carrier with 60 s units,
// counted from 10:00 second by second, with the traffic of a dial-up line.
#pragma once

#include "service/recording/Zaehlwerk.h"
#include "service/tariffs/TarifdatenImSpeicher.h"

#include <QDateTime>

#include <cstdint>

namespace tarimon::bench {

// A recording on a table carrier with 60 s units, counted from 10:00.
struct Laufende {
    tarife::TarifdatenImSpeicher daten;
    Tarifmeldungen meldungen;
    tarife::Anzeigeformat format;
    tarife::Kostenzaehler zaehler{daten, format, &meldungen};
    tarife::Tarifauswahl auswahl;
    Aufzeichnungszustand z;
    Zaehlwerk werk{zaehler, auswahl, meldungen, z, format};
    QDateTime start{QDate(2004, 6, 15), QTime(10, 0)};
    std::int64_t sekunde = 0;

    Laufende()
    {
        daten.carrierHinzufuegen(QStringLiteral("Nordnetz"));
        tarife::Tarifzonenzeile zone;
        zone.Carriername = QStringLiteral("Nordnetz");
        zone.Tarifzone = QStringLiteral("Fern");
        daten.zoneHinzufuegen(zone);
        daten.bandHinzufuegen(tarife::Tariftage::Werktage, zone.Carriername, zone.Tarifzone,
                              {0, 24, QStringLiteral("Tag"), Geld::ausZehntausendsteln(600), 60});
        auswahl.Carrier = zone.Carriername;
        auswahl.Tarifzone = zone.Tarifzone;
        (void)zaehler.AufzeichnungEinrichten(auswahl, start);
        zaehler.zustand().internet.lProvDatenvolumenBasis = 1024;
        z.verbindungsname = QStringLiteral("Büro");
        z.verbindungsbeginn = start;
        z.waehlhandle = 1;
        z.fEingerichtet = true;
    }

    // The next second of the same hour (the hour change is measured by the
    // tariff engine's own bench); after 3000 a new lap starts the recording
    // over.
    Momentaufnahme naechste()
    {
        sekunde = (sekunde + 1) % 3000;
        if (sekunde == 0) {
            z.gesamtunterbrochen = 0;
            z.LastTime = 0;
        }
        Momentaufnahme m;
        m.jetzt = start.addSecs(sekunde);
        m.monotonMs = sekunde * 1000;
        m.waehlzustand = 0x2000;
        m.statistik = Verbindungsstatistik{sekunde * 1200, sekunde * 48000};
        return m;
    }
};

} // namespace tarimon::bench
