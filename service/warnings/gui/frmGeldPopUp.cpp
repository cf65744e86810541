/*
 * The pop-up for one money, time or data warning: a symbol chosen by its kind, the bold text and a
 * "Warner abschalten" box. Every close, whether by click, timer or the system, runs through
 * closeEvent. With the box ticked, the first close calls the switch-off callback, swaps in the
 * switched-off text, hides the box and refuses to close. The second close then finds the box
 * hidden and goes through.
 */
#include "service/warnings/gui/frmGeldPopUp.h"

#include "service/warnings/gui/Warnfensterhilfe.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace tarimon {

frmGeldPopUp::frmGeldPopUp(const Warnung& warnung, int schliessenNachMs, std::function<void()> abschalten)
    : m_art(warnung.art), m_abschalten(std::move(abschalten))
{
    warnfenster::einrichten(*this, true);
    setObjectName(QStringLiteral("frmGeldPopUp"));
    auto* layout = new QVBoxLayout(this);
    auto* bild = new QLabel(warnfenster::bildtext(warnung.art == Warnart::Zeit    ? QStringLiteral("⏰")
                                                  : warnung.art == Warnart::Daten ? QStringLiteral("⇅")
                                                                                  : QStringLiteral("€")));
    lblText = new QLabel(warnung.text);
    lblText->setWordWrap(true);
    QFont f = lblText->font();
    f.setBold(true);
    lblText->setFont(f);
    chkAbschalten = new QCheckBox(QStringLiteral("Warner abschalten"));
    auto* produkt = new QLabel(QStringLiteral("Vantor Tarimon"));
    QFont klein = produkt->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.8);
    produkt->setFont(klein);
    layout->addWidget(bild);
    layout->addWidget(lblText);
    layout->addWidget(chkAbschalten);
    layout->addWidget(produkt, 0, Qt::AlignRight);
    setMinimumWidth(300);
    m_schliessen.setSingleShot(true);
    connect(&m_schliessen, &QTimer::timeout, this, &QWidget::close);
    // A value of 0 or less starts no timer, so the pop-up stays until it is clicked.
    if (schliessenNachMs > 0)
        m_schliessen.start(schliessenNachMs);
}

void frmGeldPopUp::mousePressEvent(QMouseEvent*)
{
    close();
}

void frmGeldPopUp::closeEvent(QCloseEvent* ereignis)
{
    // The hidden box makes this branch run only once.
    if (!chkAbschalten->isHidden() && chkAbschalten->isChecked()) {
        // Once switched off, the pop-up says so and stays a moment longer.
        if (m_abschalten)
            m_abschalten();
        lblText->setText(warntexte::abgeschaltet(m_art));
        chkAbschalten->hide();
        ereignis->ignore();
        // The pop-up stays at least 6 seconds more. An earlier interval of 10000 ms stays 10000,
        // while 3000 ms, or a timer that never ran (interval 0), becomes 6000.
        m_schliessen.start(std::max(m_schliessen.interval(), 6000));
        return;
    }
    ereignis->accept();
}

} // namespace tarimon
