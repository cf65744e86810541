// What the chart of one graph shows: the tariff with its bands and the cost
// of each for the chosen length, a second tariff when two are compared, the
// view and the time of the marker. Built by Tarifgrafik, drawn by
// Tarifzeichnung.
#pragma once

#include "common/Geld.h"
#include "tariff-graph/Grafikband.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace tarimon::tarifgrafik {

// One tariff as drawn: its bands and the cost of each for the chosen length.
struct Diagrammtarif {
    QString name; // shown in the legend when two tariffs are compared
    Bandliste liste;
    QList<Geld> kosten; // one per band
};

struct Diagrammdaten {
    bool einheitenlaengen = false; // the unit-length view, else the cost view
    Diagrammtarif tarif;
    std::optional<Diagrammtarif> vergleich; // drawn beside, per hour
    QTime jetzt;                            // the time marker
};

} // namespace tarimon::tarifgrafik
