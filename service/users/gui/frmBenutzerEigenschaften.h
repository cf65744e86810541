// The properties of a new user, in the sign-up from the login: name and
// notes, password and data folder, and the rights he receives (the
// administrator's template, not to be changed here). It shows the state of
// its logic (Neuanmeldung) and hands every input to it.
#pragma once

#include "service/users/Neuanmeldung.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace tarimon::benutzer {

class frmBenutzerEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit frmBenutzerEigenschaften(Neuanmeldung& logik, QWidget* eltern = nullptr);

    QTabWidget* tabEigenschaften = nullptr;
    QLineEdit* txtName = nullptr;
    QPlainTextEdit* txtNotizen = nullptr;
    QLineEdit* txtKennwort = nullptr;
    QLabel* lblOrdner = nullptr;
    QPushButton* cmdOrdner = nullptr;
    QListWidget* lvwRechte = nullptr;
    QPushButton* cmdOK = nullptr;

    void bestaetigen();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void ordnerZeigen();
    void kennwortVerlassen();
    void nameVerlassen();

    Neuanmeldung& m_logik;
    QString m_kennwortVorher;
    QString m_gemeldeterName;
    bool m_imOk = false;
};

} // namespace tarimon::benutzer
