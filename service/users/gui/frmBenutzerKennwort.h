// The confirmation of a new password: the password typed once more. Its OK
// asks the sign-up's logic whether both agree.
#pragma once

#include "service/users/Neuanmeldung.h"

#include <QDialog>
#include <QLineEdit>

namespace tarimon::benutzer {

class frmBenutzerKennwort : public QDialog {
    Q_OBJECT
public:
    frmBenutzerKennwort(Neuanmeldung& logik, QString kennwort, QWidget* eltern = nullptr);

    QLineEdit* txtKennwort = nullptr;

    void bestaetigen();

private:
    Neuanmeldung& m_logik;
    QString m_kennwort;
};

} // namespace tarimon::benutzer
