// The logic of the modem destination dialog.
#include "service/modem/Modemzielwahl.h"

#include "service/detection/Erkennungsdaten.h"

namespace tarimon {

Modemzielwahl::Modemzielwahl(Zielumgebung& umgebung, Angaben angaben)
    : m_tarifwahl(umgebung, angaben.dienstauswahl), m_angaben(std::move(angaben))
{
    // If the country's provider lookup fails, the Internet tariff list is filled with an empty
    // list.
    m_tarifwahl.internettarife().fuellen(
        umgebung.daten.providerDesLandes(umgebung.baumeinstellungen.land).wertOder({}));
    if (!m_angaben.ziele.isEmpty()) {
        m_art = Art::Voreinstellung;
        // For example, with the destinations A and B and a last destination C that is gone, A is
        // preselected. Without stored destinations the choice stays Einstellungen.
        m_ziel = m_angaben.ziele.contains(m_angaben.letztesZiel) ? m_angaben.letztesZiel : m_angaben.ziele.first();
    }
    // The empty check keeps an empty tree selection from matching an empty stored zone.
    if (!m_angaben.dienstauswahl.isEmpty() && m_angaben.dienstauswahl == m_angaben.letzteProviderZone)
        m_tarifwahl.internettarife().waehlen(m_angaben.letzterProvider);
}

void Modemzielwahl::artWaehlen(Art art)
{
    // A Voreinstellung decision therefore always carries a destination from the list.
    if (art == Art::Voreinstellung && m_angaben.ziele.isEmpty())
        return;
    m_art = art;
}

void Modemzielwahl::zielWaehlen(const QString& ziel)
{
    // Names that are not in the list leave the current destination unchanged.
    if (m_angaben.ziele.contains(ziel))
        m_ziel = ziel;
}

Modemzielwahl::Schritt Modemzielwahl::bestaetigen()
{
    Modemzielentscheidung e;
    e.art = m_art;
    switch (m_art) {
    case Art::NichtAufzeichnen:
        break;
    case Art::Voreinstellung:
        e.ziel = m_ziel;
        break;
    case Art::Einstellungen:
        // Returning here leaves m_entscheidung unset, so the dialog stays open.
        if (!m_tarifwahl.pruefen(tarife::Tarifbaum::Dialog::ModemVerbindungErkannt))
            return Schritt::BaumFokussieren;
        e.internettarif = m_tarifwahl.internettarife().internettarif();
        e.tarifschluessel = m_tarifwahl.telefontarif();
        break;
    }
    m_entscheidung = e;
    return Schritt::Schliessen;
}

void Modemzielwahl::vorgabeNehmen()
{
    // When the tree refuses, the fallback is Einstellungen with an empty tariff key, so the
    // watcher keeps the tree's current tariff.
    if (bestaetigen() == Schritt::Schliessen)
        return;
    Modemzielentscheidung e;
    e.art = Art::Einstellungen;
    e.internettarif = m_tarifwahl.internettarife().internettarif();
    m_entscheidung = e;
}

} // namespace tarimon
