// The chart as a picture.
#include "tariff-graph/gui/Bildausgabe.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace tarimon::tarifgrafik {

QImage Bildausgabe::bild(const Tarifzeichnung& zeichnung, const Diagrammdaten& daten, double pixelJeTwip)
{
    // The chart is measured in twips, and its pixel size is each twip dimension times pixelJeTwip,
    // rounded.
    const QSize groesse(qRound(Tarifzeichnung::Breite * pixelJeTwip),
                        qRound(Tarifzeichnung::hoehe(daten) * pixelJeTwip));
    QImage b(groesse, QImage::Format_ARGB32_Premultiplied);
    // The fill is needed because a new QImage's pixels are uninitialised and the chart does not
    // cover every pixel.
    b.fill(Qt::white);
    QPainter maler(&b);
    zeichnung.zeichnen(maler, daten, QRectF(QPointF(0, 0), QSizeF(groesse)));
    maler.end();
    return b;
}

Erfolg Bildausgabe::speichern(const QString& datei, const Tarifzeichnung& zeichnung, const Diagrammdaten& daten)
{
    QByteArray inhalt;
    // A ".svg" name in any letter case gives a vector file; every other name is saved as PNG.
    if (datei.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QBuffer puffer(&inhalt);
        puffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        // The SVG is 820 wide, and its height is the chart height divided by 5.
        const QSize groesse(820, qRound(Tarifzeichnung::hoehe(daten) / 5));
        svg.setSize(groesse);
        svg.setViewBox(QRect(QPoint(0, 0), groesse));
        svg.setTitle(QStringLiteral("Tarifgrafik"));
        svg.setDescription(daten.tarif.name);
        QPainter maler(&svg);
        zeichnung.zeichnen(maler, daten, QRectF(QPointF(0, 0), QSizeF(groesse)));
        maler.end();
    } else {
        QBuffer puffer(&inhalt);
        puffer.open(QIODevice::WriteOnly);
        if (!bild(zeichnung, daten).save(&puffer, "PNG"))
            return Fehler{fehlernr::GeraeteEinAusgabefehler, QStringLiteral("Das Bild konnte nicht erzeugt werden.")};
    }
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any existing
    // file untouched.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly) || ziel.write(inhalt) != inhalt.size() || !ziel.commit())
        return Fehler{
            fehlernr::PfadNichtGefunden,
            QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(datei, ziel.errorString())};
    return {};
}

} // namespace tarimon::tarifgrafik
