// Building the status text from the lines of each controller; the fields are
// joined in one pass so nothing in a number is read as a placeholder.
#include "capi-monitor/Statustext.h"

namespace tarimon::capi {

namespace {

QString zustandstext(const Rufslot& s)
{
    switch (s.zustand) {
    case Slotzustand::Klingelt:
        return QStringLiteral("klingelt");
    case Slotzustand::Ruft:
        return QStringLiteral("ruft");
    case Slotzustand::Verbunden:
        return QString(s.ankommend ? QStringLiteral("< ") : QStringLiteral("> ")) +
               (s.aktiv ? QStringLiteral("besetzt") : QStringLiteral("wartet"));
    case Slotzustand::Frei:
        break;
    }
    return {};
}

} // namespace

QString zeilentext(const Rufslot* slot)
{
    if (!slot)
        return QStringLiteral(",,,0");
    const Rufslot& s = *slot;
    QString eigene;
    QString gegenstelle;
    // A redirecting number goes with the number it was redirected from: our
    // own for an incoming call, the dialled one for an outgoing call.
    if (s.ankommend) {
        eigene = s.nummerA.alsText();
        if (!s.nummerC.leer())
            eigene += u'<' + s.nummerC.alsText();
        gegenstelle = s.nummerB.alsText();
    } else {
        eigene = s.nummerB.alsText();
        gegenstelle = s.nummerA.alsText();
        if (!s.nummerC.leer())
            gegenstelle += u'>' + s.nummerC.alsText();
    }
    return zustandstext(s) + u',' + eigene + u',' + gegenstelle + u',' + QString::number(s.dienstkennung);
}

QString statustext(const Rufslottabelle& tabelle)
{
    QString text;
    for (int k = 1; k <= tabelle.controllerAnzahl(); ++k) {
        const auto z = tabelle.zeilen(k);
        // One pass over the pattern: nothing in a line is read as a placeholder.
        text += QStringLiteral("%1:%2\r\n%3:%4\r\n")
                    .arg(QString::number(2 * k - 1), zeilentext(z.eins), QString::number(2 * k), zeilentext(z.zwei));
    }
    return text;
}

} // namespace tarimon::capi
