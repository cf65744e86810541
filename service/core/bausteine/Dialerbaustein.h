// The premium-rate dialer warning.
#pragma once

namespace tarimon {

class Dialerbaustein {
public:
    virtual ~Dialerbaustein() = default;

    // "DIALERWARNUNG_SIMULIEREN": shows the warning as a real dialer would.
    virtual void dialerwarnungSimulieren() = 0;
};

} // namespace tarimon
