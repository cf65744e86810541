// The chart area of the window.
#include "tariff-graph/gui/Diagrammfeld.h"

#include "tariff-graph/Grafikkosten.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace tarimon::tarifgrafik {

Diagrammfeld::Diagrammfeld(const Tarifgrafiktexte& texte, QWidget* eltern)
    : QWidget(eltern), m_texte(texte), m_zeichnung(texte)
{
    // Mouse tracking delivers mouseMoveEvent without a pressed button, so the bar under a hovering
    // pointer is reported. StrongFocus lets the Left and Right keys reach keyPressEvent.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Tarifgrafik"));
}

void Diagrammfeld::setzen(Diagrammdaten daten)
{
    m_daten = std::move(daten);
    // The keyboard choice survives new data only while it still indexes a bar. With 5 bars, a
    // choice of 6 falls back to -1, meaning no bar is chosen.
    const int anzahl = static_cast<int>(Tarifzeichnung::balken(*m_daten).size());
    if (m_gewaehlt >= anzahl)
        m_gewaehlt = -1;
    update();
}

void Diagrammfeld::leeren()
{
    m_daten.reset();
    m_gewaehlt = -1;
    update();
}

QString Diagrammfeld::balkentext(const Balken& balken) const
{
    if (!m_daten)
        return {};
    // A comparison bar's `band` indexes the compared tariff's bands and costs; any other bar
    // indexes the main tariff's.
    const Diagrammtarif& t = balken.vergleich ? *m_daten->vergleich : m_daten->tarif;
    const Grafikband& b = t.liste.baender[balken.band];
    QString text;
    // The tariff name is prefixed only in a comparison, where the status text must say which of
    // the two tariffs a bar belongs to.
    if (m_daten->vergleich)
        text = t.name + QStringLiteral(": ");
    return text + b.name + QStringLiteral(", ") + Tarifgrafiktexte::stunden(b) + QStringLiteral(", Einheit ") +
           m_texte.einheit(b.einheit) + QStringLiteral(", Preis ") +
           m_texte.geld(Geld::ausDouble(alsDezimal(b.preis)), false, 4) + QStringLiteral(", Kosten ") +
           m_texte.geld(t.kosten.value(balken.band));
}

void Diagrammfeld::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    if (!m_daten) {
        maler.fillRect(rect(), Qt::white);
        return;
    }
    m_zeichnung.zeichnen(maler, *m_daten, QRectF(rect()));
    // The frame is drawn only while the widget has focus, because only then do the arrow keys move
    // the choice.
    if (m_gewaehlt >= 0 && hasFocus()) {
        // The bar chosen with the keyboard gets a frame.
        const QRectF bild = Tarifzeichnung::abbildung(QRectF(rect()), *m_daten);
        // `mass` converts twips to pixels. A picture 2050 pixels wide gives 2050 / 4100 = 0.5
        // pixel per twip, so a bar 144 twips wide is framed at 72 pixels plus the 3-pixel margin.
        const double mass = bild.width() / Tarifzeichnung::Breite;
        const QRectF f = Tarifzeichnung::balken(*m_daten)[m_gewaehlt].flaeche;
        maler.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
        maler.drawRect(
            QRectF(bild.left() + f.left() * mass, bild.top() + f.top() * mass, f.width() * mass, f.height() * mass)
                .adjusted(-3, -3, 3, 3));
    }
}

void Diagrammfeld::zeigen(int balken, const QPoint& stelle, bool alsTipp)
{
    // zeigen is called only after its callers have checked that m_daten holds data. Index -1
    // yields an empty text, which hides the tooltip and clears the status line.
    const QList<Balken> alle = Tarifzeichnung::balken(*m_daten);
    const QString text = balken >= 0 ? balkentext(alle[balken]) : QString();
    if (alsTipp) {
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(mapToGlobal(stelle), QString(text).replace(QStringLiteral(", "), QStringLiteral("\n")),
                               this);
    }
    emit balkenGezeigt(text);
}

void Diagrammfeld::mouseMoveEvent(QMouseEvent* ereignis)
{
    if (!m_daten)
        return;
    const QRectF bild = Tarifzeichnung::abbildung(QRectF(rect()), *m_daten);
    const double mass = bild.width() / Tarifzeichnung::Breite;
    // This inverts the mapping used in paintEvent, turning the pointer position back into twips of
    // the chart frame.
    const QPointF twips = (ereignis->position() - bild.topLeft()) / mass;
    int treffer = -1;
    const QList<Balken> alle = Tarifzeichnung::balken(*m_daten);
    for (int i = 0; i < alle.size(); ++i) {
        // The whole column above a bar counts, so low bars are easy to hit.
        const QRectF& f = alle[i].flaeche;
        // A bar counts as hit anywhere from 100 twips down to its bottom edge. If columns overlap,
        // the later index wins because the loop does not stop at the first hit.
        if (twips.x() >= f.left() && twips.x() <= f.right() && twips.y() >= 100 && twips.y() <= f.bottom())
            treffer = i;
    }
    zeigen(treffer, ereignis->position().toPoint(), true);
}

void Diagrammfeld::leaveEvent(QEvent*)
{
    // Leaving the widget clears the status line. The keyboard choice stays as it was.
    emit balkenGezeigt(QString());
}

void Diagrammfeld::keyPressEvent(QKeyEvent* ereignis)
{
    if (!m_daten || (ereignis->key() != Qt::Key_Left && ereignis->key() != Qt::Key_Right)) {
        QWidget::keyPressEvent(ereignis);
        return;
    }
    const int anzahl = static_cast<int>(Tarifzeichnung::balken(*m_daten).size());
    if (anzahl == 0)
        return;
    // Both directions wrap around. With 4 bars, Right from 3 goes to 0, and Left from 0 goes to 3.
    // From -1 (nothing chosen), Right starts at 0 and Left starts at 3.
    if (ereignis->key() == Qt::Key_Right)
        m_gewaehlt = m_gewaehlt + 1 >= anzahl ? 0 : m_gewaehlt + 1;
    else
        m_gewaehlt = m_gewaehlt <= 0 ? anzahl - 1 : m_gewaehlt - 1;
    zeigen(m_gewaehlt, QPoint(), false);
    update();
}

} // namespace tarimon::tarifgrafik
