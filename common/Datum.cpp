#include "common/Datum.h"

#include <cmath>

namespace tarimon::datum {

namespace {
const QDate Nulltag(1899, 12, 30);
constexpr double SekundenJeTag = 86400.0;
} // namespace

double zuDatumszahl(const QDate& tag)
{
    return static_cast<double>(Nulltag.daysTo(tag));
}

double zuDatumszahl(const QDateTime& lokal)
{
    const double tage = zuDatumszahl(lokal.date());
    const double bruch = lokal.time().msecsSinceStartOfDay() / 1000 / SekundenJeTag;
    // Negative date numbers carry the time as a positive fraction away from zero.
    return tage >= 0 ? tage + bruch : tage - bruch;
}

QDateTime ausDatumszahl(double zahl)
{
    const double ganz = std::trunc(zahl);
    const double bruch = std::fabs(zahl - ganz);
    long long sekunden = std::llround(bruch * SekundenJeTag);
    long long tage = static_cast<long long>(ganz);
    if (sekunden >= 86400) { // rounding carried into the next day
        sekunden -= 86400;
        tage += zahl >= 0 ? 1 : -1;
    }
    const QDate tag = Nulltag.addDays(tage);
    return QDateTime(tag, QTime(0, 0).addSecs(static_cast<int>(sekunden)));
}

QString sqlDatumsliteral(const QDate& tag)
{
    return tag.toString(QStringLiteral("'#'MM'/'dd'/'yyyy'#'"));
}

} // namespace tarimon::datum
