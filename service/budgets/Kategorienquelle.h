// Where the summary finds the categories (table `Kategorien`) and the
// categories given to earlier connections of the same target, from which it
// ticks categories in advance. The implementation over the connection
// database opens it per question; an error leaves the list as it is.
#pragma once

#include "common/Ergebnis.h"

#include <QString>
#include <QStringList>

namespace tarimon {

class Kategorienquelle {
public:
    virtual ~Kategorienquelle() = default;

    // Every category, ordered by name.
    virtual Ergebnis<QStringList> kategorien() = 0;
    // The `Kategorien` field (", "-joined names, empty for Null) of every
    // connection of that target that ended within the last 14 days.
    virtual Ergebnis<QStringList> kategorienDerLetztenTage(const QString& verbindung) = 0;
};

} // namespace tarimon
