/*
 * Turns history values into text. The window shows amounts in the user's money format and dates in
 * German. Files get plain seconds and amounts with four decimals, with the separator, decimal mark
 * and date form set by one Zahlenformat. Csvschreiber quotes each field as needed and joins the
 * fields of a row.
 */
#include "history/Verlaufstexte.h"

#include "common/hilfen/Geldtext.h"

#include <QLocale>

namespace tarimon::verlauf {

QString dauertext(std::int64_t sekunden)
{
    // The sign is written once in front, so −3725 gives "-1:02:05" and not a minus sign inside
    // each part.
    const QString vorzeichen = sekunden < 0 ? QStringLiteral("-") : QString();
    const std::int64_t s = sekunden < 0 ? -sekunden : sekunden;
    // Hours are not wrapped: 90000 seconds gives "25:00:00".
    return vorzeichen + QStringLiteral("%1:%2:%3")
                            .arg(s / 3600)
                            .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                            .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString ganzzahltext(std::int64_t zahl, Zahlenformat format)
{
    if (format == Zahlenformat::Einfach)
        return QString::number(zahl);
    // The German locale puts in thousands separators, so 1234567 becomes "1.234.567".
    return QLocale(QLocale::German).toString(static_cast<qlonglong>(zahl));
}

QString betragstext(Geld betrag, Zahlenformat format)
{
    // Four decimals with a comma or a point, so an amount read back from a file matches the stored
    // value.
    return festkommatext(betrag, 4, format == Zahlenformat::Deutsch ? QStringLiteral(",") : QStringLiteral("."));
}

QString zeittext(const QDateTime& zeit, Zahlenformat format)
{
    return zeit.toString(format == Zahlenformat::Deutsch ? QStringLiteral("dd.MM.yyyy HH:mm:ss")
                                                         : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Verlaufstexte::Verlaufstexte(Waehrungsformat waehrung, int nachkommastellen)
    : m_waehrung(std::move(waehrung)), m_stellen(nachkommastellen)
{
}

QString Verlaufstexte::geld(Geld betrag) const
{
    return geldtext(betrag, m_stellen, m_waehrung);
}

QString Verlaufstexte::zelle(const Verbindungseintrag& e, Spalte spalte) const
{
    switch (spalte) {
    case Spalte::Beginn:
        // The list always shows German dates, whatever format the files use.
        return zeittext(e.Beginn, Zahlenformat::Deutsch);
    case Spalte::Dauer:
        return dauertext(e.Dauer);
    case Spalte::Verbindung:
        return e.Verbindung;
    case Spalte::Tarifzone:
        return e.Tarifzone;
    case Spalte::Tarif:
        return e.Tarif;
    case Spalte::Einheiten:
        return QString::number(e.Einheiten);
    case Spalte::Telefongebuehren:
        return geld(e.Telefongebühren);
    case Spalte::Providergebuehren:
        return geld(e.Providergebühren);
    case Spalte::Gebuehren:
        return geld(e.Gebühren);
    case Spalte::DatenGesamt:
        // The volume is held as Geld, and dividing by the scale drops any fraction.
        return ganzzahltext(e.DatenGesamt.zehntausendstel() / Geld::Skala, Zahlenformat::Deutsch);
    case Spalte::Kategorien:
        return e.Kategorien;
    case Spalte::Kommentar:
        return e.Kommentar;
    }
    // This is reached only for a value outside the enum.
    return {};
}

QStringList Verlaufstexte::summenzellen(const QString& name, const Summe& s) const
{
    // Eight cells in the same order as Csvschreiber::summenkopf, with the duration and the money
    // in display form.
    return {name,
            QString::number(s.anzahl),
            dauertext(s.dauer),
            QString::number(s.einheiten),
            geld(s.telefon),
            geld(s.provider),
            geld(s.gesamt),
            ganzzahltext(s.daten.zehntausendstel() / Geld::Skala, Zahlenformat::Deutsch)};
}

QString Verlaufstexte::summenzeile(const Summe& s) const
{
    // Exactly 1 takes the singular; 0 and anything above 1 take "Verbindungen".
    return QStringLiteral("%1 %2, Dauer %3, Telefon %4, Internet %5, gesamt %6")
        .arg(s.anzahl)
        .arg(s.anzahl == 1 ? QStringLiteral("Verbindung") : QStringLiteral("Verbindungen"))
        .arg(dauertext(s.dauer), geld(s.telefon), geld(s.provider), geld(s.gesamt));
}

Csvschreiber::Csvschreiber(Zahlenformat format)
    : m_format(format), m_trenner(format == Zahlenformat::Deutsch ? u';' : u',')
{
}

QString Csvschreiber::feld(const QString& wert) const
{
    // Leading or trailing blanks cause quoting so that readers that trim fields keep them; for
    // example ` a"b` becomes `" a""b"`.
    const bool quoten = wert.contains(m_trenner) || wert.contains(u'"') || wert.contains(u'\n') ||
                        wert.contains(u'\r') || (!wert.isEmpty() && (wert.front().isSpace() || wert.back().isSpace()));
    if (!quoten)
        return wert;
    QString q = wert;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString Csvschreiber::zeile(const QStringList& felder) const
{
    QStringList gequotet;
    gequotet.reserve(felder.size());
    for (const QString& f : felder)
        gequotet << feld(f);
    // Each row ends in CR LF, whatever the platform.
    return gequotet.join(m_trenner) + QStringLiteral("\r\n");
}

QStringList Csvschreiber::kopf() const
{
    QStringList titel;
    for (int i = 0; i < Spaltenanzahl; ++i)
        titel << spaltentitel(static_cast<Spalte>(i));
    return titel;
}

QStringList Csvschreiber::felder(const Verbindungseintrag& e) const
{
    // Unlike the window, files carry the duration as plain seconds and the money with four
    // decimals.
    return {zeittext(e.Beginn, m_format),
            QString::number(e.Dauer),
            e.Verbindung,
            e.Tarifzone,
            e.Tarif,
            QString::number(e.Einheiten),
            betragstext(e.Telefongebühren, m_format),
            betragstext(e.Providergebühren, m_format),
            betragstext(e.Gebühren, m_format),
            QString::number(e.DatenGesamt.zehntausendstel() / Geld::Skala),
            e.Kategorien,
            e.Kommentar};
}

QStringList Csvschreiber::summenkopf(const QString& gruppe)
{
    return {gruppe,
            QStringLiteral("Verbindungen"),
            QStringLiteral("Dauer"),
            QStringLiteral("Einheiten"),
            QStringLiteral("Telefongebühren"),
            QStringLiteral("Providergebühren"),
            QStringLiteral("Gesamt"),
            QStringLiteral("Datenvolumen")};
}

QStringList Csvschreiber::summenfelder(const QString& name, const Summe& s) const
{
    // Same order as summenkopf; numbers are written raw so that a spreadsheet can add them.
    return {name,
            QString::number(s.anzahl),
            QString::number(s.dauer),
            QString::number(s.einheiten),
            betragstext(s.telefon, m_format),
            betragstext(s.provider, m_format),
            betragstext(s.gesamt, m_format),
            QString::number(s.daten.zehntausendstel() / Geld::Skala)};
}

} // namespace tarimon::verlauf
