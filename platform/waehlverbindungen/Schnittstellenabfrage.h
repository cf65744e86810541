// What the kernel reports of one network interface, as the pppd backend asks
// it: the flags as SIOCGIFFLAGS gives them and the interface's IPv4 address.
// /sys/class/net/<if>/flags is no substitute: it never shows IFF_RUNNING.
#pragma once

#include <QString>

#include <optional>

namespace tarimon {

struct Schnittstellenstand {
    unsigned flags = 0;             // IFF_UP, IFF_RUNNING, ... (net/if.h)
    std::optional<QString> adresse; // own IPv4 address ("192.0.2.17"), once one is set

    bool operator==(const Schnittstellenstand&) const = default;
};

class Schnittstellenabfrage {
public:
    virtual ~Schnittstellenabfrage() = default;

    // The interface of that name as it is now; nothing when there is none.
    virtual std::optional<Schnittstellenstand> stand(const QString& name) = 0;
};

} // namespace tarimon
