#include "maintenance/Dienstsperre.h"

#include "platform/endpunkte/EndpunktSender.h"

#include <QDeadlineTimer>
#include <QThread>

namespace tarimon::notdienst {

Dienstsperre::Dienstsperre(QString laufzeitordner) : m_laufzeitordner(std::move(laufzeitordner))
{
}

std::unique_ptr<Einzelinstanz> Dienstsperre::erwerben(std::chrono::milliseconds wartezeit) const
{
    // The service writes its log-off time and backup before it lets go, which
    // takes a moment; it tells nobody when it is done, so we ask again.
    const QDeadlineTimer frist(wartezeit);
    for (;;) {
        auto sperre = std::make_unique<Einzelinstanz>(m_laufzeitordner, QString::fromLatin1(Name));
        if (sperre->erworben())
            return sperre;
        if (frist.hasExpired())
            return nullptr;
        QThread::msleep(50);
    }
}

bool Dienstsperre::beendenAnfordern() const
{
    // The titled endpoint takes the same commands as the service's message linker.
    return EndpunktSender(m_laufzeitordner).senden(QString::fromLatin1(Name), QStringLiteral("BEENDEN")).ok();
}

} // namespace tarimon::notdienst
