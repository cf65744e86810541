// The AutoTrennen window: the explanation, then small in the top right
// corner while it waits for the click on the download window, then that
// window's title with "Aktivieren" and the shutdown choices. The logic is
// AutoTrennenAssistent's; this window shows its phases and polls it.
#pragma once

#include "service/autodisconnect/AutoTrennenAnzeige.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tarimon {

class Dialoge;

class frmAutoTrennen : public QWidget {
    Q_OBJECT
public:
    frmAutoTrennen(AutoTrennenAssistent& assistent, Dialoge& dialoge, std::function<void(int)> aktiviert,
                   std::function<void()> geschlossen);

    // One look of the waiting timer (its tick).
    void pruefen();

    QLabel* lblText = nullptr;
    QLabel* lblTitel = nullptr;
    QLabel* lblZeile = nullptr;
    QCheckBox* chkNichtMehr = nullptr;  // later "Computer nach dem AutoTrennen herunterfahren"
    QCheckBox* chkAbschalten = nullptr; // "Computer nach dem Herunterfahren abschalten"
    QPushButton* cmdWeiter = nullptr;
    QPushButton* cmdAktivieren = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void weiter();
    void kandidatZeigen();

    AutoTrennenAssistent& m_assistent;
    Dialoge& m_dialoge;
    std::function<void(int)> m_aktiviert;
    std::function<void()> m_geschlossen;
    QTimer m_takt;
    QRect m_lage; // where it stood before it went to the corner
};

} // namespace tarimon
