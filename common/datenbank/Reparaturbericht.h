// Reparaturbericht: what a repair found and what it kept, table by table, so
// that the maintenance tool can tell the user which rows a damaged file cost.
#pragma once

#include <QString>

#include <vector>

namespace tarimon {

struct Tabellenbilanz {
    QString tabelle;
    long gerettet = 0; // rows in the repaired file
    long verloren = 0; // rows of the old file that could not be read, or broke a unique index
    // A stretch of the table could not be read and no index could say how
    // many rows it held: more than `verloren` may be gone.
    bool verlustUngewiss = false;

    bool operator==(const Tabellenbilanz&) const = default;
};

struct Reparaturbericht {
    // False: the file was sound and has only been compacted.
    bool beschaedigt = false;
    // Where the damaged file is kept ("<name>.beschaedigt-<time>"); empty for a sound one.
    QString aufbewahrt;
    // Every table of the layout, by name.
    std::vector<Tabellenbilanz> tabellen;
};

} // namespace tarimon
