// Where the tariff engine reads the telephone tariffs of the carriers that are
// not built in, and the holiday calendar: the tables Carrier, Tarifzonen,
// Tarifzeiten Werktage/Wochenenden and Feiertage of the connection database.
// An implementation answers each question with the rows the tables hold, or
// with the error of the database (the engine then keeps its previous state).
// TarifdatenImSpeicher serves tests and the Kostenrechner; the implementation
// over the database layer (common/datenbank) is the next step.
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarimon::tarife {

// One row of Tarifzonen. Null fields arrive as 0, except the base fee, whose
// absence the engine must tell apart.
struct Tarifzonenzeile {
    QString Carriername;
    QString Tarifzone;
    int Tariftyp = 0; // <10 domestic, 10 international, 100 mobile, 200 service
    int Abrechnungsart = 0;
    float BeginnSekundenGenau = 0;
    float SchritteSekundenGenau = 0;
    // Whether SchritteSekundenGenau is Null: the tariff graph shows unit
    // lengths only for such zones (a seconds-exact zone has no units to show).
    bool SchritteSekundenGenauNull = true;
    std::optional<Geld> Verbindungsgrundgebühr;
    int FeiertageWieWochenenden = 0;
    int CallByCall = 0;
    int Preselection = 0;
    int DirectAccess = 0;
};

// One row of Tarifzeiten Werktage or Tarifzeiten Wochenenden.
struct Tarifband {
    int Beginn = 0; // covers every hour H with Beginn <= H < Ende
    int Ende = 0;
    QString Tarifzeit;
    Geld Gebühren;
    float Zeiteinheit = 0;
};

struct Carrierzeile {
    QString Carriername;
    QString Netzkennzahl;
};

enum class Tariftage { Werktage, Wochenenden };

class Tarifdatenquelle {
public:
    virtual ~Tarifdatenquelle() = default;

    // The zone row of a carrier, or nothing when there is none.
    virtual Ergebnis<std::optional<Tarifzonenzeile>> tarifzone(const QString& carrier, const QString& zone) = 0;
    // The first band of the zone in the given table with Beginn <= stunde < Ende,
    // in the order the table returns its rows.
    virtual Ergebnis<std::optional<Tarifband>> tarifband(Tariftage tage, const QString& carrier, const QString& zone,
                                                         int stunde) = 0;
    // Every band of the zone in the given table, ordered by Beginn, as the
    // table holds them (also bands no lookup would ever find).
    virtual Ergebnis<QList<Tarifband>> tarifbaender(Tariftage tage, const QString& carrier, const QString& zone) = 0;
    // The holiday name stored for the day, or nothing on an ordinary day.
    virtual Ergebnis<std::optional<QString>> feiertag(const QDate& tag) = 0;
    // All carriers, ordered by name.
    virtual Ergebnis<QList<Carrierzeile>> carrierliste() = 0;
    // The zones of one carrier, ordered by Tariftyp, then Tarifzone.
    virtual Ergebnis<QList<Tarifzonenzeile>> tarifzonen(const QString& carrier) = 0;
};

} // namespace tarimon::tarife
