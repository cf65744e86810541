// The warning windows as the Warner sees them. The toolkit version shows
// them on top without taking the focus (and prints their texts when nobody
// can see them); tests record what would have been shown.
#pragma once

#include "service/tariffs/Tarifwechselmeldung.h"
#include "service/warnings/Warnwerk.h"

#include <functional>

namespace tarimon {

class Warnanzeige {
public:
    virtual ~Warnanzeige() = default;

    // A money, time or data pop-up, closing itself after `schliessenNachMs`
    // (0: it stays); `abschalten` runs when the user closes it with "Warner
    // abschalten" ticked.
    virtual void warnungZeigen(const Warnung& warnung, int schliessenNachMs, std::function<void()> abschalten) = 0;
    // A break suggestion; "Trennen" (or its time running out) runs `trennen`.
    virtual void pauseVorschlagen(const Pausenvorschlag& vorschlag, std::function<void()> trennen) = 0;
    // A consumption alarm; "Trennen" runs `trennen`.
    virtual void alarmZeigen(const Verbrauchsalarm& alarm, std::function<void()> trennen) = 0;
    virtual void kontingentZeigen(const Kontingenttext& text) = 0;
    // Hour and day notices; an empty heading: none.
    virtual void zeitwechselZeigen(const QString& ueberschrift, const QString& text, int schliessenNachMs) = 0;
    virtual void tarifwechselZeigen(const tarife::Tarifwechselmeldung& meldung) = 0;
    // A break suggestion comes: open pop-ups and notices give way.
    virtual void popupsSchliessen() = 0;
    virtual void alleSchliessen() = 0;
};

} // namespace tarimon
