/*
 * Builds one group box per measure in Massnahmen order, each with an information button and an
 * action button. The action buttons are kept in m_knoepfe, and after every action Wartung is asked
 * again which ones are enabled; Beenden accepts the dialog.
 */
#include "maintenance/gui/frmWartung.h"

#include "maintenance/Notdiensttexte.h"
#include "platform/ports/Dialoge.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tarimon::notdienst {

frmWartung::frmWartung(Wartung& logik, Dialoge& dialoge, QWidget* eltern)
    : QDialog(eltern), m_logik(logik), m_dialoge(dialoge)
{
    setWindowTitle(QLatin1String(texte::Titel));
    auto* spalte = new QVBoxLayout(this);
    auto* auswahl = new QLabel(texte::auswahl(), this);
    auswahl->setWordWrap(true);
    spalte->addWidget(auswahl);
    for (const Massnahme massnahme : Massnahmen) {
        const texte::Gruppe gruppe = Wartung::beschriftung(massnahme);
        auto* rahmen = new QGroupBox(gruppe.titel, this);
        auto* zeile = new QHBoxLayout(rahmen);
        auto* informationen = new QPushButton(QStringLiteral("Informationen"), rahmen);
        auto* aktion = new QPushButton(gruppe.knopf, rahmen);
        zeile->addWidget(informationen);
        zeile->addStretch();
        zeile->addWidget(aktion);
        spalte->addWidget(rahmen);
        // Keyed by measure so that zeigen and knopf() reach each action button.
        m_knoepfe[massnahme] = aktion;
        // Copied out because gruppe ends with this loop pass, while the lambda lives on.
        const QString info = gruppe.informationen;
        const QString titel = gruppe.titel;
        connect(informationen, &QPushButton::clicked, this,
                [this, info, titel] { m_dialoge.hinweis(info, Meldungssymbol::Information, titel); });
        connect(aktion, &QPushButton::clicked, this, [this, massnahme] {
            // A finished measure other than the repair becomes unavailable and its button goes
            // grey, so the focus moves to Beenden instead.
            if (m_logik.ausfuehren(massnahme) && massnahme != Massnahme::Reparieren)
                cmdBeenden->setFocus();
            // Refreshes every button, not only this one: resetting everything also makes the modem
            // measure unavailable.
            zeigen();
        });
    }
    cmdBeenden = new QPushButton(QStringLiteral("Beenden"), this);
    // Enter ends the window.
    cmdBeenden->setDefault(true);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(cmdBeenden);
    spalte->addLayout(unten);
    connect(cmdBeenden, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(480);
    // The first states come from Wartung, which may already have found modem watching off.
    zeigen();
}

void frmWartung::zeigen()
{
    for (const auto& [massnahme, aktion] : m_knoepfe)
        aktion->setEnabled(m_logik.verfuegbar(massnahme));
}

void frmWartung::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    // Centred across, a little above the middle, so the boxes of the
    // measures leave it in view.
    if (const QScreen* bildschirm = screen()) {
        const QRect flaeche = bildschirm->availableGeometry();
        // A twip is 1/1440 inch; at 96 dpi this gives 200 * 96 / 1440 = 13 pixels after integer
        // division.
        const int oben = logicalDpiY() * 200 / 1440; // 200 twips
        move(flaeche.center().x() - width() / 2, flaeche.center().y() - height() / 2 - oben);
    }
}

} // namespace tarimon::notdienst
