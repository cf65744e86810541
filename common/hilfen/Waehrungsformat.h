// How the user's locale writes money: country, currency symbol (old national
// symbols already replaced by "€"), currency digits, separators and the
// positive and negative currency patterns. A plain value that the locale port
// fills once and every money text is built from; nothing here reads the system.
#pragma once

#include "common/hilfen/Land.h"

#include <QString>

#include <vector>

namespace tarimon {

struct Waehrungsformat {
    // Placeholders in the patterns; from the private use area so that no
    // locale text can contain them.
    static constexpr char16_t PlatzhalterSymbol = u'\uE000';
    static constexpr char16_t PlatzhalterBetrag = u'\uE001';

    // The defaults are the German conventions: they stand wherever a locale
    // says nothing about money (the "C" locale of a bare system).
    Land land = Land::Deutschland;
    QString symbol = QStringLiteral("€");
    int nachkommastellen = 2; // the locale's currency digits
    QString dezimaltrenner = QStringLiteral(",");
    QString tausendertrenner = QStringLiteral(".");
    // Group sizes from the right; the last one repeats, an empty list means
    // no grouping (the POSIX mon_grouping rule).
    std::vector<int> gruppierung{3};
    // The amount without sign stands for PlatzhalterBetrag, the symbol for
    // PlatzhalterSymbol; the negative pattern carries its sign itself.
    QString musterPositiv = QString(PlatzhalterBetrag) + u' ' + PlatzhalterSymbol;
    QString musterNegativ = u'-' + QString(PlatzhalterBetrag) + u' ' + PlatzhalterSymbol;

    bool operator==(const Waehrungsformat&) const = default;

    // Builds a pattern from the POSIX monetary fields (p_cs_precedes,
    // p_sep_by_space, p_sign_posn and the sign text, or their n_ twins).
    // Values outside the defined range take the common form: symbol first,
    // separated by a blank, sign in front.
    static QString musterNachPosix(int symbolVorne, int trennungDurchLeerzeichen, int vorzeichenPosition,
                                   const QString& vorzeichen);
};

} // namespace tarimon
