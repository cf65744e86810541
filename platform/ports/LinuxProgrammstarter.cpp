#include "platform/ports/LinuxProgrammstarter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tarimon {

namespace {

bool istAusfuehrbar(const QString& pfad)
{
    const QFileInfo info(pfad);
    return info.isFile() && info.isExecutable();
}

} // namespace

LinuxProgrammstarter::LinuxProgrammstarter(QString programmordner, QProcessEnvironment umgebung)
    : m_programmordner(std::move(programmordner)), m_umgebung(std::move(umgebung))
{
}

QString LinuxProgrammstarter::finde(const QString& programm) const
{
    if (programm.isEmpty())
        return {};
    if (programm.contains(u'/'))
        return istAusfuehrbar(programm) ? QFileInfo(programm).absoluteFilePath() : QString();
    QStringList ordner;
    if (!m_programmordner.isEmpty())
        ordner << m_programmordner;
    for (const QString& eintrag : m_umgebung.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts))
        ordner << eintrag;
    for (const QString& o : ordner) {
        const QString kandidat = QDir(o).filePath(programm);
        if (istAusfuehrbar(kandidat))
            return QFileInfo(kandidat).absoluteFilePath();
    }
    return {};
}

bool LinuxProgrammstarter::starten(const QString& programm, const QStringList& argumente)
{
    const QString pfad = finde(programm);
    if (pfad.isEmpty())
        return false;
    QProcess prozess;
    prozess.setProgram(pfad);
    prozess.setArguments(argumente);
    prozess.setProcessEnvironment(m_umgebung);
    // Detached: no zombie is left behind and the program outlives us.
    return prozess.startDetached();
}

std::optional<int> LinuxProgrammstarter::startenUndWarten(const QString& programm, const QStringList& argumente)
{
    const QString pfad = finde(programm);
    if (pfad.isEmpty())
        return std::nullopt;
    QProcess prozess;
    prozess.setProgram(pfad);
    prozess.setArguments(argumente);
    prozess.setProcessEnvironment(m_umgebung);
    // The program shares our terminal as an inherited console would; its
    // output is never collected in memory while we wait.
    prozess.setProcessChannelMode(QProcess::ForwardedChannels);
    prozess.setInputChannelMode(QProcess::ForwardedInputChannel);
    prozess.start();
    if (!prozess.waitForStarted(-1))
        return std::nullopt;
    prozess.waitForFinished(-1);
    if (prozess.exitStatus() == QProcess::CrashExit) {
        // QProcess keeps the signal number as the exit code of a crash.
        return 128 + prozess.exitCode();
    }
    return prozess.exitCode();
}

} // namespace tarimon
