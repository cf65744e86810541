// Starting the other programs of the family. A program is named without a
// folder ("Notdienst", "TRApp") and found next to our own executable, then on
// PATH; the arguments travel as a list, never through a shell. A program that
// is missing or cannot be started is no error to report: the start returns
// false and the caller carries on.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tarimon {

class Programmstarter {
public:
    virtual ~Programmstarter() = default;

    // Starts the program and returns at once; true when the process was
    // created. The started program lives on when we end.
    virtual bool starten(const QString& programm, const QStringList& argumente) = 0;

    // Starts the program and waits, without time limit, until it has ended.
    // Gives its exit code (128 + signal number when a signal ended it), or
    // nothing when the process could not be created.
    virtual std::optional<int> startenUndWarten(const QString& programm, const QStringList& argumente) = 0;
};

} // namespace tarimon
