#include "platform/ports/Programmsymbol.h"

#include <QPainter>
#include <QPixmap>

namespace tarimon {

namespace {

QColor farbe(Symbolzustand zustand)
{
    switch (zustand) {
    case Symbolzustand::Erkannt:
        return {230, 150, 20};
    case Symbolzustand::Verbunden:
        return {40, 150, 60};
    case Symbolzustand::Einheitenwarnung:
        return {200, 30, 30};
    case Symbolzustand::Stumm:
        return {120, 120, 120};
    case Symbolzustand::RechtzeitigTrennen:
        return {130, 60, 170};
    case Symbolzustand::Ueberwachen:
        break;
    }
    return {30, 90, 170};
}

} // namespace

QIcon programmsymbol(Symbolzustand zustand)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter maler(&p);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setBrush(farbe(zustand));
    maler.setPen(Qt::NoPen);
    maler.drawEllipse(2, 2, 28, 28);
    maler.setPen(Qt::white);
    QFont f = maler.font();
    f.setBold(true);
    f.setPixelSize(18);
    maler.setFont(f);
    maler.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("T"));
    return QIcon(p);
}

QIcon aktionssymbol(const QString& name)
{
    return QIcon(QStringLiteral(":/symbole/") + name + QStringLiteral(".svg"));
}

} // namespace tarimon
