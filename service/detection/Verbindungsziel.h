// One connection target as it is kept in the {U}"Phonebook" section: which
// telephone tariff (a tariff tree path, "Don't record", or empty when the
// Internet tariff includes the telephone charges) and which Internet tariff a
// connection of that kind and name is charged with. A plain record.
#pragma once

#include <QString>

#include <optional>

namespace tarimon {

// The four kinds, each with its own list and keys.
enum class Zielart { DfueEintrag, IsdnNummer, Modemziel, Manuell };

struct Verbindungsziel {
    Zielart art = Zielart::DfueEintrag;
    // Entry name, called number (digits only), destination or target name.
    QString name;
    QString tarif;
    QString internettarif; // empty for none
    // ISDN only: the name the user gave the number ("ISDN2Target_").
    QString isdnZielname;
    // Dial-up only, written only when set: the handshake seconds of this
    // entry ("RASHandshakeTime_") and whether it is never disconnected
    // automatically ("RASAlwaysStayOnline_").
    std::optional<int> vorlaufzeit;
    std::optional<bool> immerOnline;

    bool operator==(const Verbindungsziel&) const = default;
};

} // namespace tarimon
