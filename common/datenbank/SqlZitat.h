// Names and text literals as they stand in the SQLite statements the layer
// writes itself: a name in double quotes, a literal in single quotes, each
// quote inside doubled. Values from outside never go this way but are bound.
#pragma once

#include <QString>

namespace tarimon::sqlzitat {

inline QString zitiert(const QString& name)
{
    QString t = name;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

inline QString textliteral(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace tarimon::sqlzitat
