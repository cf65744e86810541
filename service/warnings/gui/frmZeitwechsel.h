// The hour and day notice: no caption bar, on top, a click closes it, and it
// closes itself after the set time.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace tarimon {

class frmZeitwechsel : public QWidget {
    Q_OBJECT
public:
    // An empty heading: none. `schliessenNachMs` 0: it stays until clicked.
    frmZeitwechsel(const QString& ueberschrift, const QString& text, int schliessenNachMs);

    QLabel* lblUeberschrift = nullptr;
    QLabel* lblText = nullptr;

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;

private:
    QTimer m_schliessen;
};

} // namespace tarimon
