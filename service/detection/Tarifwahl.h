// The tariff choice every target dialog shares: its own copy of the tariff
// tree, preselected with the node the service's tree has selected, and the
// Internet tariff drop-down. A tariff that includes the telephone charges
// switches the tree off, and the target then keeps an empty telephone tariff.
#pragma once

#include "service/detection/Internettarifliste.h"
#include "service/detection/Zielumgebung.h"
#include "service/tariffs/Tarifbaum.h"

namespace tarimon {

class Tarifwahl {
public:
    Tarifwahl(Zielumgebung& umgebung, const QString& dienstauswahl);

    tarife::Tarifbaum& baum() { return m_baum; }
    const tarife::Tarifbaum& baum() const { return m_baum; }
    Internettarifliste& internettarife() { return m_internettarife; }
    const Internettarifliste& internettarife() const { return m_internettarife; }

    bool baumAktiv() const { return !m_internettarife.enthaeltTelefongebuehren(); }
    // The key of the selected node while the tree is on, else empty.
    QString telefontarif() const;
    // The text of the selected node ("City").
    QString telefontarifText() const;
    // Confirming needs a tariff (a node without children) while the tree is
    // on; otherwise the dialog's warning is shown and false returned, and the
    // dialog puts the focus on the tree.
    bool pruefen(tarife::Tarifbaum::Dialog dialog);

private:
    Zielumgebung& m_umgebung;
    tarife::Tarifbaum m_baum;
    Internettarifliste m_internettarife;
};

} // namespace tarimon
