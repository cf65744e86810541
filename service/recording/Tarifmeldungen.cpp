/*
 * Collects what the tariff calculation reports during a tick and passes it on in one batch. The
 * callbacks only store; uebertragen filters hints by the recording's tip switches, merges
 * everything into the tick's effects and resets the store for the next tick.
 */
#include "service/recording/Tarifmeldungen.h"

namespace tarimon {

using tarife::Hinweisart;

void Tarifmeldungen::hinweisZeigen(Hinweisart art, const QString& text)
{
    m_hinweise.append({art, text});
}

void Tarifmeldungen::tarifGewechselt(const tarife::Tarifwechselmeldung& meldung)
{
    m_wechsel.append(meldung);
}

void Tarifmeldungen::stundenaufgaben(std::int32_t t)
{
    m_stundenaufgaben = t;
}

// Only the fact is kept; the amount passed is ignored.
void Tarifmeldungen::freizeitAufgebraucht(std::int32_t)
{
    m_freizeit = true;
}

void Tarifmeldungen::freivolumenAufgebraucht()
{
    m_freivolumen = true;
}

void Tarifmeldungen::maximalgebuehrErreicht()
{
    m_maximal = true;
}

void Tarifmeldungen::uebertragen(Tickwirkungen& w, const Aufzeichnungszustand& z)
{
    for (const auto& [art, text] : m_hinweise) {
        switch (art) {
        case Hinweisart::Rueckruf:
            // Callback hints appear only when tips are shown and the callback tip is not switched
            // off.
            if (z.fTippsZeigen && !z.fRueckruftippAus)
                w.hinweise.append({text, {}});
            break;
        case Hinweisart::ProvidertarifFehlt:
        case Hinweisart::ProvidertarifzeitFehlt:
        case Hinweisart::ProvidertarifzeitUngueltig:
            if (!z.fProvidertarifTippAus)
                w.hinweise.append({text, QStringLiteral("Providertarif")});
            break;
        default:
            w.hinweise.append({text, {}});
            break;
        }
    }
    w.tarifwechsel += m_wechsel;
    // The OR keeps a flag that something else set earlier in the same tick.
    w.freizeitAufgebraucht = w.freizeitAufgebraucht || m_freizeit;
    w.freivolumenAufgebraucht = w.freivolumenAufgebraucht || m_freivolumen;
    w.maximalgebuehrErreicht = w.maximalgebuehrErreicht || m_maximal;
    m_hinweise.clear();
    m_wechsel.clear();
    m_stundenaufgaben.reset();
    m_freizeit = m_freivolumen = m_maximal = false;
}

} // namespace tarimon
