// The settings the warnings, break suggestions and notices of a recording
// work with, read once when the recording starts and kept for its whole
// life, so a change in the options applies from the next connection on.
#pragma once

#include "common/Geld.h"
#include "common/einstellungen/Einstellungen.h"

#include <QString>

#include <optional>

namespace tarimon {

struct Benachrichtigungen {
    bool Tarifchange = false;
    bool Daychange = false;
    bool Hourchange = false;
};

struct Warneinstellungen {
    bool UnitWarning = false;
    int UnitWarningSek = 15;
    bool Viertelstundengong = false; // TimeWarning
    int TimeWarningMin = 30;
    bool Gebührenwarner = false; // MoneyWarning
    Geld MoneyWarningDM;         // quarters of the currency unit
    bool bDatenwarner = false;   // DataWarning
    int DataWarningMB = 20;
    bool MoneyWarnSound = false, MoneyWarnWindow = false;
    QString MoneyWarnAudio;
    bool TimeWarnSound = false, TimeWarnWindow = false;
    QString TimeWarnAudio;
    bool UnitWarnSound = false, UnitWarnSymbol = false;
    QString UnitWarnAudio;
    bool DataWarnSound = false, DataWarnWindow = false;
    QString DataWarnAudio;

    // The first money-warning threshold (warngeldbetrag).
    Geld geldschritt() const { return Geld::ausZehntausendsteln(MoneyWarningDM.zehntausendstel() / 4); }
};

struct Pausenvorschlaege {
    bool TimeBreak = false;
    bool MoneyBreak = false;
    bool TrennenGanztags = false; // BreakDayAll
    int TimeBreakMin = 60;
    Geld MoneyBreakDM; // halves of the currency unit
    bool ReaffirmSuggestions = true;
    bool AutoDisconnectIfSuggestionNotConfirmed = true;
    int AutoDisconnectIfSuggestionNotConfirmedMinutes = 45;
};

// Consumption alarms (budgets, free time, free volume) and how long warning
// and notice windows stay.
struct Alarmeinstellungen {
    bool ShowConsumptionAlarm = true;
    bool FreeTime = true;        // ShowConsumptionAlarmFreeTime
    bool FreeTraffic = true;     // ShowConsumptionAlarmFreeTraffic
    bool WeekBudget = true;      // ShowConsumptionAlarmWeekBudget
    bool MonthBudget = true;     // ShowConsumptionAlarmMonthBudget
    bool Viertelschritte = true; // ShowBudgetSuccessRange: alarms every quarter, else every tenth
    // Closing by themselves after so many milliseconds; 0: they stay.
    int warnungenSchliessenMs = 4000;
    int hinweiseSchliessenMs = 8000;
};

// Everything the warnings of one recording start from.
struct Warnplan {
    std::optional<Warneinstellungen> warnungen; // nothing: "GiveWarnings" off
    std::optional<Pausenvorschlaege> pausen;    // nothing: "ShowDisconnectSuggestions" off
    Benachrichtigungen benachrichtigungen;
    Alarmeinstellungen alarme;
    QString programmordner; // "Budgetwarnung.wav"
};

class Warneinstellungslesung {
public:
    // Each group only when its master switch is on: notices under
    // "ShowNotifications", warnings under "GiveWarnings", break suggestions
    // under "ShowDisconnectSuggestions". A value that cannot be read counts
    // as off.
    static Benachrichtigungen benachrichtigungen(const Einstellungen& e);
    static std::optional<Warneinstellungen> warnungen(const Einstellungen& e);
    static std::optional<Pausenvorschlaege> pausen(const Einstellungen& e);
    static Alarmeinstellungen alarme(const Einstellungen& e);
};

} // namespace tarimon
