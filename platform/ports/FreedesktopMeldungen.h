// Desktop notifications over D-Bus (org.freedesktop.Notifications on the
// session bus), as every common Linux desktop offers them.
#pragma once

#include "platform/ports/Desktopmeldungen.h"

#include <QDBusConnection>

namespace tarimon {

class FreedesktopMeldungen final : public Desktopmeldungen {
public:
    explicit FreedesktopMeldungen(QDBusConnection bus = QDBusConnection::sessionBus());

    void melden(const QString& ueberschrift, const QString& text) override;

private:
    QDBusConnection m_bus;
};

} // namespace tarimon
