// The modem line as the counter service reads it: the device named by
// `ModemPort` and its carrier for the watcher tick and a modem recording.
//
// Without a valid device the line is never read and counts as "no carrier":
// a reading of something that is not the modem would only give phantom
// connections. A line that cannot be read (a pulled USB modem, a device
// gone) is given the benefit of the doubt for a short while, so a single
// failed reading does not end a recording, but after `UnlesbarGrenze`
// readings in a row it counts as carrier lost: otherwise a vanished modem
// would be counted as connected for ever.
#pragma once

#include "platform/modemleitung/Modemleitung.h"
#include "service/core/bausteine/Modembaustein.h"

namespace tarimon {

class Modemueberwachung final : public Modembaustein {
public:
    static constexpr int UnlesbarGrenze = 3;

    explicit Modemueberwachung(Modemleitung& leitung);

    // Takes the device of `ModemPort`; 1 when it names one, 0 when not.
    int modemStatusport(const QString& modemPort) override;
    // true: carrier; false: no carrier, no device, or unreadable too long;
    // nothing: unreadable for fewer than UnlesbarGrenze readings in a row.
    std::optional<bool> modemTraeger() override;
    bool ueberwachungMoeglich() const override { return true; }
    // The tray item "Modem überwachen": suspended or resumed; not saved, so
    // every start watches again.
    void ueberwachungAussetzen(bool ausgesetzt) { m_ausgesetzt = ausgesetzt; }
    bool ueberwachungAusgesetzt() const { return m_ausgesetzt; }

    const QString& geraet() const { return m_geraet; }

private:
    Modemleitung& m_leitung;
    QString m_geraet;
    int m_unlesbarInFolge = 0;
    bool m_ausgesetzt = false;
};

} // namespace tarimon
