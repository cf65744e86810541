#include "service/recording/Dauertext.h"

namespace tarimon {

QString Dauertext::aus(std::int64_t sekunden)
{
    const std::int64_t m = sekunden / 60;
    const std::int64_t s = sekunden % 60;
    QString text;
    if (m > 0) {
        text = QString::number(m) + (m > 1 ? QStringLiteral(" Minuten") : QStringLiteral(" Minute"));
        if (s > 0)
            text += QStringLiteral(",  "); // a comma and two blanks, as stored since ever
    }
    if (s > 0)
        text += QString::number(s) + (s > 1 ? QStringLiteral(" Sekunden") : QStringLiteral(" Sekunde"));
    return text;
}

} // namespace tarimon
