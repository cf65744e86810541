// Program starts for tests: records every call (program, arguments, whether
// it waited) and answers per program name as the test set it up; a program
// without an answer of its own gets the default answer (created, exit code 0,
// unless the test changes it). Nothing is ever started.
#pragma once

#include "platform/ports/Programmstarter.h"

#include <QHash>

#include <vector>

namespace tarimon::test {

struct Programmaufruf {
    QString programm;
    QStringList argumente;
    bool gewartet = false;

    bool operator==(const Programmaufruf&) const = default;
};

class SkriptProgrammstarter final : public Programmstarter {
public:
    // `erzeugt` false: the program counts as missing.
    void setzeAntwort(const QString& programm, bool erzeugt, int exitcode = 0);
    void setzeStandardantwort(bool erzeugt, int exitcode = 0);

    bool starten(const QString& programm, const QStringList& argumente) override;
    std::optional<int> startenUndWarten(const QString& programm, const QStringList& argumente) override;

    const std::vector<Programmaufruf>& aufrufe() const { return m_aufrufe; }

private:
    struct Antwort {
        bool erzeugt = true;
        int exitcode = 0;
    };
    Antwort antwortFuer(const QString& programm) const;

    QHash<QString, Antwort> m_antworten;
    Antwort m_standard;
    std::vector<Programmaufruf> m_aufrufe;
};

} // namespace tarimon::test
