// The real interface query: one getifaddrs() call per question, which gives
// the flags the kernel reports (IFF_RUNNING included) and the addresses.
#pragma once

#include "platform/waehlverbindungen/Schnittstellenabfrage.h"

namespace tarimon {

class SystemSchnittstellenabfrage : public Schnittstellenabfrage {
public:
    std::optional<Schnittstellenstand> stand(const QString& name) override;
};

} // namespace tarimon
