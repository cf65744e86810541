// The connection-detected notice: a small window without title bar near the
// top of the screen that says which connection is being recorded. It never
// takes the focus from the window the user works in, and closes itself after
// 7.5 seconds or on a click.
#pragma once

#include "service/detection/Verbindungshinweis.h"

#include <QLabel>
#include <QWidget>

namespace tarimon {

class frmFoundRNAConn : public QWidget {
    Q_OBJECT
public:
    static constexpr int AnzeigedauerMs = 7500;

    explicit frmFoundRNAConn(const Verbindungshinweis& hinweis, QWidget* eltern = nullptr);

    // Horizontally centred, 350 twips below the top of the screen.
    void zeigen();

    QLabel* txtConn = nullptr;
    QLabel* txtZone = nullptr;
    QLabel* txtLetzteVerbindung = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
};

} // namespace tarimon
