// The measures of the maintenance window against a real settings store and
// real files, with the service's lock held in the test where a service runs:
// what each measure deletes and keeps, that it runs once, and that nothing
// is touched while the service runs.
#include "maintenance/Wartung.h"
#include "maintenance/Notdiensttexte.h"
#include "tests/maintenance/Notdienstfixture.h"

#include <sys/stat.h>

#include <thread>

namespace tarimon::notdienst::test {
namespace {

using namespace std::chrono_literals;

// Builds the environment that Wartung needs from the fixture, and reads the settings store back as
// a sorted list for comparison.
class WartungTest : public Notdienstfixture {
protected:
    Wartungsumgebung umgebung(Reparaturfunktion reparieren = {})
    {
        // The 300 ms given as dienstende is longer than the 100 ms after which the service in the
        // waiting test lets go.
        return {dialoge, einstellungen, sperre, benutzerdatei, std::move(reparieren), 300ms};
    }
    // Every key of the store as "Section/Key=Value", sorted.
    QStringList alles() const
    {
        QStringList liste;
        // Only these five sections are read, so a key written elsewhere never appears in any
        // comparison.
        for (const char* abschnitt : {"Global", "Options", "Phonebook", "Anna_Options", "Anna_Phonebook"}) {
            const auto paare = speicher.liste(QLatin1String(abschnitt));
            for (const auto& p : *paare)
                liste << QStringLiteral("%1/%2=%3").arg(QLatin1String(abschnitt), p.schluessel, p.wert);
        }
        // Sorting makes the list independent of the store's own order; the expected lists below
        // are written in this sorted order.
        liste.sort();
        return liste;
    }
    void einrichten()
    {
        // A failed ASSERT here only leaves this helper; the ASSERT_EQ on alles() that follows in
        // the test then stops the case.
        ASSERT_TRUE(speicher
                        .schreiben({{"Global", "DatabaseFolder", datenordner},
                                    {"Global", "BenutzerdatenbankKennwort", "Eigenes5"},
                                    {"Global", "Version", "7.00"},
                                    {"Options", "CheckModem", "1"},
                                    {"Options", "ShowInfoBarOnStart", "1"},
                                    {"Phonebook", "RASConnection_Testnetz", "PTA\\Inlandstarife\\Online"},
                                    {"Anna_Options", "CheckModem", "1"},
                                    {"Anna_Phonebook", "RASConnection_Privat", "Don't record"}})
                        .ok());
    }
};

// Any argument that begins with /RepairDBs, in any letter case, switches to repair only; a split
// argument or one without the slash does not.
TEST(Befehlszeile, RepairDBsIrgendwoUndInJederSchreibweise)
{
    const struct {
        QStringList argumente;
        bool reparieren;
    } faelle[] = {
        {{"/RepairDBs"}, true},
        {{"/repairdbs"}, true},
        {{"-x", "/REPAIRDBS", "weiter"}, true},
        {{"/RepairDBsJetzt"}, true},
        {{}, false},
        {{"/Repair", "DBs"}, false},
        {{"RepairDBs"}, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Wartung::nurReparieren(f.argumente), f.reparieren) << f.argumente.join(' ').toStdString();
}

// The modem measure is offered only when CheckModem is "1", while repair is always offered. The
// missing case comes first because no case removes the key once it has been written.
TEST_F(WartungTest, ModemueberwachungAbschaltbarNurWennSieLaeuft)
{
    const struct {
        const char* wert; // nullptr: missing
        bool verfuegbar;
    } faelle[] = {{nullptr, false}, {"0", false}, {"1", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert ? f.wert : "fehlt");
        if (f.wert) {
            ASSERT_TRUE(speicher.schreiben("Options", "CheckModem", QLatin1String(f.wert)).ok());
        }
        Wartung w(umgebung());
        EXPECT_EQ(w.verfuegbar(Massnahme::ModemAus), f.verfuegbar);
        EXPECT_TRUE(w.verfuegbar(Massnahme::Reparieren));
    }
}

TEST_F(WartungTest, DieEinstellungsmassnahmen)
{
    // The indices used in the cases below refer to this sorted list.
    const QStringList vorher = {"Anna_Options/CheckModem=1",
                                "Anna_Phonebook/RASConnection_Privat=Don't record",
                                "Global/BenutzerdatenbankKennwort=Eigenes5",
                                "Global/DatabaseFolder=" + datenordner,
                                "Global/Version=7.00",
                                "Options/CheckModem=1",
                                "Options/ShowInfoBarOnStart=1",
                                "Phonebook/RASConnection_Testnetz=PTA\\Inlandstarife\\Online"};
    // A true wiederVerfuegbar means the measure did not take effect: it was cancelled or the
    // service runs again. Resetting targets removes only the Phonebook key at index 7 and keeps
    // Anna's phonebook, while resetting everything keeps only the two Global keys at indices 2 and
    // 3.
    const struct {
        const char* fall;
        Massnahme massnahme;
        std::optional<Antwort> frage; // the answer to the question before, if one is asked
        bool dienstLaeuft;
        QStringList danach;
        QString meldung; // the box after, if any
        bool wiederVerfuegbar;
        bool modemDanach;
    } faelle[] = {
        {"Modem aus",
         Massnahme::ModemAus,
         {},
         false,
         {vorher[0], vorher[1], vorher[2], vorher[3], vorher[4], "Options/CheckModem=0", vorher[6], vorher[7]},
         "Die Modemüberwachung wurde erfolgreich deaktiviert!",
         false,
         false},
        {"Modem aus, der Dienst läuft wieder",
         Massnahme::ModemAus,
         {},
         true,
         vorher,
         "läuft inzwischen wieder",
         true,
         true},
        {"Ziele zurücksetzen", Massnahme::ZieleZuruecksetzen, Antwort::Ok, false, vorher.mid(0, 7), {}, false, true},
        {"Ziele: Abbrechen", Massnahme::ZieleZuruecksetzen, Antwort::Abbrechen, false, vorher, {}, true, true},
        {"Ziele, der Dienst läuft wieder", Massnahme::ZieleZuruecksetzen, Antwort::Ok, true, vorher,
         "läuft inzwischen wieder", true, true},
        {"alles zurücksetzen",
         Massnahme::AllesZuruecksetzen,
         Antwort::Ok,
         false,
         {vorher[2], vorher[3]},
         "Alle Vantor Tarimon-Einstellungen wurden gelöscht und auf die Standardwerte zurückgesetzt!",
         false,
         false},
        {"alles: Abbrechen", Massnahme::AllesZuruecksetzen, Antwort::Abbrechen, false, vorher, {}, true, true},
        {"alles, der Dienst läuft wieder", Massnahme::AllesZuruecksetzen, Antwort::Ok, true, vorher,
         "läuft inzwischen wieder", true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // The store is wiped and seeded again for every case, and the first assertion confirms the
        // start state.
        ASSERT_TRUE(speicher.loescheAnwendung().ok());
        einrichten();
        ASSERT_EQ(alles(), vorher);
        tarimon::test::SkriptDialoge boxen;
        if (f.frage)
            boxen.antworte(*f.frage, f.massnahme == Massnahme::ZieleZuruecksetzen
                                         ? QStringLiteral("Hiermit werden sämtliche Verbindungsziele")
                                         : QStringLiteral("WARNUNG: Alle Vantor Tarimon-Einstellungen"));
        if (!f.meldung.isEmpty())
            boxen.antworte(Antwort::Ok, f.meldung);
        std::unique_ptr<Einzelinstanz> dienst;
        // A lock held under the service's name stands for a service that has started again; each
        // such case expects the box saying it runs again, and an unchanged store.
        if (f.dienstLaeuft)
            dienst = std::make_unique<Einzelinstanz>(laufzeit, QStringLiteral("xxxx2"));
        Wartungsumgebung u = umgebung();
        // The environment is copied but given this case's dialog script and no repair function.
        Wartung w({boxen, u.einstellungen, u.sperre, u.benutzerdatei, {}, u.dienstende});
        // ausfuehren returns true exactly when the measure took effect, which is when it is no
        // longer offered.
        EXPECT_EQ(w.ausfuehren(f.massnahme), !f.wiederVerfuegbar);
        EXPECT_EQ(alles(), f.danach);
        EXPECT_EQ(w.verfuegbar(f.massnahme), f.wiederVerfuegbar);
        EXPECT_EQ(w.verfuegbar(Massnahme::ModemAus), f.modemDanach);
        EXPECT_TRUE(w.verfuegbar(Massnahme::Reparieren));
        if (f.frage) {
            EXPECT_EQ(boxen.meldungen().at(0).symbol, Meldungssymbol::Warnung);
        }
        // Once done, the measure does not run again in this run.
        if (!f.wiederVerfuegbar) {
            // Once done, a second call does nothing and returns false.
            EXPECT_FALSE(w.ausfuehren(f.massnahme));
        }
    }
}

TEST_F(WartungTest, DieReparaturWartetAufDasEndeDesDienstesUndHaeltSeineSperre)
{
    verbindungsdatenbank(admindatei());
    auto dienst = std::make_unique<Einzelinstanz>(laufzeit, QStringLiteral("xxxx2"));
    ASSERT_TRUE(dienst->erworben());
    // The service that started the tool ends a moment later.
    std::thread ende([&] {
        std::this_thread::sleep_for(100ms);
        dienst->freigeben();
    });
    bool gesperrt = false;
    dialoge.antworte(Antwort::Ok, QStringLiteral("vermutlich erfolgreich"));
    Wartung w(umgebung([&](const QString& pfad) {
        // Meanwhile no service could start.
        gesperrt = Einzelinstanz(laufzeit, QStringLiteral("xxxx2")).erworben() == false;
        return Datenbank::reparieren(pfad);
    }));
    EXPECT_TRUE(w.reparaturAufruf());
    // Joined before gesperrt is checked, since the thread uses dienst by reference.
    ende.join();
    EXPECT_TRUE(gesperrt);
    EXPECT_FALSE(sperre.dienstLaeuft()); // and let go afterwards
}

TEST_F(WartungTest, SolangeDerDienstLaeuftBleibtDieDateiUnberuehrt)
{
    verbindungsdatenbank(admindatei());
    kopfVerderben(admindatei());
    // The file's inode and modification time are recorded so that even a rewrite with the same
    // bytes would be noticed.
    struct stat vorher {};
    ASSERT_EQ(::stat(QFile::encodeName(admindatei()).constData(), &vorher), 0);
    Einzelinstanz dienst(laufzeit, QStringLiteral("xxxx2"));
    dialoge.antworte(Antwort::Ok, texte::dienstLaeuftBeiReparatur());
    Wartung w(umgebung());
    EXPECT_FALSE(w.reparaturAufruf());
    struct stat danach {};
    ASSERT_EQ(::stat(QFile::encodeName(admindatei()).constData(), &danach), 0);
    EXPECT_EQ(danach.st_ino, vorher.st_ino);
    EXPECT_EQ(danach.st_mtim.tv_nsec, vorher.st_mtim.tv_nsec);
    // The folder must hold only the database: no defect copy and no hidden file left by a repair.
    EXPECT_EQ(QDir(datenordner).entryList(QDir::Files | QDir::Hidden), QStringList{"Tarimon530.mdb"});
}

TEST_F(WartungTest, DieReparaturBleibtVerfuegbar)
{
    verbindungsdatenbank(admindatei());
    // Two success boxes for the two repairs, then a box containing the support address.
    dialoge.antworte(Antwort::Ok, QStringLiteral("vermutlich erfolgreich"))
        .antworte(Antwort::Ok, QStringLiteral("vermutlich erfolgreich"))
        .antworte(Antwort::Ok, QLatin1String(texte::Supportadresse));
    Wartung w(umgebung());
    EXPECT_TRUE(w.ausfuehren(Massnahme::Reparieren));
    EXPECT_TRUE(w.verfuegbar(Massnahme::Reparieren));
    EXPECT_TRUE(w.ausfuehren(Massnahme::Reparieren));
    w.beenden();
    EXPECT_EQ(zeilen(admindatei()), 3);
}

} // namespace
} // namespace tarimon::notdienst::test
