// The login dialog: the user list, the password box, OK and "Beenden". It
// stays on top of all windows, shows the state of its logic (Anmeldelogik)
// and hands every input to it; the sign-up opens from its new-user entry.
#pragma once

#include "service/users/Benutzerverwaltung.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tarimon::benutzer {

class frmAnmelden : public QDialog {
    Q_OBJECT
public:
    frmAnmelden(Anmeldelogik& logik, QString systembenutzer, Anmeldefenster::Neuanmeldungen neuanmeldung,
                QWidget* eltern = nullptr);

    QListWidget* lvwBenutzer = nullptr;
    QLineEdit* txtKennwort = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdBeenden = nullptr;

    void bestaetigen();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void neuerBenutzer();

    Anmeldelogik& m_logik;
    QString m_systembenutzer;
    Anmeldefenster::Neuanmeldungen m_neuanmeldung;
    bool m_erstesZeigen = true;
};

// The dialog as the users subsystem asks for it.
class QtAnmeldefenster final : public Anmeldefenster {
public:
    bool anmelden(Anmeldelogik& logik, const QString& systembenutzer, const Neuanmeldungen& neuanmeldung) override;
    bool nachVorn() override;

private:
    frmAnmelden* m_offen = nullptr;
};

} // namespace tarimon::benutzer
