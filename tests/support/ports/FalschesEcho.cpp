/*
 * senden records the address first, then refuses one that ipv4Lesen rejects with its error, and
 * otherwise answers as bereit() does.
 */
#include "tests/support/ports/FalschesEcho.h"

#include "platform/ports/IcmpEcho.h"

namespace tarimon::test {

Erfolg FalschesEcho::bereit()
{
    if (m_fehler)
        return *m_fehler;
    return {};
}

Erfolg FalschesEcho::senden(const QString& adresse)
{
    m_adressen.append(adresse);
    if (const Ergebnis<std::uint32_t> ziel = IcmpEcho::ipv4Lesen(adresse); !ziel)
        return ziel.fehler();
    return bereit();
}

} // namespace tarimon::test
