/*
 * Holds the thresholds of one live recording and decides, on each pruefen or einheit call, which
 * warnings, break suggestions, consumption alarms and unit signals are due. einrichten must run
 * first: it derives every step size and first threshold from the Warnplan and the recording and
 * tariff state. pruefen then compares the current figures with each next threshold and raises a
 * threshold by one step whenever it fires. abschalten and kontingentAufgefuellt change single
 * parts of this state between checks.
 */
#include "service/warnings/Warnwerk.h"

#include "common/hilfen/Zahlen.h"

#include <cmath>

namespace tarimon {

namespace {

// The first multiple of `schritt` above `wert` (schritt > 0).
Geld ersterSchrittUeber(Geld wert, Geld schritt)
{
    // Works in ten-thousandths. Example: 2.30 with a step of 1.00 gives n = 3, so 3.00. A value
    // exactly on a multiple moves to the next one, so 2.00 gives 3.00. A negative value gives 0.
    const std::int64_t s = schritt.zehntausendstel();
    const std::int64_t w = wert.zehntausendstel();
    const std::int64_t n = w < 0 ? 0 : w / s + 1;
    return Geld::ausZehntausendsteln(n * s);
}

std::int32_t ersterSchrittUeber(std::int32_t wert, std::int32_t schritt)
{
    // Example: 1500 with a step of 900 gives 1800, and exactly 1800 gives 2700.
    return wert < 0 ? schritt : (wert / schritt + 1) * schritt;
}

} // namespace

Warnwerk::Warnwerk(Warnplan plan, tarife::Anzeigeformat format) : m_plan(std::move(plan)), m_format(std::move(format))
{
}

void Warnwerk::einrichten(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t)
{
    if (const auto& w = m_plan.warnungen) {
        // The money step is a quarter of the configured amount, rounded to the currency's
        // decimals. Example: 2.00 gives warnings at 0.50, 1.00, 1.50 and so on.
        m_geldSchritt = w->MoneyWarningDM.geteiltDurch(4).gerundet(m_format.waehrungsstellen);
        m_geldAn = w->Gebührenwarner && m_geldSchritt > Geld();
        m_geldNaechste = m_geldSchritt;
        // Minutes become seconds, to match z.t in geldUndZeitUndDaten.
        m_zeitSchritt = w->TimeWarningMin * 60;
        m_zeitAn = w->Viertelstundengong && m_zeitSchritt > 0;
        m_zeitNaechste = m_zeitSchritt;
        m_datenSchritt = w->DataWarningMB;
        // Data warnings apply only to Dfue connections.
        m_datenAn = w->bDatenwarner && z.art == Verbindungsart::Dfue && m_datenSchritt > 0;
        m_datenNaechste = m_datenSchritt;
    }
    if (const auto& p = m_plan.pausen) {
        // With "BreakDayAll" today's earlier connections count too: the first
        // suggestion comes at the first step above what today already used.
        m_dauerHeuteVorher = p->TrennenGanztags ? z.lDauerHeuteVorher : 0;
        m_geldHeuteVorher = p->TrennenGanztags ? z.cSummeHeute : Geld();
        m_zeitpauseSchritt = p->TimeBreakMin * 60;
        m_zeitpauseAn = p->TimeBreak && m_zeitpauseSchritt > 0;
        if (m_zeitpauseAn)
            m_zeitpauseNaechste = ersterSchrittUeber(m_dauerHeuteVorher, m_zeitpauseSchritt);
        // The money break step is half the configured amount and, unlike the warning step, is not
        // rounded.
        m_geldpauseSchritt = p->MoneyBreakDM.geteiltDurch(2);
        m_geldpauseAn = p->MoneyBreak && m_geldpauseSchritt > Geld();
        if (m_geldpauseAn)
            m_geldpauseNaechste = ersterSchrittUeber(m_geldHeuteVorher, m_geldpauseSchritt);
    }
    const auto budget = [this](const Budgetstand& b, bool& an, Geld& schritt, Geld& naechste) {
        if (!b.aktiv)
            return;
        // The budget is split into 4 or 10 steps, and the first alarm lies above what the budget
        // already shows as used.
        schritt = b.betrag.geteiltDurch(alarmteile()).gerundet(m_format.waehrungsstellen);
        an = schritt > Geld();
        if (an)
            naechste = ersterSchrittUeber(b.verbrauch, schritt);
    };
    budget(z.wochenbudget, m_wocheAn, m_wocheSchritt, m_wocheNaechste);
    budget(z.monatsbudget, m_monatAn, m_monatSchritt, m_monatNaechste);
    freizeitEinrichten(t);
    freivolumenEinrichten(t);
}

double Warnwerk::alarmteile() const
{
    return m_plan.alarme.Viertelschritte ? 4.0 : 10.0;
}

void Warnwerk::freizeitEinrichten(const tarife::Tarifzustand& t)
{
    const auto& i = t.internet;
    const auto& a = m_plan.alarme;
    // The flag is cleared first, so a refill that finds no free time left turns the alarm off.
    m_freizeitAn = false;
    if (!a.ShowConsumptionAlarm || !a.FreeTime || i.übrigeFreisekunden() <= 0 || i.ProvFreiminutenGesamt <= 0)
        return;
    // ProvFreiminutenGesamt is handled as seconds here, as the subtraction of übrigeFreisekunden
    // shows. Example: 3600 in tenths gives 360-second steps, and with 1000 s used the first alarm
    // comes at 1080.
    m_freizeitSchritt =
        static_cast<std::int32_t>(std::lround(static_cast<double>(i.ProvFreiminutenGesamt) / alarmteile()));
    m_freizeitAn = m_freizeitSchritt > 0;
    if (m_freizeitAn)
        m_freizeitNaechste = ersterSchrittUeber(i.ProvFreiminutenGesamt - i.übrigeFreisekunden(), m_freizeitSchritt);
}

void Warnwerk::freivolumenEinrichten(const tarife::Tarifzustand& t)
{
    const auto& i = t.internet;
    const auto& a = m_plan.alarme;
    m_freivolumenAn = false;
    // -1 matches no percentage, so the first volume alarm is never dropped as a repeat.
    m_freivolumenProzentZuletzt = -1;
    // There is no alarm when the quota is zero or the period has already used it up.
    if (!a.ShowConsumptionAlarm || !a.FreeTraffic || i.cProvTrafficKontingent <= Geld() ||
        i.cGesamtTrafficAbrechnungszeitraumBytes >= i.cProvTrafficKontingent)
        return;
    m_freivolumenSchritt = i.cProvTrafficKontingent.geteiltDurch(alarmteile());
    m_freivolumenAn = m_freivolumenSchritt > Geld();
    if (m_freivolumenAn)
        m_freivolumenNaechste = ersterSchrittUeber(i.cGesamtTrafficAbrechnungszeitraumBytes, m_freivolumenSchritt);
}

Warnergebnis Warnwerk::pruefen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t)
{
    Warnergebnis e;
    geldUndZeitUndDaten(z, t, e);
    pausenPruefen(z, t, e);
    alarmePruefen(z, t, e);
    return e;
}

void Warnwerk::geldUndZeitUndDaten(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t, Warnergebnis& e)
{
    const auto& w = m_plan.warnungen;
    if (!w)
        return;
    // At most one money warning per check. If costs jump over several steps, the threshold catches
    // up one step per call.
    if (m_geldAn && t.cGesamt >= m_geldNaechste) {
        e.warnungen.append({Warnart::Geld, warntexte::geldwarnung(m_geldNaechste, m_format), w->MoneyWarnWindow,
                            w->MoneyWarnSound ? w->MoneyWarnAudio : QString()});
        m_geldNaechste += m_geldSchritt;
    }
    if (m_zeitAn && z.t >= m_zeitNaechste) {
        e.warnungen.append({Warnart::Zeit, warntexte::zeitwarnung(m_zeitNaechste), w->TimeWarnWindow,
                            w->TimeWarnSound ? w->TimeWarnAudio : QString()});
        m_zeitNaechste += m_zeitSchritt;
    }
    if (m_datenAn && Geld::ausGanzen(m_datenNaechste) <= z.cDatenMB) {
        // The pop-up names what was really transferred, not the threshold.
        if (w->DataWarnWindow)
            m_datenNaechste = z.cDatenMB.fix();
        // Without a window the threshold itself is named. Either way the next threshold lies one
        // step above the value just named.
        e.warnungen.append({Warnart::Daten, warntexte::datenwarnung(m_datenNaechste), w->DataWarnWindow,
                            w->DataWarnSound ? w->DataWarnAudio : QString()});
        m_datenNaechste += m_datenSchritt;
        // If the transfer has already passed the new threshold, the threshold jumps to the rounded
        // current volume instead of trailing behind step by step.
        if (Geld::ausGanzen(m_datenNaechste) < z.cDatenMB)
            m_datenNaechste = std::llround(z.cDatenMB.toDouble());
    }
}

void Warnwerk::pausenPruefen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t, Warnergebnis& e)
{
    const auto& p = m_plan.pausen;
    if (!p)
        return;
    // 0 minutes means no automatic disconnect.
    const int trennen =
        p->AutoDisconnectIfSuggestionNotConfirmed ? p->AutoDisconnectIfSuggestionNotConfirmedMinutes : 0;
    // m_geldHeuteVorher is zero unless the whole day counts, so only then do today's earlier costs
    // join the comparison.
    if (m_geldpauseAn && t.cGesamt + m_geldHeuteVorher >= m_geldpauseNaechste) {
        const QString betrag = warntexte::pausenbetrag(m_geldpauseNaechste, m_format);
        e.pausen.append(
            {warntexte::geldpause(betrag, p->TrennenGanztags), p->TrennenGanztags, p->ReaffirmSuggestions, trennen});
        m_geldpauseNaechste += m_geldpauseSchritt;
    }
    if (m_zeitpauseAn && z.t + m_dauerHeuteVorher >= m_zeitpauseNaechste) {
        // The threshold is in seconds, while the text gets whole minutes.
        e.pausen.append({warntexte::zeitpause(m_zeitpauseNaechste / 60, p->TrennenGanztags), p->TrennenGanztags,
                         p->ReaffirmSuggestions, trennen});
        m_zeitpauseNaechste += m_zeitpauseSchritt;
    }
}

QString Warnwerk::alarmklang() const
{
    const auto& w = m_plan.warnungen;
    // One sound file serves every budget, free-time and free-volume alarm. It is empty, and those
    // alarms stay silent, when neither time nor money warning sounds are on.
    if (w && (w->TimeWarnSound || w->MoneyWarnSound))
        return m_plan.programmordner + QStringLiteral("Budgetwarnung.wav");
    return {};
}

void Warnwerk::alarmePruefen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t, Warnergebnis& e)
{
    const auto& a = m_plan.alarme;
    const auto budget = [&](bool& an, Geld& naechste, Geld schritt, const Budgetstand& b, Alarmart art, bool schalter) {
        // A budget is compared with that budget's own consumption, not with the recording's costs.
        if (!an || !b.aktiv || b.verbrauch < naechste)
            return;
        // The threshold advances even when the alarm stays hidden, so a hidden step is never
        // announced later.
        naechste += schritt;
        const Alarmtext text = warntexte::budgetalarm(art, b.betrag, b.verbrauch, m_format);
        // Below the amount the alarm is shown only when the user wants it;
        // a budget that is exceeded is always said.
        if (text.ueberschritten || (a.ShowConsumptionAlarm && schalter))
            e.alarme.append({text, alarmklang()});
    };
    budget(m_wocheAn, m_wocheNaechste, m_wocheSchritt, z.wochenbudget, Alarmart::Wochenbudget, a.WeekBudget);
    budget(m_monatAn, m_monatNaechste, m_monatSchritt, z.monatsbudget, Alarmart::Monatsbudget, a.MonthBudget);

    const auto& i = t.internet;
    // Once no free seconds remain, no further free-time alarm fires.
    if (m_freizeitAn && i.übrigeFreisekunden() > 0) {
        const std::int32_t verbraucht = i.ProvFreiminutenGesamt - i.übrigeFreisekunden();
        if (verbraucht >= m_freizeitNaechste) {
            m_freizeitNaechste += m_freizeitSchritt;
            e.alarme.append({warntexte::freizeitalarm(i.provName, i.ProvFreiminutenGesamt, verbraucht), alarmklang()});
        }
    }
    const Geld zeitraum = i.cGesamtTrafficAbrechnungszeitraumBytes;
    if (m_freivolumenAn && zeitraum < i.cProvTrafficKontingent && zeitraum >= m_freivolumenNaechste) {
        m_freivolumenNaechste += m_freivolumenSchritt;
        // The percentage is truncated. Example: 2550 of 10000 bytes gives 25.
        const int prozent =
            static_cast<int>(zahl::fix(zeitraum.toDouble() / i.cProvTrafficKontingent.toDouble() * 100.0));
        // Two thresholds within one percent say the same: the second is left out.
        if (prozent != m_freivolumenProzentZuletzt) {
            m_freivolumenProzentZuletzt = prozent;
            e.alarme.append({warntexte::freivolumenalarm(i.provName, i.cProvTrafficKontingent, zeitraum,
                                                         i.lProvDatenvolumenBasis, prozent),
                             alarmklang()});
        }
    }
}

Einheitensignal Warnwerk::einheit(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t)
{
    Einheitensignal s;
    const auto& w = m_plan.warnungen;
    if (!w || !w->UnitWarning || t.fEinheitenwarnungAus || tarife::einheit::istSonderwert(t.slEinheitSekunden))
        return s;
    // Unit warnings matter only when something is charged per unit: free seconds remain, a unit
    // price is set, or a tariff step price is set.
    const bool jeEinheitBerechnet =
        t.internet.übrigeFreisekunden() > 0 || t.slEinheitPreis > 0 || t.internet.slTaktPreis > 0;
    if (!jeEinheitBerechnet)
        return s;
    // The whole part of the unit counter identifies the current unit.
    const auto einheit = static_cast<std::int64_t>(zahl::intTeil(t.slEinheitenzahl));
    // A new unit began: the red telephone goes, whether or not the tick
    // met the unit's last second.
    if (m_rot && einheit != m_einheitGewarnt) {
        m_rot = false;
        s.rot = false;
    }
    // At or below the warning time, once per unit: a tick that skipped the
    // exact second still warns. A unit no longer than the warning time is
    // never announced.
    if (einheit != m_einheitGewarnt && t.lRestzeit <= w->UnitWarningSek &&
        static_cast<float>(w->UnitWarningSek) < t.slEinheitSekunden) {
        m_einheitGewarnt = einheit;
        // Muting silences the sound only; the red symbol still shows.
        if (w->UnitWarnSound && !z.Stummschaltung)
            s.klang = w->UnitWarnAudio;
        if (w->UnitWarnSymbol) {
            m_rot = true;
            s.rot = true;
        }
    }
    return s;
}

void Warnwerk::abschalten(Warnart art)
{
    switch (art) {
    case Warnart::Geld:
        m_geldAn = false;
        break;
    case Warnart::Zeit:
        m_zeitAn = false;
        break;
    case Warnart::Daten:
        m_datenAn = false;
        break;
    }
}

void Warnwerk::kontingentAufgefuellt(bool freizeit, bool freivolumen, const tarife::Tarifzustand& t)
{
    // Only the refilled quotas are set up again from the new tariff state, and every other
    // threshold keeps its position.
    if (freizeit)
        freizeitEinrichten(t);
    if (freivolumen)
        freivolumenEinrichten(t);
}

} // namespace tarimon
