/*
 * Builds the tariff-change notice from one Tarifwechselmeldung: a bold time label, a grid of
 * "Bisher" and "Jetzt" columns for tariff, unit or billing type and cost, a wrapped quarter-hour
 * text, and a button row. When the message is marked dearer, the new cost and the quarter-hour
 * text are drawn dark red. The optional callback decides whether the "Tarifgrafik" button is shown
 * and runs before the window closes. A single-shot member timer started at the end of the
 * constructor closes the window after SchliessenNachMs.
 */
#include "service/warnings/gui/frmTarifWechsel.h"

#include "service/warnings/gui/Warnfensterhilfe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarimon {

frmTarifWechsel::frmTarifWechsel(const tarife::Tarifwechselmeldung& m, std::function<void()> tarifgrafik)
{
    warnfenster::einrichten(*this, false);
    setObjectName(QStringLiteral("frmTarifWechsel"));
    setWindowTitle(QStringLiteral("Tarifzeiten-Wechsel"));
    lblUhrzeit = new QLabel(m.sUhrzeit);
    // The bold font is taken from the label's own font, so only the weight changes and size and
    // family follow the widget's style.
    QFont fett = lblUhrzeit->font();
    fett.setBold(true);
    lblUhrzeit->setFont(fett);
    const QColor dunkelrot(192, 0, 0);
    auto* tabelle = new QGridLayout;
    tabelle->addWidget(new QLabel(QStringLiteral("Bisher")), 0, 1);
    tabelle->addWidget(new QLabel(QStringLiteral("Jetzt")), 0, 2);
    // Fills row r as caption in column 0, old value in column 1 and new value in column 2; only
    // the new value is coloured when rot is set. Row 0 holds the column headings, so the rows used
    // here start at 1.
    const auto zeile = [&](int r, const QString& beschriftung, const QString& vorher, const QString& nachher,
                           bool rot) {
        tabelle->addWidget(new QLabel(beschriftung), r, 0);
        tabelle->addWidget(new QLabel(vorher), r, 1);
        auto* neu = new QLabel(nachher);
        if (rot) {
            QPalette p = neu->palette();
            p.setColor(QPalette::WindowText, dunkelrot);
            neu->setPalette(p);
        }
        tabelle->addWidget(neu, r, 2);
    };
    zeile(1, QStringLiteral("Tarif:"), m.sTarifVorher, m.sTarifNachher, false);
    // Only the caption depends on fAbrechnungsartZeile; both captions show the sEinheit values.
    zeile(2, m.fAbrechnungsartZeile ? QStringLiteral("Abrechnungsart:") : QStringLiteral("Einheit:"), m.sEinheitVorher,
          m.sEinheitNachher, false);
    zeile(3, QStringLiteral("Kosten:"), m.sKostenVorher, m.sKostenNachher, m.fTeurer);
    lblViertelstunde = new QLabel(m.sViertelstunde);
    lblViertelstunde->setWordWrap(true);
    if (m.fTeurer) {
        QPalette p = lblViertelstunde->palette();
        p.setColor(QPalette::WindowText, dunkelrot);
        lblViertelstunde->setPalette(p);
    }
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdTarifgrafik = new QPushButton(QStringLiteral("Tarifgrafik"));
    // An empty std::function converts to false, so the button is hidden and the handler below can
    // never run with an empty callback.
    cmdTarifgrafik->setVisible(static_cast<bool>(tarifgrafik));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdTarifgrafik);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblUhrzeit);
    layout->addLayout(tabelle);
    layout->addWidget(lblViertelstunde);
    layout->addLayout(knoepfe);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    // The callback is moved into the handler, so it lives as long as this connection; it runs
    // first, then the notice closes.
    connect(cmdTarifgrafik, &QPushButton::clicked, this, [this, tarifgrafik = std::move(tarifgrafik)] {
        if (tarifgrafik)
            tarifgrafik();
        close();
    });
    // Single-shot, so the timer closes the window once; as a member it stops with the window.
    m_schliessen.setSingleShot(true);
    connect(&m_schliessen, &QTimer::timeout, this, &QWidget::close);
    m_schliessen.start(SchliessenNachMs);
}

} // namespace tarimon
