/*
 * Lays out the start window and mirrors the Willkommen logic. Each button that steps the logic
 * hands the returned Schritt to schritt, which accepts the dialog for Wartung and otherwise
 * redraws from the logic's getters in zeigen.
 */
#include "maintenance/gui/frmWillkommen.h"

#include "maintenance/Notdiensttexte.h"
#include "platform/ports/Dialoge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarimon::notdienst {

frmWillkommen::frmWillkommen(Willkommen& logik, Dialoge& dialoge, QWidget* eltern)
    : QDialog(eltern), m_logik(logik), m_dialoge(dialoge)
{
    setWindowTitle(QLatin1String(texte::Titel));
    lblUeberschrift = new QLabel(this);
    QFont gross = lblUeberschrift->font();
    // One and a half times the label's font, e.g. 8 pt becomes 12 pt.
    gross.setPointSizeF(gross.pointSizeF() * 1.5);
    gross.setBold(true);
    lblUeberschrift->setFont(gross);
    lblText = new QLabel(this);
    lblText->setWordWrap(true);
    // The texts are shown as written and never read as rich text.
    lblText->setTextFormat(Qt::PlainText);
    lblText->setMinimumWidth(440);
    lblHinweis = new QLabel(texte::weiterHinweis(), this);
    cmdInfo = new QPushButton(QStringLiteral("Info"), this);
    cmdDienstBeenden = new QPushButton(texte::dienstBeendenKnopf(), this);
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdWeiter = new QPushButton(QStringLiteral("Weiter >"), this);
    cmdWeiter->setDefault(true);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdInfo);
    knoepfe->addWidget(cmdDienstBeenden);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdAbbrechen);
    knoepfe->addWidget(cmdWeiter);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblUeberschrift);
    spalte->addSpacing(12);
    spalte->addWidget(lblText);
    spalte->addStretch();
    spalte->addWidget(lblHinweis);
    spalte->addSpacing(8);
    spalte->addLayout(knoepfe);
    // The warning is longer than the welcome: the window grows with it.
    spalte->setSizeConstraint(QLayout::SetMinimumSize);

    connect(cmdInfo, &QPushButton::clicked, this, [this] {
        // The Info box shows only the tool's title, under the heading "Info".
        m_dialoge.hinweis(QLatin1String(texte::Titel), Meldungssymbol::Information, QStringLiteral("Info"));
    });
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdWeiter, &QPushButton::clicked, this, [this] { schritt(m_logik.weiter()); });
    connect(cmdDienstBeenden, &QPushButton::clicked, this, [this] {
        // The waiter keeps the event loop turning for up to ten seconds; disabling the window
        // keeps further clicks from entering again meanwhile.
        setEnabled(false);
        const auto s = m_logik.dienstBeenden();
        setEnabled(true);
        schritt(s);
    });
    zeigen();
}

void frmWillkommen::schritt(Willkommen::Schritt s)
{
    if (s == Willkommen::Schritt::Wartung) {
        // exec then returns Accepted, which main takes as the way on to the maintenance window.
        accept();
        return;
    }
    zeigen();
}

void frmWillkommen::zeigen()
{
    lblUeberschrift->setText(m_logik.ueberschrift());
    // Starts from the label's current palette; the logic only ever sets its red flag, never clears
    // it.
    QPalette farben = lblUeberschrift->palette();
    if (m_logik.ueberschriftRot())
        farben.setColor(QPalette::WindowText, Qt::red);
    lblUeberschrift->setPalette(farben);
    lblText->setText(m_logik.text());
    lblHinweis->setVisible(m_logik.hinweisSichtbar());
    cmdDienstBeenden->setVisible(m_logik.beendenAngeboten());
    // The layout's minimum-size constraint lets the window grow here to fit the longer warning
    // text.
    adjustSize();
}

} // namespace tarimon::notdienst
