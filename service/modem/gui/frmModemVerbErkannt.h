// The modem destination dialog. It shows the state of its logic
// (Modemzielwahl) and hands every input to it. Unattended (offscreen) it
// prints its texts to stderr and takes the preset choice at once.
#pragma once

#include "service/modem/Modemwaechter.h"
#include "service/tariffs/gui/TarifbaumAnsicht.h"

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

namespace tarimon {

class frmModemVerbErkannt : public QDialog {
    Q_OBJECT
public:
    explicit frmModemVerbErkannt(Modemzielwahl& logik, QWidget* eltern = nullptr);

    QRadioButton* optVoreinstellung = nullptr;
    QComboBox* cboZiele = nullptr;
    QRadioButton* optEinstellungen = nullptr;
    QComboBox* cboInternettarif = nullptr;
    tarife::TarifbaumAnsicht* tvwTarife = nullptr;
    QRadioButton* optNichtAufzeichnen = nullptr;

    // "OK", a double click on a choice and the 60 seconds.
    void bestaetigen();

public slots:
    // Escape or the close box confirm the choice shown, as the dialog has
    // no way to leave a detected connection undecided.
    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void anzeigen();

    Modemzielwahl& m_logik;
};

// The dialog as the modem watcher asks for it.
class Modemzielfenster final : public Modemzielabfrage {
public:
    explicit Modemzielfenster(bool unbeaufsichtigt) : m_unbeaufsichtigt(unbeaufsichtigt) {}
    void fragen(Modemzielwahl& wahl) override;

private:
    bool m_unbeaufsichtigt;
};

} // namespace tarimon
