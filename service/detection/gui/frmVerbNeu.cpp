// The dialog for a new manual target.
#include "service/detection/gui/frmVerbNeu.h"

#include "service/detection/Verbindungsziele.h"
#include "service/detection/gui/Zieldialogteile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarimon {

frmVerbNeu::frmVerbNeu(ManuellesZiel& logik, QWidget* eltern) : QDialog(eltern), m_logik(logik)
{
    setWindowTitle(ManuellesZiel::titel());
    zieldialogteile::einrichten(this);

    txtName = new QLineEdit(this);
    txtName->setMaxLength(Verbindungsziele::MaximaleNamenslaenge);
    cboInternettarif = new QComboBox(this);
    cboInternettarif->setMaxVisibleItems(21);
    tvwTarife = new tarife::TarifbaumAnsicht(m_logik.tarifwahl().baum(), this);
    tvwTarife->setMinimumHeight(180);
    chkSpeichern = new QCheckBox(QStringLiteral("Verbindungsziel speichern, weil ich es öfters benötigen werde"), this);
    cmdStarten = new QPushButton(QStringLiteral("Starten"), this);
    cmdStarten->setDefault(true);
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdStarten);
    knoepfe->addWidget(cmdAbbrechen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(new QLabel(QStringLiteral("Verbindungsziel:"), this));
    spalte->addWidget(txtName);
    spalte->addWidget(new QLabel(QStringLiteral("Internet-Tarif:"), this));
    spalte->addWidget(cboInternettarif);
    spalte->addWidget(new QLabel(QStringLiteral("Telefontarif:"), this));
    spalte->addWidget(tvwTarife, 1);
    spalte->addWidget(chkSpeichern);
    spalte->addLayout(knoepfe);

    connect(txtName, &QLineEdit::textEdited, this, [this](const QString& text) { m_logik.nameSetzen(text); });
    connect(cboInternettarif, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_logik.internettarifWaehlen(text);
        anzeigen();
    });
    connect(chkSpeichern, &QCheckBox::toggled, this, [this](bool an) { m_logik.speichernSetzen(an); });
    connect(cmdStarten, &QPushButton::clicked, this, &frmVerbNeu::starten);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmVerbNeu::reject);
    anzeigen();
}

void frmVerbNeu::anzeigen()
{
    if (txtName->text() != m_logik.name())
        txtName->setText(m_logik.name());
    chkSpeichern->setChecked(m_logik.speichern());
    zieldialogteile::kombiFuellen(cboInternettarif, m_logik.tarifwahl().internettarife());
    zieldialogteile::baumSchalten(tvwTarife, m_logik.tarifwahl().baumAktiv());
    tvwTarife->spiegeln();
}

void frmVerbNeu::starten()
{
    switch (m_logik.starten()) {
    case ManuellesZiel::Schritt::Schliessen:
        accept();
        return;
    case ManuellesZiel::Schritt::NameFokussieren:
        txtName->setFocus();
        break;
    case ManuellesZiel::Schritt::NameMarkieren:
        txtName->setFocus();
        txtName->selectAll();
        break;
    case ManuellesZiel::Schritt::BaumFokussieren:
        tvwTarife->setFocus();
        break;
    case ManuellesZiel::Schritt::Bleiben:
        break;
    }
    anzeigen();
}

void frmVerbNeu::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    zieldialogteile::nachVorne(this);
    txtName->setFocus();
}

} // namespace tarimon
