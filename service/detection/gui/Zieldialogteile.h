// What the target dialogs and the connection notice share on screen: the
// font "Tahoma" when installed, a window centred on the screen, on top and
// in front, the Internet tariff drop-down filled from its logic, and the
// tariff tree painted like a disabled field while it is off.
#pragma once

#include "service/detection/Internettarifliste.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QWidget>

namespace tarimon::zieldialogteile {

// Tahoma (when installed), stay on top; call before the window is shown.
void einrichten(QWidget* fenster);
// Centres on the primary screen and brings the window to the front.
void nachVorne(QWidget* fenster);
// Items and current choice as the logic has them, without firing signals.
void kombiFuellen(QComboBox* kombi, const Internettarifliste& liste);
// Button-face colour while off, window colour while on.
void baumSchalten(QTreeWidget* baum, bool aktiv);

} // namespace tarimon::zieldialogteile
