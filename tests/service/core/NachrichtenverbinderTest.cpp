/*
 * Checks that Nachrichtenverbinder splits each text received from TRApp into command and parameter
 * and routes it: answers go back through the window's anTRAppSenden, work goes to the building
 * blocks, and option changes reread the settings store into Dienstzustand and Prozesskontext.
 * Fensterprotokoll and Bausteinprotokoll stand in for the window and the building blocks and
 * record every call as a string, so each test compares the recorded order against an expected
 * list. The fixture builds a temporary profile, a settings store in it and the state objects, and
 * hands all of them to one Nachrichtenverbinder by reference.
 */
#include "service/core/Nachrichtenverbinder.h"

#include "common/einstellungen/Einstellungen.h"
#include "tests/service/core/Bausteinattrappen.h"
#include "tests/support/TemporaeresProfil.h"

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Sent texts go to an, all other window calls to aufrufe; isdnLaeuft decides what the verbinder
// sees as the running state of the ISDN monitor.
class Fensterprotokoll : public Linkerfenster {
public:
    QStringList an;
    QStringList aufrufe;
    bool isdnLaeuft = false;
    void anTRAppSenden(const Linkertext& t) override { an << t.text(); }
    void beendenVormerken() override { aufrufe << "beenden"; }
    void abmeldenVormerken() override { aufrufe << "abmelden"; }
    // The flag is formatted as a number, so true shows as "autowaehl:1"; the same holds for the
    // other bool calls below.
    void autoWaehlTimerSetzen(bool x) override { aufrufe << QStringLiteral("autowaehl:%1").arg(x); }
    void autoVerbindenMenueeintragHaken(bool x) override { aufrufe << QStringLiteral("haken:%1").arg(x); }
    void abmeldeMenueeintragZeigen(bool x) override { aufrufe << QStringLiteral("abmeldeeintrag:%1").arg(x); }
    void modemMenueeintragZeigen(bool x) override { aufrufe << QStringLiteral("modemeintrag:%1").arg(x); }
    void tooltipAktualisieren() override { aufrufe << "tooltip"; }
    bool isdnMonitorLaeuft() const override { return isdnLaeuft; }
};

class Bausteinprotokoll : public test::LeereBausteine {
public:
    QStringList aufrufe;
    void manuelleVerbindungStarten(const QString& z) override { aufrufe << "manuell:" + z; }
    // Returns its argument unchanged, so the started monitor reports the mode it was asked for.
    int isdnMonitorStarten(int wert) override
    {
        aufrufe << QStringLiteral("isdnStart:%1").arg(wert);
        return wert;
    }
    void isdnMonitorBeenden() override { aufrufe << "isdnEnde"; }
    void feiertagslisteNeuAufbauen(const QString& db) override { aufrufe << "feiertage:" + db; }
    void telefonbuchAuslesen() override { aufrufe << "telefonbuch"; }
    // The tariff tree's and the detection's alike.
    void datenbankkennwortUebernehmen() override { aufrufe << "kennwort"; }
};

// Members are built in declaration order, so the profile, store and state objects exist before
// verbinder takes references to them.
class NachrichtenverbinderTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("e.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("p/"), QLocale(), Land::Deutschland}};
    Dienstzustand zustand;
    Prozesskontext kontext;
    Verbindungskontext verbindung;
    Bausteinprotokoll bausteine;
    Fensterprotokoll fenster;
    Nachrichtenverbinder verbinder{zustand, kontext, verbindung, einstellungen, bausteine, fenster};
};

} // namespace

// Only the first "|+|" separates command from parameter; anything after it, further separators
// included, is the parameter, and a missing or empty parameter gives "". text() adds the separator
// only when the parameter is not empty.
TEST(Linkertext, NurDerErsteTrennerTeilt)
{
    struct Fall {
        QString text;
        QString befehl;
        QString parameter;
    };
    const Fall faelle[] = {
        {"BEENDEN", "BEENDEN", ""},
        {"MANUELLE_VERBINDUNGSAUFZEICHNUNG|+|Büro", "MANUELLE_VERBINDUNGSAUFZEICHNUNG", "Büro"},
        {"A|+|b|+|c", "A", "b|+|c"},
        {"A|+|", "A", ""},
    };
    for (const auto& f : faelle) {
        const auto t = Linkertext::zerlegen(f.text);
        EXPECT_EQ(t.befehl, f.befehl);
        EXPECT_EQ(t.parameter, f.parameter);
    }
    EXPECT_EQ((Linkertext{"X", ""}).text(), "X");
    EXPECT_EQ((Linkertext{"X", "1"}).text(), "X|+|1");
}

TEST_F(NachrichtenverbinderTest, HandlesUndAntwortenAnTRApp)
{
    verbinder.empfangen("TRAPP_HANDLE_SENT|+|4711");
    // A handle that is not a number leaves hWndTRApp at 0.
    verbinder.empfangen("TRAPP_MAINWINDOW_HANDLE_SENT|+|kein Fenster");
    EXPECT_EQ(zustand.hWndMessageLinkerApp, 4711);
    EXPECT_EQ(zustand.hWndTRApp, 0);

    // With no recording active, the status answer is "KEINE VERBINDUNG" instead of the connection
    // name.
    verbinder.empfangen("VERBINDUNGSSTATUS_MELDEN");
    kontext.aufzeichnungAktiv = true;
    verbindung.verbindungsname = "T-Online";
    verbinder.empfangen("VERBINDUNGSSTATUS_MELDEN");
    kontext.isdnUeberwachen = 1;
    // The CAPI check answer carries the value of isdnUeberwachen.
    verbinder.empfangen("CAPICHECKSTATUS_MELDEN");
    EXPECT_EQ(fenster.an, (QStringList{"VERBINDUNGSSTATUS_MELDUNG|+|KEINE VERBINDUNG",
                                       "VERBINDUNGSSTATUS_MELDUNG|+|T-Online", "CAPICHECKSTATUS_MELDUNG|+|1"}));
}

TEST_F(NachrichtenverbinderTest, BefehleErreichenIhreTeilsysteme)
{
    kontext.verbindungsdatenbank = "/daten/Tarimon530.mdb";
    verbinder.empfangen("MANUELLE_VERBINDUNGSAUFZEICHNUNG|+|Büro");
    verbinder.empfangen("FEIERTAGE_ZURÜCKSETZEN|+|/anderswo/Tarimon530.mdb");
    // Without a parameter the holiday list is rebuilt from the current connection database in
    // kontext.
    verbinder.empfangen("FEIERTAGE_ZURÜCKSETZEN");
    verbinder.empfangen("VERBINDUNGSZIELE_MANUELL_AKTUALISIEREN");
    // An unknown command reaches no building block and leaves the window untouched.
    verbinder.empfangen("GIBTS_NICHT|+|x");
    EXPECT_EQ(bausteine.aufrufe, (QStringList{"manuell:Büro", "feiertage:/anderswo/Tarimon530.mdb",
                                              "feiertage:/daten/Tarimon530.mdb", "telefonbuch"}));
    bausteine.aufrufe.clear();
    verbinder.empfangen("KENNWORT_GEÄNDERT|+|;pwd=geheim");
    EXPECT_EQ(kontext.datenbankkennwort, ";pwd=geheim");
    // Tariff tree and detection read the connection database with it at once.
    EXPECT_EQ(bausteine.aufrufe, (QStringList{"kennwort", "kennwort"}));
    // Adding a user shows the log-off menu entry; BEENDEN only schedules the shutdown.
    verbinder.empfangen("BENUTZER_HINZUGEFÜGT");
    verbinder.empfangen("BEENDEN");
    EXPECT_EQ(fenster.aufrufe, (QStringList{"abmeldeeintrag:1", "beenden"}));
}

TEST_F(NachrichtenverbinderTest, OptionenWerdenNeuGelesen)
{
    ASSERT_TRUE(speicher.schreiben("Options", "UserHasISDN", "1").ok());
    // "True" for the Select5Plus option sets UserOwnsSelect510 and leaves UserOwnsSelect530 false.
    ASSERT_TRUE(speicher.schreiben("Options", "UserOwnsSelect5Plus", "True").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "Tarifmodel", "4").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "AustriaDigital", "0").ok());
    verbinder.empfangen("SPEZIALTARIFE_AKTUALISIEREN");
    verbinder.empfangen("PTA_TARIFMODELL_AKTUALISIEREN");
    EXPECT_TRUE(zustand.tarif.UserHasISDN);
    EXPECT_TRUE(zustand.tarif.UserOwnsSelect510);
    EXPECT_FALSE(zustand.tarif.UserOwnsSelect530);
    EXPECT_EQ(zustand.tarif.Tarifmodel, 4);
    EXPECT_FALSE(zustand.tarif.ATDigital);

    ASSERT_TRUE(speicher.schreiben("Options", "AutoConnect", "1").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "AutoConnect5SecondsIntervals", "12").ok());
    // The running value 40 must not survive rereading: with 12 stored intervals the expected
    // result is 7.
    zustand.lAutoDialTimerIntervalCurrent = 40;
    verbinder.empfangen("AUTOCONNECT_CONFIGURED");
    EXPECT_TRUE(zustand.fAutoDial);
    EXPECT_EQ(zustand.lAutoDialTimerIntervalCurrent, 7);
    EXPECT_EQ(fenster.aufrufe, (QStringList{"haken:1", "autowaehl:1"}));

    // During a recording the timer stays off; the recording's end restarts it.
    fenster.aufrufe.clear();
    kontext.aufzeichnungAktiv = true;
    verbinder.empfangen("AUTOCONNECT_CONFIGURED");
    EXPECT_EQ(fenster.aufrufe, QStringList{"haken:1"});
}

TEST_F(NachrichtenverbinderTest, UeberwachungsartenStartenOderBeendenDenIsdnMonitor)
{
    // CheckRAS switches dial-up monitoring on, CheckISDNCAPI starts the ISDN monitor with mode 1,
    // and ShowNotifications 0 clears ShowRASConn; the tooltip is refreshed after the change.
    ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "1").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "CheckISDNCAPI", "1").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "ShowNotifications", "0").ok());
    verbinder.empfangen("ÜBERWACHUNGSARTEN_AKTUALISIEREN");
    EXPECT_TRUE(kontext.dfueUeberwachen);
    EXPECT_EQ(bausteine.aufrufe, QStringList{"isdnStart:1"});
    EXPECT_FALSE(zustand.ShowRASConn);
    EXPECT_TRUE(fenster.aufrufe.contains("tooltip"));

    bausteine.aufrufe.clear();
    // The monitor is stopped only because the window reports it running while CAPI checking is now
    // off.
    fenster.isdnLaeuft = true;
    ASSERT_TRUE(speicher.schreiben("Options", "CheckISDNCAPI", "0").ok());
    verbinder.empfangen("ÜBERWACHUNGSARTEN_AKTUALISIEREN");
    EXPECT_EQ(bausteine.aufrufe, QStringList{"isdnEnde"});
}
