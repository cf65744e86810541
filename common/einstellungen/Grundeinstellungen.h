// The first-start defaults (`Grundeinstellungen`) as far as they are settings:
// the First-start column of the master table, written for one user into its
// "Options", "Global" and "Budget" sections in one transaction. The ISDN
// question and the dial-up probe stay with the caller; their answers come in
// as Erststartangaben.
#pragma once

#include "common/Ergebnis.h"
#include "common/einstellungen/Einstellungen.h"

#include <QDate>
#include <QList>

#include <optional>

namespace tarimon {

struct Erststartangaben {
    QDate heute;
    int hauptversion = 0;
    int nebenversion = 0;
    bool waehlnetzVorhanden = false; // CheckRAS "1", else "0"
    // The answer to the ISDN question; asked in Germany only. Without an
    // answer UserHasISDN stays unwritten and reads 0.
    std::optional<bool> hatIsdn;
};

// The entries the first start writes for the user of `einstellungen`, in the
// order of the master table.
QList<Einstellungsspeicher::Eintrag> grundeinstellungen(const Einstellungen& einstellungen,
                                                        const Erststartangaben& angaben);

// Writes them all or none: a first start that fails half-way would otherwise
// leave a store that counts as set up ("Version" written) but lacks keys.
Erfolg schreibeGrundeinstellungen(Einstellungen& einstellungen, const Erststartangaben& angaben);

} // namespace tarimon
