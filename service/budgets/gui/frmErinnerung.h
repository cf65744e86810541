// The reminder window frmErinnerung (pale yellow, centred) and the display
// that opens one per reminder. The window shows its logic's texts and hands
// every click to it; the service's reminders close it. Without a screen the
// texts go to stderr and the preset "OK, ist erledigt." is taken.
#pragma once

#include "service/budgets/Erinnerungen.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QDateTimeEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tarimon {

class Dialoge;

namespace budgets {

class frmErinnerung : public QWidget {
public:
    frmErinnerung(Erinnerung& logik, Dialoge& dialoge);

    QLabel* lblUeberschrift = nullptr;
    QLabel* lblZeit = nullptr;
    QLabel* txtErinnerung = nullptr;
    QPushButton* lblAktion = nullptr;
    QRadioButton* optErledigt = nullptr;
    QRadioButton* optVerschieben = nullptr;
    QDateTimeEdit* dtpVerschieben = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdTrennen = nullptr;

    void aktualisieren();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    // Only an answer closes a reminder.
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void ok();

    Erinnerung& m_logik;
    Dialoge& m_dialoge;
};

class QtErinnerungsanzeige final : public Erinnerungsanzeige, public Adressoeffner {
public:
    explicit QtErinnerungsanzeige(Dialoge& dialoge);
    ~QtErinnerungsanzeige() override;

    void zeigen(Erinnerung& erinnerung, bool obenauf) override;
    void aktualisieren(Erinnerung& erinnerung) override;
    void schliessen(int terminID) override;

    // Adressoeffner: the desktop's handler for web, mail and tel: addresses.
    bool oeffnen(const QUrl& adresse) override;

    static QString text(const Erinnerung::Ansicht& a);

private:
    Dialoge& m_dialoge;
    std::map<int, QPointer<frmErinnerung>> m_fenster;
};

} // namespace budgets
} // namespace tarimon
