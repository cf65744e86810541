// The bar chart of the history: the total cost of each day or month of the
// period, drawn with QPainter from the sums the database computed (one bar
// per group with connections; days without connections stay empty).
#pragma once

#include "history/Verlaufsdaten.h"
#include "history/Verlaufstexte.h"
#include "history/Zeitraum.h"

#include <QWidget>

namespace tarimon::verlauf {

class Kostendiagramm : public QWidget {
    Q_OBJECT
public:
    Kostendiagramm(Verlaufstexte texte, QWidget* eltern = nullptr);

    // `tage`: the bars are days (else months) from `zeitraum.von` to `zeitraum.bis`.
    void zeigen(const Zeitraum& zeitraum, bool tage, const QList<Gruppensumme>& summen);
    const QList<Gruppensumme>& balken() const { return m_balken; }
    // The bars' geometry, also for painting elsewhere (printing, pictures).
    void zeichnen(QPainter& maler, const QRect& flaeche) const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    Verlaufstexte m_texte;
    QList<Gruppensumme> m_balken; // every day or month of the period, empty ones included
    bool m_tage = true;
};

} // namespace tarimon::verlauf
