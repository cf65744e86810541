// Statement parameters by position and by name; names compare without regard
// to case and with or without their ":"/"@" prefix.
#include "common/datenbank/Parameter.h"

#include "common/datenbank/Textvergleich.h"

namespace tarimon {

namespace {

QStringView ohnePraefix(const QString& name)
{
    QStringView n(name);
    if (n.startsWith(QLatin1Char(':')) || n.startsWith(QLatin1Char('@')))
        n = n.mid(1);
    return n;
}

} // namespace

Parameter& Parameter::dazu(const Wert& wert)
{
    m_positionell.push_back(wert);
    return *this;
}

Parameter& Parameter::mit(const QString& name, const Wert& wert)
{
    m_benannt.emplace_back(name, wert);
    return *this;
}

const Wert* Parameter::benannt(const QString& name) const
{
    for (const auto& [n, w] : m_benannt)
        if (textvergleich::gleicherName(ohnePraefix(n), ohnePraefix(name)))
            return &w;
    return nullptr;
}

} // namespace tarimon
