// The InfoBar of one recording: opened and closed by the recording (the
// counter window's button, the tray, the start of the connection, a window
// in full screen), filled by its ticks. It reads its settings at every
// opening, so a change in its properties shows at once, and gives its tips.
//
//   closed ─infobarOeffnen─► open (tips, window shown) ─infobarSchliessen─► closed
//                              └─ infobarAktualisieren after each tick
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "service/core/bausteine/Infobarbaustein.h"
#include "service/infobar/Infobaranzeige.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QString>

namespace tarimon {

class Infobar final : public Infobarbaustein {
public:
    // `tarifzone`: the zone of the recorded tariff, for the free-call zones
    // that show no rest.
    Infobar(Infobaranzeige& anzeige, Einstellungen& einstellungen, Dialoge& dialoge, tarife::Anzeigeformat format,
            QString tarifzone);

    void infobarOeffnen() override;
    void infobarSchliessen() override;
    void infobarAktualisieren(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) override;
    void infobarEinheitenbalkenLeeren() override;

    bool offen() const { return m_offen; }
    const Infobareinstellungen& einstellungen() const { return m_e; }

private:
    void tippZeigen();

    Infobaranzeige& m_anzeige;
    Einstellungen& m_einstellungen;
    Dialoge& m_dialoge;
    tarife::Anzeigeformat m_format;
    QString m_tarifzone;
    Infobareinstellungen m_e;
    int m_einheitenwarnungSek = 15;
    bool m_offen = false;
};

} // namespace tarimon
