// The chart as a picture: a PNG at a fixed, sharp size, an SVG whose texts
// stay texts, and an image for the clipboard - all drawn by Tarifzeichnung.
#pragma once

#include "common/Ergebnis.h"
#include "tariff-graph/gui/Tarifzeichnung.h"

#include <QImage>
#include <QString>

namespace tarimon::tarifgrafik {

class Bildausgabe {
public:
    // `pixelJeTwip` 0.25 gives 1025 x 500 pixels.
    static QImage bild(const Tarifzeichnung& zeichnung, const Diagrammdaten& daten, double pixelJeTwip = 0.25);
    // By the file's ending: ".png" or ".svg". Writes to a temporary file
    // beside the target and renames it, so a failed export leaves no half file.
    static Erfolg speichern(const QString& datei, const Tarifzeichnung& zeichnung, const Diagrammdaten& daten);
};

} // namespace tarimon::tarifgrafik
