// What the person using the service may do. Nobody logged in (a single user)
// and the administrator may do everything; a user has the rights the
// administrator gave him. A value: the login replaces it as a whole, and
// everyone else only asks it.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace tarimon {

enum class Recht : std::uint8_t {
    NichtSpeichern,   // a connection may be left out of the records
    BudgetAendern,    // budgets may be changed
    BudgetTrennen,    // may go online past a used-up monthly budget
    KennwortLoeschen, // may remove his password
    Beenden,          // may quit the service
    OptionenAnpassen, // may change the options
    DBOrdnerAendern,  // may move the database folder
    KennwortAendern,  // may change his password
};

class Rechte {
public:
    // Nobody logged in, or the administrator.
    static constexpr Rechte alle() { return Rechte(~std::uint32_t{0}); }
    // A user with exactly these rights.
    static constexpr Rechte nur(std::initializer_list<Recht> rechte)
    {
        std::uint32_t bits = 0;
        for (const Recht r : rechte)
            bits |= bit(r);
        return Rechte(bits);
    }
    // All rights but these (tests and defaults of a new user).
    static constexpr Rechte ohne(std::initializer_list<Recht> rechte)
    {
        std::uint32_t bits = ~std::uint32_t{0};
        for (const Recht r : rechte)
            bits &= ~bit(r);
        return Rechte(bits);
    }

    constexpr bool darf(Recht recht) const { return (m_bits & bit(recht)) != 0; }
    // These rights without `recht`.
    constexpr Rechte entzogen(Recht recht) const { return Rechte(m_bits & ~bit(recht)); }

    constexpr bool operator==(const Rechte&) const = default;

private:
    constexpr explicit Rechte(std::uint32_t bits) : m_bits(bits) {}
    static constexpr std::uint32_t bit(Recht r) { return std::uint32_t{1} << static_cast<unsigned>(r); }

    std::uint32_t m_bits;
};

} // namespace tarimon
