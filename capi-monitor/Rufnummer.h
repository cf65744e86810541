// A telephone number as a call slot holds it: at most 29 characters, longer
// numbers cut, kept in place without allocation. Only digits, "*" and "#"
// are taken from the line, so a number can never carry the commas, angle
// brackets or line breaks that separate the fields of the status text.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarimon::capi {

class Rufnummer {
public:
    static constexpr std::size_t MaxLaenge = 29;

    // The prefix followed by the usable characters of `ziffern`; nothing
    // when no usable character is there (the caller keeps the old number).
    static std::optional<Rufnummer> aus(std::string_view praefix, std::span<const std::uint8_t> ziffern)
    {
        Rufnummer r;
        bool ziffer = false;
        for (char c : praefix)
            r.anhaengen(c);
        for (std::uint8_t b : ziffern) {
            if ((b >= '0' && b <= '9') || b == '*' || b == '#') {
                r.anhaengen(static_cast<char>(b));
                ziffer = true;
            }
        }
        if (!ziffer)
            return std::nullopt;
        return r;
    }

    void leeren() { m_laenge = 0; }
    bool leer() const { return m_laenge == 0; }
    std::string_view text() const { return {m_zeichen.data(), m_laenge}; }
    QString alsText() const { return QString::fromLatin1(m_zeichen.data(), static_cast<qsizetype>(m_laenge)); }

    bool operator==(const Rufnummer& r) const { return text() == r.text(); }

private:
    void anhaengen(char c)
    {
        if (m_laenge < MaxLaenge)
            m_zeichen[m_laenge++] = c;
    }

    std::array<char, MaxLaenge> m_zeichen{};
    std::size_t m_laenge = 0;
};

} // namespace tarimon::capi
