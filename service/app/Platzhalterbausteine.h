// The subsystems the service does not have yet, each as an explicit object
// that does nothing and reports "none": so far only the online services.
// Each is the hook point where its subsystem joins the composition root;
// none claims anything on the subsystem's behalf.
#pragma once

#include "service/core/bausteine/Onlinebaustein.h"

namespace tarimon {

// Of the online services only the rating date exists: the counter window
// offers the rating once it has come. The one-minute tasks do nothing.
class Bewertungstermin final : public Onlinebaustein {
public:
    void bewertungsterminSetzen(const QDate& termin) override { m_termin = termin; }
    bool bewertungFaellig(const QDate& heute) const override { return m_termin.isValid() && m_termin <= heute; }
    void minutenaufgaben(bool) override {}
    // Until the online services exist, their commands are not offered.
    bool vonHandVerfuegbar() const override { return false; }
    void uhrStellen() override {}
    void updatesPruefen() override {}
    void bewerten() override {}

private:
    QDate m_termin;
};

} // namespace tarimon
