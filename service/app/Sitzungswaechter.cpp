/*
 * Turns the events that end the session into the single signal sitzungEndet. SIGTERM, SIGINT and
 * SIGHUP arrive through a socket pair that the event loop watches, and logind's
 * PrepareForShutdown(true) arrives over the system bus. A delay inhibitor is taken at construction
 * when the system bus is reachable; freigeben() closes it once the record is written, and the
 * destructor calls it again harmlessly.
 */
#include "service/app/Sitzungswaechter.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tarimon {

namespace {

// The self-pipe: the signal handler may only write a byte; the event loop
// reads it and ends the service properly.
int g_signalPaar[2] = {-1, -1};

// The byte goes into end 0 and is read from end 1. A failed write is ignored, and then that signal
// is lost.
void signalHandler(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPaar[0], &c, 1);
}

} // namespace

Sitzungswaechter::Sitzungswaechter(QObject* eltern) : QObject(eltern)
{
    // If the socket pair cannot be made, no handlers are installed and the three signals keep
    // their default action. SA_RESTART lets system calls that a signal interrupts carry on.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPaar) == 0) {
        m_melder = new QSocketNotifier(g_signalPaar[1], QSocketNotifier::Read, this);
        connect(m_melder, &QSocketNotifier::activated, this, &Sitzungswaechter::signalEingetroffen);
        struct sigaction aktion {};
        aktion.sa_handler = signalHandler;
        sigemptyset(&aktion.sa_mask);
        aktion.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP})
            sigaction(sig, &aktion, nullptr);
    }
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected()) {
        system.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForShutdown"), this,
                       SLOT(prepareForShutdown(bool)));
        hemmerNehmen();
    }
}

Sitzungswaechter::~Sitzungswaechter()
{
    freigeben();
}

void Sitzungswaechter::hemmerNehmen()
{
    QDBusInterface manager(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                           QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
    if (!manager.isValid())
        return;
    // The "delay" mode lets logind hold the shutdown for a while, not block it. The descriptor is
    // duplicated because QDBusUnixFileDescriptor closes its own copy when the reply goes away.
    QDBusReply<QDBusUnixFileDescriptor> antwort =
        manager.call(QStringLiteral("Inhibit"), QStringLiteral("shutdown"), QStringLiteral("Vantor Tarimon"),
                     QStringLiteral("Die laufende Verbindung wird gespeichert."), QStringLiteral("delay"));
    if (antwort.isValid() && antwort.value().isValid())
        m_hemmer = ::dup(antwort.value().fileDescriptor());
}

// Setting the descriptor to -1 makes a second call, as from the destructor, do nothing.
void Sitzungswaechter::freigeben()
{
    if (m_hemmer >= 0) {
        ::close(m_hemmer);
        m_hemmer = -1;
    }
}

void Sitzungswaechter::signalEingetroffen()
{
    char c;
    // One byte is read per activation, so each signal that arrives produces its own sitzungEndet.
    [[maybe_unused]] const auto n = ::read(g_signalPaar[1], &c, 1);
    emit sitzungEndet();
}

void Sitzungswaechter::prepareForShutdown(bool beginnt)
{
    // logind sends false when a shutdown is cancelled; that is ignored.
    if (beginnt)
        emit sitzungEndet();
}

} // namespace tarimon
