/*
 * Builds the preset currency formats. Germany is the default Waehrungsformat. Austria and
 * Switzerland start from that default and overwrite fields, with patterns written as short
 * templates that muster expands.
 */
#include "tests/support/ports/FestesGebietsschema.h"

namespace tarimon::test {

namespace {

QString muster(const char* vorlage)
{
    // "S" stands for the symbol and "B" for the amount in the presets below.
    QString m = QString::fromUtf8(vorlage);
    m.replace(u'S', Waehrungsformat::PlatzhalterSymbol);
    m.replace(u'B', Waehrungsformat::PlatzhalterBetrag);
    return m;
}

} // namespace

Waehrungsformat FestesGebietsschema::deutschland()
{
    return Waehrungsformat{};
}

Waehrungsformat FestesGebietsschema::oesterreich()
{
    Waehrungsformat f;
    f.land = Land::Oesterreich;
    // Only the country and the patterns differ from Germany; symbol and separators keep the
    // defaults.
    f.musterPositiv = muster("S B");
    f.musterNegativ = muster("-S B");
    return f;
}

Waehrungsformat FestesGebietsschema::schweiz()
{
    Waehrungsformat f;
    f.land = Land::Schweiz;
    f.symbol = QStringLiteral("CHF");
    f.dezimaltrenner = QStringLiteral(".");
    f.tausendertrenner = QStringLiteral("'");
    f.musterPositiv = muster("S B");
    f.musterNegativ = muster("S-B");
    return f;
}

} // namespace tarimon::test
