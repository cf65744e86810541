// The program Carrierwerk put together: the user's place (user database,
// settings), the answer file, the boxes, and the wizard or the editor.
#pragma once

#include "carrier-tool/Befehlszeile.h"

#include <QProcessEnvironment>

namespace tarimon::carrier {

class Carrierwerk {
public:
    Carrierwerk(Befehlszeile befehlszeile, bool unbeaufsichtigt, QProcessEnvironment umgebung);

    // The exit code: 0 done, 1 the wizard or export did not get through
    // (unattended), 2 the user's data could not be found.
    int ausfuehren();

private:
    Befehlszeile m_zeile;
    bool m_unbeaufsichtigt = false;
    QProcessEnvironment m_umgebung;
};

} // namespace tarimon::carrier
