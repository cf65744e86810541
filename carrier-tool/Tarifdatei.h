// Tariff files "<carrier>.trt": reading one that came from elsewhere and
// writing one for export. A file is a database of the layer with the layout
// Datenbanklayouts::tarifdatei(); files without TRVersion "6.00.02" hold
// amounts in the old national currency.
//
// Writing never harms a file of the same name that is there already: the new
// file is built under a temporary name, compacted into a second temporary
// name and only then renamed onto the target in one step. Whatever fails on
// the way, the old file stays as it was and the temporary files are removed.
#pragma once

#include "carrier-tool/Carrierdaten.h"
#include "common/Ergebnis.h"
#include "common/datenbank/Datenbankoptionen.h"

#include <QString>

#include <functional>

namespace tarimon::carrier {

struct Tarifdateiinhalt {
    Carriertarife tarife;
    QString trVersion; // empty when the file has none
    bool inEuro() const;
};

class Tarifdatei {
public:
    // The file, opened read-only and held by this program while it is read.
    // 3343 for a file that is no tariff file (foreign, damaged, a table missing).
    static Ergebnis<Tarifdateiinhalt> lesen(const QString& pfad, const Datenbankoptionen& optionen = {});

    // The step that puts the finished file into place; a test gives one that
    // fails as a folder would that refuses the rename.
    using Ersetzer = std::function<Erfolg(const QString& von, const QString& nach)>;

    // Writes `tarife` to `pfad` with TRVersion "6.00.02", as described above.
    static Erfolg schreiben(const Carriertarife& tarife, const QString& pfad, const Datenbankoptionen& optionen = {},
                            const Ersetzer& ersetzer = {});
};

} // namespace tarimon::carrier
