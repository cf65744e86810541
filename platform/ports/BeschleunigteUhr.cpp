#include "platform/ports/BeschleunigteUhr.h"

#include <cmath>

namespace tarimon {

BeschleunigteUhr::BeschleunigteUhr(const Uhr& quelle, double faktor, std::optional<QDateTime> start)
    : m_quelle(quelle), m_faktor(faktor > 0.0 && std::isfinite(faktor) ? faktor : 1.0),
      m_startWand(start ? *start : quelle.jetzt()), m_startMonoton(quelle.monotonMs())
{
}

std::int64_t BeschleunigteUhr::beschleunigtVergangen() const
{
    // Always computed from the start, never summed up step by step, so no
    // rounding error accumulates however often the clock is read.
    const auto vergangen = static_cast<double>(m_quelle.monotonMs() - m_startMonoton);
    return std::llround(vergangen * m_faktor);
}

QDateTime BeschleunigteUhr::jetzt() const
{
    return m_startWand.addMSecs(beschleunigtVergangen());
}

std::int64_t BeschleunigteUhr::monotonMs() const
{
    return m_startMonoton + beschleunigtVergangen();
}

} // namespace tarimon
