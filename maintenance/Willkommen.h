// The start window's logic: "Weiter >" leads to the measures only while the
// counter service does not run. While it runs, the text says so and offers
// to end it through its endpoint; a second "Weiter >" turns the heading into
// a red reminder.
#pragma once

#include "maintenance/Dienstsperre.h"

#include <QString>

#include <chrono>
#include <functional>

namespace tarimon::notdienst {

class Willkommen {
public:
    enum class Schritt { Wartung, DienstLaeuft };

    // `warten` waits until its condition holds or the time is up (the
    // window keeps its event loop turning meanwhile).
    using Warten = std::function<bool(const std::function<bool()>&, std::chrono::milliseconds)>;

    Willkommen(const Dienstsperre& sperre, Warten warten);

    Schritt weiter();
    // Asks the service to end and waits for it; Wartung when it has gone.
    Schritt dienstBeenden();

    const QString& ueberschrift() const { return m_ueberschrift; }
    bool ueberschriftRot() const { return m_rot; }
    const QString& text() const { return m_text; }
    bool hinweisSichtbar() const { return m_hinweis; }
    bool beendenAngeboten() const { return m_beenden; }

private:
    const Dienstsperre& m_sperre;
    Warten m_warten;
    QString m_ueberschrift;
    QString m_text;
    bool m_rot = false;
    bool m_hinweis = true;
    bool m_beenden = false;
};

} // namespace tarimon::notdienst
