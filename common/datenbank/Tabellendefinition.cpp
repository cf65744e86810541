// Lookups in a table layout and the builder helpers that append a field
// with its index.
#include "common/datenbank/Tabellendefinition.h"

#include "common/datenbank/Textvergleich.h"

namespace tarimon {

// Returns the first field whose name matches without regard to case. The pointer points into
// `felder` and is invalidated when that vector grows.
const Felddefinition* Tabellendefinition::feld(const QString& gesucht) const
{
    for (const auto& f : felder)
        if (textvergleich::gleicherName(f.name, gesucht))
            return &f;
    return nullptr;
}

const Indexdefinition* Tabellendefinition::index(const QString& gesucht) const
{
    for (const auto& i : indizes)
        if (textvergleich::gleicherName(i.name, gesucht))
            return &i;
    return nullptr;
}

const Indexdefinition* Tabellendefinition::primaerindex() const
{
    for (const auto& i : indizes)
        if (i.art == Indexart::Primaer)
            return &i;
    return nullptr;
}

Tabellendefinition& Tabellendefinition::mit(Felddefinition f)
{
    felder.push_back(std::move(f));
    return *this;
}

Tabellendefinition& Tabellendefinition::mit(Felddefinition f, Indexart art)
{
    // The index is built from f.name before f is moved into `felder`. In the other order the name
    // would be read from a moved-from string.
    indizes.push_back(Indexdefinition::fuer(f.name, art));
    felder.push_back(std::move(f));
    return *this;
}

} // namespace tarimon
