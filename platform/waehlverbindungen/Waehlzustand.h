// The dial-up connection states callers test, by their numbers in the
// original state enumeration, so a state typed or stored as a number keeps
// its meaning; and the two questions callers ask of a state.
#pragma once

namespace tarimon::waehlzustand {

// The modem is dialling (pppd runs its connect script); nothing is charged
// by the callers yet, and a dial attempt that fails here never counts.
inline constexpr long GeraetVerbinden = 2;
// The line is up: the telephone company charges from here on, so the watcher
// hands the connection to the recording although PPP is still negotiating.
inline constexpr long AlleGeraeteVerbunden = 4;
// Logging in at the provider; the line costs money as in the state above.
inline constexpr long Authentifizieren = 5;
// Callback states: the server hangs up and calls back, so from here the call
// is paid by the other side. The recording stops charging telephone units.
inline constexpr long RueckrufVorbereiten = 15;
inline constexpr long ModemResetAbwarten = 16;
inline constexpr long RueckrufAbwarten = 17;
inline constexpr long RueckrufAbgeschlossen = 20;
// The connection is established and carries IP traffic (0x2000).
inline constexpr long Verbunden = 0x2000;
// The connection has ended (0x2001); callers treat it like a vanished connection.
inline constexpr long Getrennt = 0x2001;

// States in which a connection counts as present and is recorded.
constexpr bool istVorhanden(long zustand)
{
    return zustand == AlleGeraeteVerbunden || zustand == Authentifizieren || zustand == Verbunden;
}

constexpr bool istRueckruf(long zustand)
{
    return zustand == RueckrufVorbereiten || zustand == ModemResetAbwarten || zustand == RueckrufAbwarten ||
           zustand == RueckrufAbgeschlossen;
}

} // namespace tarimon::waehlzustand
