// Table lookup by name in the loaded catalogue, without regard to case; the
// schema is reloaded by Verbindung after every change of layout.
#include "common/datenbank/Schema.h"

#include "common/datenbank/Textvergleich.h"

namespace tarimon {

const Tabellendefinition* Schema::tabelle(const QString& name) const
{
    for (const auto& t : tabellen)
        if (textvergleich::gleicherName(t.name, name))
            return &t;
    return nullptr;
}

} // namespace tarimon
