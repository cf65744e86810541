// Value-or-error result of every operation that can fail: a value, or a Fehler
// with the error number and description of the failing operation. Callers
// decide at their edge (message box, retry, skip); nothing is thrown across a
// library boundary.
#pragma once

#include "common/Fehler.h"

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

namespace tarimon {

template <typename T> class [[nodiscard]] Ergebnis {
public:
    Ergebnis(T wert) : m_inhalt(std::move(wert)) {}
    Ergebnis(Fehler fehler) : m_inhalt(std::move(fehler)) {}

    bool ok() const { return std::holds_alternative<T>(m_inhalt); }
    explicit operator bool() const { return ok(); }

    const T& wert() const&
    {
        assert(ok());
        return std::get<T>(m_inhalt);
    }
    T& wert() &
    {
        assert(ok());
        return std::get<T>(m_inhalt);
    }
    T&& wert() &&
    {
        assert(ok());
        return std::get<T>(std::move(m_inhalt));
    }
    const T& operator*() const& { return wert(); }
    T& operator*() & { return wert(); }
    const T* operator->() const { return &wert(); }
    T* operator->() { return &wert(); }

    T wertOder(T ersatz) const { return ok() ? std::get<T>(m_inhalt) : std::move(ersatz); }

    const Fehler& fehler() const
    {
        assert(!ok());
        return std::get<Fehler>(m_inhalt);
    }
    long fehlernummer() const { return ok() ? 0 : fehler().nummer; }

private:
    std::variant<T, Fehler> m_inhalt;
};

// An operation without a value: success, or the error.
template <> class [[nodiscard]] Ergebnis<void> {
public:
    Ergebnis() = default;
    Ergebnis(Fehler fehler) : m_fehler(std::move(fehler)) {}

    bool ok() const { return !m_fehler.has_value(); }
    explicit operator bool() const { return ok(); }
    const Fehler& fehler() const
    {
        assert(!ok());
        return *m_fehler;
    }
    long fehlernummer() const { return ok() ? 0 : m_fehler->nummer; }

private:
    std::optional<Fehler> m_fehler;
};

using Erfolg = Ergebnis<void>;

} // namespace tarimon
