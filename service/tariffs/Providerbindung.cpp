/*
 * Decides whether a tariff is in use by scanning the connection targets that are read from the
 * settings.
 */
#include "service/tariffs/Providerbindung.h"

#include "service/detection/Verbindungsziele.h"

namespace tarimon::tarife {

bool Providerbindung::istZugeordnet(const QString& provName)
{
    const Verbindungsziele ziele(m_einstellungen);
    for (const Zielart art : {Zielart::DfueEintrag, Zielart::IsdnNummer, Zielart::Modemziel, Zielart::Manuell}) {
        for (const QString& name : ziele.namen(art)) {
            // The first target of any of the four kinds that names the tariff ends the search.
            if (ziele.internettarif(art, name).compare(provName, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace tarimon::tarife
