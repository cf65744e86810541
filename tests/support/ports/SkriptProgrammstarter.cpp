/*
 * Answers program starts from a per-name table with a fallback default, recording each call before
 * answering. starten reports only whether the program was created; startenUndWarten also gives its
 * exit code.
 */
#include "tests/support/ports/SkriptProgrammstarter.h"

namespace tarimon::test {

void SkriptProgrammstarter::setzeAntwort(const QString& programm, bool erzeugt, int exitcode)
{
    // QHash::insert replaces an earlier answer for the same name.
    m_antworten.insert(programm, Antwort{erzeugt, exitcode});
}

void SkriptProgrammstarter::setzeStandardantwort(bool erzeugt, int exitcode)
{
    m_standard = Antwort{erzeugt, exitcode};
}

SkriptProgrammstarter::Antwort SkriptProgrammstarter::antwortFuer(const QString& programm) const
{
    return m_antworten.value(programm, m_standard);
}

bool SkriptProgrammstarter::starten(const QString& programm, const QStringList& argumente)
{
    m_aufrufe.push_back({programm, argumente, false});
    return antwortFuer(programm).erzeugt;
}

std::optional<int> SkriptProgrammstarter::startenUndWarten(const QString& programm, const QStringList& argumente)
{
    m_aufrufe.push_back({programm, argumente, true});
    const Antwort a = antwortFuer(programm);
    // A missing program gives nullopt, whatever exit code was set.
    if (!a.erzeugt)
        return std::nullopt;
    return a.exitcode;
}

} // namespace tarimon::test
