// The break suggestion: "Trennen" hangs up, "Fortsetzen" goes on. Left
// unanswered it hangs up after the set minutes. With "ReaffirmSuggestions"
// "Fortsetzen" first turns the window into a reminder that asks to be
// confirmed ("Ja, ich denke daran").
#pragma once

#include "service/warnings/Warnwerk.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tarimon {

class frmSuggestBreak : public QWidget {
    Q_OBJECT
public:
    frmSuggestBreak(const Pausenvorschlag& vorschlag, std::function<void()> trennen);

    // One minute of the unanswered time passed (its timer's tick).
    void minuteVergangen();

    QLabel* lblText = nullptr;
    QLabel* lblErklaerung = nullptr;
    QPushButton* cmdTrennen = nullptr;
    QPushButton* cmdFortsetzen = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void trennen();

    Pausenvorschlag m_vorschlag;
    std::function<void()> m_trennen;
    QTimer m_minuten;
    int m_minutenVergangen = 0;
    bool m_erledigt = false;
};

} // namespace tarimon
