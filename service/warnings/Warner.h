// The warnings of one live recording as the recording reaches them: the
// thresholds (Warnwerk) decide, the windows (Warnanzeige) show, the speaker
// (Klang) plays. "Trennen" in a suggestion or an alarm hangs up through the
// recording's own command.
#pragma once

#include "platform/ports/Klang.h"
#include "service/core/bausteine/Warnbaustein.h"
#include "service/warnings/Warnanzeige.h"
#include "service/warnings/Warnwerk.h"

#include <functional>
#include <optional>

namespace tarimon {

class Warner final : public Warnbaustein {
public:
    Warner(Warnanzeige& anzeige, Klang& klang, tarife::Anzeigeformat format, std::function<void()> trennen);

    void einrichten(const Warnplan& plan, const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) override;
    std::optional<bool> einheitenwarnung(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) override;
    void warnungen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t) override;
    void tarifwechselZeigen(const tarife::Tarifwechselmeldung& meldung) override;
    void freizeitAufgebraucht(const tarife::Tarifzustand& t) override;
    void freivolumenAufgebraucht(const tarife::Tarifzustand& t) override;
    void maximalgebuehrErreicht(const tarife::Tarifzustand& t) override;
    void kontingentAufgefuellt(bool freizeit, bool freivolumen, const tarife::Tarifzustand& t) override;
    void stundenhinweise(const Aufzeichnungszustand& z, const QDateTime& jetzt) override;
    void klangAbspielen(const QString& datei) override;
    void aufzeichnungEndet() override;

private:
    // The alarm sound of the Internet-tariff events and consumption alarms.
    void alarmklang();

    Warnanzeige& m_anzeige;
    Klang& m_klang;
    tarife::Anzeigeformat m_format;
    std::function<void()> m_trennen;
    std::optional<Warnwerk> m_werk;
};

} // namespace tarimon
