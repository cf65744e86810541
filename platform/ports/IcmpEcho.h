// The keep-alive echo over ICMP: an unprivileged ping socket where the system
// allows one (net.ipv4.ping_group_range), else a raw socket (root or
// CAP_NET_RAW). The socket is opened on first use and kept; sending never
// blocks and no reply is ever read.
#pragma once

#include "platform/ports/Echo.h"

#include <cstdint>

namespace tarimon {

class IcmpEcho final : public Echo {
public:
    IcmpEcho() = default;
    ~IcmpEcho() override;
    IcmpEcho(const IcmpEcho&) = delete;
    IcmpEcho& operator=(const IcmpEcho&) = delete;

    Erfolg bereit() override;
    Erfolg senden(const QString& adresse) override;

    // Whether the open socket is a raw one (the kernel then leaves identifier
    // and checksum to us); false before the first successful bereit().
    bool roh() const { return m_roh; }

    // Dotted IPv4 in four decimal parts of 0 to 255, nothing else: no
    // spaces, signs, short forms ("127.1") or hexadecimal. Leading zeros
    // count as decimal ("010" is 10), not as octal as inet_aton reads them.
    // The address in host byte order, or the German error that senden()
    // gives for it.
    static Ergebnis<std::uint32_t> ipv4Lesen(const QString& adresse);

private:
    int m_socket = -1;
    bool m_roh = false;
    std::uint16_t m_folgenummer = 0;
};

} // namespace tarimon
