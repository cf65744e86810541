// What all warning windows share: on top, off the task bar, shown without
// taking the focus from the program the user works in, centred on the screen.
#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tarimon::warnfenster {

// `rahmenlos`: no caption bar (the pop-ups and notices).
void einrichten(QWidget& fenster, bool rahmenlos);
// Shows the window centred, `hoeher` pixels above the middle, without
// activating it.
void zeigen(QWidget& fenster, int hoeher = 0);
// The buttons at the bottom right.
QHBoxLayout* knopfzeile(std::initializer_list<QPushButton*> knoepfe);
// A large symbol standing for the window's picture.
QString bildtext(const QString& zeichen);

} // namespace tarimon::warnfenster
