// The warning window of the dialer warning: topmost, without a close box,
// with a beep, the number, the counter-measures in a red frame, "do not
// warn again", "Anleitung drucken" and "OK, gelesen". Not modal: the
// monitor's texts keep flowing while it is open. Unattended (offscreen) it
// prints its texts to stderr and closes at once as "OK, gelesen" without
// the tick.
#pragma once

#include "service/dialer/Dialerwarnung.h"

#include <QDialog>

class QCheckBox;
class QPrinter;

namespace tarimon {

class frmDialerWarnfenster final : public QDialog {
public:
    frmDialerWarnfenster(const QString& nummer, bool simulation, std::function<void(bool)> geschlossen);

    static QString nummernzeile(const QString& nummer, bool simulation);
    static QString erklaerung();

    // Prints the date line and a picture of the window, taken from the
    // window itself (the clipboard is not touched).
    void anleitungDrucken(QPrinter& drucker);

private:
    void closeEvent(QCloseEvent* ereignis) override;

    QString m_nummer;
    QCheckBox* m_nichtMehrWarnen = nullptr;
    std::function<void(bool)> m_geschlossen;
};

// Opens the window; unattended it only prints its texts.
class QtDialerwarnfenster final : public Dialerwarnfenster {
public:
    explicit QtDialerwarnfenster(bool unbeaufsichtigt) : m_unbeaufsichtigt(unbeaufsichtigt) {}
    void zeigen(const QString& nummer, bool simulation, std::function<void(bool)> geschlossen) override;

private:
    bool m_unbeaufsichtigt;
};

} // namespace tarimon
