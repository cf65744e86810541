/*
 * Turns a Geld amount into display text: Switzerland gets the rounded, grouped amount set into the
 * locale's currency pattern, while other countries get the fixed-point number plus a blank and the
 * symbol. Amount texts clamp the decimals to 0 to 4, and the CurrencyDecimals setting resolves
 * only to a count in that range.
 */
#include "common/hilfen/Geldtext.h"

#include <QStringList>

#include <algorithm>

namespace tarimon {

namespace {

int begrenzt(int stellen)
{
    // For example, 7 gives 4 and -1 gives 0.
    return std::clamp(stellen, 0, 4);
}

// Inserts the group separator into a run of digits following the POSIX
// grouping rule: sizes from the right, the last size repeating.
QString gruppiert(const QString& ziffern, const std::vector<int>& gruppierung, const QString& trenner)
{
    if (gruppierung.empty() || trenner.isEmpty())
        return ziffern;
    QStringList teile;
    qsizetype ende = ziffern.size();
    std::size_t i = 0;
    // Cuts groups off the right end; "1234567" with {3, 2} gives "567", then "34", then the
    // remaining "12" because size 2 is not below the 2 digits left, joined as "12,34,567"; a size
    // of 0 or less puts all remaining digits in one piece.
    while (ende > 0) {
        const int groesse = gruppierung[std::min(i, gruppierung.size() - 1)];
        if (groesse <= 0 || groesse >= ende) {
            teile.prepend(ziffern.left(ende));
            break;
        }
        teile.prepend(ziffern.mid(ende - groesse, groesse));
        ende -= groesse;
        ++i;
    }
    return teile.join(trenner);
}

QString waehrungsformatText(Geld betrag, int stellen, const Waehrungsformat& f)
{
    const Geld gerundet = betrag.gerundet(stellen);
    // Rounding first means an amount that rounds to zero is not negative and gets the positive
    // pattern.
    const bool negativ = gerundet < Geld();
    // toText never groups and always writes a point; split it there.
    const QString zahl = (negativ ? -gerundet : gerundet).toText(stellen);
    const qsizetype punkt = zahl.indexOf(u'.');
    QString text = gruppiert(punkt < 0 ? zahl : zahl.left(punkt), f.gruppierung, f.tausendertrenner);
    if (punkt >= 0)
        text += f.dezimaltrenner + zahl.mid(punkt + 1);

    QString muster = negativ ? f.musterNegativ : f.musterPositiv;
    muster.replace(Waehrungsformat::PlatzhalterSymbol, f.symbol);
    muster.replace(Waehrungsformat::PlatzhalterBetrag, text);
    // trimmed drops a blank left at either end, for example when the symbol is empty.
    return muster.trimmed();
}

} // namespace

QString festkommatext(Geld betrag, int nachkommastellen, const QString& dezimaltrenner)
{
    const int stellen = begrenzt(nachkommastellen);
    QString text = betrag.toText(stellen);
    if (stellen > 0)
        text.replace(u'.', dezimaltrenner);
    return text;
}

QString geldtext(Geld betrag, int nachkommastellen, const Waehrungsformat& format)
{
    const int stellen = begrenzt(nachkommastellen);
    if (format.land == Land::Schweiz)
        return waehrungsformatText(betrag, stellen, format);
    return festkommatext(betrag, stellen, format.dezimaltrenner) + u' ' + format.symbol;
}

Ergebnis<int> waehrungsNachkommastellen(const QString& einstellung, const Waehrungsformat& format)
{
    const QString wert = einstellung.trimmed();
    // The locale's digits are clamped as well, so an odd locale value still stays within 0 to 4.
    if (wert.isEmpty() || wert.compare(QLatin1String(WaehrungsstellenStandard), Qt::CaseInsensitive) == 0)
        return begrenzt(format.nachkommastellen);
    bool ok = false;
    const int stellen = wert.toInt(&ok);
    if (ok && stellen >= 0 && stellen <= 4)
        return stellen;
    // The error quotes the untrimmed setting as it was stored.
    return Fehler{fehlernr::TypUnvertraeglich,
                  QStringLiteral("Die Einstellung „CurrencyDecimals“ enthält keine gültige Anzahl von "
                                 "Nachkommastellen (0 bis 4 oder „(Standard)“): „%1“")
                      .arg(einstellung)};
}

} // namespace tarimon
