// The confirmation of a new password.
#include "service/users/gui/frmBenutzerKennwort.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarimon::benutzer {

// The dialog keeps the first-typed password and a reference to the sign-up logic, so that logic
// object must outlive the dialog.
frmBenutzerKennwort::frmBenutzerKennwort(Neuanmeldung& logik, QString kennwort, QWidget* eltern)
    : QDialog(eltern), m_logik(logik), m_kennwort(std::move(kennwort))
{
    setWindowTitle(QStringLiteral("Kennwort bestätigen"));
    auto* text = new QLabel(Neuanmeldung::Bestaetigungstext, this);
    text->setWordWrap(true);
    txtKennwort = new QLineEdit(this);
    txtKennwort->setEchoMode(QLineEdit::Password);
    // The field is capped at the same length the sign-up logic uses for passwords.
    txtKennwort->setMaxLength(Neuanmeldung::KennwortLaenge);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(text);
    spalte->addWidget(new QLabel(QStringLiteral("Kennwort bestätigen:"), this));
    spalte->addWidget(txtKennwort);
    spalte->addWidget(knoepfe);
    // OK does not accept directly: it goes through bestaetigen, which closes the dialog only when
    // the logic agrees. Cancel rejects at once.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &frmBenutzerKennwort::bestaetigen);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void frmBenutzerKennwort::bestaetigen()
{
    // On a mismatch the dialog stays open, and focus plus selection let the user retype without
    // clearing the field by hand.
    if (m_logik.kennwortBestaetigen(m_kennwort, txtKennwort->text())) {
        accept();
        return;
    }
    txtKennwort->setFocus();
    txtKennwort->selectAll();
}

} // namespace tarimon::benutzer
