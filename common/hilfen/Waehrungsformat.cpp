#include "common/hilfen/Waehrungsformat.h"

namespace tarimon {

QString Waehrungsformat::musterNachPosix(int symbolVorne, int trennung, int position, const QString& vorzeichen)
{
    if (symbolVorne != 0 && symbolVorne != 1)
        symbolVorne = 1;
    if (trennung < 0 || trennung > 2)
        trennung = 1;
    if (position < 0 || position > 4)
        position = 1;

    const QString s(PlatzhalterSymbol);
    const QString b(PlatzhalterBetrag);
    const QString& v = vorzeichen;
    const QString leer = QStringLiteral(" ");
    // The blank rules (C standard, localeconv): with 1 a blank separates
    // symbol and amount, or the symbol-and-sign pair from the amount when
    // the two are adjacent; with 2 it separates symbol and sign when they
    // are adjacent, else sign and amount.
    const QString t1 = trennung == 1 ? leer : QString();
    const QString t2 = trennung == 2 ? leer : QString();

    if (position == 0) // parentheses around amount and symbol
        return symbolVorne ? u'(' + s + t1 + b + u')' : u'(' + b + t1 + s + u')';
    if (symbolVorne) {
        switch (position) {
        case 1:
        case 3: // sign, symbol, amount: sign and symbol adjacent
            return v + t2 + s + t1 + b;
        case 2: // symbol, amount, sign
            return s + t1 + b + t2 + v;
        default: // 4: symbol, sign, amount
            return s + t2 + v + t1 + b;
        }
    }
    switch (position) {
    case 1: // sign, amount, symbol
        return v + t2 + b + t1 + s;
    case 3: // amount, sign, symbol
        return b + t1 + v + t2 + s;
    default: // 2 and 4: amount, symbol, sign
        return b + t1 + s + t2 + v;
    }
}

} // namespace tarimon
