// Dial-up networking as the service needs it: running connections, their
// state, bytes and IP address; phone-book entries; dialling and hanging up.
// Two backends implement it (pppd, simulation); logic sees only this.
#pragma once

#include "common/Ergebnis.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tarimon {

// Identifies one connection for as long as it runs; 0 is never a connection.
// A handle is not reused for a later connection while the program runs.
using Verbindungshandle = std::int64_t;

struct Waehlverbindung {
    Verbindungshandle handle = 0;
    QString eintrag; // name of the phone-book entry it was dialled from

    bool operator==(const Waehlverbindung&) const = default;
};

struct Eintragseigenschaften {
    long landeskennzahl = 0; // 49, 43, 41; 0 when the entry names none
    QString vorwahl;
    QString rufnummer;
    // The entry dials area code and number rather than the number alone.
    bool landUndVorwahlVerwenden = false;

    // The digits the modem dials, as the first-contact dialog compares them
    // with the providers' dial-in numbers.
    QString waehlnummer() const { return landUndVorwahlVerwenden ? vorwahl + rufnummer : rufnummer; }

    bool operator==(const Eintragseigenschaften&) const = default;
};

// Bytes since the connection began; 64-bit totals that do not wrap.
struct Verbindungsstatistik {
    std::int64_t gesendet = 0;
    std::int64_t empfangen = 0;

    bool operator==(const Verbindungsstatistik&) const = default;
};

class Waehlverbindungen {
public:
    virtual ~Waehlverbindungen() = default;

    // Running connections, oldest first; empty when there is none. An error
    // only when the backend cannot look at all (the caller skips the tick).
    virtual Ergebnis<std::vector<Waehlverbindung>> verbindungen() = 0;

    // State of a connection (see Waehlzustand.h). A handle that is not (or no
    // longer) running reports waehlzustand::Getrennt, so a caller that races
    // with the end of the connection sees it ended rather than an error.
    virtual Ergebnis<long> verbindungszustand(Verbindungshandle handle) = 0;

    // Ends the connection. Hanging up a connection that is already gone is
    // harmless and succeeds; the next enumeration shows it vanished.
    virtual Erfolg auflegen(Verbindungshandle handle) = 0;

    // Names of all phone-book entries, sorted; empty when there are none.
    virtual Ergebnis<QStringList> eintraege() = 0;

    // Country code, area code and number of an entry; an error for an
    // unknown or unreadable entry.
    virtual Ergebnis<Eintragseigenschaften> eintragseigenschaften(const QString& eintrag) = 0;

    // IP address of the connection as text ("192.0.2.17"); an error while the
    // address is not yet negotiated or the connection is gone.
    virtual Ergebnis<QString> ipAdresse(Verbindungshandle handle) = 0;

    // Bytes sent and received since the connection began; an error for a
    // handle that is not running.
    virtual Ergebnis<Verbindungsstatistik> statistik(Verbindungshandle handle) = 0;

    // Starts dialling the named entry and returns at once; the connection
    // shows up in verbindungen() as it comes up. Names are checked with
    // pruefeEintragsname() before anything is started.
    virtual Erfolg waehlen(const QString& eintrag) = 0;
    // Starts dialling the system's default entry (unattended dialling).
    virtual Erfolg waehlenStandard() = 0;

    // Whether the computer is online at all: a dial-up connection or a
    // network with a default route.
    virtual bool internetVerbunden() = 0;
};

inline constexpr const char* Waehlfehler =
    "Es ist ein Fehler aufgetreten! Die DFÜ-Netzwerkverbindung konnte nicht gestartet werden.";

// The message for the user when dialling did not begin, with the reason the
// backend knows (group dip, pppd missing, pppd's own complaint), which the
// user can act on. Nothing when `gewaehlt` succeeded.
inline std::optional<QString> waehlmeldung(const Erfolg& gewaehlt)
{
    if (gewaehlt)
        return std::nullopt;
    return QString::fromUtf8(Waehlfehler) + u'\n' + gewaehlt.fehler().beschreibung;
}

// Dials `eintrag` through `waehl` (null: no dial-up networking here). Nothing
// when dialling began, else the message for the user.
inline std::optional<QString> waehlenOderMeldung(Waehlverbindungen* waehl, const QString& eintrag)
{
    if (!waehl)
        return QString::fromUtf8(Waehlfehler);
    return waehlmeldung(waehl->waehlen(eintrag));
}

} // namespace tarimon
