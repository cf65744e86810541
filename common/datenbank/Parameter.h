// Parameter: the values bound to a statement's placeholders, "?" in order or
// ":name"/"@name" by name. Every value from outside goes into a statement this
// way, never into its text.
#pragma once

#include "common/datenbank/Wert.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace tarimon {

//   db.ausfuehren("DELETE * FROM Feiertage WHERE Datum = ?", {QDate(2004, 1, 1)});
//   db.abfrage("SELECT * FROM Carrier WHERE [Carriername] = :name", {{"name", name}});
class Parameter {
public:
    Parameter() = default;
    Parameter(std::initializer_list<Wert> positionell) : m_positionell(positionell) {}
    Parameter(std::initializer_list<std::pair<QString, Wert>> benannt) : m_benannt(benannt) {}

    Parameter& dazu(const Wert& wert);
    Parameter& mit(const QString& name, const Wert& wert);

    const std::vector<Wert>& positionell() const { return m_positionell; }
    // The value of ":name" or "@name" (given with or without the prefix,
    // without regard to case); nullptr when not given.
    const Wert* benannt(const QString& name) const;
    bool hatBenannte() const { return !m_benannt.empty(); }

private:
    std::vector<Wert> m_positionell;
    std::vector<std::pair<QString, Wert>> m_benannt;
};

} // namespace tarimon
