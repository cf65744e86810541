/*
 * Polls the condition, and between checks runs pending events for up to 20 ms and then sleeps 20
 * ms.
 */
#include "common/hilfen/Warten.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace tarimon {

bool wartenBis(const std::function<bool()>& bedingung, std::chrono::milliseconds grenze)
{
    const QDeadlineTimer frist(grenze);
    while (!bedingung()) {
        if (frist.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

} // namespace tarimon
