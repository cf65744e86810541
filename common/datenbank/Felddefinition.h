// Felddefinition: one field of a table layout as the builders describe it and
// as the layer lists it back (name, engine type code, size, attributes).
#pragma once

#include "common/datenbank/Feldtyp.h"

#include <QString>

namespace tarimon {

struct Felddefinition {
    QString name;
    Feldtyp typ = Feldtyp::Text;
    int groesse = 0;          // characters of a Text field (1..255, 0 = 255); else 0
    bool leerErlaubt = false; // a Text or Memo field may hold the empty string
    bool erforderlich = false;
    bool autowert = false; // Long counter filled on insert

    bool operator==(const Felddefinition&) const = default;

    // Short forms for layout tables: Felddefinition::text("Tarifzone", 50).
    static Felddefinition vom(const QString& name, Feldtyp typ) { return {name, typ}; }
    static Felddefinition text(const QString& name, int groesse, bool leerErlaubt = false)
    {
        return {name, Feldtyp::Text, groesse, leerErlaubt};
    }
    static Felddefinition memo(const QString& name, bool leerErlaubt = false)
    {
        return {name, Feldtyp::Memo, 0, leerErlaubt};
    }
    static Felddefinition zaehler(const QString& name) { return {name, Feldtyp::Long, 0, false, false, true}; }
};

} // namespace tarimon
