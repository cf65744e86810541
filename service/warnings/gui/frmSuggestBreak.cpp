/*
 * The break suggestion window. A one-minute timer counts the unanswered minutes and hangs up
 * through trennen once the set number is reached. trennen marks the window done, calls the
 * callback and closes it. With bestaetigen, the first close of a window not yet done is refused
 * and turns the window into a reminder to confirm. The next close goes through.
 */
#include "service/warnings/gui/frmSuggestBreak.h"

#include "service/warnings/gui/Warnfensterhilfe.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarimon {

frmSuggestBreak::frmSuggestBreak(const Pausenvorschlag& vorschlag, std::function<void()> trennen)
    : m_vorschlag(vorschlag), m_trennen(std::move(trennen))
{
    warnfenster::einrichten(*this, false);
    setObjectName(QStringLiteral("frmSuggestBreak"));
    lblText = new QLabel(vorschlag.text);
    QFont f = lblText->font();
    f.setBold(true);
    lblText->setFont(f);
    lblErklaerung = new QLabel(warntexte::PausenErklaerung);
    lblErklaerung->setWordWrap(true);
    cmdTrennen = new QPushButton(QStringLiteral("Trennen"));
    cmdFortsetzen = new QPushButton(QStringLiteral("Fortsetzen"));
    auto* knoepfe = warnfenster::knopfzeile({cmdTrennen, cmdFortsetzen});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addWidget(lblErklaerung);
    layout->addLayout(knoepfe);
    setMinimumWidth(380);
    connect(cmdTrennen, &QPushButton::clicked, this, &frmSuggestBreak::trennen);
    connect(cmdFortsetzen, &QPushButton::clicked, this, &QWidget::close);
    m_minuten.setInterval(60'000);
    connect(&m_minuten, &QTimer::timeout, this, &frmSuggestBreak::minuteVergangen);
    // At 0 or less the window never hangs up on its own.
    if (vorschlag.trennenNachMinuten > 0)
        m_minuten.start();
}

void frmSuggestBreak::minuteVergangen()
{
    // With 3 minutes set, the ticks count 1, 2, 3, and the third one hangs up.
    if (m_vorschlag.trennenNachMinuten > 0 && ++m_minutenVergangen >= m_vorschlag.trennenNachMinuten)
        trennen();
}

void frmSuggestBreak::trennen()
{
    m_erledigt = true;
    m_minuten.stop();
    if (m_trennen)
        m_trennen();
    close();
}

void frmSuggestBreak::closeEvent(QCloseEvent* ereignis)
{
    // Any close passes here, whether from "Fortsetzen" or the window's caption bar. The flag and
    // the button text make this branch run at most once.
    if (!m_erledigt && m_vorschlag.bestaetigen && cmdFortsetzen->text() == QStringLiteral("Fortsetzen")) {
        // "Fortsetzen" once more as a promise to hang up in time.
        ereignis->ignore();
        // The reminder no longer hangs up by itself.
        m_minuten.stop();
        cmdTrennen->hide();
        cmdFortsetzen->setText(QStringLiteral("Ja, ich denke daran"));
        cmdFortsetzen->setFocus();
        lblText->setText(warntexte::PausenBestaetigung);
        lblErklaerung->setText(QStringLiteral("⚠"));
        // This lets the confirming click close the window.
        m_erledigt = true;
        return;
    }
    m_minuten.stop();
    ereignis->accept();
}

} // namespace tarimon
