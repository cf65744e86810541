// The summary window "Verbindungs-Zusammenfassung - Vantor Tarimon" shown
// after a recording. It shows the texts of its logic, lets the user tick
// categories, write a comment, name an unnamed connection and choose not to
// store it; closing it (OK, its four-minute timer, or the program) hands the
// inputs on through `geschlossen`, exactly once.
#pragma once

#include "service/budgets/Zusammenfassungslogik.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace tarimon {

class Zusammenfassung : public QDialog {
    Q_OBJECT
public:
    // `kategorienBearbeiten`: "Bearbeiten..." / "Jetzt definieren..." (TRApp).
    Zusammenfassung(std::unique_ptr<Zusammenfassungslogik> logik, std::function<void()> kategorienBearbeiten = {},
                    QWidget* eltern = nullptr);

    Zusammenfassungslogik& logik() { return *m_logik; }
    // TRApp reports edited categories.
    void KategorienlisteAktualisieren();
    // Without a screen: the texts go to stderr and the window closes with
    // its defaults ("Verbindung speichern", OK) at once.
    void ohneBildschirmBestaetigen();

    QTabWidget* tabs = nullptr;
    QLabel* lblUeberschrift = nullptr;
    QLabel* lblZiel = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblDauer = nullptr;
    QLabel* lblKosten = nullptr;
    QListWidget* lstKategorien = nullptr;
    QLabel* lblKeineKategorien = nullptr;
    QPushButton* cmdKategorien = nullptr;
    QTextEdit* txtKommentar = nullptr;
    QCheckBox* chkSpeichern = nullptr;
    QPushButton* cmdOK = nullptr;
    QTimer* tmrSchliessen = nullptr;

signals:
    void geschlossen(const tarimon::Zusammenfassungseingaben& eingaben);

protected:
    void done(int ergebnis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget* verbindungsdaten();
    QWidget* kategorienUndKommentar();
    void listeFuellen();

    std::unique_ptr<Zusammenfassungslogik> m_logik;
    bool m_geschlossen = false;
    bool m_reiterSelbstGewaehlt = false;
};

} // namespace tarimon
