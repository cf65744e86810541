#include "service/app/Traysymbol.h"

#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace tarimon {

Traysymbol::Traysymbol(QObject* eltern) : QObject(eltern)
{
    mnuTrayWiederherstellen = m_menue.addAction(QStringLiteral("Mein Vantor Tarimon"));
    QFont fett = mnuTrayWiederherstellen->font();
    fett.setBold(true); // the default item
    mnuTrayWiederherstellen->setFont(fett);
    m_menue.addSeparator();
    mnuTrayManuellStarten = m_menue.addMenu(QStringLiteral("Manuell starten"));
    mnuTrayVerbNeu = mnuTrayManuellStarten->addAction(QStringLiteral("Mit neuem Verbindungsziel..."));
    mnuTrayRASStarten = m_menue.addMenu(QStringLiteral("Verbinden mit"));
    mnuTrayRASStarten->menuAction()->setVisible(false);
    mnuTrayAutoVerbinden = m_menue.addAction(QStringLiteral("AutoVerbinden"));
    mnuTrayAutoVerbinden->setCheckable(true);
    mnuTrayModemCheck = m_menue.addAction(QStringLiteral("Modem überwachen"));
    mnuTrayModemCheck->setCheckable(true);
    mnuTrayModemCheck->setChecked(true);
    m_menue.addSeparator();
    mnuTrayAnmelden = m_menue.addAction(QStringLiteral("Abmelden..."));
    mnuTrayAnmelden->setVisible(false);
    mnuTrayBeenden = m_menue.addAction(QStringLiteral("Vantor Tarimon beenden"));
}

QIcon Traysymbol::bildFuer(Bild bild)
{
    // Drawn rather than shipped: a telephone-blue disc while watching, an
    // amber one when a connection was seen.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter maler(&p);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setBrush(bild == Bild::Ueberwachen ? QColor(30, 90, 170) : QColor(230, 150, 20));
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

void Traysymbol::anzeigen(Bild bild, const QString& tooltip)
{
    m_tooltip = tooltip;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        if (!m_ohneTrayGemeldet) {
            std::fprintf(stderr, "Tarimon: Kein Infobereich verfügbar; Tarimon überwacht ohne Symbol weiter.\n");
            m_ohneTrayGemeldet = true;
        }
        return;
    }
    if (!m_symbol) {
        m_symbol = std::make_unique<QSystemTrayIcon>();
        m_symbol->setContextMenu(&m_menue);
        connect(m_symbol.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason grund) {
            if (grund == QSystemTrayIcon::Trigger)
                emit linksGeklickt();
            else if (grund == QSystemTrayIcon::MiddleClick)
                emit mittelGeklickt();
        });
    }
    m_symbol->setIcon(bildFuer(bild));
    m_symbol->setToolTip(tooltip);
    m_symbol->show();
}

void Traysymbol::entfernen()
{
    if (m_symbol)
        m_symbol->hide();
}

} // namespace tarimon
