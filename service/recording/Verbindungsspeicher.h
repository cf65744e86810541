// Where finished connections are stored: one row of `Verbindungen` per call.
// The implementation over the connection database opens it for the one write
// and commits before it returns, so a success means the row is on disk.
#pragma once

#include "common/Ergebnis.h"
#include "service/recording/Verbindungsdatensatz.h"

namespace tarimon {

class Verbindungsspeicher {
public:
    virtual ~Verbindungsspeicher() = default;

    // Adds the row. fehlernr::DoppelterSchluessel (3022) when a row with the
    // same Beginn exists, fehlernr::DatenbankNichtGefunden (3024) when there
    // is no connection database; any other error of the database as it comes.
    virtual Erfolg hinzufuegen(const Verbindungsdatensatz& satz) = 0;
    // Whether the row with this Beginn belongs to the connection of that name
    // (empty: a row without `Verbindung`): the restore of a record whose row
    // was stored just before the program died finds it here.
    virtual Ergebnis<bool> gespeichert(const QDateTime& beginn, const QString& verbindung) = 0;
};

} // namespace tarimon
