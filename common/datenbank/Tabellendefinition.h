// Tabellendefinition: a table layout (fields in order, single-field indexes),
// written declaratively by the table builders and returned by the layer when
// it lists a table.
#pragma once

#include "common/datenbank/Felddefinition.h"
#include "common/datenbank/Indexdefinition.h"

#include <QString>

#include <vector>

namespace tarimon {

struct Tabellendefinition {
    QString name;
    std::vector<Felddefinition> felder;
    std::vector<Indexdefinition> indizes;

    bool operator==(const Tabellendefinition&) const = default;

    // Field or index by name, without regard to case; nullptr when absent.
    const Felddefinition* feld(const QString& name) const;
    const Indexdefinition* index(const QString& name) const;
    const Indexdefinition* primaerindex() const;

    // Appends a field and, unless `art` is empty, its index named like it:
    // the order in which the builders create layouts.
    Tabellendefinition& mit(Felddefinition feld);
    Tabellendefinition& mit(Felddefinition feld, Indexart art);
};

} // namespace tarimon
