// The first-contact wizard for a dial-up entry.
#include "service/detection/gui/frmSetRasZoneNeu.h"

#include "service/detection/gui/Zieldialogteile.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace tarimon {

frmSetRasZoneNeu::frmSetRasZoneNeu(DfueZielAssistent& logik, QWidget* eltern) : QDialog(eltern), m_logik(logik)
{
    setWindowTitle(QStringLiteral("Vantor Tarimon"));
    zieldialogteile::einrichten(this);

    lblKopf = new QLabel(this);
    QFont kopfschrift = lblKopf->font();
    kopfschrift.setBold(true);
    kopfschrift.setPointSize(kopfschrift.pointSize() + 2);
    lblKopf->setFont(kopfschrift);
    lblKopf->setTextFormat(Qt::PlainText);
    imgWarnung = new QLabel(this);
    // The standard warning icon, shown only on the warning page.
    imgWarnung->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblInfo = new QLabel(this);
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setWordWrap(true);
    lblInfo->setMinimumWidth(420);
    optJa = new QRadioButton(QStringLiteral("Ja, Verbindungen in Zukunft automatisch aufzeichnen"), this);
    optNein = new QRadioButton(QStringLiteral("Nein, Verbindungen nicht aufzeichnen"), this);
    lblInternettarif = new QLabel(QStringLiteral("Internet-Tarif:"), this);
    cboInternettarif = new QComboBox(this);
    cboInternettarif->setMaxVisibleItems(20);
    chkMehrTarife = new QCheckBox(QStringLiteral("Mehr Internet-Tarife auflisten"), this);
    lblTelefontarif = new QLabel(QStringLiteral("Telefontarif:"), this);
    tvwTarife = new tarife::TarifbaumAnsicht(m_logik.tarifwahl().baum(), this);
    tvwTarife->setMinimumHeight(180);
    cmdTrennen = new QPushButton(QStringLiteral("Trennen"), this);
    // Its label comes from the logic on each redraw, as it changes with the page.
    Command2 = new QPushButton(this);

    auto* kopfzeile = new QHBoxLayout;
    kopfzeile->addWidget(imgWarnung);
    kopfzeile->addWidget(lblKopf, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdTrennen);
    knoepfe->addWidget(Command2);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopfzeile);
    spalte->addWidget(lblInfo);
    spalte->addWidget(optJa);
    spalte->addWidget(optNein);
    spalte->addWidget(lblInternettarif);
    spalte->addWidget(cboInternettarif);
    spalte->addWidget(chkMehrTarife);
    spalte->addWidget(lblTelefontarif);
    spalte->addWidget(tvwTarife, 1);
    spalte->addLayout(knoepfe);

    // toggled fires for both buttons on a switch; only the one turned on reports it. setChecked in
    // anzeigen also ends up here, with the value the logic already has.
    connect(optJa, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_logik.aufzeichnenWaehlen(true);
    });
    connect(optNein, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_logik.aufzeichnenWaehlen(false);
    });
    connect(cboInternettarif, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_logik.internettarifWaehlen(text);
        anzeigen();
    });
    // Only turning the box on reaches the logic; turning it off just redraws.
    connect(chkMehrTarife, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            m_logik.mehrInternettarifeAuflisten();
        anzeigen();
    });
    // The wizard closes only when trennen() returns true; otherwise it stays open.
    connect(cmdTrennen, &QPushButton::clicked, this, [this] {
        if (m_logik.trennen())
            accept();
    });
    // Command2 moves the wizard through its pages by way of weiter().
    connect(Command2, &QPushButton::clicked, this, &frmSetRasZoneNeu::weiter);
    anzeigen();
}

void frmSetRasZoneNeu::anzeigen()
{
    using Seite = DfueZielAssistent::Seite;
    // The whole display is rebuilt from the logic after each input, so no state is kept in the
    // widgets.
    const Seite seite = m_logik.seite();
    lblKopf->setText(m_logik.kopf());
    lblInfo->setText(m_logik.text());
    imgWarnung->setVisible(seite == Seite::Warnung);
    optJa->setVisible(m_logik.auswahlSichtbar());
    optNein->setVisible(m_logik.auswahlSichtbar());
    (m_logik.aufzeichnen() ? optJa : optNein)->setChecked(true);
    const bool tarife = m_logik.tarifeSichtbar();
    lblInternettarif->setVisible(tarife);
    cboInternettarif->setVisible(tarife);
    chkMehrTarife->setVisible(tarife);
    // The box can be visible but disabled when the logic allows no further tariffs.
    chkMehrTarife->setEnabled(m_logik.mehrTarifeMoeglich());
    zieldialogteile::kombiFuellen(cboInternettarif, m_logik.tarifwahl().internettarife());
    // The telephone tariff tree needs both the tariff part and the logic's consent to be shown.
    lblTelefontarif->setVisible(tarife && m_logik.baumSichtbar());
    tvwTarife->setVisible(tarife && m_logik.baumSichtbar());
    tvwTarife->spiegeln();
    cmdTrennen->setVisible(m_logik.trennenSichtbar());
    // The button text comes from the logic and changes with the page.
    Command2->setText(m_logik.knopftext());
    // "Trennen" is the safe default on the premium-rate page.
    (m_logik.trennenSichtbar() ? cmdTrennen : Command2)->setDefault(true);
    (m_logik.trennenSichtbar() ? Command2 : cmdTrennen)->setDefault(false);
}

void frmSetRasZoneNeu::weiter()
{
    switch (m_logik.weiter()) {
    case DfueZielAssistent::Schritt::Schliessen:
        // The wizard is closed, so there is nothing left to redraw.
        accept();
        return;
    case DfueZielAssistent::Schritt::BaumFokussieren:
        tvwTarife->setFocus();
        break;
    case DfueZielAssistent::Schritt::Bleiben:
        break;
    }
    anzeigen();
}

void frmSetRasZoneNeu::reject()
{
    // Escape and the close button both end here; if the logic refuses, the wizard stays open.
    if (m_logik.schliessenAnfragen())
        QDialog::reject();
}

void frmSetRasZoneNeu::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    // Centred and brought to the front on every show, as the wizard appears over other programs.
    zieldialogteile::nachVorne(this);
}

} // namespace tarimon
