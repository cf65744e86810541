// How German text compares in the database files: without regard to case,
// ordered as German readers expect (umlauts with their base letter, "ß" with
// "ss"). Backs the collation of Text and Memo columns and the Like operator.
#pragma once

#include <QString>
#include <QStringView>

namespace tarimon::textvergleich {

// The order depends only on Unicode case folding, so an index built with it
// stays valid across library versions. Name of the collation registered on
// every connection:
inline constexpr const char Kollation[] = "tarimon_deutsch";

// <0, 0, >0. Zero exactly when the texts differ at most in case.
int vergleiche(QStringView a, QStringView b);
int vergleicheUtf8(const char* a, int laengeA, const char* b, int laengeB);

// Like with "*" (any text), "?" (one character), "#" (one digit) and
// "[a-z]", "[!x]" lists; without regard to case, like the engine.
bool passt(QStringView wert, QStringView muster);

// Table, field, index and property names compare without regard to case.
bool gleicherName(QStringView a, QStringView b);

} // namespace tarimon::textvergleich
