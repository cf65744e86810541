// Schema: the layouts of all tables of one open file, as the layer keeps them
// in its own catalogue tables. The translator resolves names against it
// (without regard to case) and takes every field's engine type from it.
#pragma once

#include "common/datenbank/Tabellendefinition.h"

#include <QString>

#include <vector>

namespace tarimon {

struct Schema {
    std::vector<Tabellendefinition> tabellen;

    const Tabellendefinition* tabelle(const QString& name) const;
};

} // namespace tarimon
