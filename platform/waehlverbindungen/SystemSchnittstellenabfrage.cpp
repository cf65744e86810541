// Asks the kernel through getifaddrs(), which reads the flags the way
// SIOCGIFFLAGS reports them (netlink), so IFF_RUNNING is there.
#include "platform/waehlverbindungen/SystemSchnittstellenabfrage.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace tarimon {

std::optional<Schnittstellenstand> SystemSchnittstellenabfrage::stand(const QString& name)
{
    ifaddrs* liste = nullptr;
    if (getifaddrs(&liste) != 0)
        return std::nullopt;
    // Every interface has one entry of its own (AF_PACKET) and one per
    // address; all of them carry the interface's flags.
    std::optional<Schnittstellenstand> stand;
    const QByteArray gesucht = name.toLocal8Bit();
    for (const ifaddrs* a = liste; a; a = a->ifa_next) {
        if (gesucht != a->ifa_name)
            continue;
        if (!stand)
            stand = Schnittstellenstand{a->ifa_flags, std::nullopt};
        if (stand->adresse || !a->ifa_addr || a->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text))
            stand->adresse = QString::fromLatin1(text);
    }
    freeifaddrs(liste);
    return stand;
}

} // namespace tarimon
