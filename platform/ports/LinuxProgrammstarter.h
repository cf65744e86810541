// Starts programs as separate processes. Lookup: a name with a "/" is taken as
// a path; otherwise the program folder given at construction, then each
// folder of PATH in order (empty PATH entries, meaning the working folder,
// are skipped so that a program is never picked up from wherever we stand).
#pragma once

#include "platform/ports/Programmstarter.h"

#include <QProcessEnvironment>

namespace tarimon {

class LinuxProgrammstarter final : public Programmstarter {
public:
    // `programmordner`: the folder of our own executable (Ordner). The
    // started programs get `umgebung` as their environment, and PATH is
    // read from it.
    explicit LinuxProgrammstarter(QString programmordner,
                                  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment());

    bool starten(const QString& programm, const QStringList& argumente) override;
    std::optional<int> startenUndWarten(const QString& programm, const QStringList& argumente) override;

    // The executable that a start of `programm` would run; empty when none.
    QString finde(const QString& programm) const;

private:
    QString m_programmordner;
    QProcessEnvironment m_umgebung;
};

} // namespace tarimon
