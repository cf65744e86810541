// "Exportieren..." of the editor: one carrier of the connection database as
// a tariff file "<carrier>.trt" in a folder the user chooses, with today as
// Tarifstand and without the notes. An existing file of that name is only
// replaced once the new one is complete (see Tarifdatei).
#pragma once

#include "carrier-tool/Carrierbestand.h"
#include "carrier-tool/Rueckfragen.h"
#include "carrier-tool/Tarifdatei.h"

#include <QDate>
#include <QString>

namespace tarimon::carrier {

struct Exportumgebung {
    Carrierbestand& bestand;
    Rueckfragen& fragen;
    QDate heute;
    QString desktop;               // the desktop folder, for the wording of the report
    Tarifdatei::Ersetzer ersetzer; // empty: the real rename
};

// Asks for the folder (answer file: Eigenschaften.Exportieren=/ordner/) and,
// when the file exists, whether to overwrite it (Eigenschaften.Ueberschreiben=
// Ja|Nein); `allgemein` is what the page "Allgemein" shows. True when the file
// was written; every outcome is reported to the user.
bool exportieren(Exportumgebung& u, const Carrierzeile& allgemein);

} // namespace tarimon::carrier
