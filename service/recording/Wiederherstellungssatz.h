// The recovery record "TRRestore.tmp": the running connection as the last tick
// published it, in a fixed binary layout of 1110 bytes that the restore at the
// next start reads back, followed by a check value that tells a whole record
// from a torn one. This is the only place the layout is spelt: the tick writes
// with kodieren(), the restore reads with dekodieren().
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
//
// Behind the record, at 1110: the mark "TRPZ" and the first 8 bytes of the
// SHA-256 of the 1110 record bytes. A reader that knows only the record reads
// its 1110 bytes as ever; ours refuses a record whose check value does not
// match (a write cut off, a file the disk gave back filled with zeros).
struct Wiederherstellungssatz {
    static constexpr qsizetype Groesse = 1110;
    static constexpr qsizetype Pruefgroesse = 12; // mark and check value
    static constexpr qsizetype Dateigroesse = Groesse + Pruefgroesse;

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

    // The record and its check value: Dateigroesse bytes.
    QByteArray kodieren() const;
    // Reads the record from the first Groesse bytes; texts come back without
    // their trailing blanks. Damaged (fehlernr::UnbekanntesFormat): a record
    // shorter than Groesse, a check value that is cut off or does not match,
    // a connection start of 0 (no date: zeros where the record should be), or
    // a date that is no number. Bytes behind the record without the mark
    // (a record of a writer without the check value) are not looked at.
    static Ergebnis<Wiederherstellungssatz> dekodieren(QByteArrayView daten);
};

} // namespace tarimon
