// The texts of the tariff graph.
#include "tariff-graph/Tarifgrafiktexte.h"

#include "common/hilfen/Geldtext.h"
#include "tariff-graph/Grafikkosten.h"

namespace tarimon::tarifgrafik {

QString Tarifgrafiktexte::waehrungssymbol() const
{
    // Germany always shows "EUR" whatever the locale's symbol; every other country uses the
    // format's symbol.
    return m_format.land == Land::Deutschland ? QStringLiteral("EUR") : m_format.symbol;
}

QString Tarifgrafiktexte::achseneinheit() const
{
    const QString symbol = waehrungssymbol();
    // On the axis "EUR" is written as "Euro", so any country whose symbol is "EUR" gets "Euro"
    // too.
    return symbol == QStringLiteral("EUR") ? QStringLiteral("Euro") : symbol;
}

QString Tarifgrafiktexte::geld(Geld betrag, bool imDiagramm, int nachkommastellen) const
{
    // In Switzerland the chart uses a fixed point and " Fr.", while lists use the full locale
    // currency format, whose layout geldtext decides.
    if (m_format.land == Land::Schweiz) {
        if (imDiagramm)
            return festkommatext(betrag, nachkommastellen, QStringLiteral(".")) + QStringLiteral(" Fr.");
        return geldtext(betrag, nachkommastellen, m_format);
    }
    // Every other country gets fixed decimals with the locale's separator, a space and the symbol.
    // For example, 0.24 with "," in Germany gives "0,24 EUR".
    return festkommatext(betrag, nachkommastellen, m_format.dezimaltrenner) + u' ' + waehrungssymbol();
}

QString Tarifgrafiktexte::zahl(double wert) const
{
    // The 'g' format with 10 significant digits drops trailing zeros before the point becomes the
    // locale separator, so 16.7 with "," gives "16,7".
    QString t = QString::number(wert, 'g', 10);
    return t.replace(u'.', m_format.dezimaltrenner);
}

QString Tarifgrafiktexte::einheit(float sekunden) const
{
    return zahl(alsDezimal(sekunden)) + QStringLiteral(" sek");
}

QString Tarifgrafiktexte::stunden(const Grafikband& band)
{
    // The end hour is beginn + stunden, so beginn 0 with 7 hours gives "0-7 Uhr".
    return QString::number(band.beginn) + u'-' + QString::number(band.beginn + band.stunden) + QStringLiteral(" Uhr");
}

QString Tarifgrafiktexte::langname(const QString& name)
{
    // Only these exact, case-sensitive short names are expanded; any other name is returned
    // unchanged.
    if (name == QStringLiteral("Spar"))
        return QStringLiteral("Spartarif");
    if (name == QStringLiteral("Tag 2") || name == QStringLiteral("T 2"))
        return QStringLiteral("Tagestarif 2");
    if (name == QStringLiteral("Na"))
        return QStringLiteral("Nachttarif");
    if (name == QStringLiteral("Normal"))
        return QStringLiteral("Normaltarif");
    if (name == QStringLiteral("Moonl."))
        return QStringLiteral("Moonlight-Surf");
    if (name == QStringLiteral("Nieder"))
        return QStringLiteral("Niedertarif");
    return name;
}

QString Tarifgrafiktexte::nichtEnthalten(const QString& ueberschrift)
{
    // The tariff heading stands on the first line, followed by the advice to choose another
    // tariff.
    return QStringLiteral("Der Tarif ") + ueberschrift +
           QStringLiteral(
               "\nist nicht mehr in Ihrer Verbindungsdatenbank enthalten!\n\n"
               "Möglicherweise haben Sie diese Telefongesellschaft\noder diesen Tarif inzwischen gelöscht.\n\n"
               "Wählen Sie daher nun einen anderen Tarif aus,\nder in der Tarifgrafik dargestellt werden "
               "soll.");
}

QString Tarifgrafiktexte::kalenderFehlt()
{
    return QStringLiteral("Die Tarimon-Feiertagsdatenbank wurde nicht gefunden!\n"
                          "Daher kann die Tarifgrafik nicht feststellen, ob heute ein Feiertag ist.\n\n"
                          "Die Tarife werden deshalb jetzt für Werktage bzw. Wochenenden berechnet.\n"
                          "Stellen Sie im Menü \"Ansicht\" auf \"Feiertag\" um, sollte heute ein Feiertag sein.\n\n"
                          "(Stellen Sie sicher, dass sich die Tarifgrafik in dem Ordner befindet,\n"
                          "in den Sie Tarimon installiert haben, damit die Datenbank\ngefunden werden kann.)");
}

QString Tarifgrafiktexte::dauerZuLang()
{
    return QStringLiteral("In der Tarifgrafik können nur Verbindungen bis max. 300 Minuten Dauer berechnet werden!\n"
                          "Bitte geben Sie einen niedrigeren Wert an.");
}

QString Tarifgrafiktexte::kopiert()
{
    return QStringLiteral("Die Tarifgrafik wurde in die Zwischenablage kopiert.\n"
                          "Sie können diese nun z.B. in ein Grafikprogramm einfügen.");
}

QString Tarifgrafiktexte::eingebauteEigenschaften(const QString& carrier, bool ausDemBaum)
{
    const QString programm = ausDemBaum ? QStringLiteral("Tarimon") : QStringLiteral("Vantor Tarimon");
    // "Deutsche Telekom" gets its declined form; every other carrier is simply preceded by "der ".
    const QString wer = carrier == QStringLiteral("Deutsche Telekom") ? QStringLiteral("der Deutschen Telekom")
                                                                      : QStringLiteral("der ") + carrier;
    return QStringLiteral("Da die Tarife ") + wer + QStringLiteral(" fest in ") + programm +
           QStringLiteral(" integriert sind,\nkönnen deren Eigenschaften nicht angezeigt werden.");
}

QString Tarifgrafiktexte::zuVieleFavoriten()
{
    return QStringLiteral("Sie können nicht mehr als 30 Favoriten hinzufügen.");
}

QString Tarifgrafiktexte::zuVieleFavoritenMitTrennlinien()
{
    return QStringLiteral("Sie können nicht mehr als 30 Favoriten (inklusive Trennlinien) hinzufügen.");
}

QString Tarifgrafiktexte::carrierLesefehler(const QString& fehlertext)
{
    // The database's error text sits between the explanation and the note that only the Telekom
    // tariffs remain.
    return QStringLiteral("Es ist folgender Fehler beim Auslesen der Telefongesellschaften aufgetreten: \n") +
           fehlertext +
           QStringLiteral("\n\nDaher können jetzt nur die Tarife der Telekom in der Tarifübersicht angezeigt werden.");
}

} // namespace tarimon::tarifgrafik
