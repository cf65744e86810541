// Readable failure messages: how GoogleTest prints the port's records and Qt
// strings, instead of their bytes.
#pragma once

#include "platform/waehlverbindungen/Waehlverbindungen.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* aus)
{
    *aus << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& liste, std::ostream* aus)
{
    *aus << '{' << liste.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace tarimon {

inline void PrintTo(const Verbindungsstatistik& s, std::ostream* aus)
{
    *aus << "{gesendet " << s.gesendet << ", empfangen " << s.empfangen << '}';
}

inline void PrintTo(const Waehlverbindung& v, std::ostream* aus)
{
    *aus << "{Handle " << v.handle << ", " << v.eintrag.toStdString() << '}';
}

} // namespace tarimon
