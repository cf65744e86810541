// What connection detection reads, from the database files: the Internet
// tariffs and their dial-in numbers from the tariff database "TRProvider.dat"
// (no password) and the end of the last connection from the user's
// connection database. Every question opens the file, reads and closes it;
// names and numbers go in as bound parameters.
#pragma once

#include "common/datenbank/Datenbankoptionen.h"
#include "common/datenbank/Parameter.h"
#include "service/detection/Erkennungsdaten.h"
#include "service/tariffs/InternettarifdatenDatenbank.h"

namespace tarimon {

class DatenbankErkennungsdaten : public Erkennungsdaten {
public:
    DatenbankErkennungsdaten(QString tarifdatenbank, QString verbindungsdatenbank, QString verbindungsKennwort,
                             Datenbankoptionen optionen = {});

    Ergebnis<QStringList> providerDesLandes(Land land) override;
    Ergebnis<QStringList> providerMitEinwahlnummer(const QString& nummer) override;
    Ergebnis<QStringList> providerOhneEinwahlnummern() override;
    Ergebnis<bool> enthaeltTelefongebuehren(const QString& provider) override;
    Ergebnis<std::optional<Freikontingent>> freikontingent(const QString& provider) override;
    Ergebnis<std::optional<QDateTime>> letzteVerbindungEnde(const QString& verbindungsname) override;

    // The user's password changed: the next question opens with this.
    void verbindungsKennwortSetzen(QString kennwort) { m_verbindungsKennwort = std::move(kennwort); }

private:
    Ergebnis<QStringList> providernamen(const QString& sql, const Parameter& parameter = {});

    QString m_tarifdatenbank;
    QString m_verbindungsdatenbank;
    QString m_verbindungsKennwort;
    Datenbankoptionen m_optionen;
    // The tariff rows as the recording reads them, so both agree on a field.
    tarife::InternettarifdatenDatenbank m_tarife;
};

} // namespace tarimon
