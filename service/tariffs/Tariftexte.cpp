// The texts the tariff engine writes.
#include "service/tariffs/Tariftexte.h"

#include "common/hilfen/Geldtext.h"
#include "common/hilfen/Land.h"

#include <charconv>

namespace tarimon::tarife {

QString Tariftexte::zahl(float wert, const QString& dezimaltrenner)
{
    char puffer[64];
    // With chars_format::fixed and no precision, to_chars writes the shortest text that reads back
    // as the same float, without an exponent. On failure the caller gets an empty string.
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    if (fehler != std::errc())
        return QString();
    QString text = QString::fromLatin1(puffer, ende - puffer);
    // to_chars always writes '.', whatever the locale, so it is replaced by the configured
    // separator.
    text.replace(u'.', dezimaltrenner);
    return text;
}

QString Tariftexte::geld(Geld betrag, const Anzeigeformat& format)
{
    return geldtext(betrag, format.waehrungsstellen, format.waehrung);
}

QString Tariftexte::geld(Geld betrag, int stellen, const Anzeigeformat& format)
{
    return geldtext(betrag, stellen, format.waehrung);
}

QString Tariftexte::preisanzeige(float preis, const Anzeigeformat& format)
{
    static const QString proDurchlauf = QStringLiteral(" pro Durchlauf:");
    // Outside Austria, prices below 1 are shown in hundredths: preis 0.5 gives zahl(50) "50 Cent
    // pro Durchlauf:", or "50 Rp. pro Durchlauf:" in Switzerland. Austria and prices from 1 on go
    // through alsGeld as money text.
    if (preis < 1.0f && format.waehrung.land != Land::Oesterreich) {
        // Single times Integer stays single precision: the caption shows the
        // product as the program holds it, not the decimal the table stored.
        const QString cent = zahl(preis * 100.0f, format.waehrung.dezimaltrenner);
        if (format.waehrung.land == Land::Schweiz)
            return cent + QStringLiteral(" Rp.") + proDurchlauf;
        return cent + QStringLiteral(" Cent") + proDurchlauf;
    }
    return geld(alsGeld(preis), format) + proDurchlauf;
}

QString Tariftexte::verlaufsname(const QString& tarifzeit)
{
    // The comparison is exact and case-sensitive; any other name passes through unchanged.
    if (tarifzeit == QLatin1String("Superspar"))
        return QStringLiteral("Superspartarif");
    return tarifzeit;
}

} // namespace tarimon::tarife
