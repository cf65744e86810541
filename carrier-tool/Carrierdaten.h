// One telephone company's tariffs as records: its Carrier row, its zones and
// the bands of weekdays and weekends. What a tariff file holds, what the
// import writes and what the export reads, without the carrier name per row.
#pragma once

#include "common/Geld.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace tarimon::carrier {

struct Carrierzeile {
    QString Carriername;
    QString Netzkennzahl;
    QString Beschreibung;
    QString Servicetelefon;
    QString EMail; // field "E-Mail"
    QString Webseite;
    QDate Tarifstand;
};

struct Tarifzone {
    QString name; // field "Tarifzone"
    int Tariftyp = 1;
    int Abrechnungsart = 0; // 0 by units, 1 to the second
    float BeginnSekundenGenau = 0;
    float SchritteSekundenGenau = 0;
    std::optional<Geld> Verbindungsgrundgebuehr; // "Verbindungsgrundgebühr", Null allowed
    int FeiertageWieWochenenden = 0;
    int CallByCall = 0;
    int Preselection = 0;
    int DirectAccess = 0;
};

struct Tarifband {
    QString Tarifzeit; // name, may be empty
    QString Tarifzone;
    int Beginn = 0;         // hour 0..23
    int Ende = 24;          // hour 1..24
    Geld Gebuehren;         // "Gebühren", per unit
    float Zeiteinheit = 60; // seconds
};

enum class Tagart { Werktage = 1, Wochenenden = 2 };

struct Carriertarife {
    Carrierzeile carrier;
    std::vector<Tarifzone> zonen;
    std::vector<Tarifband> werktage;
    std::vector<Tarifband> wochenenden;
};

// The table of the bands of a day type: "Tarifzeiten Werktage" or "... Wochenenden".
QString tarifzeitentabelle(Tagart art);

// The key of a zone in the tariff tree: carrier, group of its type and zone
// joined by "\"; empty for a type the tree does not show.
QString tarifschluessel(const QString& carrier, int tariftyp, const QString& zone);

} // namespace tarimon::carrier
