// The money, time and data pop-up: no caption bar, on top, never taking the
// focus; a click anywhere closes it, and it closes itself after a while.
// Closed with "Warner abschalten" ticked, it switches its warning off for
// the rest of the connection and says so before it goes.
#pragma once

#include "service/warnings/Warnwerk.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tarimon {

class frmGeldPopUp : public QWidget {
    Q_OBJECT
public:
    // `schliessenNachMs` 0: it stays until clicked.
    frmGeldPopUp(const Warnung& warnung, int schliessenNachMs, std::function<void()> abschalten);

    QLabel* lblText = nullptr;
    QCheckBox* chkAbschalten = nullptr;

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    Warnart m_art;
    std::function<void()> m_abschalten;
    QTimer m_schliessen;
};

} // namespace tarimon
