// The modem destination dialog.
#include "service/modem/gui/frmModemVerbErkannt.h"

#include "service/detection/gui/Zieldialogteile.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace tarimon {

using Wahlart = Modemzielwahl::Art;

// The dialog only holds a reference to the logic and reads every text, list and state from it, so
// the logic must outlive the dialog; the constructor builds the widgets, sends every input back to
// the logic and ends by showing the logic's current state.
frmModemVerbErkannt::frmModemVerbErkannt(Modemzielwahl& logik, QWidget* eltern) : QDialog(eltern), m_logik(logik)
{
    setWindowTitle(Modemzielwahl::Titel);
    zieldialogteile::einrichten(this);

    auto* hilfe = new QLabel(Modemzielwahl::Hilfetext, this);
    hilfe->setWordWrap(true);
    hilfe->setMinimumWidth(420);
    optVoreinstellung = new QRadioButton(Modemzielwahl::MitVoreinstellung, this);
    cboZiele = new QComboBox(this);
    // The destination list is copied into the combo box once, here; anzeigen only enables or
    // disables it afterwards.
    cboZiele->addItems(m_logik.ziele());
    cboZiele->setMaxVisibleItems(17);
    optEinstellungen = new QRadioButton(Modemzielwahl::MitEinstellungen, this);
    cboInternettarif = new QComboBox(this);
    cboInternettarif->setMaxVisibleItems(20);
    tvwTarife = new tarife::TarifbaumAnsicht(m_logik.tarifwahl().baum(), this);
    tvwTarife->setMinimumHeight(180);
    optNichtAufzeichnen = new QRadioButton(Modemzielwahl::NichtAufzeichnen, this);
    auto* gruppe = new QButtonGroup(this);
    // The shared group keeps exactly one option checked, and the event filter on each option lets
    // a double click both check it and confirm it.
    for (QRadioButton* knopf : {optVoreinstellung, optEinstellungen, optNichtAufzeichnen}) {
        gruppe->addButton(knopf);
        knopf->installEventFilter(this);
    }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(hilfe);
    spalte->addWidget(optVoreinstellung);
    spalte->addWidget(cboZiele);
    spalte->addWidget(optEinstellungen);
    spalte->addWidget(new QLabel(QStringLiteral("Internet-Tarif:"), this));
    spalte->addWidget(cboInternettarif);
    spalte->addWidget(new QLabel(QStringLiteral("Telefontarif:"), this));
    spalte->addWidget(tvwTarife, 1);
    spalte->addWidget(optNichtAufzeichnen);
    spalte->addWidget(knoepfe);

    // toggled fires both for the button being unchecked and for the one being checked, so the
    // early return makes each switch call artWaehlen only once, for the new choice.
    connect(optVoreinstellung, &QRadioButton::toggled, this, [this](bool an) {
        if (!an)
            return;
        m_logik.artWaehlen(Wahlart::Voreinstellung);
        anzeigen();
    });
    connect(optEinstellungen, &QRadioButton::toggled, this, [this](bool an) {
        if (!an)
            return;
        m_logik.artWaehlen(Wahlart::Einstellungen);
        anzeigen();
    });
    connect(optNichtAufzeichnen, &QRadioButton::toggled, this, [this](bool an) {
        if (!an)
            return;
        m_logik.artWaehlen(Wahlart::NichtAufzeichnen);
        anzeigen();
    });
    // The destination does not change which controls are enabled, so no anzeigen follows here,
    // unlike the Internet tariff, which can change the tree's state.
    connect(cboZiele, &QComboBox::currentTextChanged, this, [this](const QString& ziel) { m_logik.zielWaehlen(ziel); });
    connect(cboInternettarif, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_logik.internettarifWaehlen(text);
        anzeigen();
    });
    connect(knoepfe, &QDialogButtonBox::accepted, this, &frmModemVerbErkannt::bestaetigen);
    // The timer confirms whatever is shown when it runs out; bestaetigen ignores it if the dialog
    // has already closed by then.
    QTimer::singleShot(Modemzielwahl::SchliessenNachMs, this, &frmModemVerbErkannt::bestaetigen);

    // Selecting the logic's own destination may emit currentTextChanged, which hands the same
    // value back to zielWaehlen before the first anzeigen.
    cboZiele->setCurrentText(m_logik.ziel());
    anzeigen();
}

// Copies the logic's state into the widgets; it may check a radio button, whose toggled handler
// calls artWaehlen with the art already set and then runs anzeigen once more.
void frmModemVerbErkannt::anzeigen()
{
    const Wahlart art = m_logik.art();
    // With no destinations the preset option cannot be chosen.
    optVoreinstellung->setEnabled(!m_logik.ziele().isEmpty());
    QRadioButton* gewaehlt = art == Wahlart::Voreinstellung  ? optVoreinstellung
                             : art == Wahlart::Einstellungen ? optEinstellungen
                                                             : optNichtAufzeichnen;
    // When the logic has changed the art, for example after bestaetigen, this checks the matching
    // option so the buttons follow the logic.
    if (!gewaehlt->isChecked())
        gewaehlt->setChecked(true);
    // Only the controls of the chosen option are enabled.
    cboZiele->setEnabled(art == Wahlart::Voreinstellung);
    cboInternettarif->setEnabled(art == Wahlart::Einstellungen);
    // The Internet tariff combo is refilled from the logic on every call, so it follows any change
    // a tariff choice makes to the tariff list.
    zieldialogteile::kombiFuellen(cboInternettarif, m_logik.tarifwahl().internettarife());
    // The telephone tariff tree is usable only under Einstellungen and only while the logic
    // reports the tree as active.
    const bool baumAn = art == Wahlart::Einstellungen && m_logik.tarifwahl().baumAktiv();
    tvwTarife->setEnabled(baumAn);
    zieldialogteile::baumSchalten(tvwTarife, baumAn);
    tvwTarife->spiegeln();
}

void frmModemVerbErkannt::bestaetigen()
{
    // Both the time-out and a double click can arrive after OK already closed the dialog; a second
    // confirmation must not reach the logic.
    if (result() == QDialog::Accepted || !isVisible())
        return; // the timer after the dialog closed
    // Any other step keeps the dialog open: the focus moves to the tariff tree, where the choice
    // is still to be completed, and the widgets are refreshed.
    if (m_logik.bestaetigen() == Modemzielwahl::Schritt::Schliessen) {
        accept();
        return;
    }
    tvwTarife->setFocus();
    anzeigen();
}

// Escape and the close box therefore never end the dialog with QDialog::Rejected.
void frmModemVerbErkannt::reject()
{
    bestaetigen();
}

bool frmModemVerbErkannt::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Only double clicks on enabled radio buttons are taken over; every other event goes on to the
    // base filter.
    if (ereignis->type() == QEvent::MouseButtonDblClick) {
        if (auto* knopf = qobject_cast<QRadioButton*>(objekt); knopf && knopf->isEnabled()) {
            knopf->setChecked(true);
            bestaetigen();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void frmModemVerbErkannt::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    zieldialogteile::nachVorne(this);
}

// Unattended, no window opens: the texts go to stderr and the preset is taken at once; otherwise
// the dialog runs modally until bestaetigen accepts it.
void Modemzielfenster::fragen(Modemzielwahl& wahl)
{
    if (m_unbeaufsichtigt) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(Modemzielwahl::Titel), qPrintable(Modemzielwahl::Hilfetext));
        wahl.vorgabeNehmen();
        return;
    }
    frmModemVerbErkannt fenster(wahl);
    fenster.exec();
}

} // namespace tarimon
