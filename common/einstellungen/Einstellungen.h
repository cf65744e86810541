// The settings of one user, read and written by the keys of the master table:
// the user prefix is put before every per-user section here and nowhere else,
// and every read takes its default from the master table. A key with a read
// default never fails; a number, switch or date of a key without one that is
// missing or unreadable gives fehlernr::TypUnvertraeglich (the invalid-settings
// error that the first-start defaults cure).
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "common/einstellungen/Schluesseltabelle.h"
#include "common/hilfen/Land.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tarimon {

class Einstellungen {
public:
    // What defaults depend on besides the table.
    struct Umgebung {
        QString programmordner; // sound files and the data folder default to files in it
        QLocale gebietsschema;  // short dates
        Land land = Land::Deutschland;
    };

    // A key of the table; keys that are beginnings (RASConnection_, Proxy_,
    // HolidayGreetings) are completed by `zusatz`, a target name or date text.
    struct Angabe {
        Angabe(Schluessel s) : schluessel(s) {}
        Angabe(Schluessel s, QString z) : schluessel(s), zusatz(std::move(z)) {}
        Schluessel schluessel;
        QString zusatz;
    };

    // `benutzerschluessel` is the name under which the logged-in user was
    // created; empty for the administrator and in single-user operation.
    Einstellungen(Einstellungsspeicher speicher, const QString& benutzerschluessel, Umgebung umgebung);

    // "Anna" -> "Anna_", "" -> "".
    static QString benutzerpraefix(const QString& benutzerschluessel);

    const QString& benutzerpraefix() const { return m_praefix; }
    const Umgebung& umgebung() const { return m_umgebung; }
    Einstellungsspeicher& speicher() { return m_speicher; }
    const Einstellungsspeicher& speicher() const { return m_speicher; }

    // Full section name: "Anna_Options", or "Global" for the shared section.
    QString abschnitt(Abschnitt abschnitt) const;
    QString schluesselname(const Angabe& angabe) const;

    // The read default of the table as text (program folder and country
    // applied); empty where the table has none.
    QString vorgabe(Schluessel schluessel) const;

    // The stored text as it is; nothing when missing or when the store cannot
    // be read.
    std::optional<QString> gespeichert(const Angabe& angabe) const;

    QString leseText(const Angabe& angabe) const;
    QStringList leseListe(const Angabe& angabe) const;
    Ergebnis<bool> leseSchalter(const Angabe& angabe) const;
    Ergebnis<std::int64_t> leseZahl(const Angabe& angabe) const;
    Ergebnis<Geld> leseBruch(const Angabe& angabe) const;
    // Either date form, as the key's kind says. Nothing for "0" (a budget
    // without end) and for an empty value where the table allows it.
    Ergebnis<std::optional<QDate>> leseDatum(const Angabe& angabe) const;
    // CurrencyDecimals: the number of decimals, or nothing for "(Standard)",
    // which means the locale's currency digits.
    std::optional<int> leseWaehrungsstellen() const;

    // Store writes. Callers that have no use for a failure may ignore it; the
    // stored values stay intact either way.
    Erfolg schreibeText(const Angabe& angabe, const QString& wert);
    Erfolg schreibeSchalter(const Angabe& angabe, bool an);
    Erfolg schreibeZahl(const Angabe& angabe, std::int64_t zahl);
    Erfolg schreibeBruch(const Angabe& angabe, Geld betrag);
    // Nothing is written as "0" for a short date, as an empty text for a date text.
    Erfolg schreibeDatum(const Angabe& angabe, const std::optional<QDate>& tag);
    Erfolg schreibeListe(const Angabe& angabe, const QStringList& namen);
    Erfolg schreibeWaehrungsstellen(std::optional<int> stellen);

    Erfolg loesche(const Angabe& angabe);
    Erfolg loescheAbschnitt(Abschnitt abschnitt);
    Ergebnis<QList<Einstellungsspeicher::Wertpaar>> liste(Abschnitt abschnitt) const;

private:
    template <typename T, typename Leser> Ergebnis<T> leseMit(const Angabe& angabe, Leser leser) const;

    Einstellungsspeicher m_speicher;
    QString m_praefix;
    Umgebung m_umgebung;
};

} // namespace tarimon
