// The progress window of the format conversions: a text and, where the work
// can say how far it is, a bar. It stays on top while the conversion runs.
#pragma once

#include "service/database/Fortschrittsanzeige.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tarimon::datenbank {

class frmUpdate final : public QWidget, public Fortschrittsanzeige {
    Q_OBJECT
public:
    explicit frmUpdate(QWidget* eltern = nullptr);

    void zeigen(const QString& text, bool mitBalken) override;
    void prozent(int wert) override;
    void schliessen() override;

    QLabel* lblText = nullptr;
    QProgressBar* prgFortschritt = nullptr;

private:
    void zeichnen();
};

} // namespace tarimon::datenbank
