// "Tarifzeiten-Wechsel": the tariff of a running connection changed with
// the hour. Before and after side by side, the quarter hour's difference
// (dark red when dearer); "OK" closes, "Tarifgrafik" opens the tariff graph
// when there is one; it closes itself after three minutes.
#pragma once

#include "service/tariffs/Tarifwechselmeldung.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tarimon {

class frmTarifWechsel : public QWidget {
    Q_OBJECT
public:
    static constexpr int SchliessenNachMs = 3 * 60'000;

    // `tarifgrafik` empty: the button is hidden.
    frmTarifWechsel(const tarife::Tarifwechselmeldung& meldung, std::function<void()> tarifgrafik);

    QLabel* lblUhrzeit = nullptr;
    QLabel* lblViertelstunde = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdTarifgrafik = nullptr;

private:
    QTimer m_schliessen;
};

} // namespace tarimon
