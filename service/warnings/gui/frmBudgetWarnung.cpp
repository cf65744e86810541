/*
 * Builds the consumption alarm window from its Alarmtext. A warning symbol sits on the left, then
 * the heading, the text and rows for amount, used and rest, then a bar of the share used, with the
 * buttons below. "Trennen" calls the given callback and then closes the window, while "Fortsetzen"
 * only closes it.
 */
#include "service/warnings/gui/frmBudgetWarnung.h"

#include "service/warnings/gui/Warnfensterhilfe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tarimon {

namespace {

// The share used as a bar, red beyond the amount.
class Verbrauchsbalken : public QWidget {
public:
    explicit Verbrauchsbalken(int prozent) : m_prozent(prozent) { setMinimumSize(60, 120); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        // The frame keeps 10 pixels at the sides and 4 at top and bottom.
        const QRect rahmen = rect().adjusted(10, 4, -10, -4);
        maler.setPen(palette().color(QPalette::WindowText));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(rahmen);
        // The share is capped at 100 so the bar never leaves the frame. With a frame 100 pixels
        // high, 40 percent fills 40 pixels and 130 percent fills all 100.
        const int hoehe = rahmen.height() * std::min(m_prozent, 100) / 100;
        // The bar turns red at exactly 100 percent.
        const QColor farbe = m_prozent >= 100 ? QColor(192, 0, 0) : QColor(0, 0, 128);
        // The fill ends on the frame's bottom line and starts one pixel in from the left, so at 0
        // percent its height is 0 and nothing is drawn.
        maler.fillRect(QRect(rahmen.left() + 1, rahmen.bottom() - hoehe + 1, rahmen.width() - 1, hoehe), farbe);
    }

private:
    int m_prozent;
};

} // namespace

frmBudgetWarnung::frmBudgetWarnung(const Verbrauchsalarm& alarm, std::function<void()> trennen)
{
    warnfenster::einrichten(*this, false);
    setObjectName(QStringLiteral("frmBudgetWarnung"));
    const Alarmtext& a = alarm.text;
    lblUeberschrift = new QLabel(a.ueberschrift);
    QFont gross = lblUeberschrift->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.3);
    lblUeberschrift->setFont(gross);
    lblText = new QLabel(a.text);
    lblText->setWordWrap(true);
    lblRest = new QLabel(a.rest);
    QPalette farbe = lblRest->palette();
    // The rest takes the colour the bar would have: dark red once the amount is exceeded, dark
    // blue before that.
    farbe.setColor(QPalette::WindowText, a.ueberschritten ? QColor(192, 0, 0) : QColor(0, 0, 128));
    lblRest->setPalette(farbe);
    auto* zeilen = new QFormLayout;
    zeilen->addRow(a.betragBeschriftung, new QLabel(a.betrag));
    zeilen->addRow(QStringLiteral("Verbraucht:"), new QLabel(a.verbraucht));
    zeilen->addRow(a.restBeschriftung, lblRest);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(new QLabel(warnfenster::bildtext(QStringLiteral("⚠"))), 0, Qt::AlignTop);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(lblUeberschrift);
    rechts->addWidget(lblText);
    rechts->addLayout(zeilen);
    mitte->addLayout(rechts, 1);
    mitte->addWidget(new Verbrauchsbalken(a.prozent));
    cmdTrennen = new QPushButton(QStringLiteral("Trennen"));
    cmdFortsetzen = new QPushButton(QStringLiteral("Fortsetzen"));
    auto* knoepfe = warnfenster::knopfzeile({cmdTrennen, cmdFortsetzen});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mitte);
    layout->addLayout(knoepfe);
    setMinimumWidth(420);
    // An empty callback only closes the window.
    connect(cmdTrennen, &QPushButton::clicked, this, [this, trennen = std::move(trennen)] {
        if (trennen)
            trennen();
        close();
    });
    connect(cmdFortsetzen, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace tarimon
