// The repair run against real files: what becomes of a sound, damaged,
// unsalvageable, foreign, held or missing connection database, what the
// user is told, and that no damaged copy is ever lost, across several users.
#include "maintenance/Reparatur.h"
#include "maintenance/Notdiensttexte.h"
#include "tests/maintenance/Notdienstfixture.h"

#include <functional>

namespace tarimon::notdienst::test {
namespace {

using Ausgang = Dateistand::Ausgang;

// Adds two things to the shared fixture: a way to run one repair with a chosen dialog script and
// repair function, and a list recording which paths reached the database repair.
class ReparaturTest : public Notdienstfixture {
protected:
    // The short form uses the fixture's own scripted dialogs; an empty Reparaturfunktion is passed
    // on unchanged.
    Reparaturlauf reparieren(Reparaturfunktion funktion = {}) { return reparieren(dialoge, std::move(funktion)); }
    Reparaturlauf reparieren(Dialoge& d, Reparaturfunktion funktion)
    {
        // Each call builds a fresh Reparatur from the fixture's settings and user database path,
        // so two runs in one test share only the files on disk and the dialog script.
        Reparatur r({d, einstellungen, benutzerdatei, false, std::move(funktion)});
        return r.ausfuehren();
    }
    // Every path the run hands to the database layer, in order.
    Reparaturfunktion mitschreiben()
    {
        // The lambda captures this, so it may only be used while the fixture lives; it still calls
        // the real database repair, so the files change as they would in a normal run.
        return [this](const QString& pfad) {
            repariert << pfad;
            return Datenbank::reparieren(pfad);
        };
    }
    // The folder is joined without a separator, so callers pass a folder that already ends in one,
    // as datenordner and the user folders here do.
    QString defekt(const QString& ordner, const QString& name = QStringLiteral("Tarimon530 defekt.mdb")) const
    {
        return ordner + name;
    }

    // Filled only when a test passes mitschreiben(); its order is the order in which the run
    // repaired the files.
    QStringList repariert;
};

// Each case empties the data folder, prepares the administrator's file and scripts exactly the
// boxes expected. It then checks the outcome, whether the run counts as aborted, what lies on disk
// afterwards, and that no box beyond the scripted ones appeared.
TEST_F(ReparaturTest, DieDateiDesAdministratorsJeNachZustand)
{
    // Plain text with no database structure at all, used as the foreign file.
    const QByteArray fremd("Dies ist keine Verbindungsdatenbank.");
    // What the disk must show afterwards: a file readable with three rows, the same bytes as
    // before, the bytes moved to the defect name, or still no file.
    enum class Danach { Lesbar, Unveraendert, Beiseite, Fehlt };
    const struct {
        const char* fall;
        std::function<void(Notdienstfixture&)> vorbereiten;
        Reparaturfunktion funktion;
        Ausgang ausgang;
        Danach danach;
        QStringList texte; // the boxes in order, each by a part of its text
    } faelle[] = {
        {"unbeschädigt",
         [](Notdienstfixture& f) { f.verbindungsdatenbank(f.admindatei()); },
         {},
         Ausgang::Repariert,
         Danach::Lesbar,
         {"Die Reparatur der Verbindungsdatenbank war vermutlich erfolgreich!\n"
          "Bitte starten Sie nun Vantor Tarimon und prüfen Sie, ob beim Programmstart immer noch Fehlermeldungen "
          "ausgegeben werden. Wenn nicht, ist Ihre Verbindungsdatenbank erfolgreich wiederhergestellt worden.\n\n"
          "Administrator: unbeschädigt, 3 Datensätze, davon 3 Verbindungen."}},
        {"Kopf verdorben, alle Zeilen zu retten",
         [](Notdienstfixture& f) {
             // Only the header is spoiled, so every row can be salvaged: the expected box reports
             // 3 saved, 0 lost, and keeps the damaged file under a ".beschaedigt-" name.
             f.verbindungsdatenbank(f.admindatei());
             kopfVerderben(f.admindatei());
         },
         {},
         Ausgang::Repariert,
         Danach::Lesbar,
         {"Administrator: 3 Datensätze gerettet, davon 3 Verbindungen; 0 verloren. Die beschädigte Datei bleibt als "
          "\"Tarimon530.mdb.beschaedigt-"}},
        {"nicht mehr zu retten",
         [](Notdienstfixture& f) {
             // With the first page erased nothing can be salvaged, so the file is moved to
             // "Tarimon530 defekt.mdb" and two boxes follow.
             f.verbindungsdatenbank(f.admindatei());
             ersteSeiteLoeschen(f.admindatei());
         },
         {},
         Ausgang::Beiseitegelegt,
         Danach::Beiseite,
         {"Bei der Reparatur der Verbindungsdatenbank ist ein Problem aufgetreten! Die Verbindungsdatenbank konnte "
          "nicht repariert werden.\nMöglicherweise ist die Verbindungsdatenbank dermaßen stark defekt, dass eine "
          "Reparatur nicht mehr möglich ist.",
          "Die defekte Verbindungsdatenbank wird nun in \"Tarimon530 defekt.mdb\" umbenannt."}},
        {"fremde Datei",
         [&](Notdienstfixture& f) { schreiben(f.admindatei(), fremd); },
         {},
         Ausgang::Beiseitegelegt,
         Danach::Beiseite,
         {"Bei der Reparatur der Verbindungsdatenbank ist ein Problem aufgetreten!", "\"Tarimon530 defekt.mdb\""}},
        {"fehlt",
         [](Notdienstfixture&) {},
         {},
         Ausgang::Fehlt,
         Danach::Fehlt,
         {"Es wurde keine Verbindungsdatenbank gefunden, die repariert werden könnte:\n"}},
        {"kein Zugriff",
         [](Notdienstfixture& f) { f.verbindungsdatenbank(f.admindatei()); },
         [](const QString& pfad) -> Ergebnis<Reparaturbericht> {
             // A repair function that refuses access; the expected box says the file stays where
             // it is, so the run must neither move nor change it.
             return Fehler{fehlernr::KeinZugriff, QStringLiteral("Keine Berechtigung für ") + pfad};
         },
         Ausgang::Fehlgeschlagen,
         Danach::Unveraendert,
         {"Fehlernummer: 3051\n\nDie Verbindungsdatenbank bleibt unverändert an ihrem Platz."}},
        {"Festplatte voll",
         [](Notdienstfixture& f) { f.verbindungsdatenbank(f.admindatei()); },
         [](const QString&) -> Ergebnis<Reparaturbericht> {
             // A second kind of failure, an input/output error, which must also leave the file
             // untouched.
             return Fehler{fehlernr::EinAusgabefehler, QStringLiteral("Disk full")};
         },
         Ausgang::Fehlgeschlagen,
         Danach::Unveraendert,
         {"Die Verbindungsdatenbank konnte nicht repariert werden:\n"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Every case starts from an empty folder, so a file set aside by an earlier case cannot
        // satisfy a later one.
        QDir(datenordner).removeRecursively();
        QDir().mkpath(datenordner);
        f.vorbereiten(*this);
        // Captured before the run, so the Unveraendert and Beiseite cases can compare bytes.
        const QByteArray vorher = inhalt(admindatei());
        // A fresh script for each case; every expected box is answered Ok and matched by a part of
        // its text.
        tarimon::test::SkriptDialoge boxen;
        for (const QString& t : f.texte)
            boxen.antworte(Antwort::Ok, t);
        const Reparaturlauf lauf = reparieren(boxen, f.funktion);
        // Only the administrator's file is configured, so exactly one file result is expected.
        ASSERT_EQ(lauf.dateien.size(), 1u);
        EXPECT_EQ(lauf.dateien[0].ausgang, f.ausgang);
        // The run counts as aborted exactly when the file was set aside or the repair failed; a
        // repaired or missing file lets it go on.
        EXPECT_EQ(lauf.abgebrochen, f.ausgang == Ausgang::Beiseitegelegt || f.ausgang == Ausgang::Fehlgeschlagen);
        switch (f.danach) {
        case Danach::Lesbar:
            EXPECT_EQ(zeilen(admindatei()), 3);
            break;
        case Danach::Unveraendert:
            EXPECT_EQ(inhalt(admindatei()), vorher);
            // A failed repair must not leave a defect copy behind.
            EXPECT_FALSE(QFileInfo::exists(defekt(datenordner)));
            break;
        case Danach::Beiseite:
            EXPECT_FALSE(QFileInfo::exists(admindatei()));
            // The set-aside copy must hold exactly the bytes the damaged file had.
            EXPECT_EQ(inhalt(defekt(datenordner)), vorher);
            break;
        case Danach::Fehlt:
            EXPECT_FALSE(QFileInfo::exists(admindatei()));
            break;
        }
        // An equal count shows that every scripted box appeared and no other.
        EXPECT_EQ(boxen.meldungen().size(), static_cast<size_t>(f.texte.size()));
    }
}

// A database held open elsewhere makes the repair fail; the expected box carries the error number
// given in its text, and the file keeps its bytes and place.
TEST_F(ReparaturTest, EineVonEinemProgrammGehalteneDateiBleibtAnIhremPlatz)
{
    verbindungsdatenbank(admindatei());
    const QByteArray vorher = inhalt(admindatei());
    auto offen = Datenbank::oeffnen(admindatei()); // another program works with it
    ASSERT_TRUE(offen.ok());
    dialoge.antworte(Antwort::Ok, QStringLiteral("Fehlernummer: 3045"));
    const Reparaturlauf lauf = reparieren();
    ASSERT_EQ(lauf.dateien.size(), 1u);
    EXPECT_EQ(lauf.dateien[0].ausgang, Ausgang::Fehlgeschlagen);
    // Closed only after the run, so the database stays held for the whole repair.
    offen->schliessen();
    EXPECT_EQ(inhalt(admindatei()), vorher);
    EXPECT_FALSE(QFileInfo::exists(defekt(datenordner)));
}

// Two runs, each on content that is no database: the second copy gets the " 2" name, so the first
// copy survives.
TEST_F(ReparaturTest, EineZweiteDefekteDateiUeberschreibtDieErsteNicht)
{
    schreiben(admindatei(), "kaputt");
    dialoge.antworte(Antwort::Ok, QStringLiteral("Problem"))
        .antworte(Antwort::Ok, QStringLiteral("\"Tarimon530 defekt.mdb\""));
    (void)reparieren();
    schreiben(admindatei(), "kaputt2");
    dialoge.antworte(Antwort::Ok, QStringLiteral("Problem"))
        .antworte(Antwort::Ok, QStringLiteral("\"Tarimon530 defekt 2.mdb\""));
    (void)reparieren();
    EXPECT_EQ(inhalt(defekt(datenordner)), "kaputt");
    EXPECT_EQ(inhalt(defekt(datenordner, QStringLiteral("Tarimon530 defekt 2.mdb"))), "kaputt2");
    EXPECT_FALSE(QFileInfo::exists(admindatei()));
}

TEST_F(ReparaturTest, JedeDateiAllerBenutzerEinmal)
{
    // The administrator's file gets one record and each user's file two, so the summary lines
    // below can be told apart.
    verbindungsdatenbank(admindatei(), 1);
    for (const char* name : {"Anna", "Bernd", "Carla"}) {
        benutzer(QLatin1String(name), datenordner + QLatin1String(name), QStringLiteral("Geheim7"));
        verbindungsdatenbank(datenordner + QLatin1String(name) + QStringLiteral("/Tarimon530.mdb"), 2);
    }
    // Dora has no folder of her own, so she shares the administrator's file: she counts towards
    // the five users but adds no repaired path.
    benutzer(QStringLiteral("Dora"), QString()); // no folder of her own
    dialoge.antworte(Antwort::Ok,
                     QStringLiteral("Die Reparatur der Verbindungsdatenbanken aller 5 Benutzer war vermutlich "
                                    "erfolgreich!\n"));
    const Reparaturlauf lauf = reparieren(mitschreiben());
    EXPECT_FALSE(lauf.abgebrochen);
    // Four paths, each repaired once: the administrator's first, then each user's own file.
    EXPECT_EQ(repariert, (QStringList{admindatei(), datenordner + "Anna/Tarimon530.mdb",
                                      datenordner + "Bernd/Tarimon530.mdb", datenordner + "Carla/Tarimon530.mdb"}));
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    EXPECT_TRUE(dialoge.meldungen()[0].text.endsWith(
        QStringLiteral("\n\nAdministrator, Dora: unbeschädigt, 1 Datensatz, davon 1 Verbindung.\n"
                       "Anna: unbeschädigt, 2 Datensätze, davon 2 Verbindungen.\n"
                       "Bernd: unbeschädigt, 2 Datensätze, davon 2 Verbindungen.\n"
                       "Carla: unbeschädigt, 2 Datensätze, davon 2 Verbindungen.")))
        << dialoge.meldungen()[0].text.toStdString();
    // A fully successful run is shown with the information symbol.
    EXPECT_EQ(dialoge.meldungen()[0].symbol, Meldungssymbol::Information);
}

TEST_F(ReparaturTest, EineNichtZuRettendeDateiBeendetDenLaufBeiIhremBenutzer)
{
    verbindungsdatenbank(admindatei());
    for (const char* name : {"Anna", "Bernd", "Carla"}) {
        // Here each folder is given with a trailing slash, so bernd below can be joined directly
        // with the file name.
        benutzer(QLatin1String(name), datenordner + QLatin1String(name) + u'/');
        verbindungsdatenbank(datenordner + QLatin1String(name) + QStringLiteral("/Tarimon530.mdb"));
    }
    const QString bernd = datenordner + QStringLiteral("Bernd/");
    ersteSeiteLoeschen(bernd + QStringLiteral("Tarimon530.mdb"));
    // Read after the damage, so it can be compared with the copy the run sets aside.
    const QByteArray kaputt = inhalt(bernd + QStringLiteral("Tarimon530.mdb"));
    dialoge
        .antworte(Antwort::Ok,
                  QStringLiteral("Bei der Reparatur der Verbindungsdatenbank des Benutzers 'Bernd' ist ein Problem "
                                 "aufgetreten!"))
        .antworte(Antwort::Ok, QStringLiteral("umbenannt"));
    const Reparaturlauf lauf = reparieren(mitschreiben());
    EXPECT_TRUE(lauf.abgebrochen);
    // The first box ends with the location of Bernd's file, so the user can find the damaged
    // database.
    EXPECT_TRUE(dialoge.meldungen()[0].text.endsWith(
        QStringLiteral("\n\nSpeicherort der betroffenen Verbindungsdatenbank:\n") + bernd + "Tarimon530.mdb"));
    // Only an administrator's database at the start of a "/RepairDBs" run lets the service start at once.
    EXPECT_FALSE(dialoge.meldungen()[1].text.contains(QStringLiteral("neu starten")));
    EXPECT_EQ(repariert.size(), 3); // the administrator, Anna, Bernd; not Carla
    // The defect copy lies in Bernd's own folder, next to his database, not in the data folder.
    EXPECT_EQ(inhalt(bernd + QStringLiteral("Tarimon530 defekt.mdb")), kaputt);
    // Carla's file still reads three rows, which shows the run stopped before reaching her.
    EXPECT_EQ(zeilen(datenordner + QStringLiteral("Carla/Tarimon530.mdb")), 3);
}

TEST_F(ReparaturTest, EineFehlendeDateiWirdUebersprungenUndGenannt)
{
    verbindungsdatenbank(admindatei());
    // Anna gets a folder but no database file, so her entry is the one skipped.
    benutzer(QStringLiteral("Anna"), datenordner + QStringLiteral("Anna/"));
    benutzer(QStringLiteral("Bernd"), datenordner + QStringLiteral("Bernd/"));
    verbindungsdatenbank(datenordner + QStringLiteral("Bernd/Tarimon530.mdb"));
    kopfVerderben(datenordner + QStringLiteral("Bernd/Tarimon530.mdb"));
    // Three users count here: the administrator, Anna and Bernd.
    dialoge.antworte(Antwort::Ok, QStringLiteral("aller 3 Benutzer"));
    const Reparaturlauf lauf = reparieren();
    EXPECT_FALSE(lauf.abgebrochen);
    EXPECT_EQ(zeilen(datenordner + QStringLiteral("Bernd/Tarimon530.mdb")), 3);
    const QString text = dialoge.meldungen().at(0).text;
    // Bernd's file had only its header spoiled, so it is salvaged in the same run that skips
    // Anna's.
    EXPECT_TRUE(text.contains(QStringLiteral("Bernd: 3 Datensätze gerettet, davon 3 Verbindungen; 0 verloren.")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Nicht gefunden und daher übersprungen:\nAnna: ") + datenordner +
                              QStringLiteral("Anna/Tarimon530.mdb")))
        << text.toStdString();
}

// With a wrong stored password the user database cannot be read; the run aborts before any
// connection database is touched or moved.
TEST_F(ReparaturTest, EineUnlesbareBenutzerdatenbankVerschiebtKeineDatei)
{
    verbindungsdatenbank(admindatei());
    benutzer(QStringLiteral("Anna"), datenordner + QStringLiteral("Anna/"));
    verbindungsdatenbank(datenordner + QStringLiteral("Anna/Tarimon530.mdb"));
    // The password of the user database was changed behind the settings' back.
    ASSERT_TRUE(speicher
                    .schreiben(QStringLiteral("Global"), QStringLiteral("BenutzerdatenbankKennwort"),
                               QStringLiteral("Anderes9"))
                    .ok());
    // The box names the path of the user database that could not be read.
    dialoge.antworte(Antwort::Ok, QStringLiteral("Die Benutzerdatenbank\n") + benutzerdatei);
    const Reparaturlauf lauf = reparieren();
    EXPECT_TRUE(lauf.abgebrochen);
    // The administrator's and Anna's files both still read three rows, and no defect copy exists.
    EXPECT_EQ(zeilen(admindatei()), 3);
    EXPECT_EQ(zeilen(datenordner + QStringLiteral("Anna/Tarimon530.mdb")), 3);
    EXPECT_FALSE(QFileInfo::exists(defekt(datenordner)));
}

} // namespace
} // namespace tarimon::notdienst::test
