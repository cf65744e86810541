// The InfoBar: the small always-on-top bar a live recording keeps up to date.
#pragma once

namespace tarimon {

struct Aufzeichnungszustand;
namespace tarife {
struct Tarifzustand;
} // namespace tarife

class Infobarbaustein {
public:
    virtual ~Infobarbaustein() = default;

    virtual void infobarOeffnen() = 0;
    // Closes the bar (toolbar, tray menu, end of the recording); nothing when
    // it is closed.
    virtual void infobarSchliessen() = 0;
    virtual void infobarAktualisieren(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) = 0;
    virtual void infobarEinheitenbalkenLeeren() = 0;
};

} // namespace tarimon
