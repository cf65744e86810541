// The tariff choice of the target dialogs.
#include "service/detection/Tarifwahl.h"

#include "platform/ports/Dialoge.h"

namespace tarimon {

Tarifwahl::Tarifwahl(Zielumgebung& umgebung, const QString& dienstauswahl)
    : m_umgebung(umgebung), m_baum(umgebung.tarifdaten, umgebung.baumeinstellungen), m_internettarife(umgebung.daten)
{
    // A tree that cannot read the database carriers still offers the
    // built-in ones. No box here: the dialog may have opened for a call or
    // connection just detected, which a box must not hold up.
    (void)m_baum.FillTarifTree(false);
    m_baum.SelectInTarifTree(dienstauswahl);
}

QString Tarifwahl::telefontarif() const
{
    return baumAktiv() ? m_baum.ausgewaehlterSchluessel() : QString();
}

QString Tarifwahl::telefontarifText() const
{
    return m_baum.auswahl() ? m_baum.auswahl()->text : QString();
}

bool Tarifwahl::pruefen(tarife::Tarifbaum::Dialog dialog)
{
    if (!baumAktiv() || m_baum.istTarif(m_baum.ausgewaehlterSchluessel()))
        return true;
    m_umgebung.dialoge.warnung(tarife::Tarifbaum::keinTarifMeldung(dialog));
    return false;
}

} // namespace tarimon
