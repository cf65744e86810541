// Real database files for the Internet-tariff tests: a temporary profile with
// "TRProvider.dat" and "Tarimon530.mdb" built by the service's own builders,
// and rows of Provider, Providertarife and Verbindungen written into them as
// the Internet-tariff setup and earlier recordings would have left them.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "service/database/Datenbankumgebung.h"
#include "service/tariffs/InternettarifdatenImSpeicher.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QString>

namespace tarimon::tarife::test {

// Rows written straight into a "TRProvider.dat" as the Internet-tariff setup
// would leave them; also used on the data folder of a running Tarimon.
Erfolg providerEinfuegen(const QString& tarifdatenbank, const Providerzeile& p);
Erfolg bandEinfuegen(const QString& tarifdatenbank, Tariftage tage, const QString& name, const Providerband& band);

class Tarifdateien {
public:
    Tarifdateien();
    Tarifdateien(const Tarifdateien&) = delete;
    Tarifdateien& operator=(const Tarifdateien&) = delete;

    // Builds both files; false (with the error in `fehler`) when a builder failed.
    bool bauen();
    QString fehler;

    QString tarifdatenbank() const { return umgebung.tarifdatenbank(); }
    QString verbindungsdatenbank() const { return umgebung.verbindungsdatenbank; }

    Erfolg providerEinfuegen(const Providerzeile& p) { return test::providerEinfuegen(tarifdatenbank(), p); }
    Erfolg bandEinfuegen(Tariftage tage, const QString& name, const Providerband& band)
    {
        return test::bandEinfuegen(tarifdatenbank(), tage, name, band);
    }
    Erfolg verbindungEinfuegen(const Verbindungszeile& v);

    tarimon::test::TemporaeresProfil profil;
    tarimon::test::FalscheUhr uhr;
    tarimon::test::SkriptDialoge dialoge;
    QString programmordner;
    QString datenordner;
    Einstellungsspeicher speicher;
    Einstellungen einstellungen;
    datenbank::Datenbankumgebung umgebung;
};

} // namespace tarimon::tarife::test
