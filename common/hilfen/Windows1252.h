// The single-byte code page of the stored records (Windows-1252): conversion
// between text and bytes, and fixed-width text fields. All 256 bytes decode
// and encode back to themselves (the five bytes the code page leaves free map
// to the control characters of the same number); a character the code page
// cannot hold becomes "?", one per character, never two.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tarimon::windows1252 {

QByteArray kodieren(QStringView text);
QString dekodieren(QByteArrayView bytes);

// How a fixed-width field is filled up behind its text.
enum class Fuellung : char { Leerzeichen = ' ', Nullbyte = '\0' };

// Exactly `breite` bytes: the encoded text, cut to the width when longer,
// else filled up. A negative width counts as 0.
QByteArray festesFeld(QStringView text, qsizetype breite, Fuellung fuellung);

// The text of a fixed-width field: with blanks the trailing blanks are cut
// (leading ones stay); with NUL filling the text ends at the first NUL.
QString ausFestemFeld(QByteArrayView feld, Fuellung fuellung);

} // namespace tarimon::windows1252
