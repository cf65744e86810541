// The InfoBar's properties ("Eigenschaften der InfoBar"): a sample bar whose
// fields open their menus when clicked, the toolbar mode, the automatic
// opening, the position, and the behaviour window. OK saves when the user
// may change the options and opens the InfoBar anew with the new settings.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "service/infobar/Infobareinstellungen.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace tarimon {

class frmOptionen final : public QDialog {
    Q_OBJECT
public:
    struct Anbindung {
        Einstellungen& einstellungen;
        Dialoge& dialoge;
        // Nobody logged in, or the user may change the options.
        bool optionenErlaubt = true;
        // The InfoBar's position now, in twips; nothing when it is closed.
        std::function<std::optional<QPoint>()> position;
        // After OK: the InfoBar opens anew with the saved settings.
        std::function<void()> neuOeffnen;
        QString waehrungssymbol = QStringLiteral("€");
    };

    explicit frmOptionen(Anbindung anbindung, QWidget* eltern = nullptr);

    const Infobareinstellungen& auswahl() const { return m_e; }
    // The sample's field menus, for the keyboard and the tests: the menu of
    // the duration, the sum and the rest field.
    void zeitMenue(const QPoint& wo);
    void summenMenue(const QPoint& wo);
    void restMenue(const QPoint& wo);
    void positionSpeichern();
    void erweitert();
    void ok();

    QLabel* lblEinleitung = nullptr;
    QLabel* lblBeispiel = nullptr;
    QLabel* lblGeld = nullptr;
    QLabel* lblZeit = nullptr;
    QLabel* lblSumme = nullptr;
    QLabel* lblZeitraum = nullptr;
    QLabel* lblRest = nullptr;
    QProgressBar* prRest = nullptr;
    QToolBar* tlbBeispiel = nullptr;
    QRadioButton* optBeiBeruehrung = nullptr;
    QRadioButton* optImmer = nullptr;
    QCheckBox* chkAutomatisch = nullptr;
    QCheckBox* chkSummeAnzeigen = nullptr;
    QCheckBox* chkRestAnzeigen = nullptr;
    QPushButton* cmdPosition = nullptr;
    QPushButton* cmdErweitert = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void beispielZeigen();
    void rahmen(QWidget* feld, bool an);
    void beispielAufklappen();

    Anbindung m_a;
    Infobareinstellungen m_e;
    QWidget* m_beispiel = nullptr;
    QTimer m_beispielWechsel; // the sample's rotating sum, every 5 s
    int m_beispielZeitraum = 1;
    QTimer m_aufklappTakt;
    bool m_restwortProvider = false;
};

} // namespace tarimon
