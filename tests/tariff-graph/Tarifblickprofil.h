// The profile Tarifblick finds its files in during a test: the tariff
// database in the shared data folder, the connection database in the data
// folder named by Global/DatabaseFolder, the settings file of the test, a
// German locale.
#pragma once

#include "tests/service/tariffs/Tarifdateien.h"

namespace tarimon::tarifgrafik {

// Builds both databases and points the environment at them; false (with
// the reason in dateien.fehler) when that fails.
inline bool testprofilEinrichten(tarife::test::Tarifdateien& dateien)
{
    if (!dateien.bauen())
        return false;
    dateien.profil.setzeUmgebung("TARIMON_HOME", dateien.programmordner);
    dateien.profil.setzeUmgebung("TARIMON_CONFIG", dateien.profil.pfad("einstellungen.db"));
    dateien.profil.setzeUmgebung("TARIMON_LAND", "de_DE");
    const Erfolg geschrieben = dateien.speicher.schreiben("Global", "DatabaseFolder", dateien.datenordner);
    if (!geschrieben)
        dateien.fehler = geschrieben.fehler().beschreibung;
    return geschrieben.ok();
}

} // namespace tarimon::tarifgrafik
