// The connection history over the user's connection database: pages of a
// period's connections in a chosen order, sums of a period and grouped sums,
// all computed by the database; and the few things a user may change there
// (comment and categories of a connection, the category list), each one
// bound statement in a transaction of its own. The file is opened per
// question and closed again, as every program of the family does, so the
// service can store a connection while the history is open. Figures of a
// connection are never written.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Datenbankoptionen.h"
#include "common/datenbank/Parameter.h"
#include "common/datenbank/Wert.h"
#include "history/Verlaufsdaten.h"
#include "history/Zeitraum.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarimon {
class Datenbank;
}

namespace tarimon::verlauf {

struct Kategoriezeile {
    QString Kategorie;
    QString Beschreibung;

    bool operator==(const Kategoriezeile&) const = default;
};

// Where a page ended: the sort key and the start of its last row. The next
// page starts right behind it, however many rows came or went meanwhile.
struct Seitenmarke {
    Wert schluessel;
    double beginnzahl = 0;
};

struct Seite {
    QList<Verbindungseintrag> zeilen;
    std::optional<Seitenmarke> marke; // empty when there are no further rows
};

class Verlaufsdatenbank {
public:
    static constexpr int Seitengroesse = 500;

    // `verbindung`: empty or ";pwd=" and the password of the file.
    Verlaufsdatenbank(QString pfad, QString verbindung, Datenbankoptionen optionen = {});

    const QString& pfad() const { return m_pfad; }
    const QString& verbindung() const { return m_verbindung; }
    const Datenbankoptionen& optionen() const { return m_optionen; }

    // Up to `anzahl` connections of the period in that order (ties in the
    // order of their start), behind `nach` when given.
    Ergebnis<Seite> seite(const Zeitraum& zeitraum, const Sortierung& sortierung,
                          const std::optional<Seitenmarke>& nach = std::nullopt, int anzahl = Seitengroesse) const;
    Ergebnis<Summe> summe(const Zeitraum& zeitraum) const;
    // Days, weeks and months in time order, only those with connections;
    // targets, tariff zones and categories by name. A connection with several
    // categories counts in each of them.
    Ergebnis<QList<Gruppensumme>> summen(const Zeitraum& zeitraum, Gruppierung gruppierung) const;

    Ergebnis<QList<Kategoriezeile>> kategorien() const;
    Erfolg kategorieAnlegen(const QString& name, const QString& beschreibung) const;
    Erfolg kategorieBeschreiben(const QString& name, const QString& beschreibung) const;
    // The connections keep the name; it is only no longer offered.
    Erfolg kategorieLoeschen(const QString& name) const;

    // The connection is named by its stored start; an empty text stores Null.
    Erfolg kommentarSetzen(double beginnzahl, const QString& kommentar) const;
    Erfolg kategorienSetzen(double beginnzahl, const QStringList& namen) const;

    // Whether a name can be a category: not empty, no comma (names are
    // stored joined by ", "), at most 50 characters. A German text when not.
    static Erfolg kategorienamePruefen(const QString& name);

private:
    Ergebnis<Datenbank> oeffnen(bool schreiben) const;
    Erfolg einzelnAendern(const QString& sql, const Parameter& parameter, const QString& ohneTreffer) const;

    QString m_pfad;
    QString m_verbindung;
    Datenbankoptionen m_optionen;
};

} // namespace tarimon::verlauf
