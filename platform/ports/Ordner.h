// Where the programs keep their files. Every folder ends in "/" and comes
// from its environment variable when that is set to an absolute path, so that
// tests and demonstrations run in temporary folders:
//   shared data folder   $TARIMON_HOME, else $XDG_DATA_HOME/tarimon/ (~/.local/share/tarimon/)
//   state folder         $XDG_STATE_HOME/tarimon/ (~/.local/state/tarimon/), e.g. "TRRestore.tmp"
//   settings file        $TARIMON_CONFIG, else $XDG_CONFIG_HOME/tarimon/einstellungen.db
//   runtime folder       $XDG_RUNTIME_DIR/tarimon/ (endpoints of the programs)
//   autostart folder     $XDG_CONFIG_HOME/autostart/ (~/.config/autostart/)
//   program folder       the folder of our own executable
//   installation folder  <program folder>/../share/tarimon/ (files shipped with the programs)
// Reading a path creates nothing; anlegen() does, with mode 0700.
#pragma once

#include "common/Ergebnis.h"

#include <QProcessEnvironment>
#include <QString>

namespace tarimon {

class Ordner {
public:
    // `programmordner` empty: the folder of the running executable.
    explicit Ordner(const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment(),
                    const QString& programmordner = {});

    QString datenordner() const { return m_daten; }
    QString zustandsordner() const { return m_zustand; }
    QString einstellungsdatei() const { return m_einstellungsdatei; }
    QString einstellungsordner() const; // the folder of the settings file
    QString laufzeitordner() const { return m_laufzeit; }
    QString autostartordner() const { return m_autostart; }
    QString programmordner() const { return m_programm; }
    QString installationsordner() const;

    // The settings file must be a file: a folder there (or a TARIMON_CONFIG
    // ending in "/") would only fail at the first write, after the first
    // start's questions. Checked before anything is asked or written; the
    // error names the path in German.
    Erfolg einstellungsdateiPruefen() const;

    // Creates the folder and every missing folder above it with mode 0700
    // (only the owner may enter). A folder that exists is left as it is.
    // Fails with fehlernr::PfadNichtGefunden and a German description.
    Erfolg anlegen(const QString& ordner) const;
    // The runtime folder carries the programs' endpoints: beyond anlegen()
    // it must belong to us and is narrowed to 0700 when it was wider.
    Erfolg laufzeitordnerAnlegen() const;

private:
    QString m_daten;
    QString m_zustand;
    QString m_einstellungsdatei;
    QString m_tarimonConfig; // as given, empty when not set
    QString m_laufzeit;
    QString m_autostart;
    QString m_programm;
};

} // namespace tarimon
