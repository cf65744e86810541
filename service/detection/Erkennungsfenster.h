// The windows of connection detection: the first-contact dialogs, the new
// manual target dialog and the connection-detected notice. Each dialog is
// shown modally and drives the logic object it is given until that logic
// says the dialog closes; the caller reads the decision from the logic.
#pragma once

#include <functional>

namespace tarimon {

class DfueZielAssistent;
class IsdnZielAbfrage;
class ManuellesZiel;
struct Verbindungshinweis;

class Erkennungsfenster {
public:
    virtual ~Erkennungsfenster() = default;

    // `waehrenddessen` is called about every 500 ms while the wizard is open,
    // so that the watcher sees when the line comes up meanwhile.
    virtual void dfueZielErfragen(DfueZielAssistent& assistent, const std::function<void()>& waehrenddessen) = 0;
    virtual void isdnZielErfragen(IsdnZielAbfrage& abfrage) = 0;
    virtual void manuellesZielErfragen(ManuellesZiel& dialog) = 0;
    // Shown without taking the focus; closes itself after 7.5 s or on a click.
    virtual void verbindungshinweisZeigen(const Verbindungshinweis& hinweis) = 0;
    virtual void verbindungshinweisSchliessen() = 0;
};

} // namespace tarimon
