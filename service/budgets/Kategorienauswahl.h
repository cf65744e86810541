// The category list of the summary: every category with its tick, ticked in
// advance where most recent connections of the same target carried it. A
// category counts for a connection only when it is one of the names stored
// with it - not when its name is part of another name or of a pattern.
#pragma once

#include "service/budgets/Kategorienquelle.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarimon {

class Kategorienauswahl {
public:
    struct Eintrag {
        QString name;
        bool angekreuzt = false;

        bool operator==(const Eintrag&) const = default;
    };

    // Reads the categories; with `vorauswaehlen` ticks those that more than
    // half of the target's connections of the last 14 days carry (with at
    // least two such connections). A name with a double quote is not
    // looked up.
    void laden(Kategorienquelle* quelle, const QString& verbindungsname, bool vorauswaehlen);
    // KategorienlisteAktualisieren: the categories anew, ticks kept by name.
    void aktualisieren(Kategorienquelle* quelle);

    void umschalten(int index);
    const QList<Eintrag>& eintraege() const { return m_eintraege; }
    bool leer() const { return m_eintraege.isEmpty(); }
    // Ticked names in list order.
    QStringList angekreuzte() const;

    // Whether a stored `Kategorien` value names the category (whole names,
    // without regard to case).
    static bool enthaelt(const QString& gespeichert, const QString& kategorie);

private:
    QList<Eintrag> m_eintraege;
};

} // namespace tarimon
