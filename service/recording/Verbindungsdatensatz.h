// One row of `Verbindungen` as a plain value, built from the summary's
// hand-over and its inputs, or from the recovery record of a connection whose
// recording was cut off. Every field that is written only under a condition
// is optional here; an empty optional leaves the field Null.
#pragma once

#include "common/Geld.h"
#include "service/recording/Wiederherstellungssatz.h"
#include "service/recording/Zusammenfassungsdaten.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tarimon {

struct Verbindungsdatensatz {
    QDateTime Beginn;
    QDateTime Ende;
    Geld Gebühren;
    Geld Telefongebühren;
    std::optional<Geld> Providergebühren;
    std::optional<QString> Provider;
    QString DauerStr;
    std::int32_t Dauer = 1;
    std::optional<Geld> DatenEmpfangen;
    std::optional<Geld> DatenGesendet;
    std::optional<Geld> DatenGesamt;
    std::optional<QString> Kategorien;
    std::int16_t Einheiten = 0;
    std::optional<QString> Tarifzone;
    std::optional<QString> Carriername;
    std::optional<QString> Verbindung;
    std::optional<QString> IPAdresse; // field `IP-Adresse`
    std::optional<QString> Tarif;
    std::optional<QString> Kommentar;

    bool operator==(const Verbindungsdatensatz&) const = default;

    // The width of `Kategorien`: a longer list is cut there rather than
    // failing the whole row.
    static constexpr int KategorienBreite = 255;

    static Verbindungsdatensatz erstellen(const Zusammenfassungsdaten& daten, const Zusammenfassungseingaben& eingaben);
    // The row of a restored connection: it ends when its record was last
    // written (a second after its start at the earliest), and every empty
    // text of the record stays Null.
    static Verbindungsdatensatz ausWiederherstellung(const Wiederherstellungssatz& satz, const QStringList& kategorien);
};

} // namespace tarimon
