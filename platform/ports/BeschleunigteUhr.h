// A clock in time-lapse for demonstrations and end-to-end runs: it starts at
// the source's time or at a given one and then runs `faktor` times as fast as
// the source's monotonic clock. Both of its clocks move together, so a
// counted duration and the passing of tariff hours stay consistent.
#pragma once

#include "platform/ports/Uhr.h"

#include <optional>

namespace tarimon {

class BeschleunigteUhr final : public Uhr {
public:
    // `quelle` must outlive this clock. A factor of 0 or below counts as 1.
    BeschleunigteUhr(const Uhr& quelle, double faktor, std::optional<QDateTime> start = std::nullopt);

    QDateTime jetzt() const override;
    std::int64_t monotonMs() const override;

    double faktor() const { return m_faktor; }

private:
    std::int64_t beschleunigtVergangen() const;

    const Uhr& m_quelle;
    double m_faktor;
    QDateTime m_startWand;
    std::int64_t m_startMonoton;
};

} // namespace tarimon
