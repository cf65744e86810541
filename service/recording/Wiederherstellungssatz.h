// The recovery record "TRRestore.tmp": the running connection as the last tick
// published it, in a fixed binary layout of 1110 bytes that the restore at the
// next start reads back. This is the only place the layout is spelt: the tick
// writes with kodieren(), the restore reads with dekodieren().
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tarimon {

// Layout, little-endian, no padding; texts Windows-1252, filled with blanks
// and cut to their width; dates as date numbers (double), money as 1/10000:
//
//   offset size  field                       offset size  field
//        0    8  connection start               787    4  free time left (s)
//        8    8  time of writing                791    8  monthly budget used
//       16  200  tariff trail                   799    8  weekly budget used
//      216  100  Tarifzone                      807    4  units
//      316  255  connection name                811    8  bytes sent
//      571  100  provName                       819    8  bytes received
//      671  100  Carrier                        827    8  period volume (bytes)
//      771    8  total cost                     835  255  comment
//      779    8  ProvGebühren                  1090   20  IP address
struct Wiederherstellungssatz {
    static constexpr qsizetype Groesse = 1110;

    QDateTime verbindungsbeginn;
    QDateTime geschrieben;
    QString sTarifverlauf;
    QString Tarifzone;
    QString verbindungsname;
    QString provName;
    QString Carrier;
    Geld gesamt; // cVerbindungsgebühren
    Geld ProvGebühren;
    // The markers of a free time that has just run out (-1 per second, -60
    // per minute) are stored as 0: nothing is left.
    std::int32_t ProvFreiminutenRest = 0;
    Geld monatsbudgetVerbrauch;
    Geld wochenbudgetVerbrauch;
    std::int32_t einheiten = 0; // 0 for a seconds-exact zone
    Geld datenGesendet;
    Geld datenEmpfangen;
    Geld cGesamtTrafficAbrechnungszeitraumBytes;
    QString kommentar;
    QString sIPAdresse;

    bool operator==(const Wiederherstellungssatz&) const = default;

    // Exactly Groesse bytes.
    QByteArray kodieren() const;
    // Reads the first Groesse bytes; texts come back without their trailing
    // blanks. A shorter record, or a date that is no number, is damaged
    // (fehlernr::UnbekanntesFormat).
    static Ergebnis<Wiederherstellungssatz> dekodieren(QByteArrayView daten);
};

} // namespace tarimon
