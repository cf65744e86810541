// The rows of the master table. Each row: key, section, name as stored, kind,
// first-start value, read default. The order follows the enumeration; the
// compiler checks it below.
#include "common/einstellungen/Schluesseltabelle.h"

#include <algorithm>
#include <utility>

namespace tarimon {

namespace {

using enum Art;
using K = Schluessel;
using A = Abschnitt;
using EQ = Erststartwert::Quelle;
using VQ = Lesevorgabe::Quelle;

// First-start values.
constexpr Erststartwert ohne()
{
    // An Erststartwert with every member left at the type's own defaults: no source is chosen
    // here, no text and no day count. anfang() always passes it, because a beginning has no
    // complete name that the first start could write under.
    return {};
}
// A fixed text that the first start writes as it is, for example erst("1") for a switch that
// starts on, or erst("0") for a budget date that means none. grundeinstellungen copies the text
// without converting it, so it must already be in the stored form of the row's kind.
constexpr Erststartwert erst(std::string_view text)
{
    // The source goes in the first member and the text in the second; the day count keeps its
    // default.
    return {EQ::Text, text};
}
// A file name that grundeinstellungen appends straight to the program folder of the environment.
// The three warning-sound keys use it.
constexpr Erststartwert erstDatei(std::string_view datei)
{
    return {EQ::Programmordner, datei};
}
// The first start writes the day this many days before Erststartangaben::heute as a short date in
// the locale of the environment. LastTarifCheck and LastUpgradeCheck use 10, so both start out
// dated ten days before the first start.
constexpr Erststartwert erstHeuteMinus(int tage)
{
    // The empty braces leave the text empty; the day count goes into the third member.
    return {EQ::HeuteMinusTage, {}, tage};
}
// The program version handed in through Erststartangaben, written as major.minor with at least two
// minor digits. Text and day count stay unset.
constexpr Erststartwert erstVersion()
{
    return {EQ::Programmversion};
}
// The result of the dial-up probe that the caller passes in, written as a switch text. CheckRAS is
// the only row that uses it.
constexpr Erststartwert erstWaehlnetz()
{
    return {EQ::Waehlnetz};
}
// The answer to the ISDN question. When no answer came, the row is skipped at the first start and
// the key is not written. UserHasISDN is the only row that uses it, and it also has the read
// default "0".
constexpr Erststartwert erstIsdn()
{
    return {EQ::IsdnAntwort};
}

// Read defaults.
constexpr Lesevorgabe muss()
{
    // A read default with nothing set here. Every row in this table that takes it also has a
    // first-start value other than ohne(), so the first start writes each key that has no fallback
    // of its own.
    return {};
}
constexpr Lesevorgabe vor(std::string_view text)
{
    // A fixed fallback text in stored form, used when the key is missing. vor("") is still a read
    // default and differs from muss() in its source, even though the text it gives is empty.
    return {VQ::Text, {text}};
}
constexpr Lesevorgabe vorDatei(std::string_view datei)
{
    // A fallback naming a file in the program folder. The folder is not known here; it is applied
    // when the default is read, so the table itself can stay constant.
    return {VQ::Programmordner, {datei}};
}
constexpr Lesevorgabe vorLand(std::string_view de, std::string_view at, std::string_view ch)
{
    // Three fallbacks, one per country, kept in the order Germany, Austria, Switzerland, and
    // chosen by the country of the environment when the default is read. Only TarifinfoSelected
    // uses it; the doubled backslashes in its texts are single backslashes in the stored text.
    return {VQ::NachLand, {de, at, ch}};
}
constexpr Lesevorgabe vorWie(Schluessel anderer)
{
    // Refers to another key for the fallback instead of giving a text. The only use here is
    // RASHandshakeTime_, which points at RASHandshakeTime, so the per-target handshake time is
    // tied to the general one.
    return {VQ::WieSchluessel, {}, anderer};
}
constexpr Lesevorgabe vorAufrufer()
{
    // Leaves the fallback to the caller at the moment of reading, for values that can only be
    // worked out then. The two download-calculator position keys and the info bar's PosTop use it.
    return {VQ::VomAufrufer};
}

// The members go in aggregate order: key, section, name as stored, kind, first-start value, read
// default, then the flag. false marks a name that is complete as written.
constexpr Schluesseleintrag zeile(K k, A a, std::string_view name, Art art, Erststartwert e, Lesevorgabe v)
{
    return {k, a, name, art, e, v, false};
}
// A key completed by a target name or a date text.
constexpr Schluesseleintrag anfang(K k, A a, std::string_view name, Art art, Lesevorgabe v)
{
    // true marks a beginning: the stored name is `name` followed by the Angabe's zusatz, for
    // example "RASConnection_" followed by a target name. Every beginning in this table has a read
    // default, either from vor() or from vorWie().
    return {k, a, name, art, ohne(), v, true};
}

// Holds one row per Schluessel, at the index of the enumerator's value, because eintrag() reads
// Tabelle[key]; tabelleGeordnet() rejects a misplaced row at compile time. The name texts are what
// the store keeps, and the store compares them case-folded. Changing a text therefore strands the
// values stored under the old name. Two rows of one section that differ only in case would also
// land on the same stored key. Global and BenutzerGlobal both use the section name "Global", and
// only the user prefix tells them apart.
constexpr Schluesseleintrag Tabelle[] = {
    // "Global" (no prefix). AppPath is written at every start.
    zeile(K::AppPath, A::Global, "AppPath", Text, ohne(), vor("")),
    zeile(K::DatabaseFolder, A::Global, "DatabaseFolder", Text, ohne(), vorDatei("")),

    // {U} "Global". An empty Version means the first start of this user.
    zeile(K::Version, A::BenutzerGlobal, "Version", Text, erst("7.00"), vor("")),
    zeile(K::LastBackup, A::BenutzerGlobal, "LastBackup", Datum, ohne(), vor("01-01-1998")),
    zeile(K::LastTarifCheck, A::BenutzerGlobal, "LastTarifCheck", Kurzdatum, erstHeuteMinus(10), muss()),
    zeile(K::LastUpgradeCheck, A::BenutzerGlobal, "LastUpgradeCheck", Kurzdatum, erstHeuteMinus(10), muss()),
    zeile(K::LastUpgradeCheckVersionFound, A::BenutzerGlobal, "LastUpgradeCheckVersionFound", Text, erstVersion(),
          muss()),
    zeile(K::DontEncryptExportFiles, A::BenutzerGlobal, "DontEncryptExportFiles", Schalter, ohne(), vor("0")),
    zeile(K::AppPathBenutzer, A::BenutzerGlobal, "AppPath", Text, ohne(), vor("")),

    // {U} "Options": watchers and start
    zeile(K::CheckRAS, A::Options, "CheckRAS", Schalter, erstWaehlnetz(), muss()),
    zeile(K::CheckModem, A::Options, "CheckModem", Schalter, erst("0"), muss()),
    zeile(K::ModemPort, A::Options, "ModemPort", Text, erst(""), muss()),
    zeile(K::CheckISDNCAPI, A::Options, "CheckISDNCAPI", Zahl, ohne(), vor("99")),
    zeile(K::RASConfirmConn, A::Options, "RASConfirmConn", Schalter, erst("1"), vor("1")),
    zeile(K::RASHandshakeTime, A::Options, "RASHandshakeTime", Zahl, erst("0"), vor("0")),
    zeile(K::ModemHandshakeTime, A::Options, "ModemHandshakeTime", Zahl, erst("0"), vor("0")),
    zeile(K::RASAutoStart, A::Options, "RASAutoStart", Schalter, erst("0"), muss()),
    zeile(K::AskForModemDestination, A::Options, "AskForModemDestination", Schalter, ohne(), vor("1")),
    zeile(K::DefaultModemDestination, A::Options, "DefaultModemDestination", Text, ohne(), vor("")),
    zeile(K::ConfirmModemZone, A::Options, "ConfirmModemZone", Schalter, ohne(), vor("1")),
    zeile(K::DialerWarning, A::Options, "DialerWarning", Schalter, ohne(), vor("1")),
    // Numbers each followed by "x"; kept as the text it is.
    zeile(K::DialerWarningWhitelist, A::Options, "DialerWarningWhitelist", Text, ohne(), vor("")),
    zeile(K::AutoConnect, A::Options, "AutoConnect", Schalter, ohne(), vor("0")),
    zeile(K::AutoConnect5SecondsIntervals, A::Options, "AutoConnect5SecondsIntervals", Zahl, ohne(), vor("120")),
    zeile(K::AutoConnectRAS, A::Options, "AutoConnectRAS", Text, ohne(), vor("")),
    zeile(K::OpenMyTarimonAtStartUp, A::Options, "OpenMyTarimonAtStartUp", Schalter, ohne(), vor("1")),
    // Middle clicks act only while the value is 991; any other number disables them.
    zeile(K::NoMiddleMouseButtonFunctions, A::Options, "NoMiddleMouseButtonFunctions", Zahl, ohne(), vor("991")),
    zeile(K::ShowTips, A::Options, "ShowTips", Schalter, ohne(), vor("1")),
    zeile(K::ShowNotifications, A::Options, "ShowNotifications", Schalter, ohne(), vor("1")),
    zeile(K::ShowHolidayNotification, A::Options, "ShowHolidayNotification", Schalter, ohne(), vor("1")),
    // A number of decimals or "(Standard)" for the locale's currency digits.
    zeile(K::CurrencyDecimals, A::Options, "CurrencyDecimals", Text, ohne(), vor("(Standard)")),
    zeile(K::StartConnSound, A::Options, "StartConnSound", Schalter, erst("1"), muss()),
    zeile(K::EndConnSound, A::Options, "EndConnSound", Schalter, erst("1"), muss()),
    zeile(K::HideTelecom, A::Options, "HideTelecom", Schalter, ohne(), vor("0")),

    // {U} "Options": tariff options. UserHasISDN is asked in Germany only;
    // elsewhere it stays unwritten and reads 0.
    zeile(K::UserHasISDN, A::Options, "UserHasISDN", Schalter, erstIsdn(), vor("0")),
    zeile(K::UserOwnsSelect5plus, A::Options, "UserOwnsSelect5plus", Schalter, ohne(), vor("0")),
    zeile(K::UserOwnsSelect5_30, A::Options, "UserOwnsSelect5/30", Schalter, ohne(), vor("0")),
    zeile(K::UserOwnsTISDNxxl, A::Options, "UserOwnsTISDNxxl", Schalter, ohne(), vor("0")),
    zeile(K::UserOwnsTISDNxxlType, A::Options, "UserOwnsTISDNxxlType", Zahl, ohne(), vor("1")),
    zeile(K::UserOwnsAktivPlus, A::Options, "UserOwnsAktivPlus", Schalter, ohne(), vor("0")),
    zeile(K::UserOwnsTNet100, A::Options, "UserOwnsTNet100", Schalter, ohne(), vor("0")),
    zeile(K::Tarifmodel, A::Options, "Tarifmodel", Zahl, ohne(), vor("2")),
    zeile(K::AustriaDigital, A::Options, "AustriaDigital", Schalter, ohne(), vor("1")),

    // {U} "Options": recording display and warnings
    zeile(K::TimeWarnWindow, A::Options, "TimeWarnWindow", Schalter, erst("1"), muss()),
    zeile(K::TimeWarnSound, A::Options, "TimeWarnSound", Schalter, erst("1"), muss()),
    zeile(K::TimeWarnAudio, A::Options, "TimeWarnAudio", Text, erstDatei("Zeitwarnton.wav"), muss()),
    zeile(K::MoneyWarnWindow, A::Options, "MoneyWarnWindow", Schalter, erst("1"), muss()),
    zeile(K::MoneyWarnSound, A::Options, "MoneyWarnSound", Schalter, erst("1"), muss()),
    zeile(K::MoneyWarnAudio, A::Options, "MoneyWarnAudio", Text, erstDatei("Gebuehrenwarnton.wav"), muss()),
    zeile(K::UnitWarnSymbol, A::Options, "UnitWarnSymbol", Schalter, erst("1"), muss()),
    zeile(K::UnitWarnSound, A::Options, "UnitWarnSound", Schalter, erst("0"), vor("0")),
    zeile(K::UnitWarnAudio, A::Options, "UnitWarnAudio", Text, erstDatei("Einheitenwarnton.wav"), muss()),
    zeile(K::DataWarnWindow, A::Options, "DataWarnWindow", Schalter, ohne(), vor("1")),
    zeile(K::DataWarnSound, A::Options, "DataWarnSound", Schalter, ohne(), vor("1")),
    zeile(K::DataWarnAudio, A::Options, "DataWarnAudio", Text, ohne(), vorDatei("Datenwarnung.wav")),
    zeile(K::GiveWarnings, A::Options, "GiveWarnings", Schalter, ohne(), vor("1")),
    zeile(K::ShowConsumptionAlarm, A::Options, "ShowConsumptionAlarm", Schalter, ohne(), vor("1")),
    zeile(K::ShowConsumptionAlarmFreeTime, A::Options, "ShowConsumptionAlarmFreeTime", Schalter, ohne(), vor("1")),
    zeile(K::ShowConsumptionAlarmFreeTraffic, A::Options, "ShowConsumptionAlarmFreeTraffic", Schalter, ohne(),
          vor("1")),
    zeile(K::ShowConsumptionAlarmMonthBudget, A::Options, "ShowConsumptionAlarmMonthBudget", Schalter, ohne(),
          vor("1")),
    zeile(K::ShowConsumptionAlarmWeekBudget, A::Options, "ShowConsumptionAlarmWeekBudget", Schalter, ohne(), vor("1")),
    zeile(K::BudgetWarningOnStart, A::Options, "BudgetWarningOnStart", Schalter, erst("1"), vor("1")),
    zeile(K::ShowBudgetSuccessRange, A::Options, "ShowBudgetSuccessRange", Schalter, erst("1"), muss()),
    zeile(K::TitleShow, A::Options, "TitleShow", Schalter, erst("1"), vor("1")),
    zeile(K::TitleShowDialog, A::Options, "TitleShowDialog", Schalter, erst("0"), vor("0")),
    zeile(K::TitleShowAlways2, A::Options, "TitleShowAlways2", Schalter, ohne(), vor("0")),
    zeile(K::TitleShowAutomatic, A::Options, "TitleShowAutomatic", Schalter, ohne(), vor("1")),
    zeile(K::TitleShowRemoveBrowserName, A::Options, "TitleShowRemoveBrowserName", Schalter, ohne(), vor("0")),
    zeile(K::TitleShowUseShortLabels, A::Options, "TitleShowUseShortLabels", Schalter, ohne(), vor("0")),
    zeile(K::ShowInfoInTitlebars, A::Options, "ShowInfoInTitlebars", Schalter, ohne(), vor("1")),
    zeile(K::ConnTimeShow, A::Options, "ConnTimeShow", Schalter, erst("1"), vor("1")),
    zeile(K::MinimizeOnStart, A::Options, "MinimizeOnStart", Schalter, erst("0"), muss()),
    zeile(K::EndOnConnBreak, A::Options, "EndOnConnBreak", Schalter, erst("0"), muss()),
    zeile(K::Tarifchange, A::Options, "Tarifchange", Schalter, erst("1"), vor("1")),
    zeile(K::Daychange, A::Options, "Daychange", Schalter, erst("1"), vor("1")),
    // Written off at the first start, yet on for a store that never had it.
    zeile(K::Hourchange, A::Options, "Hourchange", Schalter, erst("0"), vor("1")),
    zeile(K::ShowRestOfUnit, A::Options, "ShowRestOfUnit", Schalter, erst("1"), vor("1")),
    zeile(K::ShowRestOfUnitAlways, A::Options, "ShowRestOfUnitAlways", Schalter, erst("0"), vor("0")),
    zeile(K::ShowData, A::Options, "ShowData", Schalter, ohne(), vor("0")),
    zeile(K::ShowSum, A::Options, "ShowSum", Schalter, ohne(), vor("1")),
    zeile(K::ShowSumPeriod, A::Options, "ShowSumPeriod", Zahl, ohne(), vor("1")),
    zeile(K::ShowFreeTimeRest, A::Options, "ShowFreeTimeRest", Schalter, ohne(), vor("1")),
    zeile(K::ShowFreeTrafficRest, A::Options, "ShowFreeTrafficRest", Schalter, ohne(), vor("1")),
    zeile(K::ShowDisconnectSuggestions, A::Options, "ShowDisconnectSuggestions", Schalter, ohne(), vor("1")),
    zeile(K::ReaffirmSuggestions, A::Options, "ReaffirmSuggestions", Schalter, ohne(), vor("1")),
    zeile(K::AutoDisconnectIfSuggestionNotConfirmed, A::Options, "AutoDisconnectIfSuggestionNotConfirmed", Schalter,
          ohne(), vor("1")),
    zeile(K::AutoDisconnectIfSuggestionNotConfirmedMinutes, A::Options, "AutoDisconnectIfSuggestionNotConfirmedMinutes",
          Zahl, ohne(), vor("45")),
    zeile(K::AutoCloseWarnings, A::Options, "AutoCloseWarnings", Schalter, ohne(), vor("1")),
    zeile(K::AutoCloseWarningsTime, A::Options, "AutoCloseWarningsTime", Zahl, ohne(), vor("8")),
    zeile(K::AutoCloseNotifications, A::Options, "AutoCloseNotifications", Schalter, ohne(), vor("1")),
    zeile(K::AutoCloseNotificationsTime, A::Options, "AutoCloseNotificationsTime", Zahl, ohne(), vor("16")),
    zeile(K::DesktopNotifications, A::Options, "DesktopNotifications", Schalter, ohne(), vor("0")),
    zeile(K::ShowZusammenfassung, A::Options, "ShowZusammenfassung", Schalter, erst("1"), muss()),
    zeile(K::ShowConnections, A::Options, "ShowConnections", Schalter, erst("0"), vor("0")),
    zeile(K::DontAutoSelectCategories, A::Options, "DontAutoSelectCategories", Schalter, ohne(), vor("0")),
    zeile(K::ShowInfoBarOnStart, A::Options, "ShowInfoBarOnStart", Schalter, ohne(), vor("0")),
    zeile(K::PowerOffOnShutdown, A::Options, "PowerOffOnShutdown", Schalter, ohne(), vor("0")),
    zeile(K::RateProviders, A::Options, "RateProviders", Schalter, ohne(), vor("1")),
    zeile(K::SynchronizeTime, A::Options, "SynchronizeTime", Schalter, ohne(), vor("1")),
    zeile(K::SynchonizeTimeEveryConnection, A::Options, "SynchonizeTimeEveryConnection", Schalter, ohne(), vor("1")),
    zeile(K::SynchonizeTimeLog, A::Options, "SynchonizeTimeLog", Schalter, ohne(), vor("0")),
    zeile(K::SynchonizeTimeLogfile, A::Options, "SynchonizeTimeLogfile", Text, ohne(),
          vorDatei("Systemuhrstellen.log")),
    zeile(K::UseCustomTimeserver, A::Options, "UseCustomTimeserver", Schalter, ohne(), vor("0")),
    // The time service of the German national metrology institute.
    zeile(K::CustomTimeserver, A::Options, "CustomTimeserver", Text, ohne(), vor("ptbtime1.ptb.de")),
    zeile(K::ShowTimeCorrectionNotification, A::Options, "ShowTimeCorrectionNotification", Schalter, ohne(), vor("1")),
    zeile(K::CheckForUpgrades, A::Options, "CheckForUpgrades", Schalter, erst("1"), muss()),
    zeile(K::CheckForTarifUpdates, A::Options, "CheckForTarifUpdates", Schalter, erst("1"), muss()),

    // {U} "CurrentSettings"
    zeile(K::TimeWarning, A::CurrentSettings, "TimeWarning", Schalter, ohne(), vor("1")),
    zeile(K::TimeWarningMin, A::CurrentSettings, "TimeWarningMin", Zahl, ohne(), vor("30")),
    zeile(K::MoneyWarning, A::CurrentSettings, "MoneyWarning", Schalter, ohne(), vor("1")),
    // In quarters of the currency unit (2 = 0.50).
    zeile(K::MoneyWarningDM, A::CurrentSettings, "MoneyWarningDM", Bruch, ohne(), vor("2")),
    zeile(K::UnitWarning, A::CurrentSettings, "UnitWarning", Schalter, ohne(), vor("1")),
    zeile(K::UnitWarningSek, A::CurrentSettings, "UnitWarningSek", Zahl, ohne(), vor("15")),
    zeile(K::DataWarning, A::CurrentSettings, "DataWarning", Schalter, ohne(), vor("1")),
    zeile(K::DataWarningMB, A::CurrentSettings, "DataWarningMB", Zahl, ohne(), vor("20")),
    zeile(K::TimeBreak, A::CurrentSettings, "TimeBreak", Schalter, ohne(), vor("1")),
    zeile(K::TimeBreakMin, A::CurrentSettings, "TimeBreakMin", Zahl, ohne(), vor("60")),
    zeile(K::MoneyBreak, A::CurrentSettings, "MoneyBreak", Schalter, ohne(), vor("1")),
    // In halves of the currency unit (4 = 2.00).
    zeile(K::MoneyBreakDM, A::CurrentSettings, "MoneyBreakDM", Bruch, ohne(), vor("4")),
    zeile(K::BreakDayAll, A::CurrentSettings, "BreakDayAll", Schalter, ohne(), vor("0")),
    zeile(K::MakeDailyBackup, A::CurrentSettings, "MakeDailyBackup", Schalter, ohne(), vor("1")),
    zeile(K::BackupPath, A::CurrentSettings, "BackupPath", Text, ohne(), vor("")),
    zeile(K::SelectedTarif, A::CurrentSettings, "SelectedTarif", Text, ohne(), vor("")),
    zeile(K::ZusammenfassungCategoriesTabActive, A::CurrentSettings, "ZusammenfassungCategoriesTabActive", Schalter,
          ohne(), vor("0")),
    // Without a saved position the window is centred, which needs its size.
    zeile(K::DownloadCalculatorPosLeft, A::CurrentSettings, "DownloadCalculatorPosLeft", Zahl, ohne(), vorAufrufer()),
    zeile(K::DownloadCalculatorPosTop, A::CurrentSettings, "DownloadCalculatorPosTop", Zahl, ohne(), vorAufrufer()),
    // Set to 1 after an update, so a store that never saw one reads 0.
    zeile(K::ProviderUpdated, A::CurrentSettings, "ProviderUpdated", Schalter, ohne(), vor("0")),
    zeile(K::ProviderRatingsUpdated, A::CurrentSettings, "ProviderRatingsUpdated", Schalter, ohne(), vor("0")),
    zeile(K::ProviderVoteCancellations, A::CurrentSettings, "ProviderVoteCancellations", Zahl, ohne(), vor("0")),
    zeile(K::TarifinfoDuration, A::CurrentSettings, "TarifinfoDuration", Zahl, ohne(), vor("5")),
    zeile(K::TarifinfoFavorites, A::CurrentSettings, "TarifinfoFavorites", Liste, ohne(), vor("")),
    zeile(K::TarifinfoSelected, A::CurrentSettings, "TarifinfoSelected", Text, ohne(),
          vorLand("Deutsche Telekom\\Inlandstarife\\City", "PTA\\Inlandstarife\\Regionalzone",
                  "swisscom\\Inlandstarife\\Nahbereich")),

    // {U} "Internet"
    zeile(K::CheckForUpdates, A::Internet, "CheckForUpdates", Schalter, ohne(), vor("1")),
    zeile(K::CheckForNewVersion, A::Internet, "CheckForNewVersion", Schalter, ohne(), vor("1")),
    zeile(K::CheckForTariffUpdates, A::Internet, "CheckForTariffUpdates", Schalter, ohne(), vor("1")),
    zeile(K::AskBeforeDownloadingUpdates, A::Internet, "AskBeforeDownloadingUpdates", Schalter, ohne(), vor("0")),
    zeile(K::ReportDownloadSuccess, A::Internet, "ReportDownloadSuccess", Schalter, ohne(), vor("1")),
    zeile(K::LastUpdateCheck, A::Internet, "LastUpdateCheck", Datum, ohne(), vor("01-01-2000")),
    // The text the update server answered, compared as it is.
    zeile(K::LastVersionCheckVersionFound, A::Internet, "LastVersionCheckVersionFound", Text, ohne(), vor("1")),
    zeile(K::LastTimeSynchronization, A::Internet, "LastTimeSynchronization", Datum, ohne(), vor("01-01-1999")),
    zeile(K::NoProviderRatingToday, A::Internet, "NoProviderRatingToday", Datum, ohne(), vor("")),
    // 0 none, 1 the standard proxy, 2 one proxy per connection target.
    zeile(K::UseProxyServer, A::Internet, "UseProxyServer", Zahl, ohne(), vor("0")),
    zeile(K::StandardProxyServer, A::Internet, "StandardProxyServer", Text, ohne(), vor("")),
    anfang(K::Proxy_, A::Internet, "Proxy_", Text, vor("")),

    // {U} "Phonebook". A missing dial-up or ISDN tariff reads "XLEERX", the
    // mark of a target met for the first time.
    zeile(K::ManualConnections, A::Phonebook, "ManualConnections", Liste, ohne(), vor("")),
    zeile(K::RASConnections, A::Phonebook, "RASConnections", Liste, ohne(), vor("")),
    zeile(K::ISDN2Connections, A::Phonebook, "ISDN2Connections", Liste, ohne(), vor("")),
    zeile(K::ModemConnections, A::Phonebook, "ModemConnections", Liste, ohne(), vor("")),
    anfang(K::ManualConnection_, A::Phonebook, "ManualConnection_", Text, vor("")),
    anfang(K::RASConnection_, A::Phonebook, "RASConnection_", Text, vor("XLEERX")),
    anfang(K::ISDN2Connection_, A::Phonebook, "ISDN2Connection_", Text, vor("XLEERX")),
    anfang(K::ModemConnection_, A::Phonebook, "ModemConnection_", Text, vor("")),
    anfang(K::ManualProvider_, A::Phonebook, "ManualProvider_", Text, vor("")),
    anfang(K::RASProvider_, A::Phonebook, "RASProvider_", Text, vor("")),
    anfang(K::ISDN2Provider_, A::Phonebook, "ISDN2Provider_", Text, vor("")),
    anfang(K::ModemProvider_, A::Phonebook, "ModemProvider_", Text, vor("")),
    anfang(K::ISDN2Target_, A::Phonebook, "ISDN2Target_", Text, vor("")),
    anfang(K::RASAlwaysStayOnline_, A::Phonebook, "RASAlwaysStayOnline_", Schalter, vor("0")),
    anfang(K::RASHandshakeTime_, A::Phonebook, "RASHandshakeTime_", Zahl, vorWie(K::RASHandshakeTime)),
    zeile(K::LastModemConnection, A::Phonebook, "LastModemConnection", Text, ohne(), vor("")),
    zeile(K::LastModemProvider, A::Phonebook, "LastModemProvider", Text, ohne(), vor("(Keiner)")),
    zeile(K::LastModemProviderZone, A::Phonebook, "LastModemProviderZone", Text, ohne(), vor("")),

    // {U} "Budget". A budget amount of 0 means no budget, a date of 0 none.
    // The closing of a calendar-month budget deletes the last period, so it
    // is read as none when missing.
    zeile(K::WBudgetDM, A::Budget, "WBudgetDM", Bruch, erst("0"), vor("0")),
    zeile(K::MBudgetDM, A::Budget, "MBudgetDM", Bruch, erst("0"), vor("0")),
    zeile(K::WBudgetCurrent, A::Budget, "WBudgetCurrent", Bruch, erst("0"), muss()),
    zeile(K::MBudgetCurrent, A::Budget, "MBudgetCurrent", Bruch, erst("0"), muss()),
    zeile(K::WBudgetEnd, A::Budget, "WBudgetEnd", Kurzdatum, erst("0"), muss()),
    zeile(K::MBudgetEnd, A::Budget, "MBudgetEnd", Kurzdatum, erst("0"), muss()),
    zeile(K::MBudgetStart, A::Budget, "MBudgetStart", Kurzdatum, erst("0"), muss()),
    zeile(K::MBudgetTyp, A::Budget, "MBudgetTyp", Zahl, erst("0"), muss()),
    zeile(K::LastBudgetStart, A::Budget, "LastBudgetStart", Kurzdatum, ohne(), vor("0")),
    zeile(K::LastBudgetEnd, A::Budget, "LastBudgetEnd", Kurzdatum, ohne(), vor("0")),

    // {U} "InfoBar". PosTop is saved together with PosLeft; without it the
    // bar takes its designed top.
    zeile(K::AlwaysOnTop, A::InfoBar, "AlwaysOnTop", Schalter, ohne(), vor("1")),
    zeile(K::AnimateEscape, A::InfoBar, "AnimateEscape", Schalter, ohne(), vor("1")),
    zeile(K::AutoshowIfIEFullscreen, A::InfoBar, "AutoshowIfIEFullscreen", Schalter, ohne(), vor("1")),
    zeile(K::EscapeFromMouse, A::InfoBar, "EscapeFromMouse", Schalter, ohne(), vor("1")),
    zeile(K::PosLeft, A::InfoBar, "PosLeft", Zahl, ohne(), vor("0")),
    zeile(K::PosTop, A::InfoBar, "PosTop", Zahl, ohne(), vorAufrufer()),
    zeile(K::ShowFreeTimeInRestField, A::InfoBar, "ShowFreeTimeInRestField", Schalter, ohne(), vor("1")),
    zeile(K::ShowRestField, A::InfoBar, "ShowRestField", Schalter, ohne(), vor("1")),
    zeile(K::ShowSumField, A::InfoBar, "ShowSumField", Schalter, ohne(), vor("1")),
    zeile(K::ShowTimeInMinutes, A::InfoBar, "ShowTimeInMinutes", Schalter, ohne(), vor("0")),
    zeile(K::ShowTransparent, A::InfoBar, "ShowTransparent", Schalter, ohne(), vor("0")),
    zeile(K::ShowTransparentOpacity, A::InfoBar, "ShowTransparentOpacity", Zahl, ohne(), vor("200")),
    zeile(K::SumFieldPeriod, A::InfoBar, "SumFieldPeriod", Zahl, ohne(), vor("1")),
    zeile(K::ToolbarAlwaysVisible, A::InfoBar, "ToolbarAlwaysVisible", Schalter, ohne(), vor("0")),

    // {U} "DontShow": 1 once the user ticked "Diesen Hinweis nicht mehr anzeigen".
    zeile(K::NoModemEndWarning, A::DontShow, "NoModemEndWarning", Schalter, ohne(), vor("0")),
    zeile(K::NoUnitDisconnectTip, A::DontShow, "NoUnitDisconnectTip", Schalter, ohne(), vor("0")),
    zeile(K::NoRASTimeWarning, A::DontShow, "NoRASTimeWarning", Schalter, ohne(), vor("0")),
    zeile(K::NoModemTimeWarning, A::DontShow, "NoModemTimeWarning", Schalter, ohne(), vor("0")),
    zeile(K::NoMinimizeTip, A::DontShow, "NoMinimizeTip", Schalter, ohne(), vor("0")),
    zeile(K::NoInfoBarTip, A::DontShow, "NoInfoBarTip", Schalter, ohne(), vor("0")),
    zeile(K::NoInfoBarStrgTip, A::DontShow, "NoInfoBarStrgTip", Schalter, ohne(), vor("0")),
    zeile(K::NoPhonebookTip, A::DontShow, "NoPhonebookTip", Schalter, ohne(), vor("0")),
    zeile(K::NoCallbackTip, A::DontShow, "NoCallbackTip", Schalter, ohne(), vor("0")),
    zeile(K::NoProviderMissingTip, A::DontShow, "NoProviderMissingTip", Schalter, ohne(), vor("0")),
    zeile(K::NoSilentModeTip, A::DontShow, "NoSilentModeTip", Schalter, ohne(), vor("0")),
    zeile(K::NoMiddleMouseButtonDialTip, A::DontShow, "NoMiddleMouseButtonDialTip", Schalter, ohne(), vor("0")),
    zeile(K::NoMiddleMouseButtonDisconnectTip, A::DontShow, "NoMiddleMouseButtonDisconnectTip", Schalter, ohne(),
          vor("0")),
    zeile(K::NoConnectionCommentTip, A::DontShow, "NoConnectionCommentTip", Schalter, ohne(), vor("0")),
    zeile(K::NoPowerOffTip, A::DontShow, "NoPowerOffTip", Schalter, ohne(), vor("0")),
    zeile(K::NoModemConnWarning, A::DontShow, "NoModemConnWarning", Schalter, ohne(), vor("0")),
    zeile(K::AutoRunQuestion, A::DontShow, "AutoRunQuestion", Schalter, ohne(), vor("0")),
    zeile(K::NoAutoTrennenTip, A::DontShow, "NoAutoTrennenTip", Schalter, ohne(), vor("0")),
    zeile(K::NoProviderRatingDescription, A::DontShow, "NoProviderRatingDescription", Schalter, ohne(), vor("0")),
    zeile(K::NoTimeSynchronizationAllowedWarning, A::DontShow, "NoTimeSynchronizationAllowedWarning", Schalter, ohne(),
          vor("0")),
    zeile(K::NoTrayHostWarning, A::DontShow, "NoTrayHostWarning", Schalter, ohne(), vor("0")),
    // Completed by the date text of the day whose greeting is not shown again.
    anfang(K::HolidayGreetings, A::DontShow, "HolidayGreetings", Schalter, vor("0")),
};

// Runs only at compile time. The size check catches a missing or extra row. The index check
// catches a row out of place or a key given twice, since index i must hold the key whose value is
// i. For example, swapping the first two rows puts AppPath at index 1, which fails unless
// AppPath's value is 1.
consteval bool tabelleGeordnet()
{
    // The size is checked first, so the loop below only has to prove the order of a table that has
    // the right number of rows.
    if (std::size(Tabelle) != AnzahlSchluessel)
        return false;
    for (std::size_t i = 0; i < std::size(Tabelle); ++i) {
        // The enumerator's value is turned into an index, the same conversion that eintrag() uses.
        if (static_cast<std::size_t>(Tabelle[i].schluessel) != i)
            return false;
    }
    return true;
}
// Failing this stops the build, so eintrag() never has to check at run time which row it got.
static_assert(tabelleGeordnet(), "every key once, in the order of the enumeration");

struct Hinweis {
    // A view of a source literal, compared byte for byte with the UTF-8 form of the tag that is
    // looked up.
    std::string_view tag;
    Schluessel schluessel;
};
// Tags of the hint window and the key a ticked check box sets.
constexpr Hinweis Hinweise[] = {
    {"Trennen", K::NoModemEndWarning},
    {"RechtzeitigTrennen", K::NoUnitDisconnectTip},
    {"RASVorlaufzeit", K::NoRASTimeWarning},
    {"Vorlaufzeit", K::NoModemTimeWarning},
    {"Minimieren", K::NoMinimizeTip},
    {"InfoBar", K::NoInfoBarTip},
    {"InfoBarStrg", K::NoInfoBarStrgTip},
    {"Telefonbuch", K::NoPhonebookTip},
    {"Rückruf", K::NoCallbackTip},
    {"Providertarif", K::NoProviderMissingTip},
    {"Stummschalten", K::NoSilentModeTip},
    {"MittlereMaustasteVerbinden", K::NoMiddleMouseButtonDialTip},
    {"MittlereMaustasteTrennen", K::NoMiddleMouseButtonDisconnectTip},
    {"Kommentar", K::NoConnectionCommentTip},
    {"ComputerAbschalten", K::NoPowerOffTip},
};

} // namespace

// The whole table as a read-only view of the static array, in enumeration order. The view stays
// valid for the whole run, and grundeinstellungen takes its output order from it.
std::span<const Schluesseleintrag> schluesseltabelle()
{
    return Tabelle;
}

const Schluesseleintrag& eintrag(Schluessel schluessel)
{
    // The key must be one of the enumerators, because its value is used directly as the index.
    // tabelleGeordnet() makes sure row i holds key i, so for example eintrag(K::Version).name is
    // "Version".
    return Tabelle[static_cast<std::size_t>(schluessel)];
}

QString abschnittsname(Abschnitt abschnitt)
{
    // Global and BenutzerGlobal both give "Global"; only the user prefix that Einstellungen puts
    // before per-user sections tells them apart. Each other section has its own name.
    switch (abschnitt) {
    case A::Global:
    case A::BenutzerGlobal:
        return QStringLiteral("Global");
    case A::Options:
        return QStringLiteral("Options");
    case A::CurrentSettings:
        return QStringLiteral("CurrentSettings");
    case A::Internet:
        return QStringLiteral("Internet");
    case A::Phonebook:
        return QStringLiteral("Phonebook");
    case A::Budget:
        return QStringLiteral("Budget");
    case A::InfoBar:
        return QStringLiteral("InfoBar");
    case A::DontShow:
        return QStringLiteral("DontShow");
    }
    // Reached only for a value outside the enumerators, and then gives an empty section name.
    return {};
}

bool proBenutzer(Abschnitt abschnitt)
{
    // Only Global is shared by all users. Every other section, BenutzerGlobal included, is per
    // user and gets the user prefix.
    return abschnitt != A::Global;
}

Schluessel hinweisschluessel(const QString& tag)
{
    // The tag is matched as UTF-8 bytes, exactly and with case. A tag with a non-ASCII letter such
    // as "Rückruf" matches only if the literal above is encoded in UTF-8 as well.
    const QByteArray utf8 = tag.toUtf8();
    // The explicit size keeps the view to the bytes of the converted text.
    const std::string_view gesucht(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // A linear search over the list; the first equal tag wins.
    const auto* treffer =
        std::find_if(std::begin(Hinweise), std::end(Hinweise), [&](const Hinweis& h) { return h.tag == gesucht; });
    // An unknown tag, including one that differs from a listed tag only in case, gives
    // NoModemConnWarning. No tag in the list names that key.
    return treffer != std::end(Hinweise) ? treffer->schluessel : K::NoModemConnWarning;
}

} // namespace tarimon
