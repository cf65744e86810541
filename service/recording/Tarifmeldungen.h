// Collects what the tariff engine reports while the recording works with it
// (hints, tariff change, hourly tasks, free time and free volume used up, cap
// reached), so that a tick can hand it on as its effects. The engine reports
// in the middle of its calculation; nothing is shown from inside it.
#pragma once

#include "service/recording/Aufzeichnungszustand.h"
#include "service/recording/Tickwirkungen.h"
#include "service/tariffs/Tarifereignisse.h"

#include <QList>

#include <optional>
#include <utility>

namespace tarimon {

class Tarifmeldungen : public tarife::Tarifereignisse {
public:
    void hinweisZeigen(tarife::Hinweisart art, const QString& text) override;
    void tarifGewechselt(const tarife::Tarifwechselmeldung& meldung) override;
    void stundenaufgaben(std::int32_t t) override;
    void freizeitAufgebraucht(std::int32_t t) override;
    void freivolumenAufgebraucht() override;
    void maximalgebuehrErreicht() override;

    // Moves what arrived into `wirkungen`, leaving out the hints the user
    // switched off, and starts empty again.
    void uebertragen(Tickwirkungen& wirkungen, const Aufzeichnungszustand& zustand);
    // The hourly tasks were asked for since the last transfer (with t).
    std::optional<std::int32_t> stundenaufgabenAngefordert() const { return m_stundenaufgaben; }

private:
    QList<std::pair<tarife::Hinweisart, QString>> m_hinweise;
    QList<tarife::Tarifwechselmeldung> m_wechsel;
    std::optional<std::int32_t> m_stundenaufgaben;
    bool m_freizeit = false;
    bool m_freivolumen = false;
    bool m_maximal = false;
};

} // namespace tarimon
