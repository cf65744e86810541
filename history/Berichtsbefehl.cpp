/*
 * Parses the argument list of tarimon-bericht into a Berichtsbefehl. It walks the arguments once
 * and returns an invalid-argument error with a German message at the first one that does not fit.
 * It then derives the period from the dates given and from today. isoDatum checks the shape of a
 * date with a pattern before Qt parses it.
 */
#include "history/Berichtsbefehl.h"

#include "common/Fehler.h"

#include <QRegularExpression>

namespace tarimon::verlauf {

namespace {

// Every rejection in lesen goes through here, so all argument errors carry the same error number.
Fehler falsch(const QString& text)
{
    return Fehler{fehlernr::UngueltigesArgument, text};
}

} // namespace

QDate isoDatum(const QString& text)
{
    // The pattern allows exactly four, two and two digits and nothing around them; fromString then
    // gives an invalid date for days that do not exist.
    static const QRegularExpression muster(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!muster.match(text).hasMatch())
        return {};
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QString Berichtsbefehl::aufruf()
{
    return QStringLiteral("Aufruf: tarimon-bericht [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT] "
                          "[--summen tag|woche|monat|ziel|tarif|kategorie] [--csv|--json] "
                          "[--datenbank <Tarimon530.mdb>] [--benutzer <Name>]\n");
}

Ergebnis<Berichtsbefehl> Berichtsbefehl::lesen(const QStringList& argumente, const QDate& heute)
{
    Berichtsbefehl b;
    QDate von;
    QDate bis;
    bool formGewaehlt = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente.at(i);
        // Help only sets a flag and parsing goes on, so a bad argument after --hilfe is still an
        // error.
        if (a == QLatin1String("--hilfe") || a == QLatin1String("--help")) {
            b.hilfe = true;
            continue;
        }
        if (a == QLatin1String("--csv") || a == QLatin1String("--json")) {
            // A second choice of form is rejected even when it repeats the first, e.g. "--csv
            // --csv".
            if (formGewaehlt)
                return falsch(QStringLiteral("Bitte nur eine Ausgabeform angeben: --csv oder --json."));
            formGewaehlt = true;
            b.form = a == QLatin1String("--csv") ? Berichtsform::Csv : Berichtsform::Json;
            continue;
        }
        const bool mitWert = a == QLatin1String("--von") || a == QLatin1String("--bis") ||
                             a == QLatin1String("--summen") || a == QLatin1String("--datenbank") ||
                             a == QLatin1String("--benutzer");
        if (!mitWert)
            return falsch(QStringLiteral("Unbekannte Angabe „%1“.").arg(a));
        // An option that needs a value but stands last has nothing to read.
        if (i + 1 >= argumente.size())
            return falsch(QStringLiteral("Nach %1 fehlt der Wert.").arg(a));
        // The pre-increment consumes the value so the loop does not take it for an option; a value
        // that itself starts with "--" is taken as it stands.
        const QString wert = argumente.at(++i);
        if (a == QLatin1String("--von") || a == QLatin1String("--bis")) {
            const QDate tag = isoDatum(wert);
            if (!tag.isValid())
                return falsch(QStringLiteral("„%1“ ist kein Datum der Form JJJJ-MM-TT.").arg(wert));
            (a == QLatin1String("--von") ? von : bis) = tag;
        } else if (a == QLatin1String("--summen")) {
            static const QList<std::pair<QString, Gruppierung>> arten{
                {QStringLiteral("tag"), Gruppierung::Tag},     {QStringLiteral("woche"), Gruppierung::Woche},
                {QStringLiteral("monat"), Gruppierung::Monat}, {QStringLiteral("ziel"), Gruppierung::Ziel},
                {QStringLiteral("tarif"), Gruppierung::Tarif}, {QStringLiteral("kategorie"), Gruppierung::Kategorie}};
            // The reset makes a later invalid --summen fail even after an earlier valid one.
            b.summen.reset();
            for (const auto& [name, art] : arten) {
                if (wert == name)
                    b.summen = art;
            }
            if (!b.summen)
                return falsch(QStringLiteral("--summen kennt tag, woche, monat, ziel, tarif und kategorie, nicht „%1“.")
                                  .arg(wert));
        } else if (a == QLatin1String("--datenbank")) {
            if (wert.isEmpty())
                return falsch(QStringLiteral("Nach --datenbank fehlt der Wert."));
            b.datenbank = wert;
        } else {
            b.benutzer = wert;
        }
    }
    // Example: only --bis 2004-03-15 gives 2004-03-01 to 2004-03-15; only --von gives that day up
    // to heute.
    if (!von.isValid() && !bis.isValid()) {
        b.zeitraum = Zeitraum::um(Zeitraumart::Monat, heute);
    } else {
        b.zeitraum.von = von.isValid() ? von : QDate(bis.year(), bis.month(), 1);
        b.zeitraum.bis = bis.isValid() ? bis : heute;
    }
    // This also catches a --von after today when no --bis is given.
    if (b.zeitraum.von > b.zeitraum.bis)
        return falsch(QStringLiteral("Der Zeitraum endet vor seinem Beginn (%1 bis %2).")
                          .arg(b.zeitraum.von.toString(Qt::ISODate), b.zeitraum.bis.toString(Qt::ISODate)));
    return b;
}

} // namespace tarimon::verlauf
