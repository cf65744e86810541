// The premium-rate check of an ISDN monitor status text: which 0190/0900
// numbers are being dialled or are connected, and whether the user has
// excluded them (setting DialerWarningWhitelist).
//
// The status text holds two lines per controller ("1:<state>,<local>,
// <remote>,<service>"). Each line is looked at on its own: a prefix from one
// line and a state from another is no premium call, and a held premium call
// on one line must not hide a new one on the other.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tarimon::dialer {

// The remote numbers of all lines in state "ruft" (dialling) or
// "> besetzt" (outgoing, connected) that begin with 0190, 0900, or the
// same behind the call-by-call prefix 01033; in line order.
QStringList teureNummern(const QString& statustext);

// One entry of the exclusion list: ? one character, * any sequence, # one
// digit; everything else stands for itself.
bool musterPasst(const QString& muster, const QString& nummer);

// The exclusion list: the entries, each followed by "x".
QStringList ausnahmen(const QString& whitelist);

// The first premium number of the text that no exclusion matches.
std::optional<QString> zuWarnendeNummer(const QString& statustext, const QString& whitelist);

} // namespace tarimon::dialer
