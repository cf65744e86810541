// Finished connections stored in the user's connection database: one row of
// `Verbindungen` per call, written in its own transaction on a file opened
// for that write alone. A success means the row is committed.
#pragma once

#include "common/datenbank/Datenbankoptionen.h"
#include "service/recording/Verbindungsspeicher.h"

#include <QString>

namespace tarimon {

class DatenbankVerbindungsspeicher final : public Verbindungsspeicher {
public:
    // `verbindung`: the connect string of the database (empty or ";pwd=...").
    DatenbankVerbindungsspeicher(QString pfad, QString verbindung, Datenbankoptionen optionen = {});

    Erfolg hinzufuegen(const Verbindungsdatensatz& satz) override;
    Ergebnis<bool> gespeichert(const QDateTime& beginn, const QString& verbindung) override;

private:
    QString m_pfad;
    QString m_verbindung;
    Datenbankoptionen m_optionen;
};

} // namespace tarimon
