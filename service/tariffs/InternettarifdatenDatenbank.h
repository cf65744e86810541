// The Internet tariffs in the database files: Provider and Providertarife
// Werktage/Wochenenden of the tariff database "TRProvider.dat" (no password),
// Verbindungen of the user's connection database (with its connect string).
// Every question opens the file it needs, works and closes it again, so no
// file stays open between two questions; names and dates go in as bound
// parameters. Errors carry the engine's numbers (3024 missing file, ...).
#pragma once

#include "common/datenbank/Datenbankoptionen.h"
#include "service/tariffs/Internettarifquelle.h"

#include <QString>

namespace tarimon::tarife {

class InternettarifdatenDatenbank : public Internettarifquelle {
public:
    // `verbindungsdatenbank` may be empty: then the connection records are
    // empty sums, and booking a base fee fails with 3024.
    InternettarifdatenDatenbank(QString tarifdatenbank, QString verbindungsdatenbank = {},
                                QString verbindungsKennwort = {}, Datenbankoptionen optionen = {});

    Ergebnis<std::optional<Providerzeile>> provider(const QString& name) override;
    Ergebnis<std::optional<Providerband>> providerband(Tariftage tage, const QString& name, int stunde) override;
    Ergebnis<QList<Providerzeile>> providerMitAbrechnungszeitraum() override;
    Erfolg providerFortschreiben(const QString& name, const Providerfortschreibung& aenderung) override;
    Ergebnis<Geld> providergebuehrenSeit(const QString& name, const QDate& ab) override;
    Ergebnis<Geld> datenvolumenSeit(const QString& name, const QDate& ab, Volumenumfang umfang) override;
    Ergebnis<std::optional<std::int64_t>> dauersumme(const QString& name) override;
    Erfolg grundgebuehrEintragen(const Grundgebuehrzeile& zeile) override;
    Ergebnis<std::optional<Grundgebuehrzeile>> verbindungMitBeginn(const QDateTime& beginn) override;

private:
    QString m_tarifdatenbank;
    QString m_verbindungsdatenbank;
    QString m_verbindungsKennwort;
    Datenbankoptionen m_optionen;
};

} // namespace tarimon::tarife
