// A locale fixed by the test, with the three home countries ready-made in
// the forms their desktops write money. Austria and Switzerland group with
// "." and "'" here, as their desktops did; a real locale may use other
// separators, so tests that need those build their own Waehrungsformat.
#pragma once

#include "platform/ports/Gebietsschema.h"

namespace tarimon::test {

class FestesGebietsschema final : public Gebietsschema {
public:
    explicit FestesGebietsschema(Waehrungsformat format = deutschland()) : m_format(std::move(format)) {}

    Waehrungsformat waehrungsformat() const override { return m_format; }
    void setze(Waehrungsformat format) { m_format = std::move(format); }

    static Waehrungsformat deutschland(); // "1,50 €"
    static Waehrungsformat oesterreich(); // "1,50 €", currency format "€ 1.234,50"
    static Waehrungsformat schweiz();     // "CHF 1'234.50", "CHF-1'234.50"

private:
    Waehrungsformat m_format;
};

} // namespace tarimon::test
