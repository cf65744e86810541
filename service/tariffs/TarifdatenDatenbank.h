// The telephone tariffs of the carriers that are not built in, and the holiday
// calendar, read from the user's connection database ("Tarimon530.mdb":
// Carrier, Tarifzonen, Tarifzeiten Werktage/Wochenenden, Feiertage). Every
// question opens the file read-only, reads and closes it again; carrier and
// zone names go in as bound parameters.
#pragma once

#include "common/datenbank/Datenbankoptionen.h"
#include "service/tariffs/Tarifdatenquelle.h"

#include <QString>

namespace tarimon::tarife {

class TarifdatenDatenbank : public Tarifdatenquelle {
public:
    // `verbindung` is the connect string of the user (";pwd=..." or empty).
    explicit TarifdatenDatenbank(QString verbindungsdatenbank, QString verbindung = {},
                                 Datenbankoptionen optionen = {});

    Ergebnis<std::optional<Tarifzonenzeile>> tarifzone(const QString& carrier, const QString& zone) override;
    Ergebnis<std::optional<Tarifband>> tarifband(Tariftage tage, const QString& carrier, const QString& zone,
                                                 int stunde) override;
    Ergebnis<QList<Tarifband>> tarifbaender(Tariftage tage, const QString& carrier, const QString& zone) override;
    Ergebnis<std::optional<QString>> feiertag(const QDate& tag) override;
    Ergebnis<QList<Carrierzeile>> carrierliste() override;
    Ergebnis<QList<Tarifzonenzeile>> tarifzonen(const QString& carrier) override;

    // The user's password changed: the next question opens with this.
    void verbindungSetzen(QString verbindung) { m_verbindung = std::move(verbindung); }

private:
    QString m_pfad;
    QString m_verbindung;
    Datenbankoptionen m_optionen;
};

} // namespace tarimon::tarife
