/*
 * Builds the tray's context menu once in the constructor, with the items the start-up decides on
 * still hidden. The tray icon itself is created on the first anzeigen() that finds a system tray.
 * From then on it turns left and middle clicks into the signals linksGeklickt and mittelGeklickt.
 * Without a tray the service keeps running with no symbol: this is reported once on stderr and
 * through ohneInfobereich.
 */
#include "service/app/Traysymbol.h"

#include "platform/ports/Programmsymbol.h"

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
    mnuTrayModemCheck->setVisible(false); // until the start-up knows the line can be watched
    m_menue.addSeparator();
    mnuTrayAnmelden = m_menue.addAction(QStringLiteral("Abmelden..."));
    mnuTrayAnmelden->setVisible(false);
    mnuTrayBeenden = m_menue.addAction(QStringLiteral("Vantor Tarimon beenden"));
}

// Ueberwachen gives the watching symbol; every other picture gives the detected one.
QIcon Traysymbol::bildFuer(Bild bild)
{
    return programmsymbol(bild == Bild::Ueberwachen ? Symbolzustand::Ueberwachen : Symbolzustand::Erkannt);
}

void Traysymbol::anzeigen(Bild bild, const QString& tooltip)
{
    // The tooltip is stored before the tray check, so it is kept even when no tray can show it.
    m_tooltip = tooltip;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // The message and the signal come only once per object, and later calls return quietly. If
        // a tray appears later, the next call creates the icon.
        if (!m_ohneTrayGemeldet) {
            std::fprintf(stderr, "Tarimon: Kein Infobereich verfügbar; Tarimon überwacht ohne Symbol weiter.\n");
            m_ohneTrayGemeldet = true;
            emit ohneInfobereich();
        }
        return;
    }
    // The icon is created only once and uses the member menu, so repeated calls only change the
    // picture and the tooltip.
    if (!m_symbol) {
        m_symbol = std::make_unique<QSystemTrayIcon>();
        m_symbol->setContextMenu(&m_menue);
        connect(m_symbol.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason grund) {
            // Trigger is a single left click. Double clicks and context requests emit nothing
            // here, since the context menu opens by itself.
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
    // The icon is only hidden, not destroyed, so the next anzeigen() shows it again with its menu
    // and click handling intact.
    if (m_symbol)
        m_symbol->hide();
}

} // namespace tarimon
