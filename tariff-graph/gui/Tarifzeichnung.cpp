// The chart of the tariff graph.
#include "tariff-graph/gui/Tarifzeichnung.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarimon::tarifgrafik {

namespace {

// The y axis grows downwards in twips. Bars stand on 1770 and rise by at most BalkenHoehe, which
// is reached when a value equals skalenmaximum, so the top of the tallest possible bar is at 140.
constexpr double GrundY = 1770; // the bars stand on this line
constexpr double BalkenHoehe = 1630;
// Font heights in twips: the hour and scale labels must fit their 150 and
// 81.5 twips, the bar labels a bar of one hour.
constexpr int Schriftskala = 56;
constexpr int Schriftklein = 82;
constexpr int Schriftgross = 96;

// Gives the x position of an hour's label. Hour 3 gives 730 and hour 12 gives 2060; hours from 10
// on are shifted 20 twips to the left.
double stundenX(int stunde)
{
    return 280 + 150 * stunde - (stunde >= 10 ? 20 : 0);
}

// Pixel size is given in twips because the painter is already scaled to twips, so the text grows
// and shrinks with the chart.
QFont schrift(int twips, bool fett = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(twips);
    f.setBold(fett);
    return f;
}

} // namespace

int Tarifzeichnung::markerX(const QTime& zeit)
{
    // Gives the x position of the time marker. At 14:30 it is 280 + 2100 + 75 = 2455, so the
    // marker at a full hour falls on the left edge of that hour's bar (230 + 50 + 150 per hour).
    return static_cast<int>(std::lround(280 + 150 * zeit.hour() + 2.5 * zeit.minute()));
}

QRectF Tarifzeichnung::abbildung(const QRectF& ziel, const Diagrammdaten& daten)
{
    const double h = hoehe(daten);
    // Taking the smaller of the two scales keeps the proportions. For a target of 820 x 500
    // without a comparison, the scale is min(0.2, 0.25) = 0.2, giving a picture of 820 x 400
    // centred with 50 pixels free above and below.
    const double mass = std::min(ziel.width() / Breite, ziel.height() / h);
    const QSizeF groesse(Breite * mass, h * mass);
    return {ziel.center() - QPointF(groesse.width() / 2, groesse.height() / 2), groesse};
}

double Tarifzeichnung::wert(const Diagrammdaten& daten, const Diagrammtarif& tarif, int band)
{
    // In the unit view the value is the band's unit length. In the cost view it is the band's
    // cost, or 0 when the cost list is shorter than the band list.
    if (daten.einheitenlaengen)
        return tarif.liste.baender[band].einheit;
    return band < tarif.kosten.size() ? tarif.kosten[band].toDouble() : 0.0;
}

double Tarifzeichnung::skalenmaximum(const Diagrammdaten& daten)
{
    double groesster = 0;
    const auto durch = [&](const Diagrammtarif& t) {
        for (int i = 0; i < t.liste.baender.size(); ++i)
            groesster = std::max(groesster, wert(daten, t, i));
    };
    durch(daten.tarif);
    if (daten.vergleich)
        durch(*daten.vergleich);
    // Headroom keeps the tallest bar below the top tick. A largest cost of 0.24 gives a scale of
    // 0.34, and a largest unit of 90 gives 100.
    return groesster + (daten.einheitenlaengen ? 10.0 : 0.1);
}

QList<Balken> Tarifzeichnung::balken(const Diagrammdaten& daten)
{
    QList<Balken> ergebnis;
    const double m = skalenmaximum(daten);
    // Heights are proportional to the scale maximum. With a maximum of 0.34, a cost of 0.24 gives
    // 0.24 * 1630 / 0.34 ≈ 1150.6 twips.
    const auto hoehe = [&](double v) { return v * BalkenHoehe / m; };
    if (!daten.vergleich) {
        double x = 230;
        for (int i = 0; i < daten.tarif.liste.baender.size(); ++i) {
            const Grafikband& b = daten.tarif.liste.baender[i];
            // Bands follow each other from their own start hours; a gap
            // (hours without band) stays empty.
            x = 230 + 150 * b.beginn;
            const double v = wert(daten, daten.tarif, i);
            // Bars with a value of 0 or less are left out, so list positions differ from band
            // indexes. That is why each Balken carries its own `band`.
            if (v > 0) {
                const double h = hoehe(v);
                ergebnis.append({QRectF(x + 50, GrundY - h, 150.0 * b.stunden - 6, h), false, i});
            }
        }
        return ergebnis;
    }
    // Two tariffs: per hour a pair of bars, the first tariff left.
    for (int stunde = 0; stunde < 24; ++stunde) {
        const double x = 230 + 150 * stunde;
        const int a = bandZurStunde(daten.tarif.liste, stunde);
        const int b = bandZurStunde(daten.vergleich->liste, stunde);
        if (a >= 0) {
            const double v = wert(daten, daten.tarif, a);
            if (v > 0)
                ergebnis.append({QRectF(x + 50, GrundY - hoehe(v), 70, hoehe(v)), false, a});
        }
        if (b >= 0) {
            const double v = wert(daten, *daten.vergleich, b);
            if (v > 0)
                ergebnis.append({QRectF(x + 122, GrundY - hoehe(v), 70, hoehe(v)), true, b});
        }
    }
    return ergebnis;
}

void Tarifzeichnung::zeichnen(QPainter& maler, const Diagrammdaten& daten, const QRectF& ziel) const
{
    // The save here and the restore at the end give the caller back its painter unchanged,
    // including pen, transform and render hints.
    maler.save();
    maler.fillRect(ziel, Qt::white);
    const QRectF bild = abbildung(ziel, daten);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    maler.translate(bild.topLeft());
    // From here on all coordinates are twips. The x and y factors are equal because abbildung
    // keeps the frame's proportions.
    maler.scale(bild.width() / Breite, bild.height() / hoehe(daten));

    const QColor farbe = daten.einheitenlaengen ? einheitenfarbe() : kostenfarbe();
    const QColor beschriftung = daten.einheitenlaengen ? QColor(224, 224, 224) : QColor(255, 192, 192);
    const Bandliste& liste = daten.tarif.liste;

    // Axis unit.
    maler.setPen(Qt::black);
    maler.setFont(schrift(Schriftklein));
    maler.drawText(QRectF(150, 15, 600, 110), Qt::AlignLeft | Qt::AlignTop,
                   daten.einheitenlaengen ? QStringLiteral("sek") : m_texte.achseneinheit());

    // Hour labels; hours where a band starts in the view's colour.
    for (int h = 0; h < 24; ++h) {
        bool beginnt = false;
        for (const Grafikband& b : liste.baender)
            beginnt = beginnt || b.beginn == h;
        maler.setPen(beginnt ? farbe : QColor(Qt::black));
        // For hours from 10 on, the +20 cancels the shift inside stundenX, so every label box is
        // centred on 280 + 150 per hour, the left edge of that hour's bar.
        maler.drawText(QRectF(stundenX(h) - 75 + (h >= 10 ? 20 : 0), 1840, 150, 120), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(h));
    }
    maler.setPen(Qt::black);
    maler.drawText(QRectF(stundenX(24) - 40, 1840, 300, 120), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Uhr"));

    // Axes: a light line with its shadow.
    maler.setPen(QPen(QColor(128, 128, 128), 12));
    maler.drawLine(QPointF(200, 1800), QPointF(3930, 1800));
    maler.drawLine(QPointF(198, 1800), QPointF(198, 120));
    maler.setPen(QPen(QColor(255, 255, 255), 8));
    maler.drawLine(QPointF(200, 1812), QPointF(3930, 1812));
    maler.drawLine(QPointF(186, 1800), QPointF(186, 120));

    // Scale: 21 ticks.
    const double m = skalenmaximum(daten);
    maler.setPen(Qt::black);
    maler.setFont(schrift(Schriftskala));
    for (int i = 0; i <= 20; ++i) {
        // There are 21 ticks, one every 81.5 twips, with y rounded. Tick 1 lands at 1688, and tick
        // 20 lands at 140, the height of a bar whose value equals the maximum.
        const double y = 1770 - std::round(81.5 * i);
        const double v = m * i / 20.0;
        // Above 100 the labels are whole numbers; otherwise they have two decimals with the
        // format's separator. With a maximum of 0.34, tick 10 shows 0.17, written with that
        // separator.
        const QString fest = m > 100 ? QString::number(std::lround(v))
                                     : QString::number(v, 'f', 2).replace(u'.', m_texte.format().dezimaltrenner);
        maler.drawText(QRectF(0, y - 50, 170, 100), Qt::AlignRight | Qt::AlignVCenter, fest);
        maler.drawLine(QPointF(175, y), QPointF(198, y));
    }

    // Bars with their labels.
    maler.setFont(schrift(Schriftgross));
    for (const Balken& b : balken(daten)) {
        const Diagrammtarif& t = b.vergleich ? *daten.vergleich : daten.tarif;
        const QColor f = b.vergleich ? vergleichsfarbe() : farbe;
        maler.setPen(QPen(QColor(224, 224, 224), 8));
        maler.setBrush(f);
        maler.drawRect(b.flaeche);
        maler.setPen(QPen(Qt::black, 6));
        maler.setBrush(Qt::NoBrush);
        // The black outline reaches 6 twips beyond the bar on the left, right and top, but not
        // below, so it ends on the base line.
        maler.drawRect(b.flaeche.adjusted(-6, -6, 6, 0));
        if (daten.vergleich)
            continue; // paired bars are too narrow for text; the pointer tells the values
        const Grafikband& band = t.liste.baender[b.band];
        QStringList zeilen;
        if (daten.einheitenlaengen) {
            zeilen << m_texte.einheit(band.einheit);
        } else {
            zeilen << band.name << m_texte.geld(t.kosten.value(b.band), true);
        }
        // The labels run upwards inside the bar, as many lines as it is wide.
        maler.save();
        maler.setPen(beschriftung);
        // The origin moves to the bar's lower left and is turned by -90 degrees. Text then runs
        // upwards, and successive lines step rightwards across the bar.
        maler.translate(b.flaeche.left() + 20, GrundY - 30);
        maler.rotate(-90);
        // This counts how many lines of 111 twips fit across the bar. A bar 1644 wide holds (1624)
        // / 111 = 14; a one-hour bar 144 wide holds 1; the minimum is always 1.
        const int platz = std::max(1, static_cast<int>((b.flaeche.width() - 20) / (Schriftgross + 15)));
        for (int z = 0; z < std::min<int>(platz, zeilen.size()); ++z)
            maler.drawText(QRectF(0, z * (Schriftgross + 15), 1700, Schriftgross + 15), Qt::AlignLeft | Qt::AlignTop,
                           zeilen[z]);
        maler.restore();
    }

    // The cheaper tariff of each hour gets a mark above its bar.
    if (daten.vergleich && !daten.einheitenlaengen) {
        for (int stunde = 0; stunde < 24; ++stunde) {
            const int a = bandZurStunde(liste, stunde);
            const int b = bandZurStunde(daten.vergleich->liste, stunde);
            if (a < 0 || b < 0)
                continue;
            const Geld ka = daten.tarif.kosten.value(a);
            const Geld kb = daten.vergleich->kosten.value(b);
            if (ka == kb)
                continue;
            const bool linksGuenstiger = ka < kb;
            // The mark is centred on the cheaper bar: 50 + 35 for the left bar, 122 + 35 for the
            // right one.
            const double x = 230 + 150 * stunde + (linksGuenstiger ? 85 : 157);
            const double v = (linksGuenstiger ? ka : kb).toDouble();
            // The tip points down and sits 40 twips above the top of the cheaper bar, computed
            // with the same height formula as the bars.
            const double y = GrundY - v * BalkenHoehe / m - 40;
            maler.setPen(Qt::NoPen);
            maler.setBrush(QColor(0, 140, 0));
            const QPointF spitze[] = {{x - 30, y - 50}, {x + 30, y - 50}, {x, y}};
            maler.drawPolygon(spitze, 3);
        }
        // Legend.
        maler.setFont(schrift(Schriftklein));
        const auto eintrag = [&](double x, const QColor& f, const QString& text) {
            maler.setPen(Qt::NoPen);
            maler.setBrush(f);
            maler.drawRect(QRectF(x, Hoehe + 5, 80, 80));
            maler.setPen(Qt::black);
            maler.drawText(QRectF(x + 110, Hoehe - 15, 1500, 120), Qt::AlignLeft | Qt::AlignVCenter, text);
        };
        eintrag(280, farbe, daten.tarif.name);
        eintrag(2080, vergleichsfarbe(), daten.vergleich->name);
        if (!daten.einheitenlaengen) {
            maler.setPen(Qt::NoPen);
            maler.setBrush(QColor(0, 140, 0));
            const QPointF zeichen[] = {{3560, Hoehe + 20}, {3620, Hoehe + 20}, {3590, Hoehe + 70}};
            maler.drawPolygon(zeichen, 3);
            maler.setPen(Qt::black);
            maler.drawText(QRectF(3650, Hoehe - 15, 450, 120), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("günstiger"));
        }
    }

    // The current time.
    const int x = markerX(daten.jetzt);
    maler.setPen(QPen(QColor(0, 0, 0), 8));
    maler.drawLine(QPointF(x, 90), QPointF(x, 1775));
    // The time box is centred on the marker but never left of 400, so its left edge stays at 260
    // or more. At 00:00 (x 280) the box spans 260 to 540.
    const int kasten = x < 390 ? 400 : x;
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe);
    const QRectF zeitfeld(kasten - 140, 30, 280, 120);
    maler.drawRect(zeitfeld);
    maler.setPen(Qt::white);
    maler.setFont(schrift(Schriftklein, true));
    maler.drawText(zeitfeld, Qt::AlignCenter, daten.jetzt.toString(QStringLiteral("hh:mm")));
    maler.restore();
}

} // namespace tarimon::tarifgrafik
