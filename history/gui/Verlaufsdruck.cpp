/*
 * Builds the printed history as one HTML table and hands it to Qt's text layout, which spreads it
 * over as many pages as needed. The period's total and the column headings come first, then every
 * connection, read page by page from the database in the list's sort order.
 */
#include "history/gui/Verlaufsdruck.h"

#include <QPrinter>
#include <QTextDocument>

namespace tarimon::verlauf {

Ergebnis<QString> druckdokument(const Verlaufsdatenbank& db, const Zeitraum& zeitraum, const Sortierung& sortierung,
                                const Verlaufstexte& texte)
{
    // The total is read before any row, so a database error here returns before the first page is
    // requested.
    const auto summe = db.summe(zeitraum);
    if (!summe)
        return summe.fehler();
    QString html = QStringLiteral("<h3>Verbindungsverlauf %1</h3><p>%2</p>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>")
                       .arg(zeitraum.text().toHtmlEscaped(), texte.summenzeile(*summe).toHtmlEscaped());
    for (int i = 0; i < Spaltenanzahl; ++i)
        html += QStringLiteral("<th>%1</th>").arg(spaltentitel(static_cast<Spalte>(i)).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    // An empty marker asks for the first page. Each page returns the marker of the next one, and
    // the loop ends when a page comes back without a marker.
    std::optional<Seitenmarke> marke;
    do {
        const auto seite = db.seite(zeitraum, sortierung, marke);
        if (!seite)
            return seite.fehler();
        for (const Verbindungseintrag& e : seite->zeilen) {
            html += QStringLiteral("<tr>");
            for (int i = 0; i < Spaltenanzahl; ++i)
                html += QStringLiteral("<td>%1</td>").arg(texte.zelle(e, static_cast<Spalte>(i)).toHtmlEscaped());
            html += QStringLiteral("</tr>");
        }
        marke = seite->marke;
    } while (marke);
    return html + QStringLiteral("</table>");
}

Erfolg drucken(QPrinter& drucker, const Verlaufsdatenbank& db, const Zeitraum& zeitraum, const Sortierung& sortierung,
               const Verlaufstexte& texte)
{
    // Any database error returns before the printer is touched.
    const auto html = druckdokument(db, zeitraum, sortierung, texte);
    if (!html)
        return html.fehler();
    // A small font on a landscape page lets the wide table fit across the page.
    drucker.setPageOrientation(QPageLayout::Landscape);
    QTextDocument dokument;
    QFont schrift = dokument.defaultFont();
    schrift.setPointSize(7);
    dokument.setDefaultFont(schrift);
    dokument.setHtml(*html);
    dokument.print(&drucker);
    return {};
}

} // namespace tarimon::verlauf
