// Wert: one value of a field, parameter or property, typed as the engine types
// it (Single apart from Double, Currency as Geld, Date as a date number, Null).
// Readers convert leniently; wertumwandlung::fuerFeld is the strict form.
#pragma once

#include "common/Geld.h"
#include "common/datenbank/Feldtyp.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace tarimon {

class Wert {
public:
    Wert() = default; // Null
    Wert(bool b) : m_wert(b) {}
    Wert(int n) : m_wert(static_cast<std::int32_t>(n)) {} // Long
    Wert(double d) : m_wert(d) {}
    Wert(float f) : m_wert(f) {} // Single
    Wert(Geld g) : m_wert(g) {}  // Currency
    Wert(const QString& s) : m_wert(s) {}
    Wert(const char* utf8) : m_wert(QString::fromUtf8(utf8)) {}
    Wert(QLatin1String s) : m_wert(QString(s)) {}
    Wert(QStringView s) : m_wert(s.toString()) {}
    Wert(const QDateTime& lokal);                    // Date; an invalid QDateTime is Null
    Wert(const QDate& tag);                          // Date at midnight; an invalid QDate is Null
    Wert(const QByteArray& daten) : m_wert(daten) {} // LongBinary

    static Wert byte(std::uint8_t n);
    static Wert integer(std::int16_t n);
    static Wert datumszahl(double zahl);
    // A whole number as Long when it fits 32 bits, else as Double (sums and
    // counts of the engine behave so).
    static Wert ganzzahlOderDouble(std::int64_t n);

    Feldtyp typ() const;
    bool istNull() const { return std::holds_alternative<std::monostate>(m_wert); }

    bool wahr() const;
    std::int64_t ganzzahl() const; // fractions rounded half to even
    Geld geld() const;
    double zahl() const;
    float single() const { return static_cast<float>(zahl()); }
    double datumszahl() const;
    QDateTime datum() const; // invalid for Null
    QString text() const;
    QByteArray binaer() const;

    // Same type and same value.
    bool operator==(const Wert& o) const = default;
    // "Currency 1.2500", "Text \"abc\"", "Null": for test output and messages.
    QString beschreibung() const;

private:
    struct Datumszahl {
        double zahl = 0;
        bool operator==(const Datumszahl&) const = default;
    };
    std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, Geld, float, double, Datumszahl,
                 QString, QByteArray>
        m_wert;
};

// For GoogleTest output.
void PrintTo(const Wert& wert, std::ostream* os);

} // namespace tarimon
