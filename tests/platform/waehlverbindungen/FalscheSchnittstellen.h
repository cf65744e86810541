// Interfaces for tests of the pppd backend: the test (through PppdBaum) says
// which interfaces exist with which flags and address; nothing is asked of
// the kernel.
#pragma once

#include "platform/waehlverbindungen/Schnittstellenabfrage.h"

#include <map>
#include <memory>

namespace tarimon::test {

class FalscheSchnittstellen : public Schnittstellenabfrage {
public:
    using Tabelle = std::map<QString, Schnittstellenstand>;

    // The table outlives the query, which the backend owns.
    explicit FalscheSchnittstellen(std::shared_ptr<const Tabelle> tabelle) : m_tabelle(std::move(tabelle)) {}

    std::optional<Schnittstellenstand> stand(const QString& name) override
    {
        const auto it = m_tabelle->find(name);
        if (it == m_tabelle->end())
            return std::nullopt;
        return it->second;
    }

private:
    std::shared_ptr<const Tabelle> m_tabelle;
};

} // namespace tarimon::test
