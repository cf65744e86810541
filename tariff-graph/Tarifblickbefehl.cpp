// The command line of Tarifblick.
#include "tariff-graph/Tarifblickbefehl.h"

namespace tarimon::tarifgrafik {

namespace {

Fehler falsch(const QString& text)
{
    // Every failure of the command line carries the same error number; only the German text
    // differs.
    return Fehler{fehlernr::UngueltigesArgument, text};
}

// A whole number from `von` to `bis`, or nothing.
std::optional<int> zahlIn(const std::optional<QString>& text, int von, int bis)
{
    bool ok = false;
    // A missing value leaves ok false, so it is refused like text that is no number.
    const int n = text ? text->toInt(&ok) : 0;
    if (!ok || n < von || n > bis)
        return std::nullopt;
    return n;
}

} // namespace

// Example: "Telekom\City /Benutzer Gast" gives the key "Telekom\City" and the user "Gast"; a line
// without "/Benutzer" is all key with an empty user.
void Tarifblickbefehl::schluesselUndBenutzer(const QString& zeile, QString& schluessel, QString& benutzer)
{
    static const QString Schalter = QStringLiteral("/Benutzer");
    const qsizetype stelle = zeile.indexOf(Schalter);
    if (stelle < 0) {
        schluessel = zeile;
        benutzer.clear();
        return;
    }
    // Skips the one character after "/Benutzer", the blank that joining put there.
    benutzer = zeile.mid(stelle + Schalter.size() + 1);
    // With "/Benutzer" at position 0 or 1 nothing is left before the dropped character, so the key
    // is empty.
    schluessel = stelle >= 2 ? zeile.left(stelle - 1) : QString();
}

Ergebnis<Tarifblickbefehl> Tarifblickbefehl::lesen(const QStringList& argumente)
{
    Tarifblickbefehl b;
    QStringList woerter;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        // Consumes the next argument by advancing i, so a switch's value is never read again as a
        // word; a switch that ends the list gets nothing.
        const auto wert = [&]() -> std::optional<QString> {
            if (i + 1 >= argumente.size())
                return std::nullopt;
            return argumente[++i];
        };
        if (a == QStringLiteral("--liste")) {
            b.liste = true;
        } else if (a == QStringLiteral("--export")) {
            const auto w = wert();
            if (!w || w->isEmpty())
                return falsch(QStringLiteral("Nach --export fehlt der Dateiname."));
            const QString klein = w->toLower();
            if (!klein.endsWith(QStringLiteral(".png")) && !klein.endsWith(QStringLiteral(".svg")))
                return falsch(QStringLiteral("Die Exportdatei muss auf .png oder .svg enden: ") + *w);
            b.exportdatei = *w;
        } else if (a == QStringLiteral("--ansicht")) {
            const auto w = wert();
            // A missing value is an empty optional, which equals none of the letters and so gives
            // the error.
            if (w == QStringLiteral("V"))
                b.ansicht = Ansicht::Verbindungsgebuehren;
            else if (w == QStringLiteral("E"))
                b.ansicht = Ansicht::Einheitenlaengen;
            else if (w == QStringLiteral("T"))
                b.ansicht = Ansicht::Tarifzeitenliste;
            else
                return falsch(QStringLiteral("--ansicht erwartet V, E oder T."));
        } else if (a == QStringLiteral("--dauer")) {
            const auto n = zahlIn(wert(), 1, 300);
            if (!n)
                return falsch(QStringLiteral("--dauer erwartet eine Verbindungsdauer von 1 bis 300 Minuten."));
            // A switch given twice keeps its last value.
            b.dauer = n;
        } else if (a == QStringLiteral("--tagtyp")) {
            const auto n = zahlIn(wert(), 1, 3);
            if (!n)
                return falsch(QStringLiteral("--tagtyp erwartet 1 (Werktag), 2 (Wochenende) oder 3 (Feiertag)."));
            b.tagtyp = n;
        } else {
            // Any other argument, an unknown one starting with "--" as well, becomes part of the
            // key and user text.
            woerter.append(a);
        }
    }
    // Checked after the loop, so the order of --export and --ansicht T does not matter.
    if (!b.exportdatei.isEmpty() && b.ansicht == Ansicht::Tarifzeitenliste)
        return falsch(QStringLiteral("Die Tarifzeitenliste ist kein Bild: --liste gibt sie aus."));
    // The words are joined with single blanks before splitting, since keys and names contain
    // blanks that split them into several arguments.
    schluesselUndBenutzer(woerter.join(u' '), b.tarifschluessel, b.benutzer);
    return b;
}

QString Tarifblickbefehl::aufruf()
{
    return QStringLiteral("Aufruf: Tarifblick [<Tarifschlüssel>] [/Benutzer <Name>] [--export <Datei.png|Datei.svg>] "
                          "[--liste] [--ansicht V|E|T] [--dauer <Minuten>] [--tagtyp 1|2|3]\n");
}

} // namespace tarimon::tarifgrafik
