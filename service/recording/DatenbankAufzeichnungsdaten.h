// What the set-up of a recording reads from the user's connection database:
// the sums of earlier connections and the auto-run programs of a target.
// Each question opens the file read-only for itself. A missing `Ausführen`
// table is created by the caller's builder once, then the question repeats.
#pragma once

#include "common/datenbank/Datenbankoptionen.h"
#include "service/recording/Aufzeichnungsdaten.h"

#include <QString>

#include <functional>

namespace tarimon {

class DatenbankAufzeichnungsdaten final : public Aufzeichnungsdaten {
public:
    // `tabellenAnlegen`: builds the tables of categories and auto-run
    // programs into an older database; true when it did.
    DatenbankAufzeichnungsdaten(QString pfad, QString verbindung, Datenbankoptionen optionen = {},
                                std::function<bool()> tabellenAnlegen = {});

    Ergebnis<Tagessumme> summeHeute() override;
    Ergebnis<Geld> summeZwischen(const QDate& von, const QDate& bis) override;
    Ergebnis<Geld> summeImMonat(int monat, int jahr) override;
    Ergebnis<QList<Autostartzeile>> autostartzeilen(const QString& verbindung) override;

private:
    Ergebnis<QList<Autostartzeile>> autostartLesen(const QString& verbindung);

    QString m_pfad;
    QString m_verbindung;
    Datenbankoptionen m_optionen;
    std::function<bool()> m_tabellenAnlegen;
};

} // namespace tarimon
