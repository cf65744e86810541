// Automatic disconnection and keep-alive of one live recording: the window
// AutoTrennen watches (through the desktop's window list), the keep-alive
// echoes to six public addresses, and the shutdown after AutoTrennen.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Ausschalten.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Echo.h"
#include "platform/ports/Fensterwelt.h"
#include "service/autodisconnect/AutoTrennenAnzeige.h"
#include "service/core/bausteine/Trennbaustein.h"

#include <QStringList>

#include <memory>

namespace tarimon {

class Trenner final : public Trennbaustein {
public:
    // Public name servers that answer echoes, chosen by the second of the
    // minute so that no single one gets every echo.
    static const QStringList KeepAliveZiele;

    Trenner(Fensterwelt& welt, Echo& echo, Ausschalten& ausschalten, Dialoge& dialoge, Einstellungen& einstellungen,
            AutoTrennenAnzeige& anzeige);

    Erfolg keepAliveMoeglich() override;
    void keepAliveEcho(int ziel) override;
    bool autoTrennenVerfuegbar() override;
    void autoTrennenWaehlen(std::function<void(int modus)> aktiviert, std::function<void()> geschlossen) override;
    void autoTrennenAbschalten() override;
    std::optional<bool> autoTrennenFensterDa() override;
    void autoTrennenBlinken(bool an) override;
    void herunterfahren() override;
    void autoTrennenBeenden() override;

private:
    Fensterwelt& m_welt;
    Echo& m_echo;
    Ausschalten& m_ausschalten;
    Dialoge& m_dialoge;
    Einstellungen& m_einstellungen;
    AutoTrennenAnzeige& m_anzeige;
    std::unique_ptr<AutoTrennenAssistent> m_assistent;
    std::optional<Fensterkennung> m_fenster; // watched
};

} // namespace tarimon
