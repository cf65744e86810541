// Shutting down for tests: the machine stays on. Each request is kept
// (true: power off, false: halt); after scheitern() every request fails
// with the given error, as a refusal by polkit would.
#pragma once

#include "platform/ports/Ausschalten.h"

#include <optional>
#include <vector>

namespace tarimon::test {

class FalschesAusschalten final : public Ausschalten {
public:
    Erfolg herunterfahren(bool abschalten) override
    {
        m_aufrufe.push_back(abschalten);
        if (m_fehler)
            return *m_fehler;
        return {};
    }

    void scheitern(Fehler fehler) { m_fehler = std::move(fehler); }
    void gelingen() { m_fehler.reset(); }
    const std::vector<bool>& aufrufe() const { return m_aufrufe; }

private:
    std::optional<Fehler> m_fehler;
    std::vector<bool> m_aufrufe;
};

} // namespace tarimon::test
