// An event of the Internet tariff: free time or free volume used up or
// refilled, the monthly cap reached. On top, "OK" closes it, and it closes
// itself after 65 seconds.
#pragma once

#include "service/warnings/Warntexte.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace tarimon {

class frmKontingentWarnung : public QWidget {
    Q_OBJECT
public:
    static constexpr int SchliessenNachMs = 65'000;

    explicit frmKontingentWarnung(const Kontingenttext& text);

    QLabel* lblUeberschrift = nullptr;
    QLabel* lblText = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    QTimer m_schliessen;
};

} // namespace tarimon
