/*
 * Launches auto-run entries with QProcess. Entries not tied to the connection start detached and
 * are not kept. The others start as kept children, which alleBeenden stops; the destructor calls
 * it as well.
 */
#include "service/recording/QtAutostartprozesse.h"

namespace tarimon {

QtAutostartprozesse::~QtAutostartprozesse()
{
    alleBeenden();
}

bool QtAutostartprozesse::starten(const Autostartprogramm& p)
{
    // splitCommand splits the parameters the way a command line would, with quotes grouping words.
    const QStringList argumente = QProcess::splitCommand(p.parameter);
    if (!p.mitVerbindungBeenden)
        return QProcess::startDetached(p.programm, argumente);
    auto prozess = std::make_unique<QProcess>();
    prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    prozess->start(p.programm, argumente);
    // A child that has not started within 5 seconds is dropped and reported as not started.
    if (!prozess->waitForStarted(5000))
        return false;
    m_mitVerbindung.push_back(std::move(prozess));
    return true;
}

void QtAutostartprozesse::alleBeenden()
{
    for (auto& prozess : m_mitVerbindung) {
        if (prozess->state() == QProcess::NotRunning)
            continue;
        prozess->terminate();
        // Each child gets a terminate request first, and is killed only if it is still running
        // after 3 seconds.
        if (!prozess->waitForFinished(3000)) {
            prozess->kill();
            prozess->waitForFinished(1000);
        }
    }
    // The list is cleared even if a kill did not finish, so a second call does nothing.
    m_mitVerbindung.clear();
}

} // namespace tarimon
