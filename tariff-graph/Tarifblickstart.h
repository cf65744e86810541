// What a Tarifblick process works with, put together once from the
// environment: folders, settings (with the user's prefix), the user's
// connection database and password, the tariff database, the clock
// (TARIMON_STARTZEIT lets it start at a given local time) and the locale.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "platform/ports/BeschleunigteUhr.h"
#include "platform/ports/LinuxGebietsschema.h"
#include "platform/ports/Ordner.h"
#include "platform/ports/SystemUhr.h"
#include "service/tariffs/TarifdatenDatenbank.h"
#include "tariff-graph/Tarifgrafikdaten.h"

#include <QProcessEnvironment>

#include <memory>

namespace tarimon::tarifgrafik {

class Tarifblickstart {
public:
    explicit Tarifblickstart(const QProcessEnvironment& umgebung);

    // Finds the user's data; a German text when that fails (exit code 1),
    // or when TARIMON_STARTZEIT cannot be read (exit code 2).
    Erfolg einrichten(const QString& benutzer);

    const Ordner& ordner() const { return m_ordner; }
    Einstellungen& einstellungen() { return *m_einstellungen; }
    Tarifgrafikdaten& daten() { return *m_daten; }
    tarife::Tarifdatenquelle& tabellen() { return *m_tabellen; }
    const Uhr& uhr() const { return m_uhr ? static_cast<const Uhr&>(*m_uhr) : m_systemuhr; }
    Waehrungsformat waehrungsformat() const { return m_gebiet.waehrungsformat(); }
    QString benutzer() const { return m_benutzer; }
    QString tarifdatenbank() const;

private:
    QProcessEnvironment m_umgebung;
    Ordner m_ordner;
    LinuxGebietsschema m_gebiet;
    SystemUhr m_systemuhr;
    std::unique_ptr<BeschleunigteUhr> m_uhr;
    Einstellungsspeicher m_speicher;
    std::unique_ptr<Einstellungen> m_einstellungen;
    std::unique_ptr<tarife::TarifdatenDatenbank> m_tabellen;
    std::unique_ptr<Tarifgrafikdaten> m_daten;
    QString m_benutzer;
};

} // namespace tarimon::tarifgrafik
