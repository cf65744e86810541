// The rule for names of dial-up entries. A name ends up as a file name under
// the peers folder and as an argument of pon, so it must never be able to
// leave that folder or be read as an option; every backend refuses the rest.
#pragma once

#include "common/Ergebnis.h"

#include <QString>

namespace tarimon {

// Longest entry name the phone book has ever accepted.
inline constexpr int MaximaleEintragsnamenlaenge = 256;

// Success for a usable name; otherwise a German message that names the fault:
// empty, longer than 256 characters, a "/", a leading "." or "-", or control
// characters.
Erfolg pruefeEintragsname(const QString& name);

} // namespace tarimon
