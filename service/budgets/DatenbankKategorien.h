// The categories and the categories of recent connections, read from the
// user's connection database; the target's name goes in as a bound value,
// whatever characters it holds.
#pragma once

#include "common/datenbank/Datenbankoptionen.h"
#include "service/budgets/Kategorienquelle.h"

namespace tarimon {

class DatenbankKategorien final : public Kategorienquelle {
public:
    DatenbankKategorien(QString pfad, QString verbindung, Datenbankoptionen optionen = {});

    Ergebnis<QStringList> kategorien() override;
    Ergebnis<QStringList> kategorienDerLetztenTage(const QString& verbindung) override;

private:
    QString m_pfad;
    QString m_verbindung;
    Datenbankoptionen m_optionen;
};

} // namespace tarimon
