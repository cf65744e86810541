// The chart of the tariff graph, drawn by one routine for the window, the
// clipboard, PNG and SVG: the bars of the bands over the 24 hours of the day
// (cost of a connection, or the length of one unit), the hour axis with the
// hours where a band starts in colour, the scale, and the marker of the
// current time. Everything is placed in one logical frame of twips
// (Rahmen), mapped onto the target keeping its proportions, so the picture
// looks the same on any screen, any size and any resolution.
#pragma once

#include "tariff-graph/Diagrammdaten.h"
#include "tariff-graph/Tarifgrafiktexte.h"

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

namespace tarimon::tarifgrafik {

// A bar as the pointer finds it.
struct Balken {
    QRectF flaeche; // in twips
    bool vergleich = false;
    int band = 0;
};

class Tarifzeichnung {
public:
    static constexpr double Breite = 4100;
    static constexpr double Hoehe = 2000;
    // A comparison adds a row for its legend below the hours.
    static double hoehe(const Diagrammdaten& daten) { return daten.vergleich ? Hoehe + 110 : Hoehe; }

    static QColor kostenfarbe() { return {152, 24, 88}; }
    static QColor einheitenfarbe() { return {16, 84, 120}; }
    static QColor vergleichsfarbe() { return {214, 140, 24}; }

    explicit Tarifzeichnung(const Tarifgrafiktexte& texte) : m_texte(texte) {}

    // Draws onto `ziel` (device coordinates of the painter), which is filled
    // white first.
    void zeichnen(QPainter& maler, const Diagrammdaten& daten, const QRectF& ziel) const;

    // Where the frame lands in `ziel`: the largest rectangle of the frame's
    // proportions, centred.
    static QRectF abbildung(const QRectF& ziel, const Diagrammdaten& daten);
    // The bars in twips; pure geometry, shared by drawing and pointer.
    static QList<Balken> balken(const Diagrammdaten& daten);
    // The scale's maximum: largest cost + 0.1 or largest unit + 10.
    static double skalenmaximum(const Diagrammdaten& daten);
    // x of the time marker: 280 + 150 per hour + 2.5 per minute.
    static int markerX(const QTime& zeit);

private:
    static double wert(const Diagrammdaten& daten, const Diagrammtarif& tarif, int band);

    const Tarifgrafiktexte& m_texte;
};

} // namespace tarimon::tarifgrafik
