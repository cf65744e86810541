/*
 * Builds program and action icons from the application's Qt resources and announces the running
 * program to the desktop, through its desktop file name and window icon.
 */
#include "platform/ports/Programmsymbol.h"

#include <QGuiApplication>

namespace tarimon {

namespace {

const char* name(Symbolzustand zustand)
{
    switch (zustand) {
    case Symbolzustand::Erkannt:
        return "erkannt";
    case Symbolzustand::Verbunden:
        return "verbunden";
    case Symbolzustand::Einheitenwarnung:
        return "einheitenwarnung";
    case Symbolzustand::Stumm:
        return "stumm";
    case Symbolzustand::RechtzeitigTrennen:
        return "rechtzeitigtrennen";
    case Symbolzustand::Ueberwachen:
        // Ueberwachen, and any value outside the listed states, maps to "ueberwachen".
        break;
    }
    return "ueberwachen";
}

} // namespace

QIcon programmsymbol(Symbolzustand zustand)
{
    return aktionssymbol(QStringLiteral("programm-") + QString::fromLatin1(name(zustand)));
}

void programmAusweisen(const QString& programm, const QString& themenname, const QIcon& symbol)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("de.tarimon.") + programm);
    // A theme icon of that name takes precedence; the given symbol is used only when the theme has
    // none.
    QGuiApplication::setWindowIcon(QIcon::fromTheme(themenname, symbol));
}

QIcon aktionssymbol(const QString& name)
{
    // For example, "programm-stumm" gives ":/symbole/programm-stumm.svg".
    return QIcon(QStringLiteral(":/symbole/") + name + QStringLiteral(".svg"));
}

} // namespace tarimon
