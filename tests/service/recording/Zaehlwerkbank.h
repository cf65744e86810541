// A test rig for the tick of a live recording: tariff tables in memory with
// one test carrier, the tariff engine, the recording state and a clock the
// test drives. Each tick takes its snapshot from the clock; the connection is
// present unless the test says otherwise.
#pragma once

#include "service/recording/Zaehlwerk.h"
#include "service/tariffs/TarifdatenImSpeicher.h"
#include "tests/support/ports/FalscheUhr.h"

#include <QString>

#include <functional>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tarimon::test {

inline Geld geld(const char* text)
{
    return *Geld::ausText(QString::fromLatin1(text));
}

struct Band {
    int von = 0;
    int bis = 24;
    float sekunden = 60;
    const char* preis = "0.06";
};

// The carrier "Testnetz", zone "City": the same bands on working days and
// weekends; `sekundenSchritt` > 0 makes it a seconds-exact zone with that step.
inline void testnetzAnlegen(tarife::TarifdatenImSpeicher& daten, std::initializer_list<Band> baender,
                            float sekundenSchritt = 0)
{
    daten.carrierHinzufuegen(QStringLiteral("Testnetz"));
    tarife::Tarifzonenzeile zone;
    zone.Carriername = QStringLiteral("Testnetz");
    zone.Tarifzone = QStringLiteral("City");
    if (sekundenSchritt > 0) {
        zone.Abrechnungsart = 1;
        zone.SchritteSekundenGenau = sekundenSchritt;
    }
    daten.zoneHinzufuegen(zone);
    for (const auto tage : {tarife::Tariftage::Werktage, tarife::Tariftage::Wochenenden}) {
        for (const Band& b : baender) {
            tarife::Tarifband band;
            band.Beginn = b.von;
            band.Ende = b.bis;
            band.Tarifzeit = QStringLiteral("Tarif %1-%2").arg(b.von).arg(b.bis);
            band.Gebühren = geld(b.preis);
            band.Zeiteinheit = b.sekunden;
            daten.bandHinzufuegen(tage, QStringLiteral("Testnetz"), QStringLiteral("City"), band);
        }
    }
}

struct Zaehlwerkbank {
    FalscheUhr uhr;
    tarife::TarifdatenImSpeicher daten;
    Tarifmeldungen meldungen;
    tarife::Anzeigeformat format;
    tarife::Kostenzaehler zaehler{daten, format, &meldungen};
    tarife::Tarifauswahl auswahl;
    Aufzeichnungszustand z;
    Zaehlwerk werk{zaehler, auswahl, meldungen, z, format};
    long waehlzustand = 0x2000; // connected
    std::optional<Verbindungsstatistik> statistik;

    explicit Zaehlwerkbank(QDateTime start = QDateTime(QDate(2004, 1, 5), QTime(10, 0))) : uhr(std::move(start)) {}

    void beginnen(Verbindungsart art = Verbindungsart::Dfue, std::initializer_list<Band> baender = {Band{}},
                  float sekundenSchritt = 0)
    {
        testnetzAnlegen(daten, baender, sekundenSchritt);
        auswahl.Carrier = QStringLiteral("Testnetz");
        auswahl.Tarifzone = QStringLiteral("City");
        (void)zaehler.AufzeichnungEinrichten(auswahl, uhr.jetzt());
        zaehler.zustand().internet.lProvDatenvolumenBasis = 1024;
        z.art = art;
        z.waehlhandle = art == Verbindungsart::Dfue ? 7 : 0;
        z.verbindungsname = QStringLiteral("Büro");
        z.verbindungsbeginn = uhr.jetzt();
        z.beginnMonotonMs = uhr.monotonMs();
        z.LastTime = uhr.monotonMs();
        z.fEingerichtet = true;
    }

    Momentaufnahme moment() const
    {
        Momentaufnahme m;
        m.jetzt = uhr.jetzt();
        m.monotonMs = uhr.monotonMs();
        if (z.art == Verbindungsart::Dfue) {
            m.waehlzustand = waehlzustand;
            m.statistik = statistik;
        }
        return m;
    }

    Tickwirkungen tick(const std::function<void(Momentaufnahme&)>& aendern = {})
    {
        Momentaufnahme m = moment();
        if (aendern)
            aendern(m);
        return werk.tick(m);
    }

    // A tick every second up to and including billable second `bis`.
    Tickwirkungen laufenBis(std::int32_t bis)
    {
        Tickwirkungen letzte;
        while (true) {
            letzte = tick();
            if (z.t >= bis)
                return letzte;
            uhr.vorstellenSekunden(1);
        }
    }
};

} // namespace tarimon::test
