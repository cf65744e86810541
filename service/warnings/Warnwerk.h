// The thresholds of one recording's warnings, break suggestions and
// consumption alarms, and what a tick has crossed. Set up once at the start
// of the recording from its settings and the figures it starts from; each
// tick it compares the running figures with the next thresholds and moves
// them on. Pure logic: the windows and sounds are the Warner's.
//
// A threshold only grows. A step of 0 or less switches its warning off (it
// would otherwise warn on every tick). The money, time and data warnings move
// one step per tick, so a figure that jumps over several thresholds warns on
// several ticks; the data warning never keeps a backlog.
#pragma once

#include "service/recording/Aufzeichnungszustand.h"
#include "service/recording/Warneinstellungen.h"
#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Tarifzustand.h"
#include "service/warnings/Warntexte.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tarimon {

// A money, time or data warning: a pop-up and/or a sound.
struct Warnung {
    Warnart art = Warnart::Geld;
    QString text;
    bool fenster = false;
    QString klang; // empty: silent

    bool operator==(const Warnung&) const = default;
};

struct Pausenvorschlag {
    QString text;
    bool ganztags = false;
    bool bestaetigen = true; // "ReaffirmSuggestions"
    // Minutes until an unanswered suggestion hangs up; 0: never.
    int trennenNachMinuten = 0;

    bool operator==(const Pausenvorschlag&) const = default;
};

struct Verbrauchsalarm {
    Alarmtext text;
    QString klang; // "Budgetwarnung.wav" when time or money warnings make sounds

    bool operator==(const Verbrauchsalarm&) const = default;
};

struct Warnergebnis {
    QList<Warnung> warnungen;
    QList<Pausenvorschlag> pausen;
    QList<Verbrauchsalarm> alarme;

    bool leer() const { return warnungen.isEmpty() && pausen.isEmpty() && alarme.isEmpty(); }
};

// What the unit warning asks of the counter window and the speaker.
struct Einheitensignal {
    std::optional<bool> rot; // the red telephone on (true) or back (false); nothing: unchanged
    QString klang;
};

class Warnwerk {
public:
    Warnwerk(Warnplan plan, tarife::Anzeigeformat format);

    // The thresholds from the figures the recording starts with: today's
    // earlier cost and time, the budgets' consumption, the free time and
    // volume used so far.
    void einrichten(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t);
    // The money, time and data warnings, break suggestions and consumption
    // alarms a tick has reached. Not called while the recording is silent.
    Warnergebnis pruefen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t);
    // The end of the tariff unit draws near, or a new unit began.
    Einheitensignal einheit(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t);
    // "Warner abschalten" in a pop-up: that warning is off until the
    // recording ends.
    void abschalten(Warnart art);
    // A new billing period began during the recording: the free-time or
    // free-volume alarms count from the start again.
    void kontingentAufgefuellt(bool freizeit, bool freivolumen, const tarife::Tarifzustand& t);

    const Warnplan& plan() const { return m_plan; }
    // The sound of the consumption alarms and the Internet tariff's events:
    // "Budgetwarnung.wav" when time or money warnings make sounds.
    QString alarmklang() const;
    // The next thresholds, for the tests and the InfoBar.
    Geld naechsteGeldwarnung() const { return m_geldNaechste; }
    std::int32_t naechsteZeitwarnung() const { return m_zeitNaechste; }

private:
    void geldUndZeitUndDaten(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t, Warnergebnis& e);
    void pausenPruefen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t, Warnergebnis& e);
    void alarmePruefen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t, Warnergebnis& e);
    void freizeitEinrichten(const tarife::Tarifzustand& t);
    void freivolumenEinrichten(const tarife::Tarifzustand& t);
    // The alarms come every quarter or every tenth of the amount.
    double alarmteile() const;

    Warnplan m_plan;
    tarife::Anzeigeformat m_format;

    bool m_geldAn = false;
    Geld m_geldNaechste, m_geldSchritt;
    bool m_zeitAn = false;
    std::int32_t m_zeitNaechste = 0, m_zeitSchritt = 0;
    bool m_datenAn = false;
    std::int64_t m_datenNaechste = 0, m_datenSchritt = 0;

    bool m_zeitpauseAn = false;
    std::int32_t m_zeitpauseNaechste = 0, m_zeitpauseSchritt = 0, m_dauerHeuteVorher = 0;
    bool m_geldpauseAn = false;
    Geld m_geldpauseNaechste, m_geldpauseSchritt, m_geldHeuteVorher;

    bool m_wocheAn = false, m_monatAn = false;
    Geld m_wocheNaechste, m_wocheSchritt, m_monatNaechste, m_monatSchritt;
    bool m_freizeitAn = false;
    std::int32_t m_freizeitNaechste = 0, m_freizeitSchritt = 0;
    bool m_freivolumenAn = false;
    Geld m_freivolumenNaechste, m_freivolumenSchritt;
    int m_freivolumenProzentZuletzt = -1;

    std::int64_t m_einheitGewarnt = -1; // the unit whose end was announced
    bool m_rot = false;
};

} // namespace tarimon
