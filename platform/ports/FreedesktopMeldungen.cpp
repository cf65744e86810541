#include "platform/ports/FreedesktopMeldungen.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace tarimon {

FreedesktopMeldungen::FreedesktopMeldungen(QDBusConnection bus) : m_bus(std::move(bus))
{
}

void FreedesktopMeldungen::melden(const QString& ueberschrift, const QString& text)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage aufruf = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    aufruf << QStringLiteral("Vantor Tarimon") << 0u << QString() << ueberschrift << text << QStringList()
           << QVariantMap() << -1;
    // Sent without waiting: a warning is never held up by the desktop.
    m_bus.send(aufruf);
}

} // namespace tarimon
