// The records of the connection history: one stored connection as the
// history shows it, the sums of a group of connections, the columns a list
// can be sorted by and the groupings of the sums. Plain values; money and
// byte counts exact in Geld, as the connection database stores them.
#pragma once

#include "common/Geld.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tarimon::verlauf {

struct Verbindungseintrag {
    QDateTime Beginn;
    double beginnzahl = 0; // the stored date number: the row's key, exactly as stored
    std::int32_t Dauer = 0;
    QString Verbindung;
    QString Tarifzone;
    QString Tarif; // the tariff times the connection ran through
    int Einheiten = 0;
    Geld Telefongebühren;
    Geld Providergebühren;
    Geld Gebühren;
    Geld DatenGesamt;
    QString Kategorien; // ", "-joined names
    QString Kommentar;

    QStringList kategorienliste() const;
};

struct Summe {
    std::int64_t anzahl = 0;
    std::int64_t dauer = 0; // seconds
    std::int64_t einheiten = 0;
    Geld telefon;
    Geld provider;
    Geld gesamt;
    Geld daten; // bytes

    Summe& operator+=(const Summe& s);
    bool operator==(const Summe&) const = default;
};

// One line of grouped sums: the group's name ("Mo 01.03.2004", "03/2004",
// a target, a tariff zone, a category) and, for days and months, its first day.
struct Gruppensumme {
    QString name;
    QDate tag;
    Summe summe;

    bool operator==(const Gruppensumme&) const = default;
};

enum class Gruppierung { Tag, Woche, Monat, Ziel, Tarif, Kategorie };

// The columns of the list, in the order shown.
enum class Spalte {
    Beginn,
    Dauer,
    Verbindung,
    Tarifzone,
    Tarif,
    Einheiten,
    Telefongebuehren, // the fields Telefongebühren, Providergebühren, Gebühren
    Providergebuehren,
    Gebuehren,
    DatenGesamt,
    Kategorien,
    Kommentar,
};
inline constexpr int Spaltenanzahl = 12;

// The field of the connection database that a column shows, and the
// column's title in the list and in files ("Gesamt" for Gebühren).
QString feldname(Spalte spalte);
QString spaltentitel(Spalte spalte);

struct Sortierung {
    Spalte spalte = Spalte::Beginn;
    bool absteigend = false;
};

// The name shown for a connection without target, zone or category.
QString ohneAngabe();

} // namespace tarimon::verlauf
