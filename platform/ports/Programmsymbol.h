// The programs' pictures, SVG drawings of data/symbole/ compiled into the
// programs and drawn by Qt at any size. The program and tray icon is a disc
// with a "T" whose colour says what the program is doing; every window that
// puts an icon into the tray takes it from here, so none is ever blank.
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

// Names the running program to the desktop by its menu entry ("Tarimon"
// stands for "de.tarimon.Tarimon.desktop"), so that docks and Wayland
// compositors show its icon, and gives every window of it `symbol`: the
// installed theme icon `themenname` where the desktop has one, else the
// drawing compiled into the program.
void programmAusweisen(const QString& programm, const QString& themenname, const QIcon& symbol);

// The picture of a command in a toolbar or menu, by its name
// ("trennen", "infobar", ...): an SVG drawing of data/symbole/.
QIcon aktionssymbol(const QString& name);

} // namespace tarimon
