// The pictures of the tray icons: drawn rather than shipped, one disc with
// a "T" whose colour says what the program is doing. Every window that puts
// an icon into the tray takes it from here, so none is ever blank.
#pragma once

#include <QIcon>

namespace tarimon {

enum class Symbolzustand {
    Ueberwachen,        // watching for connections: telephone blue
    Erkannt,            // a connection was seen and is being resolved: amber
    Verbunden,          // a connection is counted: green
    Einheitenwarnung,   // the end of the tariff unit draws near: red
    Stumm,              // a counted connection whose warnings are silenced: grey
    RechtzeitigTrennen, // "Vor Einheitsende trennen" is on: violet
};

QIcon programmsymbol(Symbolzustand zustand);

} // namespace tarimon
