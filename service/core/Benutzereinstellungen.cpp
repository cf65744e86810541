/*
 * Caches one Einstellungen object for the current user key, program folder and country. A new
 * object is built when that combination changes, which destroys the previous one, so references
 * from earlier calls must not be kept across such a change.
 */
#include "service/core/Benutzereinstellungen.h"

#include "service/core/Prozesskontext.h"

namespace tarimon {

Benutzereinstellungen::Benutzereinstellungen(Einstellungsspeicher& speicher, const Prozesskontext& kontext)
    : m_speicher(speicher), m_kontext(kontext)
{
}

Benutzereinstellungen::~Benutzereinstellungen() = default;

Einstellungen& Benutzereinstellungen::aktuell()
{
    const Prozesskontext& k = m_kontext;
    // For example, key "u1", folder /opt/t and country 3 give "u1|/opt/t|3".
    const QString fuer =
        k.benutzerschluessel + u'|' + k.programmordner + u'|' + QString::number(static_cast<int>(k.land));
    if (!m_einstellungen || m_fuer != fuer) {
        m_einstellungen = std::make_unique<Einstellungen>(m_speicher, k.benutzerschluessel,
                                                          Einstellungen::Umgebung{k.programmordner, QLocale(), k.land});
        m_fuer = fuer;
    }
    return *m_einstellungen;
}

} // namespace tarimon
