// The window of the Euro conversion, frmEuroKonvertierung, as the format
// checks see it: shown modally over its logic until the logic says the
// conversion is done or cancelled. The widget version lives in the _gui
// library; tests drive the logic from a script.
#pragma once

namespace tarimon::datenbank {

class EuroKonvertierung;

class Eurofenster {
public:
    virtual ~Eurofenster() = default;
    virtual void zeigen(EuroKonvertierung& logik) = 0;
};

} // namespace tarimon::datenbank
