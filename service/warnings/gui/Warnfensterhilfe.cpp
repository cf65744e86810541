/*
 * Helpers shared by every warning window: einrichten in each constructor sets its flags, and
 * zeigen sizes, centres and shows it.
 */
#include "service/warnings/gui/Warnfensterhilfe.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace tarimon::warnfenster {

void einrichten(QWidget& fenster, bool rahmenlos)
{
    // Qt::Tool keeps the window off the task bar, and the hint keeps it above other programs.
    Qt::WindowFlags flags = Qt::Tool | Qt::WindowStaysOnTopHint;
    if (rahmenlos)
        flags |= Qt::FramelessWindowHint;
    fenster.setWindowFlags(flags);
    fenster.setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing frees the window, which is why QtWarnanzeige holds the windows by QPointer.
    fenster.setAttribute(Qt::WA_DeleteOnClose);
    fenster.setWindowTitle(QStringLiteral("Vantor Tarimon"));
}

void zeigen(QWidget& fenster, int hoeher)
{
    // Sized first, so frameGeometry already has the final size when it is centred. With hoeher 13
    // the centre sits 13 pixels above the middle of the free screen area.
    fenster.adjustSize();
    // Without a primary screen the window shows wherever the system places it.
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const QRect flaeche = schirm->availableGeometry();
        QRect r = fenster.frameGeometry();
        r.moveCenter(flaeche.center() - QPoint(0, hoeher));
        fenster.move(r.topLeft());
    }
    fenster.show();
}

QHBoxLayout* knopfzeile(std::initializer_list<QPushButton*> knoepfe)
{
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    for (QPushButton* k : knoepfe)
        zeile->addWidget(k);
    return zeile;
}

QString bildtext(const QString& zeichen)
{
    return QStringLiteral("<span style=\"font-size:28pt\">") + zeichen.toHtmlEscaped() + QStringLiteral("</span>");
}

} // namespace tarimon::warnfenster
