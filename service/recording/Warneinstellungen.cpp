/*
 * Turns the stored options into the plain structs the warnings of a recording work with. Each of
 * the four readers stands alone and reads what it needs through Einstellungen. benachrichtigungen,
 * warnungen and pausen check their master switch first, and the two optional ones return nothing
 * when it is off. Unreadable numbers and amounts fall back to fixed defaults, and only alarme
 * treats an unreadable switch as on.
 */
#include "service/recording/Warneinstellungen.h"

namespace tarimon {

namespace {

using K = Schluessel;

// An unreadable switch reads as false, so the feature it guards stays off.
bool schalter(const Einstellungen& e, K k)
{
    return e.leseSchalter(k).wertOder(false);
}

// The fallback is used only when the value cannot be read; a stored value is taken as it is,
// narrowed to int.
int zahl(const Einstellungen& e, K k, int ersatz)
{
    return static_cast<int>(e.leseZahl(k).wertOder(ersatz));
}

} // namespace

Benachrichtigungen Warneinstellungslesung::benachrichtigungen(const Einstellungen& e)
{
    Benachrichtigungen b;
    // Leaves every notice false, whatever its own switch says.
    if (!schalter(e, K::ShowNotifications))
        return b;
    b.Tarifchange = schalter(e, K::Tarifchange);
    b.Daychange = schalter(e, K::Daychange);
    b.Hourchange = schalter(e, K::Hourchange);
    return b;
}

std::optional<Warneinstellungen> Warneinstellungslesung::warnungen(const Einstellungen& e)
{
    if (!schalter(e, K::GiveWarnings))
        return std::nullopt;
    Warneinstellungen w;
    w.UnitWarning = schalter(e, K::UnitWarning);
    w.UnitWarningSek = zahl(e, K::UnitWarningSek, 15);
    w.Viertelstundengong = schalter(e, K::TimeWarning);
    w.TimeWarningMin = zahl(e, K::TimeWarningMin, 30);
    w.Gebührenwarner = schalter(e, K::MoneyWarning);
    // The fallback amount differs from the struct's zero default; geldschritt() later takes a
    // quarter of it as the first threshold.
    w.MoneyWarningDM = e.leseBruch(K::MoneyWarningDM).wertOder(Geld::ausGanzen(2));
    w.bDatenwarner = schalter(e, K::DataWarning);
    w.DataWarningMB = zahl(e, K::DataWarningMB, 20);
    w.MoneyWarnSound = schalter(e, K::MoneyWarnSound);
    w.MoneyWarnWindow = schalter(e, K::MoneyWarnWindow);
    w.MoneyWarnAudio = e.leseText(K::MoneyWarnAudio);
    w.TimeWarnSound = schalter(e, K::TimeWarnSound);
    w.TimeWarnWindow = schalter(e, K::TimeWarnWindow);
    w.TimeWarnAudio = e.leseText(K::TimeWarnAudio);
    w.UnitWarnSound = schalter(e, K::UnitWarnSound);
    w.UnitWarnSymbol = schalter(e, K::UnitWarnSymbol);
    w.UnitWarnAudio = e.leseText(K::UnitWarnAudio);
    w.DataWarnSound = schalter(e, K::DataWarnSound);
    w.DataWarnWindow = schalter(e, K::DataWarnWindow);
    w.DataWarnAudio = e.leseText(K::DataWarnAudio);
    return w;
}

std::optional<Pausenvorschlaege> Warneinstellungslesung::pausen(const Einstellungen& e)
{
    if (!schalter(e, K::ShowDisconnectSuggestions))
        return std::nullopt;
    Pausenvorschlaege p;
    p.TimeBreak = schalter(e, K::TimeBreak);
    p.MoneyBreak = schalter(e, K::MoneyBreak);
    p.TrennenGanztags = schalter(e, K::BreakDayAll);
    p.TimeBreakMin = zahl(e, K::TimeBreakMin, 60);
    p.MoneyBreakDM = e.leseBruch(K::MoneyBreakDM).wertOder(Geld::ausGanzen(4));
    p.ReaffirmSuggestions = schalter(e, K::ReaffirmSuggestions);
    p.AutoDisconnectIfSuggestionNotConfirmed = schalter(e, K::AutoDisconnectIfSuggestionNotConfirmed);
    p.AutoDisconnectIfSuggestionNotConfirmedMinutes = zahl(e, K::AutoDisconnectIfSuggestionNotConfirmedMinutes, 45);
    return p;
}

Alarmeinstellungen Warneinstellungslesung::alarme(const Einstellungen& e)
{
    // Unlike schalter(), an unreadable switch counts as on here, which matches the all-true
    // defaults of Alarmeinstellungen.
    const auto an = [&e](K k) { return e.leseSchalter(k).wertOder(true); };
    Alarmeinstellungen a;
    a.ShowConsumptionAlarm = an(K::ShowConsumptionAlarm);
    a.FreeTime = an(K::ShowConsumptionAlarmFreeTime);
    a.FreeTraffic = an(K::ShowConsumptionAlarmFreeTraffic);
    a.WeekBudget = an(K::ShowConsumptionAlarmWeekBudget);
    a.MonthBudget = an(K::ShowConsumptionAlarmMonthBudget);
    a.Viertelschritte = an(K::ShowBudgetSuccessRange);
    // Half-seconds in the settings.
    a.warnungenSchliessenMs = an(K::AutoCloseWarnings) ? zahl(e, K::AutoCloseWarningsTime, 8) * 500 : 0;
    // Worked: the fallback of 16 half-seconds gives 16 * 500 = 8000 ms, and 8 gives 4000 for
    // warnings, the struct defaults; a switch that is off gives 0, so the window stays.
    a.hinweiseSchliessenMs = an(K::AutoCloseNotifications) ? zahl(e, K::AutoCloseNotificationsTime, 16) * 500 : 0;
    return a;
}

} // namespace tarimon
