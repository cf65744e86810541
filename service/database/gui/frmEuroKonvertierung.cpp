// The Euro conversion dialog.
#include "service/database/gui/frmEuroKonvertierung.h"

#include "service/database/EuroKonvertierung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

// The widgets start from the logic's currency index and backup flag, and every change goes
// straight back to it, so the logic, not the dialog, holds the choice.
frmEuroKonvertierung::frmEuroKonvertierung(EuroKonvertierung& logik, QWidget* eltern) : QDialog(eltern), m_logik(logik)
{
    setWindowTitle(u"Vantor Tarimon - Euro-Umrechnung"_s);
    setModal(true);
    // When only the tariff database is converted, the text mentions Internet tariffs alone and
    // leaves connections and budgets out.
    lblHinweis = new QLabel(
        logik.nurTarifdatenbank()
            ? u"Vantor Tarimon 2004 berechnet alle Tarife in Euro. Die Beträge Ihrer Internet-Tarife müssen daher "
              u"einmalig in Euro umgerechnet werden. Wählen Sie die Währung, in der sie bisher gespeichert sind:"_s
            : u"Vantor Tarimon 2004 berechnet alle Beträge in Euro. Die Beträge Ihrer bisherigen Verbindungen, "
              u"Budgets und Tarife müssen daher einmalig in Euro umgerechnet werden. Wählen Sie die Währung, in der "
              u"sie bisher gespeichert sind:"_s,
        this);
    lblHinweis->setWordWrap(true);
    cboWaehrung = new QComboBox(this);
    cboWaehrung->addItems(EuroKonvertierung::eintraege());
    // The initial values are set before the signals are connected, so filling the box and checking
    // the box call nothing back into the logic.
    cboWaehrung->setCurrentIndex(logik.auswahl());
    chkSicherung =
        new QCheckBox(u"Vor der Umrechnung eine Sicherungskopie der bisherigen Verbindungsdatenbank anlegen"_s, this);
    chkSicherung->setChecked(logik.sicherungskopie());
    cmdUmrechnen = new QPushButton(u"Umrechnen"_s, this);
    cmdUmrechnen->setDefault(true);
    cmdAbbrechen = new QPushButton(u"Abbrechen"_s, this);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdUmrechnen);
    knoepfe->addWidget(cmdAbbrechen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblHinweis);
    spalte->addWidget(cboWaehrung);
    spalte->addWidget(chkSicherung);
    spalte->addLayout(knoepfe);

    connect(cboWaehrung, &QComboBox::currentIndexChanged, this, [this](int i) { m_logik.waehlen(i); });
    connect(chkSicherung, &QCheckBox::toggled, this, [this](bool an) { m_logik.sicherungskopieSetzen(an); });
    connect(cmdUmrechnen, &QPushButton::clicked, this, &frmEuroKonvertierung::umrechnen);
    // Routed to the overridden reject, so "Abbrechen", Escape and the close box all pass through
    // schliessenAnfragen.
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmEuroKonvertierung::reject);
}

void frmEuroKonvertierung::umrechnen()
{
    // The dialog stays open when the conversion reports failure, so the user can choose again or
    // cancel.
    if (m_logik.umrechnen())
        accept();
}

void frmEuroKonvertierung::reject()
{
    // When the logic does not allow closing, the base reject is not called and the dialog stays
    // open.
    if (m_logik.schliessenAnfragen())
        QDialog::reject();
}

} // namespace tarimon::datenbank
