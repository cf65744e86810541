// The chart area of the window: draws the chart with Tarifzeichnung into
// whatever size the window gives it (sharp on any screen, since it is drawn
// as lines and text, not scaled pixels), and tells the values of the bar
// under the pointer, or of the bar chosen with the arrow keys.
#pragma once

#include "tariff-graph/gui/Tarifzeichnung.h"

#include <QWidget>

#include <optional>

namespace tarimon::tarifgrafik {

class Diagrammfeld : public QWidget {
    Q_OBJECT
public:
    Diagrammfeld(const Tarifgrafiktexte& texte, QWidget* eltern = nullptr);

    void setzen(Diagrammdaten daten);
    void leeren();
    const std::optional<Diagrammdaten>& daten() const { return m_daten; }

    // "Tag, 7-18 Uhr, Einheit 90 sek, Preis 0,0600 EUR, Kosten 0,24 EUR".
    QString balkentext(const Balken& balken) const;

    QSize sizeHint() const override { return {620, 302}; }
    QSize minimumSizeHint() const override { return {310, 151}; }

signals:
    void balkenGezeigt(const QString& text);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void leaveEvent(QEvent* ereignis) override;

private:
    void zeigen(int balken, const QPoint& stelle, bool alsTipp);

    const Tarifgrafiktexte& m_texte;
    Tarifzeichnung m_zeichnung;
    std::optional<Diagrammdaten> m_daten;
    int m_gewaehlt = -1;
};

} // namespace tarimon::tarifgrafik
