// Geld: an exact amount of money in ten-thousandths (four decimals), the
// engine's currency type. Every amount of the programs is a Geld; byte counts
// are held in it as whole numbers too. Arithmetic between two Geld values is
// exact; a product or quotient with a fraction is rounded back to four
// decimals half-to-even ("rounded to currency"), as the engine's currency
// conversion does.
#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace tarimon {

class Geld {
public:
    static constexpr std::int64_t Skala = 10000;

    constexpr Geld() = default;

    static constexpr Geld ausZehntausendsteln(std::int64_t z)
    {
        Geld g;
        g.m_z = z;
        return g;
    }
    static constexpr Geld ausGanzen(std::int64_t ganze) { return ausZehntausendsteln(ganze * Skala); }
    // Rounds to four decimals, half to even (0.00005 -> 0.0000, 0.00015 -> 0.0002).
    static Geld ausDouble(double betrag);
    // Exact parse of a decimal text with a point or comma as separator
    // ("12.5", " 0.0123", "-3,25"); at most four decimals are kept, further
    // digits round half to even. Empty or malformed text gives nothing.
    static std::optional<Geld> ausText(const QString& text);

    constexpr std::int64_t zehntausendstel() const { return m_z; }
    double toDouble() const { return static_cast<double>(m_z) / Skala; }
    // Whole part toward zero (the engine's Fix) and toward minus infinity (Int).
    std::int64_t fix() const { return m_z / Skala; }
    std::int64_t intTeil() const;

    // Locale-independent text with a decimal point and exactly `nachkommastellen`
    // decimals (0..4), rounded half to even where digits are dropped.
    QString toText(int nachkommastellen = 4) const;

    // Rounded to `stellen` decimals (0..4), half to even.
    Geld gerundet(int stellen) const;

    // Scaled before rounding, so a tie such as 0.0003 * 0.5 is a true tie.
    Geld mal(double faktor) const;
    Geld geteiltDurch(double divisor) const;

    constexpr Geld operator+(Geld o) const { return ausZehntausendsteln(m_z + o.m_z); }
    constexpr Geld operator-(Geld o) const { return ausZehntausendsteln(m_z - o.m_z); }
    constexpr Geld operator-() const { return ausZehntausendsteln(-m_z); }
    constexpr Geld operator*(std::int64_t n) const { return ausZehntausendsteln(m_z * n); }
    Geld& operator+=(Geld o)
    {
        m_z += o.m_z;
        return *this;
    }
    Geld& operator-=(Geld o)
    {
        m_z -= o.m_z;
        return *this;
    }
    constexpr auto operator<=>(const Geld&) const = default;
    constexpr bool istNull() const { return m_z == 0; }

private:
    std::int64_t m_z = 0;
};

} // namespace tarimon
