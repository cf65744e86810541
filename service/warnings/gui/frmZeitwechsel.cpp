/*
 * Shows a clock symbol, an optional enlarged heading and a text, each centred in one column at
 * least 260 pixels wide. Any mouse press on the window closes it, and a single-shot timer closes
 * it after schliessenNachMs when that is positive.
 */
#include "service/warnings/gui/frmZeitwechsel.h"

#include "service/warnings/gui/Warnfensterhilfe.h"

#include <QVBoxLayout>

namespace tarimon {

frmZeitwechsel::frmZeitwechsel(const QString& ueberschrift, const QString& text, int schliessenNachMs)
{
    warnfenster::einrichten(*this, true);
    setObjectName(QStringLiteral("frmZeitwechsel"));
    lblUeberschrift = new QLabel(ueberschrift);
    QFont gross = lblUeberschrift->font();
    gross.setBold(true);
    // The heading is bold and 1.3 times the default point size, e.g. 9 pt becomes 11.7 pt.
    gross.setPointSizeF(gross.pointSizeF() * 1.3);
    lblUeberschrift->setFont(gross);
    lblUeberschrift->setVisible(!ueberschrift.isEmpty());
    lblText = new QLabel(text);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(warnfenster::bildtext(QStringLiteral("🕑"))), 0, Qt::AlignHCenter);
    layout->addWidget(lblUeberschrift, 0, Qt::AlignHCenter);
    layout->addWidget(lblText, 0, Qt::AlignHCenter);
    setMinimumWidth(260);
    m_schliessen.setSingleShot(true);
    connect(&m_schliessen, &QTimer::timeout, this, &QWidget::close);
    // Zero or a negative value leaves the timer stopped, so only a click closes the window.
    if (schliessenNachMs > 0)
        m_schliessen.start(schliessenNachMs);
}

void frmZeitwechsel::mousePressEvent(QMouseEvent*)
{
    close();
}

} // namespace tarimon
