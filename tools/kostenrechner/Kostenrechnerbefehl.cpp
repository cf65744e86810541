// The command line of the Kostenrechner.
#include "Kostenrechnerbefehl.h"

#include "common/hilfen/Land.h"

#include <functional>
#include <limits>

namespace tarimon::kostenrechner {

namespace {

// Errors of the command line all carry this number; the program ends with 2.
constexpr long FalscheAngabe = fehlernr::TypUnvertraeglich;

// Every command-line error carries FalscheAngabe, so the caller can tell them apart from other
// errors by their number.
Fehler falsch(const QString& text)
{
    return Fehler{FalscheAngabe, text};
}

// kleinster and groesster are an inclusive range, and setzen writes the checked value into the
// selection.
struct Option {
    const char* name;
    int kleinster;
    int groesster;
    std::function<void(tarife::Tarifauswahl&, int)> setzen;
};

// The tariff options by their settings keys (compared without regard to case,
// as the settings store does).
const Option Optionen[] = {
    {"UserHasISDN", 0, 1, [](tarife::Tarifauswahl& a, int w) { a.UserHasISDN = w; }},
    {"UserOwnsAktivPlus", 0, 1, [](tarife::Tarifauswahl& a, int w) { a.UserOwnsAktivPlus = w; }},
    {"UserOwnsTNet100", 0, 1, [](tarife::Tarifauswahl& a, int w) { a.UserOwnsTNet100 = w; }},
    {"UserOwnsTISDNxxl", 0, 1, [](tarife::Tarifauswahl& a, int w) { a.UserOwnsTISDNxxl = w; }},
    {"UserOwnsTISDNxxlType", 0, 1, [](tarife::Tarifauswahl& a, int w) { a.UserOwnsTISDNxxlType = w; }},
    {"UserOwnsSelect5plus", 0, 1, [](tarife::Tarifauswahl& a, int w) { a.UserOwnsSelect510 = w; }},
    {"UserOwnsSelect5/30", 0, 1, [](tarife::Tarifauswahl& a, int w) { a.UserOwnsSelect530 = w; }},
    {"Tarifmodel", 1, 5, [](tarife::Tarifauswahl& a, int w) { a.Tarifmodel = w; }},
    {"AustriaDigital", 0, 1, [](tarife::Tarifauswahl& a, int w) { a.ATDigital = w; }},
};

// Splits at the first '='. A missing '=' (-1) or an empty name ("=1", index 0) is rejected. Both
// sides are trimmed, so "Tarifmodel = 3" works. The name matches without regard to case. For
// example, "tarifmodel=6" finds Tarifmodel but fails the range 1 to 5.
Erfolg optionSetzen(const QString& angabe, tarife::Tarifauswahl& auswahl)
{
    const qsizetype gleich = angabe.indexOf(u'=');
    if (gleich <= 0)
        return falsch(QStringLiteral("Die Option \"%1\" hat nicht die Form <Einstellung>=<Wert>.").arg(angabe));
    const QString name = angabe.left(gleich).trimmed();
    const QString wert = angabe.mid(gleich + 1).trimmed();
    for (const Option& o : Optionen) {
        if (name.compare(QLatin1String(o.name), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        // An empty or non-numeric value makes toInt fail, and it is reported with the allowed
        // range.
        const int zahl = wert.toInt(&ok);
        if (!ok || zahl < o.kleinster || zahl > o.groesster)
            return falsch(QStringLiteral("Der Wert \"%1\" der Einstellung %2 ist ungültig; erlaubt sind %3 bis %4.")
                              .arg(wert, QLatin1String(o.name))
                              .arg(o.kleinster)
                              .arg(o.groesster));
        o.setzen(auswahl, zahl);
        return {};
    }
    // An unknown name gets a message that lists every known setting, in table order.
    QStringList bekannt;
    for (const Option& o : Optionen)
        bekannt << QLatin1String(o.name);
    return falsch(QStringLiteral("Die Einstellung \"%1\" ist unbekannt. Bekannt sind: %2.")
                      .arg(name, bekannt.join(QStringLiteral(", "))));
}

} // namespace

QString Kostenrechnerbefehl::aufruf()
{
    return QStringLiteral(
        "Aufruf: Kostenrechner --tarif <Tarifschlüssel> --beginn <JJJJ-MM-TTTHH:MM:SS> --dauer <Sekunden>\n"
        "                      [--land de|at|ch] [--option <Einstellung>=<Wert>]...\n"
        "                      [--datenbank <Verbindungsdatenbank>] [--verlauf]\n"
        "                      [--internettarif <Name> --tarifdatenbank <TRProvider.dat>]\n"
        "                      [--gesendet <Bytes>] [--empfangen <Bytes>]\n"
        "Berechnet die Gebühren einer Verbindung Sekunde für Sekunde, wie sie der Gebührenzähler berechnet.\n"
        "Mit einem Internet-Tarif darf --tarif fehlen; die Datenmenge verteilt sich gleichmäßig über die "
        "Verbindung.\n"
        "Beispiel: Kostenrechner --tarif \"Deutsche Telekom\\Inlandstarife\\City\" --beginn 2004-06-15T10:00:00 "
        "--dauer 300\n");
}

// A single pass over the arguments, in which a repeated option overwrites the earlier value.
// Whether the required values are present is checked only after the loop, so their order on the
// command line does not matter.
Ergebnis<Kostenrechnerbefehl> Kostenrechnerbefehl::lesen(const QStringList& argumente)
{
    Kostenrechnerbefehl b;
    bool mitTarif = false, mitBeginn = false, mitDauer = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a == QLatin1String("--verlauf")) {
            b.verlauf = true;
            continue;
        }
        // Help returns at once and skips the final checks, so "--hilfe" alone is valid. An error
        // in an earlier argument has already returned before this point.
        if (a == QLatin1String("--hilfe") || a == QLatin1String("--help") || a == QLatin1String("-h")) {
            b.hilfe = true;
            return b;
        }
        static const QStringList mitWert = {QStringLiteral("--tarif"),         QStringLiteral("--beginn"),
                                            QStringLiteral("--dauer"),         QStringLiteral("--land"),
                                            QStringLiteral("--option"),        QStringLiteral("--datenbank"),
                                            QStringLiteral("--internettarif"), QStringLiteral("--tarifdatenbank"),
                                            QStringLiteral("--gesendet"),      QStringLiteral("--empfangen")};
        if (!mitWert.contains(a))
            return falsch(QStringLiteral("Unbekannte Angabe \"%1\".").arg(a));
        // An option that needs a value cannot be the last argument.
        if (i + 1 >= argumente.size())
            return falsch(QStringLiteral("Nach %1 fehlt der Wert.").arg(a));
        // The next argument is always taken as the value, even if it starts with "--".
        const QString wert = argumente[++i];
        if (a == QLatin1String("--tarif")) {
            b.tarifschluessel = wert;
            mitTarif = true;
        } else if (a == QLatin1String("--beginn")) {
            // Only the exact form is accepted, for example "2004-06-15T10:00:00"; a date alone or
            // a time zone suffix fails.
            const QDateTime gelesen = QDateTime::fromString(wert, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
            if (!gelesen.isValid())
                return falsch(QStringLiteral("Der Beginn \"%1\" ist kein gültiger Zeitpunkt der Form "
                                             "JJJJ-MM-TTTHH:MM:SS.")
                                  .arg(wert));
            // Counted as plain calendar time: every second is one second of the
            // wall clock, without daylight-saving jumps, so a price is the same
            // on every machine.
            b.beginn = QDateTime(gelesen.date(), gelesen.time(), Qt::UTC);
            mitBeginn = true;
        } else if (a == QLatin1String("--dauer")) {
            bool ok = false;
            // Read as 64 bits first, so that anything above 2147483647 (for example 3000000000) is
            // reported as too large instead of wrapping around in the 32-bit field.
            const qlonglong d = wert.toLongLong(&ok);
            if (!ok)
                return falsch(QStringLiteral("Die Dauer \"%1\" ist keine ganze Zahl von Sekunden.").arg(wert));
            if (d < 0)
                return falsch(QStringLiteral("Die Dauer darf nicht negativ sein (%1).").arg(wert));
            if (d > std::numeric_limits<std::int32_t>::max())
                return falsch(QStringLiteral("Die Dauer %1 ist zu groß.").arg(wert));
            b.dauer = static_cast<std::int32_t>(d);
            mitDauer = true;
        } else if (a == QLatin1String("--land")) {
            // The country is matched without regard to case, so "DE" works as well as "de".
            const QString l = wert.toLower();
            if (l == QLatin1String("de"))
                b.auswahl.land = Land::Deutschland;
            else if (l == QLatin1String("at"))
                b.auswahl.land = Land::Oesterreich;
            else if (l == QLatin1String("ch"))
                b.auswahl.land = Land::Schweiz;
            else
                return falsch(QStringLiteral("Das Land \"%1\" ist unbekannt; erlaubt sind de, at und ch.").arg(wert));
        } else if (a == QLatin1String("--option")) {
            const Erfolg e = optionSetzen(wert, b.auswahl);
            if (!e.ok())
                return e.fehler();
        } else if (a == QLatin1String("--internettarif")) {
            // A name made only of spaces counts as empty, which keeps the pairing checks below
            // meaningful.
            if (wert.trimmed().isEmpty())
                return falsch(QStringLiteral("Der Name des Internet-Tarifs ist leer (--internettarif)."));
            b.internettarif = wert;
        } else if (a == QLatin1String("--tarifdatenbank")) {
            b.tarifdatenbank = wert;
        } else if (a == QLatin1String("--gesendet") || a == QLatin1String("--empfangen")) {
            bool ok = false;
            const qlonglong bytes = wert.toLongLong(&ok);
            // Zero is allowed; a negative number or one that does not fit 64 bits is refused.
            if (!ok || bytes < 0)
                return falsch(QStringLiteral("Die Datenmenge \"%1\" (%2) ist keine ganze, nicht negative Zahl von "
                                             "Bytes.")
                                  .arg(wert, a));
            (a == QLatin1String("--gesendet") ? b.gesendet : b.empfangen) = bytes;
        } else {
            // Only --datenbank is left in mitWert to reach this branch.
            b.datenbank = wert;
        }
    }
    // The Internet tariff and its database must be given together. Only when both are given may
    // --tarif be left out; --beginn and --dauer are always required.
    if (!b.internettarif.isEmpty() && b.tarifdatenbank.isEmpty())
        return falsch(QStringLiteral("Zum Internet-Tarif fehlt die Tarifdatenbank (--tarifdatenbank)."));
    if (b.internettarif.isEmpty() && !b.tarifdatenbank.isEmpty())
        return falsch(QStringLiteral("Die Tarifdatenbank braucht einen Internet-Tarif (--internettarif)."));
    if (!mitTarif && b.internettarif.isEmpty())
        return falsch(QStringLiteral("Der Tarif fehlt (--tarif)."));
    if (!mitBeginn)
        return falsch(QStringLiteral("Der Beginn fehlt (--beginn)."));
    if (!mitDauer)
        return falsch(QStringLiteral("Die Dauer fehlt (--dauer)."));
    return b;
}

} // namespace tarimon::kostenrechner
