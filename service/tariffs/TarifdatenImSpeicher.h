// Tariff tables and holidays held in memory: the data source of the tests and
// of the Kostenrechner. Rows are answered in the order they were added, as a
// table returns them; carriers and zones come back in the order the database
// queries ask for (by name; by Tariftyp, then zone name).
#pragma once

#include "service/tariffs/Tarifdatenquelle.h"

#include <QHash>
#include <QList>

#include <optional>

namespace tarimon::tarife {

class TarifdatenImSpeicher : public Tarifdatenquelle {
public:
    void carrierHinzufuegen(const QString& name, const QString& netzkennzahl = {});
    void zoneHinzufuegen(const Tarifzonenzeile& zeile);
    void bandHinzufuegen(Tariftage tage, const QString& carrier, const QString& zone, const Tarifband& band);
    void feiertagHinzufuegen(const QDate& tag, const QString& name);
    // Every later question is answered with this error, as from a database
    // that cannot be opened; std::nullopt clears it.
    void fehlerSetzen(std::optional<Fehler> fehler);

    Ergebnis<std::optional<Tarifzonenzeile>> tarifzone(const QString& carrier, const QString& zone) override;
    Ergebnis<std::optional<Tarifband>> tarifband(Tariftage tage, const QString& carrier, const QString& zone,
                                                 int stunde) override;
    Ergebnis<QList<Tarifband>> tarifbaender(Tariftage tage, const QString& carrier, const QString& zone) override;
    Ergebnis<std::optional<QString>> feiertag(const QDate& tag) override;
    Ergebnis<QList<Carrierzeile>> carrierliste() override;
    Ergebnis<QList<Tarifzonenzeile>> tarifzonen(const QString& carrier) override;

private:
    struct Bandzeile {
        Tariftage tage;
        QString carrier;
        QString zone;
        Tarifband band;
    };
    QList<Carrierzeile> m_carrier;
    QList<Tarifzonenzeile> m_zonen;
    QList<Bandzeile> m_baender;
    QHash<QDate, QString> m_feiertage;
    std::optional<Fehler> m_fehler;
};

} // namespace tarimon::tarife
