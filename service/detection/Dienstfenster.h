// What connection detection asks of the service window: its tray icon and
// menu lists, its watcher timer (CheckRNA_Timer), the day check, and a
// command to the application window TRApp. The window carries these out and
// decides nothing.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tarimon {

class Dienstfenster {
public:
    virtual ~Dienstfenster() = default;

    // Picture "Erkannt" (a dial-up connection was seen) or "Überwachen".
    virtual void traysymbolZeigen(bool erkannt, const QString& tooltip) = 0;
    // Runs the watcher timer with this interval (1000, 500 or 1200 ms).
    virtual void pruefintervallSetzen(int millisekunden) = 0;
    // Stops the watcher timer while a first-contact dialog is modal.
    virtual void pruefungAnhalten() = 0;
    virtual void tagespruefungAusfuehren() = 0;
    // The manual targets under "Manuell starten" and the dial-up entries under
    // "Verbinden mit"; nothing hides "Verbinden mit". Names as stored: the
    // window doubles "&" in the captions itself.
    virtual void traylistenZeigen(const QStringList& manuelleZiele,
                                  const std::optional<QStringList>& dfueEintraege) = 0;
    // Sent only when TRApp has told its message linker; otherwise dropped.
    virtual void anTRAppSenden(const QString& befehl) = 0;
    // A recording is stored: the tray icon is the service's again, the
    // watcher timer and automatic dialling run again.
    virtual void aufzeichnungEndet() = 0;
};

} // namespace tarimon
