/*
 * A notice of an Internet tariff event with a large bold heading, its text and "OK". It closes on
 * "OK" or when its single-shot timer fires, whichever comes first, and because a close frees the
 * window, the timer goes with it.
 */
#include "service/warnings/gui/frmKontingentWarnung.h"

#include "service/warnings/gui/Warnfensterhilfe.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarimon {

frmKontingentWarnung::frmKontingentWarnung(const Kontingenttext& text)
{
    warnfenster::einrichten(*this, false);
    setObjectName(QStringLiteral("frmKontingentWarnung"));
    lblUeberschrift = new QLabel(text.ueberschrift);
    QFont gross = lblUeberschrift->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.5);
    lblUeberschrift->setFont(gross);
    lblText = new QLabel(text.text);
    lblText->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    auto* knoepfe = warnfenster::knopfzeile({cmdOK});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblUeberschrift);
    layout->addWidget(lblText);
    layout->addLayout(knoepfe);
    setMinimumWidth(420);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    m_schliessen.setSingleShot(true);
    connect(&m_schliessen, &QTimer::timeout, this, &QWidget::close);
    // Started in the constructor, so the time counts from creation. QtWarnanzeige shows the window
    // right after creating it.
    m_schliessen.start(SchliessenNachMs);
}

} // namespace tarimon
