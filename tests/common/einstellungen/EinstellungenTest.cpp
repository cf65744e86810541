// Typed reads and writes of one user's settings: the user prefix, the read
// defaults that differ from the first-start values, computed defaults, dates,
// lists, and how an unusable store reaches the caller.
#include "common/einstellungen/Einstellungen.h"

#include "tests/support/TemporaeresProfil.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tarimon;
using namespace std::chrono_literals;
using S = Schluessel;

namespace {

// Each test gets a fresh temporary profile with one store file, shared by an administrator with an
// empty user name and the user Anna.
class EinstellungenTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the profile must come before the path, and the
    // store before both Einstellungen that hold it.
    test::TemporaeresProfil profil;
    QString pfad = profil.pfad("config/tarimon/einstellungen.db");
    // The store waits 200 ms for a lock held by someone else.
    Einstellungsspeicher speicher{pfad, 200ms};
    // The data folder, locale and country here feed the computed defaults such as DatabaseFolder,
    // DataWarnAudio and TarifinfoSelected.
    Einstellungen::Umgebung umgebung{profil.pfad("data/tarimon"), QLocale("de_DE"), Land::Deutschland};
    Einstellungen admin{speicher, "", umgebung};
    Einstellungen anna{speicher, "Anna", umgebung};
};

} // namespace

// User sections carry the prefix "<user>_", and BenutzerGlobal becomes "<prefix>Global". Global
// stays unprefixed. With an empty user name the prefix is empty, so the administrator's user
// sections are the bare names.
TEST_F(EinstellungenTest, BenutzerLesenIhreEigenenAbschnitte)
{
    EXPECT_EQ(anna.benutzerpraefix(), "Anna_");
    EXPECT_EQ(admin.benutzerpraefix(), "");
    EXPECT_EQ(anna.abschnitt(Abschnitt::Options), "Anna_Options");
    EXPECT_EQ(anna.abschnitt(Abschnitt::BenutzerGlobal), "Anna_Global");
    EXPECT_EQ(anna.abschnitt(Abschnitt::Global), "Global");
    EXPECT_EQ(admin.abschnitt(Abschnitt::Options), "Options");

    // Written straight into the store to show that each reader looks only at its own prefixed
    // section: admin sees 1, Anna sees 0.
    ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "1").ok());
    ASSERT_TRUE(speicher.schreiben("Anna_Options", "CheckRAS", "0").ok());
    EXPECT_TRUE(admin.leseSchalter(S::CheckRAS).wertOder(false));
    EXPECT_FALSE(anna.leseSchalter(S::CheckRAS).wertOder(true));

    // The shared section is the same for everybody.
    ASSERT_TRUE(anna.schreibeText(S::DatabaseFolder, "/daten/").ok());
    EXPECT_EQ(admin.leseText(S::DatabaseFolder), "/daten/");

    ASSERT_TRUE(anna.schreibeListe(S::RASConnections, {"a"}).ok());
    ASSERT_TRUE(admin.schreibeListe(S::RASConnections, {"b"}).ok());
    // Deleting Anna's Phonebook clears only Anna_Phonebook; the administrator's list written just
    // before survives.
    ASSERT_TRUE(anna.loescheAbschnitt(Abschnitt::Phonebook).ok());
    EXPECT_TRUE(anna.leseListe(S::RASConnections).isEmpty());
    EXPECT_EQ(admin.leseListe(S::RASConnections), QStringList{"b"});
}

// A missing key reads as its read default, and a written value overrides it.
TEST_F(EinstellungenTest, LesevorgabenFehlenderSchluessel)
{
    // Hourchange is written 0 at the first start, but a store without it reads 1.
    EXPECT_TRUE(anna.leseSchalter(S::Hourchange).wertOder(false));
    ASSERT_TRUE(anna.schreibeSchalter(S::Hourchange, false).ok());
    EXPECT_FALSE(anna.leseSchalter(S::Hourchange).wertOder(true));

    // Missing, this key reads 991; once 1 is written, the stored 1 wins.
    EXPECT_EQ(anna.leseZahl(S::NoMiddleMouseButtonFunctions).wertOder(0), 991);
    ASSERT_TRUE(anna.schreibeZahl(S::NoMiddleMouseButtonFunctions, 1).ok());
    EXPECT_EQ(anna.leseZahl(S::NoMiddleMouseButtonFunctions).wertOder(0), 1);

    EXPECT_FALSE(anna.leseSchalter(S::UserHasISDN).wertOder(true));
    EXPECT_EQ(anna.leseZahl(S::CheckISDNCAPI).wertOder(0), 99);
    EXPECT_EQ(anna.leseBruch(S::MoneyWarningDM).wertOder({}), Geld::ausGanzen(2));
    // Key families ending in "_" take a suffix. RASConnection_ and ISDN2Connection_ read "XLEERX"
    // with or without one, ManualConnection_ reads empty.
    EXPECT_EQ(anna.leseText(S::RASConnection_), "XLEERX");
    EXPECT_EQ(anna.leseText({S::RASConnection_, "T-Online"}), "XLEERX");
    EXPECT_EQ(anna.leseText({S::ISDN2Connection_, "0301234"}), "XLEERX");
    EXPECT_EQ(anna.leseText({S::ManualConnection_, "Büro"}), "");
    EXPECT_EQ(anna.leseText(S::LastModemProvider), "(Keiner)");
    // Both are derived from the environment's data folder; the folder default gains a trailing
    // slash.
    EXPECT_EQ(anna.leseText(S::DataWarnAudio), profil.pfad("data/tarimon/Datenwarnung.wav"));
    EXPECT_EQ(anna.leseText(S::DatabaseFolder), profil.pfad("data/tarimon/"));
    // Version has an empty read default, so a missing version is not an error.
    EXPECT_EQ(anna.leseText(S::Version), "");
}

// The default tariff path shown in the tariff graphic depends on the country in the environment.
TEST_F(EinstellungenTest, TarifgrafikZeigtJeLandDenOrtstarif)
{
    const std::pair<Land, QString> faelle[] = {
        {Land::Deutschland, "Deutsche Telekom\\Inlandstarife\\City"},
        {Land::Oesterreich, "PTA\\Inlandstarife\\Regionalzone"},
        {Land::Schweiz, "swisscom\\Inlandstarife\\Nahbereich"},
    };
    for (const auto& [land, tarif] : faelle) {
        // Copies the fixture's environment so only the country differs, then builds a new
        // Einstellungen on the same store for each case.
        Einstellungen::Umgebung u = umgebung;
        u.land = land;
        EXPECT_EQ(Einstellungen(speicher, "Anna", u).leseText(S::TarifinfoSelected), tarif);
    }
}

// CurrencyDecimals holds either a digit count or the marker "(Standard)". The marker, a missing
// key and any unusable text all read as nullopt.
TEST_F(EinstellungenTest, WaehrungsstellenUnterscheidenStandardVonZahl)
{
    struct Fall {
        // A null pointer means the case deletes the key instead of writing text.
        const char* gespeichert; // nullptr: missing
        std::optional<int> erwartet;
    };
    // A leading blank is tolerated and 0 is a valid count, but "9" is rejected like the
    // non-numeric "zwei".
    const Fall faelle[] = {
        {nullptr, std::nullopt},
        {"(Standard)", std::nullopt},
        {"2", 2},
        {"4", 4},
        {" 3", 3},
        {"0", 0},
        {"9", {}},
        {"zwei", {}},
    };
    for (const Fall& f : faelle) {
        if (f.gespeichert)
            ASSERT_TRUE(anna.schreibeText(S::CurrencyDecimals, f.gespeichert).ok());
        else
            ASSERT_TRUE(anna.loesche(S::CurrencyDecimals).ok());
        EXPECT_EQ(anna.leseWaehrungsstellen(), f.erwartet) << (f.gespeichert ? f.gespeichert : "fehlt");
    }
    ASSERT_TRUE(anna.schreibeWaehrungsstellen(3).ok());
    EXPECT_EQ(anna.leseWaehrungsstellen(), 3);
    // Writing nullopt stores the marker text rather than deleting the key.
    ASSERT_TRUE(anna.schreibeWaehrungsstellen(std::nullopt).ok());
    EXPECT_EQ(speicher.lesen("Anna_Options", "CurrencyDecimals"), "(Standard)");
}

// Keys without a read default fail with TypUnvertraeglich when missing. The description names both
// the key and the prefixed section, here CheckRAS in Anna_Options.
TEST_F(EinstellungenTest, SchluesselOhneVorgabeMeldenUngueltigeEinstellung)
{
    const auto fehlt = anna.leseSchalter(S::CheckRAS);
    ASSERT_FALSE(fehlt.ok());
    EXPECT_EQ(fehlt.fehlernummer(), fehlernr::TypUnvertraeglich);
    EXPECT_TRUE(fehlt.fehler().beschreibung.contains("CheckRAS"));
    EXPECT_TRUE(fehlt.fehler().beschreibung.contains("Anna_Options"));

    // Empty text, words and dotted numbers are not switches; each gives the same error as a
    // missing key.
    for (const char* unlesbar : {"", "ja", "1.2.3"}) {
        ASSERT_TRUE(anna.schreibeText(S::CheckRAS, unlesbar).ok());
        EXPECT_EQ(anna.leseSchalter(S::CheckRAS).fehlernummer(), fehlernr::TypUnvertraeglich) << unlesbar;
    }
    // Accepted spellings of on include "1", "-1", "True" and "true".
    for (const char* gueltig : {"1", "-1", "True", "true"}) {
        ASSERT_TRUE(anna.schreibeText(S::CheckRAS, gueltig).ok());
        EXPECT_TRUE(anna.leseSchalter(S::CheckRAS).wertOder(false)) << gueltig;
    }
}

TEST_F(EinstellungenTest, UnbrauchbarerSpeicherMeldetSeinenEigenenFehler)
{
    // A damaged file must not look like an invalid setting: the reset could
    // not write into it, and the start-up would reset again and again.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
    // 4096 bytes of 'x' over the store path before its first use make the file unreadable as a
    // database.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    // The file error is passed on as UnbekanntesFormat both for a switch and for a number with no
    // default.
    EXPECT_EQ(anna.leseSchalter(S::CheckRAS).fehlernummer(), fehlernr::UnbekanntesFormat);
    EXPECT_EQ(anna.leseZahl(S::PosTop).fehlernummer(), fehlernr::UnbekanntesFormat);
    // Keys with a default still give it.
    EXPECT_EQ(anna.leseZahl(S::NoMiddleMouseButtonFunctions).wertOder(0), 991);
    EXPECT_EQ(anna.leseText(S::RASConnection_), "XLEERX");
    // gespeichert gives the raw stored text. From an unreadable file there is none, so it is
    // nullopt rather than an error.
    EXPECT_EQ(anna.gespeichert(S::CheckRAS), std::nullopt);
}

// A per-target handshake time falls back to the general RASHandshakeTime when its own key is
// missing or unreadable. The general one defaults to 0.
TEST_F(EinstellungenTest, VorlaufzeitEinesZielsFaelltAufDieAllgemeineZurueck)
{
    const Einstellungen::Angabe ziel{S::RASHandshakeTime_, "T-Online"};
    EXPECT_EQ(anna.leseZahl(ziel).wertOder(-1), 0);
    ASSERT_TRUE(anna.schreibeZahl(S::RASHandshakeTime, 12).ok());
    EXPECT_EQ(anna.leseZahl(ziel).wertOder(-1), 12);
    // The fallback value is only read, never copied into the target's key.
    EXPECT_EQ(anna.gespeichert(ziel), std::nullopt);
    // An explicit 0 for the target overrides the general 12.
    ASSERT_TRUE(anna.schreibeZahl(ziel, 0).ok());
    EXPECT_EQ(anna.leseZahl(ziel).wertOder(-1), 0);
    EXPECT_EQ(anna.gespeichert(ziel), "0");
    // Unreadable text falls back to 12 again but stays stored as written. The key is the family
    // name joined with the suffix in Anna_Phonebook.
    ASSERT_TRUE(anna.schreibeText(ziel, "schnell").ok());
    EXPECT_EQ(anna.leseZahl(ziel).wertOder(-1), 12);
    EXPECT_EQ(speicher.lesen("Anna_Phonebook", "RASHandshakeTime_T-Online"), "schnell");
}

// A missing PosTop or DownloadCalculatorPosLeft gives ElementFehlt, not TypUnvertraeglich, so the
// caller can choose a placement itself.
TEST_F(EinstellungenTest, PositionOhneVorgabeBleibtDemAufruferUeberlassen)
{
    EXPECT_EQ(anna.leseZahl(S::PosTop).fehlernummer(), fehlernr::ElementFehlt);
    EXPECT_EQ(anna.leseZahl(S::DownloadCalculatorPosLeft).fehlernummer(), fehlernr::ElementFehlt);
    ASSERT_TRUE(anna.schreibeZahl(S::PosTop, 4500).ok());
    EXPECT_EQ(anna.leseZahl(S::PosTop).wertOder(0), 4500);
    // PosLeft, unlike PosTop, reads 0 while missing.
    EXPECT_EQ(anna.leseZahl(S::PosLeft).wertOder(-1), 0);
}

// Dates are stored in two text forms: LastBackup month-first with dashes, LastTarifCheck day-first
// with dots. Each reads back to the same QDate.
TEST_F(EinstellungenTest, DatenInBeidenFormen)
{
    EXPECT_EQ(anna.leseDatum(S::LastBackup).wertOder({}), QDate(1998, 1, 1));
    EXPECT_EQ(anna.leseDatum(S::LastUpdateCheck).wertOder({}), QDate(2000, 1, 1));
    EXPECT_EQ(anna.leseDatum(S::LastTimeSynchronization).wertOder({}), QDate(1999, 1, 1));
    ASSERT_TRUE(anna.schreibeDatum(S::LastBackup, QDate(2004, 3, 7)).ok());
    EXPECT_EQ(speicher.lesen("Anna_Global", "LastBackup"), "03-07-2004");
    EXPECT_EQ(anna.leseDatum(S::LastBackup).wertOder({}), QDate(2004, 3, 7));

    ASSERT_TRUE(anna.schreibeDatum(S::LastTarifCheck, QDate(2004, 3, 5)).ok());
    EXPECT_EQ(speicher.lesen("Anna_Global", "LastTarifCheck"), "05.03.2004");
    EXPECT_EQ(anna.leseDatum(S::LastTarifCheck).wertOder({}), QDate(2004, 3, 5));

    // A budget end of 0 means none; an empty end is a damaged setting.
    ASSERT_TRUE(anna.schreibeDatum(S::WBudgetEnd, std::nullopt).ok());
    EXPECT_EQ(speicher.lesen("Anna_Budget", "WBudgetEnd"), "0");
    const auto keinEnde = anna.leseDatum(S::WBudgetEnd);
    ASSERT_TRUE(keinEnde.ok());
    EXPECT_EQ(*keinEnde, std::nullopt);
    ASSERT_TRUE(anna.schreibeText(S::WBudgetEnd, "").ok());
    EXPECT_EQ(anna.leseDatum(S::WBudgetEnd).fehlernummer(), fehlernr::TypUnvertraeglich);
    // MBudgetStart has no read default, so while missing it fails.
    EXPECT_EQ(anna.leseDatum(S::MBudgetStart).fehlernummer(), fehlernr::TypUnvertraeglich);

    // Deleted after a calendar-month budget closes: reads as no date.
    const auto letzterBeginn = anna.leseDatum(S::LastBudgetStart);
    ASSERT_TRUE(letzterBeginn.ok());
    EXPECT_EQ(*letzterBeginn, std::nullopt);
    const auto keineVerschiebung = anna.leseDatum(S::NoProviderRatingToday);
    ASSERT_TRUE(keineVerschiebung.ok());
    EXPECT_EQ(*keineVerschiebung, std::nullopt);

    // The HolidayGreetings key takes a month-first date suffix and lives in Anna_DontShow. A day
    // never written reads false.
    const QString heute = "03-07-2004";
    ASSERT_TRUE(anna.schreibeSchalter({S::HolidayGreetings, heute}, true).ok());
    EXPECT_EQ(speicher.lesen("Anna_DontShow", "HolidayGreetings03-07-2004"), "1");
    EXPECT_FALSE(anna.leseSchalter({S::HolidayGreetings, "12-25-2004"}).wertOder(true));
}

TEST_F(EinstellungenTest, ListenUndBetraege)
{
    // List elements are joined with "*#+" after each element, the last one included.
    ASSERT_TRUE(anna.schreibeListe(S::RASConnections, {"Arcor", "T-Online"}).ok());
    EXPECT_EQ(speicher.lesen("Anna_Phonebook", "RASConnections"), "Arcor*#+T-Online*#+");
    EXPECT_EQ(anna.leseListe(S::RASConnections), QStringList({"Arcor", "T-Online"}));
    // An element containing the separator would split on reading, so the write is refused with
    // UngueltigesArgument and the stored list stays as it was.
    const Erfolg verboten = anna.schreibeListe(S::RASConnections, {"a*#+b"});
    EXPECT_EQ(verboten.fehlernummer(), fehlernr::UngueltigesArgument);
    EXPECT_EQ(anna.leseListe(S::RASConnections), QStringList({"Arcor", "T-Online"}));

    // Amounts are kept in ten-thousandths: 255000 / 10000 = 25.5, stored as "25.5" without
    // trailing zeros.
    ASSERT_TRUE(anna.schreibeBruch(S::MBudgetDM, Geld::ausZehntausendsteln(255000)).ok());
    EXPECT_EQ(speicher.lesen("Anna_Budget", "MBudgetDM"), "25.5");
    // " 12.75" with a leading blank reads as 127500 ten-thousandths.
    ASSERT_TRUE(anna.schreibeText(S::WBudgetDM, " 12.75").ok());
    EXPECT_EQ(anna.leseBruch(S::WBudgetDM).wertOder({}), Geld::ausZehntausendsteln(127500));

    // Anna_Budget now holds only MBudgetDM and WBudgetDM, hence two pairs.
    const auto paare = anna.liste(Abschnitt::Budget);
    ASSERT_TRUE(paare.ok());
    EXPECT_EQ(paare->size(), 2);
}
