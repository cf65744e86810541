/*
 * Checks the shutdown run of Dienstende. It saves the selected tariff and budgets, copies the
 * connection database into the backup folder and records the day of a successful copy. It offers
 * an autostart entry once per user and closes the ISDN monitor when it was watched. Each run
 * builds a fresh Einstellungen and Dienstende over the fixture's store, fixed clock, dialog
 * script, recording hooks and autostart folder, so what one shutdown writes is what the next one
 * reads. The static trennenBeimAbmelden decides on its own whether a dial-up connection is dropped
 * at logout.
 */
#include "service/core/Dienstende.h"

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "service/core/Autostart.h"
#include "tests/service/core/Bausteinattrappen.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Records the shutdown hooks the tests look for and supplies a tariff path, which shutdown stores
// as SelectedTarif.
class Protokoll : public test::LeereBausteine {
public:
    QStringList aufrufe;
    void abmeldezeitSchreiben(const Prozesskontext&) override { aufrufe << "abmeldezeit"; }
    QString gewaehlterTarif() const override { return "Deutsche Telekom\\Inlandstarife\\City"; }
    void budgetsSichern() override { aufrufe << "budgets"; }
    void isdnMonitorBeenden() override { aufrufe << "isdnBeenden"; }
};

class DienstendeTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("config/tarimon/einstellungen.db")};
    // 23:00 on 7 March 2004, which a successful backup records as LastBackup 03-07-2004 (month,
    // day, year).
    test::FalscheUhr uhr{QDateTime(QDate(2004, 3, 7), QTime(23, 0))};
    test::SkriptDialoge dialoge;
    Protokoll bausteine;
    Autostart autostart{profil.pfad("config/autostart")};
    Prozesskontext kontext;

    void SetUp() override
    {
        // Creates a real connection database under a password suffix and stamps it with a
        // TRVersion property, so a backup can later be told apart from any other file.
        kontext.programmordner = profil.pfad("data/tarimon/");
        kontext.verbindungsdatenbank = profil.pfad("Tarimon530.mdb");
        kontext.datenbankkennwort = ";pwd=geheim";
        auto db = Datenbank::erstellen(kontext.verbindungsdatenbank,
                                       QString(Datenbank::Gebietsschema) + kontext.datenbankkennwort);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->eigenschaftAnlegen("TRVersion", Feldtyp::Text, QString("6.00.04")).ok());
    }

    // Whether `datei` is a copy of the connection database that opens.
    bool istSicherung(const QString& datei)
    {
        // Opens read-only with the same password; a file that will not open, or lacks the stamp,
        // is no backup, since the empty Wert fallback never equals the stamp.
        auto db = Datenbank::oeffnen(datei, Oeffnungsart::NurLesen, kontext.datenbankkennwort);
        return db.ok() && db->eigenschaft("TRVersion").wertOder(Wert()) == Wert(QString("6.00.04"));
    }

    // Each call rebuilds Einstellungen for the given user key (empty for the single user) over the
    // shared store, so settings written by earlier calls carry over.
    void beenden(const QString& benutzer = {})
    {
        kontext.benutzerschluessel = benutzer;
        Einstellungen einstellungen(speicher, benutzer, {kontext.programmordner, QLocale(), Land::Deutschland});
        Dienstende(einstellungen, uhr, dialoge, bausteine, autostart).ausfuehren(kontext, "/opt/tarimon/Tarimon");
    }
};

} // namespace

TEST_F(DienstendeTest, SicherungEinmalAmTagUndNurNachGelungenerKopie)
{
    const QString ordner = profil.pfad("sicherung/");
    QDir().mkpath(ordner);
    ASSERT_TRUE(speicher.schreiben("CurrentSettings", "BackupPath", ordner).ok());
    // Declines the question about starting automatically, which the first shutdown raises.
    dialoge.antworte(Antwort::Nein, "automatisch gestartet");
    beenden();
    EXPECT_TRUE(istSicherung(ordner + "Automatische Sicherung von Tarimon530.mdb"));
    EXPECT_EQ(speicher.lesen("Global", "LastBackup"), "03-07-2004");
    EXPECT_EQ(speicher.lesen("CurrentSettings", "SelectedTarif"), "Deutsche Telekom\\Inlandstarife\\City");
    EXPECT_TRUE(bausteine.aufrufe.contains("budgets"));

    // Next day with the database gone: the copy fails, the date stays.
    uhr.stellen(QDateTime(QDate(2004, 3, 8), QTime(23, 0)));
    QFile::remove(kontext.verbindungsdatenbank);
    beenden();
    EXPECT_EQ(speicher.lesen("Global", "LastBackup"), "03-07-2004");
    EXPECT_TRUE(istSicherung(ordner + "Automatische Sicherung von Tarimon530.mdb"));
}

// A database another program holds at shutdown is not copied: yesterday's
// backup and its date stay, and the next shutdown tries again.
TEST_F(DienstendeTest, GehalteneDatenbankWirdBeimNaechstenMalGesichert)
{
    const QString ordner = profil.pfad("sicherung/");
    const QString ziel = ordner + "Automatische Sicherung von Tarimon530.mdb";
    QDir().mkpath(ordner);
    ASSERT_TRUE(speicher.schreiben("CurrentSettings", "BackupPath", ordner).ok());
    ASSERT_TRUE(speicher.schreiben("Global", "LastBackup", "03-06-2004").ok());
    {
        QFile gestern(ziel);
        ASSERT_TRUE(gestern.open(QIODevice::WriteOnly));
        gestern.write("gestern");
    }
    dialoge.antworte(Antwort::Nein, "automatisch gestartet");
    {
        auto schreiber =
            Datenbank::oeffnen(kontext.verbindungsdatenbank, Oeffnungsart::Schreiben, kontext.datenbankkennwort);
        ASSERT_TRUE(schreiber.ok());
        beenden();
    }
    EXPECT_EQ(speicher.lesen("Global", "LastBackup"), "03-06-2004");
    QFile gestern(ziel);
    ASSERT_TRUE(gestern.open(QIODevice::ReadOnly));
    EXPECT_EQ(gestern.readAll(), "gestern");

    // The clock still reads 7 March, but the stored date is the 6th, so this shutdown copies and
    // records the 7th.
    beenden();
    EXPECT_EQ(speicher.lesen("Global", "LastBackup"), "03-07-2004");
    EXPECT_TRUE(istSicherung(ziel));
}

TEST_F(DienstendeTest, SicherungEinesBenutzersTraegtSeinenNamen)
{
    const QString ordner = profil.pfad("sicherung/");
    QDir().mkpath(ordner);
    // For a logged-in user the sections carry the user key as prefix (Anna_CurrentSettings,
    // Anna_Global), and the backup file name carries the user's name in the possessive.
    ASSERT_TRUE(speicher.schreiben("Anna_CurrentSettings", "BackupPath", ordner).ok());
    dialoge.antworte(Antwort::Nein, "automatisch gestartet");
    beenden("Anna");
    EXPECT_TRUE(istSicherung(ordner + "Automatische Sicherung von Annas Tarimon530.mdb"));
    EXPECT_EQ(speicher.lesen("Anna_Global", "LastBackup"), "03-07-2004");
    EXPECT_TRUE(bausteine.aufrufe.contains("abmeldezeit"));
}

// Trace: Ja creates the autostart entry and sets DontShow/AutoRunQuestion to 1. The second
// shutdown asks nothing, so one message stays. For Bert the flag is set under Bert_DontShow
// without a question, because the entry already exists.
TEST_F(DienstendeTest, AutostartWirdJeBenutzerNurEinmalAngeboten)
{
    dialoge.antworte(Antwort::Ja, "Möchten Sie, dass Vantor Tarimon in Zukunft beim Anmelden am Desktop");
    beenden();
    EXPECT_TRUE(autostart.vorhanden());
    EXPECT_EQ(speicher.lesen("DontShow", "AutoRunQuestion"), "1");
    beenden(); // no second question: the script has no answer for one
    EXPECT_EQ(dialoge.meldungen().size(), 1u);

    // Another user is asked once too, but not when the entry exists already.
    beenden("Bert");
    EXPECT_EQ(dialoge.meldungen().size(), 1u);
    EXPECT_EQ(speicher.lesen("Bert_DontShow", "AutoRunQuestion"), "1");
}

TEST_F(DienstendeTest, IsdnMonitorWirdNurBeiIsdnUeberwachungGeschlossen)
{
    dialoge.antworte(Antwort::Nein);
    // Only isdnUeberwachen changes between the two runs: with 0 the monitor hook is not called,
    // with 1 it is.
    kontext.isdnUeberwachen = 0;
    beenden();
    EXPECT_FALSE(bausteine.aufrufe.contains("isdnBeenden"));
    kontext.isdnUeberwachen = 1;
    beenden();
    EXPECT_TRUE(bausteine.aufrufe.contains("isdnBeenden"));
}

// A question comes only when questions are allowed, a dial-up connection exists and the rights
// include NichtSpeichern; the answer then decides. Every other row disconnects without a box, as
// the message count of zero shows.
TEST(DienstendeAbmeldung, DieFrageNachDemTrennenEinerDfueVerbindung)
{
    const struct {
        const char* fall;
        bool fragenErlaubt, dfue;
        Rechte rechte;                  // nobody logged in: all rights
        std::optional<Antwort> antwort; // nothing: no question
        bool trennen;
    } faelle[] = {
        {"niemand angemeldet, Ja", true, true, Rechte::alle(), Antwort::Ja, true},
        {"niemand angemeldet, Nein", true, true, Rechte::alle(), Antwort::Nein, false},
        {"Benutzer darf verwerfen, Nein", true, true, Rechte::nur({Recht::NichtSpeichern}), Antwort::Nein, false},
        {"Benutzer ohne das Recht", true, true, Rechte::ohne({Recht::NichtSpeichern}), std::nullopt, true},
        {"keine DFÜ-Verbindung", true, false, Rechte::alle(), std::nullopt, true},
        {"Sitzung erlaubt keine Frage", false, true, Rechte::alle(), std::nullopt, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        test::SkriptDialoge dialoge;
        if (f.antwort)
            dialoge.antworte(*f.antwort, "Es besteht noch eine DFÜ-Verbindung mit Arcor.\n\nMöchten Sie, dass Vantor "
                                         "Tarimon diese Verbindung jetzt trennt?");
        EXPECT_EQ(Dienstende::trennenBeimAbmelden(dialoge, f.fragenErlaubt, f.dfue, f.rechte, "Arcor"), f.trennen);
        EXPECT_EQ(dialoge.meldungen().size(), f.antwort ? 1u : 0u);
    }
}
