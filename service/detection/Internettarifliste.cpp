// The Internet tariff drop-down of the target dialogs.
#include "service/detection/Internettarifliste.h"

namespace tarimon {

Internettarifliste::Internettarifliste(Erkennungsdaten& daten) : m_daten(daten)
{
}

void Internettarifliste::fuellen(const QStringList& namen)
{
    // The list is rebuilt from scratch with "(Keiner)" first, and blank names and repeats are
    // dropped: ["A", "", "A", "B"] gives ["(Keiner)", "A", "B"].
    m_eintraege = QStringList{Keiner};
    for (const QString& name : namen) {
        if (!name.isEmpty() && !m_eintraege.contains(name))
            m_eintraege << name;
    }
    // Going through waehlen also resets the telephone-charge flag for a choice that vanished.
    if (!m_eintraege.contains(m_auswahl))
        waehlen(Keiner);
}

bool Internettarifliste::waehlen(const QString& eintrag)
{
    const bool gefunden = m_eintraege.contains(eintrag);
    m_auswahl = gefunden ? eintrag : Keiner;
    m_mitTelefon = false;
    // Only a real tariff is looked up.
    if (m_auswahl != Keiner)
        m_mitTelefon = m_daten.enthaeltTelefongebuehren(m_auswahl).wertOder(false);
    return gefunden;
}

} // namespace tarimon
