// Database passwords: the connect string ";pwd=<password>" and the salted
// Argon2id hash a file keeps instead of the password (limits and their reason
// in Kennwort.cpp).
#pragma once

#include "common/Ergebnis.h"

#include <QByteArray>
#include <QString>

namespace tarimon::kennwort {

// The engine limits database passwords to 14 characters.
inline constexpr int HoechstLaenge = 14;

// The password of a connect or locale string (";pwd=abc", ";LANGID=...;pwd=abc");
// empty when there is none. The password runs to the end of the string, so it
// may itself contain ";".
QString ausVerbindung(const QString& verbindung);

// Salted hash in libsodium's self-describing text form.
Ergebnis<QByteArray> hashen(const QString& kennwort);
bool pruefen(const QByteArray& hash, const QString& kennwort);

} // namespace tarimon::kennwort
