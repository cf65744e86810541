// The tray icon of the counter service and its menu. Without a notification
// area (a desktop without tray, the offscreen platform) the service works on
// and says so once on the terminal.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

namespace tarimon {

class Traysymbol : public QObject {
    Q_OBJECT
public:
    enum class Bild { Ueberwachen, Erkannt };

    explicit Traysymbol(QObject* eltern = nullptr);

    void anzeigen(Bild bild, const QString& tooltip);
    void entfernen();
    bool sichtbar() const { return m_symbol && m_symbol->isVisible(); }
    QString tooltip() const { return m_tooltip; }

    QMenu& menue() { return m_menue; }
    QAction* mnuTrayWiederherstellen = nullptr;
    QMenu* mnuTrayManuellStarten = nullptr;
    QAction* mnuTrayVerbNeu = nullptr;
    QMenu* mnuTrayRASStarten = nullptr;
    QAction* mnuTrayAutoVerbinden = nullptr;
    QAction* mnuTrayModemCheck = nullptr;
    QAction* mnuTrayAnmelden = nullptr;
    QAction* mnuTrayBeenden = nullptr;

signals:
    void linksGeklickt();
    void mittelGeklickt();
    // The desktop has no tray (no StatusNotifier host, no X11 system tray):
    // sent once, so that the user can be told how Tarimon is reached.
    void ohneInfobereich();

private:
    static QIcon bildFuer(Bild bild);

    QMenu m_menue;
    std::unique_ptr<QSystemTrayIcon> m_symbol;
    QString m_tooltip;
    bool m_ohneTrayGemeldet = false;
};

} // namespace tarimon
