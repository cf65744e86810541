// Indexdefinition: a single-field index. The layouts name every index like
// its field; tables are read through them by seek.
#pragma once

#include <QString>

namespace tarimon {

enum class Indexart {
    Primaer,   // primary: unique, no Null
    Eindeutig, // unique; several Nulls allowed
    Einfach,   // duplicates allowed
};

struct Indexdefinition {
    QString name;
    QString feld;
    Indexart art = Indexart::Einfach;

    bool operator==(const Indexdefinition&) const = default;

    // The usual case: the index is named like its field.
    static Indexdefinition fuer(const QString& feld, Indexart art = Indexart::Einfach) { return {feld, feld, art}; }
};

} // namespace tarimon
