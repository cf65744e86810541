// The first-contact dialog for an ISDN number.
#include "service/detection/gui/frmSetISDNZone.h"

#include "service/detection/Verbindungsziele.h"
#include "service/detection/gui/Zieldialogteile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarimon {

frmSetISDNZone::frmSetISDNZone(IsdnZielAbfrage& logik, QWidget* eltern) : QDialog(eltern), m_logik(logik)
{
    setWindowTitle(IsdnZielAbfrage::titel());
    zieldialogteile::einrichten(this);

    lblHilfe = new QLabel(m_logik.hilfetext(), this);
    lblHilfe->setTextFormat(Qt::PlainText);
    lblHilfe->setWordWrap(true);
    lblHilfe->setMinimumWidth(420);
    txtVerbName = new QLineEdit(this);
    // Limits the name to the number of characters that Verbindungsziele accepts for ISDN names.
    txtVerbName->setMaxLength(Verbindungsziele::MaximaleNamenslaenge);
    cboInternettarif = new QComboBox(this);
    cboInternettarif->setMaxVisibleItems(20);
    // The view shows the logic's own tariff tree, so a choice made there is the logic's choice.
    tvwTarife = new tarife::TarifbaumAnsicht(m_logik.tarifwahl().baum(), this);
    tvwTarife->setMinimumHeight(180);
    cmdAufzeichnen = new QPushButton(QStringLiteral("Verbindung jetzt mit Tarimon aufzeichnen"), this);
    cmdAufzeichnen->setDefault(true);
    cmdNieAufzeichnen = new QPushButton(QStringLiteral("Diese Verbindung nie mit Tarimon aufzeichnen"), this);
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdAufzeichnen);
    knoepfe->addWidget(cmdNieAufzeichnen);
    knoepfe->addWidget(cmdAbbrechen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblHilfe);
    spalte->addWidget(new QLabel(QStringLiteral("Verbindungsziel:"), this));
    spalte->addWidget(txtVerbName);
    spalte->addWidget(new QLabel(QStringLiteral("Internet-Tarif:"), this));
    spalte->addWidget(cboInternettarif);
    spalte->addWidget(new QLabel(QStringLiteral("Telefontarif:"), this));
    spalte->addWidget(tvwTarife, 1);
    spalte->addLayout(knoepfe);

    // textEdited fires only on user input, so the setText in anzeigen never sends the name back to
    // the logic.
    connect(txtVerbName, &QLineEdit::textEdited, this, [this](const QString& text) { m_logik.nameSetzen(text); });
    // kombiFuellen blocks signals, so refilling the combo from anzeigen does not bring the code
    // back here.
    connect(cboInternettarif, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_logik.internettarifWaehlen(text);
        anzeigen();
    });
    connect(cmdAufzeichnen, &QPushButton::clicked, this, [this] { schritt(m_logik.aufzeichnen()); });
    connect(cmdNieAufzeichnen, &QPushButton::clicked, this, [this] { schritt(m_logik.nieAufzeichnen()); });
    // Cancel takes the same path as Escape and the close button, so the logic hears of every
    // cancel.
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmSetISDNZone::reject);
    anzeigen();
}

void frmSetISDNZone::anzeigen()
{
    // The text is replaced only when it differs, so the cursor stays where it is while the user
    // types.
    if (txtVerbName->text() != m_logik.name())
        txtVerbName->setText(m_logik.name());
    zieldialogteile::kombiFuellen(cboInternettarif, m_logik.tarifwahl().internettarife());
    zieldialogteile::baumSchalten(tvwTarife, m_logik.tarifwahl().baumAktiv());
    tvwTarife->spiegeln();
}

void frmSetISDNZone::schritt(IsdnZielAbfrage::Schritt s)
{
    switch (s) {
    case IsdnZielAbfrage::Schritt::Schliessen:
        // The dialog is closed, so there is nothing left to redraw.
        accept();
        return;
    case IsdnZielAbfrage::Schritt::NameFokussieren:
        txtVerbName->setFocus();
        break;
    case IsdnZielAbfrage::Schritt::BaumFokussieren:
        tvwTarife->setFocus();
        break;
    case IsdnZielAbfrage::Schritt::Bleiben:
        break;
    }
    // After any step that stays open, the display follows the logic's new state.
    anzeigen();
}

void frmSetISDNZone::reject()
{
    // abbrechen() always answers "close", which reject() below does.
    (void)m_logik.abbrechen();
    // Runs for Cancel, Escape and the close button alike.
    QDialog::reject();
}

void frmSetISDNZone::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    // The dialog is centred and raised on every show, then the name field takes the focus.
    zieldialogteile::nachVorne(this);
    txtVerbName->setFocus();
    // end(false) puts the cursor after the text without selecting it.
    txtVerbName->end(false);
}

} // namespace tarimon
