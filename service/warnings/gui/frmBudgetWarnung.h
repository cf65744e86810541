// A consumption alarm (week or month budget, free time, free volume): its
// heading and text, the amount, what was used and what is left (in dark red
// once exceeded), a small chart of the share used, "Trennen" and
// "Fortsetzen".
#pragma once

#include "service/warnings/Warnwerk.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace tarimon {

class frmBudgetWarnung : public QWidget {
    Q_OBJECT
public:
    frmBudgetWarnung(const Verbrauchsalarm& alarm, std::function<void()> trennen);

    QLabel* lblUeberschrift = nullptr;
    QLabel* lblText = nullptr;
    QLabel* lblRest = nullptr;
    QPushButton* cmdTrennen = nullptr;
    QPushButton* cmdFortsetzen = nullptr;
};

} // namespace tarimon
