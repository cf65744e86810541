/*
 * Draws a bar chart of total costs, with one bar for each day or month of a period. zeigen turns
 * the group sums into bars that cover the whole period, including days without connections, and
 * asks for a repaint. zeichnen scales all bars to the highest total and labels only as many bars
 * as fit. paintEvent draws over the whole widget.
 */
#include "history/gui/Kostendiagramm.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tarimon::verlauf {

Kostendiagramm::Kostendiagramm(Verlaufstexte texte, QWidget* eltern) : QWidget(eltern), m_texte(std::move(texte))
{
    setMinimumSize(320, 200);
}

void Kostendiagramm::zeigen(const Zeitraum& zeitraum, bool tage, const QList<Gruppensumme>& summen)
{
    m_tage = tage;
    m_balken.clear();
    // Sums are matched to bars by their date, so a bar finds its sum only when a group's tag is
    // exactly that day, or that month's first day.
    QHash<QDate, Summe> nachTag;
    for (const Gruppensumme& g : summen)
        nachTag.insert(g.tag, g.summe);
    // A free range of years by days would give bars too thin to see; the
    // window offers months for those.
    QDate d = tage ? zeitraum.von : QDate(zeitraum.von.year(), zeitraum.von.month(), 1);
    for (; d.isValid() && d <= zeitraum.bis; d = tage ? d.addDays(1) : d.addMonths(1)) {
        const QString name = tage ? d.toString(QStringLiteral("dd.MM.")) : d.toString(QStringLiteral("MM/yyyy"));
        // A day without a sum gets a default-constructed Summe.
        m_balken.append({name, d, nachTag.value(d)});
    }
    update();
}

void Kostendiagramm::zeichnen(QPainter& maler, const QRect& flaeche) const
{
    maler.save();
    maler.fillRect(flaeche, palette().base());
    const QFontMetrics fm(maler.font());
    Geld hoechster;
    for (const Gruppensumme& b : m_balken)
        hoechster = std::max(hoechster, b.summe.gesamt);
    const QString obenText = m_texte.geld(hoechster);
    // The left margin is as wide as the label of the highest amount plus 8 pixels.
    const int links = flaeche.left() + fm.horizontalAdvance(obenText) + 8;
    const int unten = flaeche.bottom() - fm.height() - 6;
    const int oben = flaeche.top() + fm.height();
    const QRect feld(QPoint(links, oben), QPoint(flaeche.right() - 8, unten));
    maler.setPen(palette().text().color());
    maler.drawLine(feld.bottomLeft(), feld.bottomRight());
    maler.drawLine(feld.bottomLeft(), feld.topLeft());
    maler.drawText(QRect(flaeche.left(), oben - fm.height() / 2, links - flaeche.left() - 4, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, obenText);
    // When nothing is above zero, the chart shows a message instead of bars, which also avoids a
    // division by zero below.
    if (m_balken.isEmpty() || hoechster.zehntausendstel() <= 0) {
        maler.drawText(feld, Qt::AlignCenter, QStringLiteral("Keine Kosten in diesem Zeitraum"));
        maler.restore();
        return;
    }
    const double breite = static_cast<double>(feld.width()) / m_balken.size();
    // Label every n-th bar so that the labels do not overlap.
    const int schritt =
        std::max(1, static_cast<int>((fm.horizontalAdvance(QStringLiteral("00.00.")) + 6) / breite) + 1);
    for (qsizetype i = 0; i < m_balken.size(); ++i) {
        const Gruppensumme& b = m_balken.at(i);
        const double anteil = static_cast<double>(b.summe.gesamt.zehntausendstel()) / hoechster.zehntausendstel();
        // Two pixels are kept free so that the tallest bar does not cover the top of the axis.
        const int hoehe = static_cast<int>(anteil * (feld.height() - 2));
        const int x = feld.left() + static_cast<int>(i * breite);
        // Bars keep a one-pixel gap on each side and are never narrower than 1 pixel.
        const QRect balken(x + 1, feld.bottom() - hoehe, std::max(1, static_cast<int>(breite) - 2), hoehe);
        // A bar whose height is zero or below is not filled.
        if (hoehe > 0)
            maler.fillRect(balken, palette().highlight());
        if (i % schritt == 0)
            maler.drawText(QRect(x, unten + 3, static_cast<int>(breite * schritt), fm.height()),
                           Qt::AlignLeft | Qt::AlignTop, b.name);
    }
    maler.restore();
}

void Kostendiagramm::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    zeichnen(maler, rect());
}

} // namespace tarimon::verlauf
