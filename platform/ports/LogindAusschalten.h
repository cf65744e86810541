// Shutting down through systemd-logind on the system bus
// (org.freedesktop.login1.Manager): PowerOff or Halt, never interactive, so
// no password prompt can appear while nobody sits at the machine. Polkit
// decides; its refusal, a missing login manager or a bus that cannot be
// reached come back as a German Fehler.
#pragma once

#include "platform/ports/Ausschalten.h"

#include <QDBusConnection>

namespace tarimon {

class LogindAusschalten final : public Ausschalten {
public:
    // `bus`: the system bus; tests hand in a private bus that carries a login
    // manager of their own.
    explicit LogindAusschalten(QDBusConnection bus = QDBusConnection::systemBus());

    // Asks CanPowerOff/CanHalt first: "no" and "na" are refused without the
    // call; "challenge" is tried, and polkit gives its answer. Returns when
    // logind has accepted the request; the machine goes down afterwards.
    Erfolg herunterfahren(bool abschalten) override;

private:
    QDBusConnection m_bus;
};

} // namespace tarimon
