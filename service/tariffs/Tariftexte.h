// The texts the tariff engine writes: numbers of unit lengths and prices as
// the program shows them, money texts, the price caption of a unit price and
// the tariff-time name as the tariff trail spells it. Pure functions.
#pragma once

#include "common/Geld.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QString>

namespace tarimon::tarife {

class Tariftexte {
public:
    // The shortest decimal text that reads back as the same single-precision
    // value, never in exponent form, with the locale's decimal separator
    // (6.1f -> "6,1", 90 -> "90").
    static QString zahl(float wert, const QString& dezimaltrenner);

    // The money text of the counter (the shared one) with the configured
    // number of decimals, or with `stellen` decimals.
    static QString geld(Geld betrag, const Anzeigeformat& format);
    static QString geld(Geld betrag, int stellen, const Anzeigeformat& format);

    // Caption above the unit counter for a unit price p of the tariff tables:
    // below one currency unit in Cent or Rappen ("6,1 Cent pro Durchlauf:"),
    // in Austria and from one unit on as money text ("1,50 € pro Durchlauf:").
    static QString preisanzeige(float preis, const Anzeigeformat& format);

    // The tariff-time name as the trail and the change notice write it.
    static QString verlaufsname(const QString& tarifzeit);

    // A single-precision amount as the money type takes it: to four decimals,
    // half to even.
    static Geld alsGeld(float wert) { return Geld::ausDouble(static_cast<double>(wert)); }
};

} // namespace tarimon::tarife
