// The favourites of the tariff graph.
#include "tariff-graph/Favoriten.h"

#include "service/tariffs/Tarifbaum.h"

namespace tarimon::tarifgrafik {

Favoriten::Hinzufuegen Favoriten::hinzufuegen(const QString& schluessel)
{
    // The size check comes first, so a full list reports ZuViele even for a key it already holds.
    if (m_eintraege.size() >= Hoechstzahl)
        return Hinzufuegen::ZuViele;
    if (m_eintraege.contains(schluessel))
        return Hinzufuegen::Vorhanden;
    m_eintraege.append(schluessel);
    return Hinzufuegen::Hinzugefuegt;
}

QString Favoriten::menutext(const QString& eintrag)
{
    // A key without a backslash, the separator among them, is shown unchanged.
    if (!eintrag.contains(u'\\'))
        return eintrag;
    return tarife::Tarifbaum::carrierVon(eintrag) + QStringLiteral("  (") + tarife::Tarifbaum::zoneVon(eintrag) + u')';
}

QString Favoriten::listentext(const QString& eintrag)
{
    return eintrag == Trennlinie ? QString(46, u'-') : menutext(eintrag);
}

bool Favoriten::trennlinieEinfuegen(QStringList& liste, int stelle, bool* voll)
{
    // voll is set before any other check, so it is reported even when the position is also
    // invalid.
    if (voll)
        *voll = liste.size() >= Hoechstzahl;
    // Position 0 and the end are refused, so a separator never opens or closes the list.
    if (liste.size() >= Hoechstzahl || stelle <= 0 || stelle >= liste.size())
        return false;
    if (liste[stelle] == Trennlinie || liste[stelle - 1] == Trennlinie)
        return false;
    // Example: [a, b, c] with stelle 1 becomes [a, -, b, c].
    liste.insert(stelle, Trennlinie);
    return true;
}

} // namespace tarimon::tarifgrafik
