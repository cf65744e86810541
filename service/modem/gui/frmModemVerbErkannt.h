// The modem destination dialog: record with a stored destination, record
// with the tariff selected in the service's tariff tree, or leave the call
// alone (an incoming call). OK or 60 seconds without action close it.
// Unattended (offscreen) it prints its texts to stderr and takes the
// preset choice at once.
#pragma once

#include "service/modem/Modemwaechter.h"

namespace tarimon {

class frmModemVerbErkannt final : public Modemzielabfrage {
public:
    explicit frmModemVerbErkannt(bool unbeaufsichtigt);

    static constexpr const char* Titel = "Tarife für Modemverbindung festlegen";
    static constexpr const char* Hilfetext = "Vantor Tarimon hat eine Modemverbindung erkannt. Bestimmen Sie, wie mit "
                                             "dieser Verbindung verfahren werden soll.";
    static constexpr int SchliessenNachMs = 60000;

    Modemzielentscheidung fragen(const QStringList& ziele, const QString& tarifschluessel) override;

    // The preset choice: the first stored destination, without any the
    // tariff selected in the tree.
    static Modemzielentscheidung voreinstellung(const QStringList& ziele, const QString& tarifschluessel);

private:
    bool m_unbeaufsichtigt;
};

} // namespace tarimon
