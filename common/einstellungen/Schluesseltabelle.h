// The master table of every settings key: section, name as stored, kind of
// value, the value the first start writes and the value readers get when the
// key is missing. Readers and the first-start defaults take both values from
// here only, so a default is spelt once.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarimon {

// Sections of the store. All but Global carry the user prefix.
enum class Abschnitt : std::uint8_t {
    Global,         // "Global", shared by all users and tools
    BenutzerGlobal, // {U}"Global"
    Options,
    CurrentSettings,
    Internet,
    Phonebook,
    Budget,
    InfoBar,
    DontShow,
};

// How a value is spelt (see Wertkodierung.h).
enum class Art : std::uint8_t {
    Schalter, // "1"/"0"
    Zahl,     // whole number
    Bruch,    // decimal point, money amounts
    Text,
    Datum,     // "mm-dd-yyyy"
    Kurzdatum, // the locale's short date; "0" = none
    Liste,     // names each followed by "*#+"
};

// One enumerator per key, named as the key is spelt where the spelling is a
// name (`UserOwnsSelect5/30` is UserOwnsSelect5_30; the per-user `AppPath` is
// AppPathBenutzer). Enumerators ending in "_", and HolidayGreetings, are the
// beginnings of keys completed by a target name or a date text.
enum class Schluessel : std::uint16_t {
    // Global
    AppPath,
    DatabaseFolder,
    // {U} Global
    Version,
    LastBackup,
    LastTarifCheck,
    LastUpgradeCheck,
    LastUpgradeCheckVersionFound,
    DontEncryptExportFiles,
    AppPathBenutzer,
    // {U} Options: watchers and start
    CheckRAS,
    CheckModem,
    ModemPort,
    CheckISDNCAPI,
    RASConfirmConn,
    RASHandshakeTime,
    ModemHandshakeTime,
    RASAutoStart,
    AskForModemDestination,
    DefaultModemDestination,
    ConfirmModemZone,
    DialerWarning,
    DialerWarningWhitelist,
    AutoConnect,
    AutoConnect5SecondsIntervals,
    AutoConnectRAS,
    OpenMyTarimonAtStartUp,
    NoMiddleMouseButtonFunctions,
    ShowTips,
    ShowNotifications,
    ShowHolidayNotification,
    CurrencyDecimals,
    StartConnSound,
    EndConnSound,
    HideTelecom,
    // {U} Options: tariff options
    UserHasISDN,
    UserOwnsSelect5plus,
    UserOwnsSelect5_30,
    UserOwnsTISDNxxl,
    UserOwnsTISDNxxlType,
    UserOwnsAktivPlus,
    UserOwnsTNet100,
    Tarifmodel,
    AustriaDigital,
    // {U} Options: recording display and warnings
    TimeWarnWindow,
    TimeWarnSound,
    TimeWarnAudio,
    MoneyWarnWindow,
    MoneyWarnSound,
    MoneyWarnAudio,
    UnitWarnSymbol,
    UnitWarnSound,
    UnitWarnAudio,
    DataWarnWindow,
    DataWarnSound,
    DataWarnAudio,
    GiveWarnings,
    ShowConsumptionAlarm,
    ShowConsumptionAlarmFreeTime,
    ShowConsumptionAlarmFreeTraffic,
    ShowConsumptionAlarmMonthBudget,
    ShowConsumptionAlarmWeekBudget,
    BudgetWarningOnStart,
    ShowBudgetSuccessRange,
    TitleShow,
    TitleShowDialog,
    TitleShowAlways2,
    TitleShowAutomatic,
    TitleShowRemoveBrowserName,
    TitleShowUseShortLabels,
    ShowInfoInTitlebars,
    ConnTimeShow,
    MinimizeOnStart,
    EndOnConnBreak,
    Tarifchange,
    Daychange,
    Hourchange,
    ShowRestOfUnit,
    ShowRestOfUnitAlways,
    ShowData,
    ShowSum,
    ShowSumPeriod,
    ShowFreeTimeRest,
    ShowFreeTrafficRest,
    ShowDisconnectSuggestions,
    ReaffirmSuggestions,
    AutoDisconnectIfSuggestionNotConfirmed,
    AutoDisconnectIfSuggestionNotConfirmedMinutes,
    AutoCloseWarnings,
    AutoCloseWarningsTime,
    AutoCloseNotifications,
    AutoCloseNotificationsTime,
    DesktopNotifications, // warnings also go to the desktop's notification service
    ShowZusammenfassung,
    ShowConnections,
    DontAutoSelectCategories,
    ShowInfoBarOnStart,
    PowerOffOnShutdown,
    RateProviders,
    SynchronizeTime,
    SynchonizeTimeEveryConnection,
    SynchonizeTimeLog,
    SynchonizeTimeLogfile,
    UseCustomTimeserver,
    CustomTimeserver,
    ShowTimeCorrectionNotification,
    CheckForUpgrades,
    CheckForTarifUpdates,
    // {U} CurrentSettings
    TimeWarning,
    TimeWarningMin,
    MoneyWarning,
    MoneyWarningDM,
    UnitWarning,
    UnitWarningSek,
    DataWarning,
    DataWarningMB,
    TimeBreak,
    TimeBreakMin,
    MoneyBreak,
    MoneyBreakDM,
    BreakDayAll,
    MakeDailyBackup,
    BackupPath,
    SelectedTarif,
    ZusammenfassungCategoriesTabActive,
    DownloadCalculatorPosLeft,
    DownloadCalculatorPosTop,
    ProviderUpdated,
    ProviderRatingsUpdated,
    ProviderVoteCancellations,
    TarifinfoDuration,
    TarifinfoFavorites,
    TarifinfoSelected,
    // {U} Internet
    CheckForUpdates,
    CheckForNewVersion,
    CheckForTariffUpdates,
    AskBeforeDownloadingUpdates,
    ReportDownloadSuccess,
    LastUpdateCheck,
    LastVersionCheckVersionFound,
    LastTimeSynchronization,
    NoProviderRatingToday,
    UseProxyServer,
    StandardProxyServer,
    Proxy_,
    // {U} Phonebook
    ManualConnections,
    RASConnections,
    ISDN2Connections,
    ModemConnections,
    ManualConnection_,
    RASConnection_,
    ISDN2Connection_,
    ModemConnection_,
    ManualProvider_,
    RASProvider_,
    ISDN2Provider_,
    ModemProvider_,
    ISDN2Target_,
    RASAlwaysStayOnline_,
    RASHandshakeTime_,
    LastModemConnection,
    LastModemProvider,
    LastModemProviderZone,
    // {U} Budget
    WBudgetDM,
    MBudgetDM,
    WBudgetCurrent,
    MBudgetCurrent,
    WBudgetEnd,
    MBudgetEnd,
    MBudgetStart,
    MBudgetTyp,
    LastBudgetStart,
    LastBudgetEnd,
    // {U} InfoBar
    AlwaysOnTop,
    AnimateEscape,
    AutoshowIfIEFullscreen,
    EscapeFromMouse,
    PosLeft,
    PosTop,
    ShowFreeTimeInRestField,
    ShowRestField,
    ShowSumField,
    ShowTimeInMinutes,
    ShowTransparent,
    ShowTransparentOpacity,
    SumFieldPeriod,
    ToolbarAlwaysVisible,
    // {U} DontShow
    NoModemEndWarning,
    NoUnitDisconnectTip,
    NoRASTimeWarning,
    NoModemTimeWarning,
    NoMinimizeTip,
    NoInfoBarTip,
    NoInfoBarStrgTip,
    NoPhonebookTip,
    NoCallbackTip,
    NoProviderMissingTip,
    NoSilentModeTip,
    NoMiddleMouseButtonDialTip,
    NoMiddleMouseButtonDisconnectTip,
    NoConnectionCommentTip,
    NoPowerOffTip,
    NoModemConnWarning,
    AutoRunQuestion,
    NoAutoTrennenTip,
    NoProviderRatingDescription,
    NoTimeSynchronizationAllowedWarning,
    NoTrayHostWarning, // the desktop has no tray: said once, until ticked away
    HolidayGreetings,  // the last enumerator: AnzahlSchluessel depends on it
};
inline constexpr std::size_t AnzahlSchluessel = static_cast<std::size_t>(Schluessel::HolidayGreetings) + 1;

// What the first start writes.
struct Erststartwert {
    enum class Quelle : std::uint8_t {
        Keiner,          // not written
        Text,            // `text`
        Programmordner,  // program folder followed by the file name `text`
        HeuteMinusTage,  // today minus `tage` days as a short date
        Programmversion, // major "." minor with at least two digits ("7.00")
        Waehlnetz,       // "1" when dial-up networking is present, else "0"
        IsdnAntwort,     // the user's answer to the ISDN question; unwritten without one
    };
    Quelle quelle = Quelle::Keiner;
    std::string_view text{};
    int tage = 0;
};

// What a reader gets when the key is missing.
struct Lesevorgabe {
    enum class Quelle : std::uint8_t {
        Keine,          // the key must exist: a missing or unreadable number is an invalid setting
        Text,           // `texte[0]`
        Programmordner, // program folder followed by the file name `texte[0]`
        NachLand,       // `texte[land]` for Germany, Austria, Switzerland
        WieSchluessel,  // the value of the key `anderer` (a per-target value falls back to the general one)
        VomAufrufer,    // the reader computes it (a window placed in the middle of the screen)
    };
    Quelle quelle = Quelle::Keine;
    std::array<std::string_view, 3> texte{};
    Schluessel anderer{};
};

struct Schluesseleintrag {
    Schluessel schluessel;
    Abschnitt abschnitt;
    std::string_view name;
    Art art;
    Erststartwert erststart;
    Lesevorgabe vorgabe;
    bool namensanfang; // the stored key is `name` followed by a target name or date text
};

// All keys in the order of the enumeration.
std::span<const Schluesseleintrag> schluesseltabelle();
const Schluesseleintrag& eintrag(Schluessel schluessel);

// "Options", "Global", ... without user prefix.
QString abschnittsname(Abschnitt abschnitt);
bool proBenutzer(Abschnitt abschnitt);

// The "DontShow" key that a ticked "Diesen Hinweis nicht mehr anzeigen" sets
// for a hint window tag; any unknown tag maps to NoModemConnWarning.
Schluessel hinweisschluessel(const QString& tag);

} // namespace tarimon
