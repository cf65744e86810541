// The sign-up of a new user on a real user database: the name check, the
// folder choice and a user created whole or not at all.
#include "service/users/Neuanmeldung.h"
#include "tests/service/users/Benutzerdatei.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QFile>
#include <QFileInfo>

using namespace tarimon;
using namespace tarimon::benutzer;

namespace {

// Index into the rights template. The fixture sets this entry from ohneKennwortErlaubt. With
// false, the test further down expects a blank password to be refused with
// Schritt::KennwortAngeben.
constexpr int KennwortLoeschen = 6;

// Runs a Neuanmeldung against the real user file of test::Benutzerdatei, with scripted dialogs and
// a fake clock. It records every database path the sign-up asks to have built, so tests can check
// which builds were attempted.
class NeuanmeldungTest : public test::Benutzerdatei {
protected:
    // Each call returns a fresh sign-up logic, so a test that needs state across confirmations
    // keeps the returned pointer. An empty basisordner means there is no base folder, and the
    // folder test shows that OK then asks for a folder first.
    std::unique_ptr<Neuanmeldung> neu(const QString& basisordner = {}, bool ohneKennwortErlaubt = true)
    {
        Rechtevorlage vorlage{};
        // Every right starts from its template value in Rechteliste. Only the entry at
        // KennwortLoeschen is then overridden, so the other rights a new user gets stay as the
        // list gives them.
        for (int i = 0; i < Rechteanzahl; ++i)
            vorlage[i] = Rechteliste[i].vorlage;
        vorlage[KennwortLoeschen] = ohneKennwortErlaubt;
        Anmeldeoptionen optionen;
        optionen.basisordner = basisordner;
        return std::make_unique<Neuanmeldung>(Neuanmeldung::Umgebung{konten, dialoge, uhr,
                                                                     [this](const QString& pfad) {
                                                                         // The path is logged before bauenGelingt is checked.
                                                                         // gebaut therefore also shows builds that the test
                                                                         // makes fail. On success a real database file is
                                                                         // created at that path.
                                                                         gebaut << pfad;
                                                                         return bauenGelingt &&
                                                                                Datenbank::erstellen(pfad).ok();
                                                                     }},
                                              *konten.benutzer(), vorlage, optionen);
    }
    // The table name is spliced into the SQL, so only the fixed table names used in these tests
    // may be passed.
    long long anzahl(const QString& tabelle) { return wert("SELECT Count(*) FROM " + tabelle).ganzzahl(); }

    // konten works on the same file that wert() and anzahl() query, so the rows a sign-up writes
    // are visible to the assertions.
    Benutzerkonten konten{datei, einstellungen};
    test::SkriptDialoge dialoge;
    test::FalscheUhr uhr;
    QStringList gebaut;
    bool bauenGelingt = true;
    // basis ends in a slash. The expected user folder is basis + name + "/", for example basis +
    // "Carla/".
    QString basis = profil.pfad("benutzer/");
};

} // namespace

TEST_F(NeuanmeldungTest, NamenspruefungOhneRuecksichtAufGrossschreibung)
{
    benutzerAnlegen("Anna", {}, "/x/", "Anni");
    const auto logik = neu();
    struct Fall {
        const char* name;
        const char* fehlerBeginn; // nullptr: the name can be used
    };
    // Names are trimmed and compared without regard to case, so "   " counts as empty and "ANNA"
    // hits Anna. " anni " hits Anna's other stored name "Anni". "..", "." and "a/b" are refused
    // because the name becomes a folder name. Only the start of each message is compared.
    const Fall faelle[] = {
        {"   ", "Geben Sie den Namen an, unter dem Sie sich bei Vantor Tarimon anmelden möchten."},
        {"administrator", "Ein Benutzer mit Namen 'administrator' ist bereits in Vantor Tarimon eingerichtet!\n"
                          "Wählen Sie einen anderen Namen für den Benutzer."},
        {"ANNA", "Ein Benutzer mit Namen 'ANNA' ist bereits"},
        {" anni ", "Ein Benutzer mit Namen 'anni' ist bereits"}, // the name she was created under
        {"..", "Der Name '..' kann nicht als Name eines Speicherordners verwendet werden."},
        {".", "Der Name '.' kann nicht"},
        {"a/b", "Der Name 'a/b' kann nicht"},
        {"Bernd", nullptr},
        {"Anna Maria", nullptr},
    };
    for (const auto& f : faelle) {
        const auto fehler = logik->namensfehler(QString::fromUtf8(f.name));
        if (!f.fehlerBeginn) {
            EXPECT_FALSE(fehler) << f.name;
            continue;
        }
        ASSERT_TRUE(fehler) << f.name;
        EXPECT_TRUE(fehler->startsWith(QString::fromUtf8(f.fehlerBeginn))) << fehler->toStdString();
    }
    // A name with an embedded NUL character must be refused as well. It is built with QChar(0)
    // because a C string literal would end at that character.
    const QString mitNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_TRUE(logik->namensfehler(mitNul));
}

TEST_F(NeuanmeldungTest, BenutzerMitKennwortEntstehtGanz)
{
    const auto logik = neu(basis);
    // Name and password are both trimmed: " Carla " becomes "Carla" and " Sesam " becomes "Sesam".
    // The note is stored as given. Exactly one database is built, in basis + "Carla/", and the
    // connection string carries the trimmed password.
    ASSERT_EQ(logik->bestaetigen(" Carla ", "Notiz", " Sesam "), Neuanmeldung::Schritt::Fertig);
    const QString ordner = basis + "Carla/";
    EXPECT_EQ(gebaut, QStringList{ordner + "Tarimon530.mdb"});
    ASSERT_TRUE(logik->ergebnis());
    EXPECT_EQ(logik->ergebnis()->name, "Carla");
    EXPECT_EQ(logik->ergebnis()->datenordner, ordner);
    EXPECT_EQ(logik->ergebnis()->verbindung, ";pwd=Sesam");
    EXPECT_EQ(wert("SELECT Kennwort FROM Benutzer WHERE Benutzername = 'Carla'").text(), "Sesam");
    EXPECT_EQ(wert("SELECT Ursprungsbenutzername FROM Benutzer WHERE Benutzername = 'Carla'").text(), "Carla");
    EXPECT_EQ(wert("SELECT Datenordner FROM Benutzer WHERE Benutzername = 'Carla'").text(), ordner);
    EXPECT_EQ(wert("SELECT Angelegt FROM Benutzer WHERE Benutzername = 'Carla'").datum(), uhr.jetzt());
    // One rights row is written per right, so the count equals Rechteanzahl. The row named
    // 'Löschen' takes its value from the template and is expected to be "0".
    EXPECT_EQ(wert("SELECT Count(*) FROM Benutzerrechte WHERE Benutzername = 'Carla'").ganzzahl(), Rechteanzahl);
    EXPECT_EQ(
        wert("SELECT Rechtwert FROM Benutzerrechte WHERE Benutzername = 'Carla' AND Rechtname = 'Löschen'").text(),
        "0");
    // His database opens with his password only.
    EXPECT_FALSE(Datenbank::oeffnen(ordner + "Tarimon530.mdb", Oeffnungsart::NurLesen).ok());
    EXPECT_TRUE(Datenbank::oeffnen(ordner + "Tarimon530.mdb", Oeffnungsart::NurLesen, ";pwd=Sesam").ok());
    // The user's folder must give neither group nor others read permission.
    EXPECT_EQ(QFileInfo(ordner).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST_F(NeuanmeldungTest, VorhandeneDatenbankMitKennwortLegtKeinenBenutzerAn)
{
    // The folder named like the new user holds somebody's database with a
    // password of its own.
    QDir().mkpath(basis + "Carla");
    ASSERT_TRUE(
        Datenbank::erstellen(basis + "Carla/Tarimon530.mdb", QString(Datenbank::Gebietsschema) + ";pwd=fremd").ok());
    // Both an empty and a non-empty password are tried. The scripted OK answers the warning that
    // the database there already has its own password. Each attempt sends the user back to the
    // folder choice, builds nothing and writes no rows, and the foreign database still opens only
    // with its own password.
    for (const char* kennwort : {"", "neu"}) {
        dialoge.antworte(Antwort::Ok, "bereits durch ein Kennwort geschützt");
        const auto logik = neu(basis);
        EXPECT_EQ(logik->bestaetigen("Carla", "", kennwort), Neuanmeldung::Schritt::OrdnerAendern) << kennwort;
        EXPECT_FALSE(logik->ergebnis());
    }
    EXPECT_TRUE(gebaut.isEmpty()); // the database is kept as it is
    EXPECT_EQ(anzahl("Benutzer"), 1);
    EXPECT_EQ(anzahl("Benutzerrechte"), 0);
    EXPECT_TRUE(Datenbank::oeffnen(basis + "Carla/Tarimon530.mdb", Oeffnungsart::NurLesen, ";pwd=fremd").ok());
}

TEST_F(NeuanmeldungTest, OhneVorlagenrechtKeinBenutzerOhneKennwort)
{
    dialoge.antworte(Antwort::Ok, "Sie müssen ein Kennwort angeben, mit dem Sie sich in Zukunft bei\nVantor");
    const auto logik = neu(basis, false);
    // A password of only spaces counts as none. Because the template forbids users without a
    // password, nothing is created: no folder and no user row beyond the one already present.
    EXPECT_EQ(logik->bestaetigen("Carla", "", "  "), Neuanmeldung::Schritt::KennwortAngeben);
    EXPECT_FALSE(QFileInfo::exists(basis + "Carla"));
    EXPECT_EQ(anzahl("Benutzer"), 1);
}

TEST_F(NeuanmeldungTest, OrdnerMitDatenbankWirdAbgelehntUndDieWahlKommtWieder)
{
    const QString belegt = profil.pfad("belegt/");
    const QString frei = profil.pfad("frei");
    QDir().mkpath(belegt);
    QDir().mkpath(frei);
    ASSERT_TRUE(Datenbank::erstellen(belegt + "Tarimon530.mdb").ok());
    // Without a base folder OK first asks for a folder.
    dialoge.antworte(Antwort::Ok, "Sie müssen noch einen Ordner auswählen")
        .waehleOrdner(belegt)
        .antworte(Antwort::Ok, "Im gewählten Ordner " + belegt + " befindet sich bereits eine Vantor Tarimon-")
        .waehleOrdner(frei)
        .waehleOrdner(std::nullopt); // cancelled: the folder chosen before stays
    const auto logik = neu();
    EXPECT_EQ(logik->bestaetigen("Carla", "", ""), Neuanmeldung::Schritt::OrdnerAendern);
    EXPECT_EQ(logik->ordner(), frei + "/");
    logik->ordnerWaehlen();
    EXPECT_EQ(logik->ordner(), frei + "/");
    ASSERT_EQ(logik->bestaetigen("Carla", "", ""), Neuanmeldung::Schritt::Fertig);
    EXPECT_EQ(logik->ergebnis()->datenordner, frei + "/");
    // No password was given, so the connection string is empty.
    EXPECT_TRUE(logik->ergebnis()->verbindung.isEmpty());
    EXPECT_EQ(dialoge.ordnerTitel().front(),
              "Wählen Sie den Ordner, in dem Ihre Vantor Tarimon-Daten gespeichert werden sollen.");
}

TEST_F(NeuanmeldungTest, FehlschlagHinterlaesstNichts)
{
    // The database cannot be built: nothing is written.
    bauenGelingt = false;
    dialoge.antworte(Antwort::Ok, "Beim Anlegen der Verbindungsdatenbank für den neuen Benutzer ist ein Fehler");
    // When the build fails, the user gets an error message and is sent back to the folder choice.
    // No user row is written.
    EXPECT_EQ(neu(basis)->bestaetigen("Carla", "", "x"), Neuanmeldung::Schritt::OrdnerAendern);
    EXPECT_EQ(anzahl("Benutzer"), 1);

    // The rows cannot be written (another user took the name meanwhile): the
    // database built for him goes again.
    bauenGelingt = true;
    // The logic is made before Dora exists, so the clash appears only when the rows are written.
    // The scripted message reports the taken name, the result is NameAendern, and the database
    // just built in Dora's folder is removed again.
    const auto logik = neu(basis);
    benutzerAnlegen("Dora");
    dialoge.antworte(Antwort::Ok, "Ein Benutzer mit Namen 'Dora' ist bereits");
    EXPECT_EQ(logik->bestaetigen("Dora", "", "x"), Neuanmeldung::Schritt::NameAendern);
    EXPECT_FALSE(QFileInfo::exists(basis + "Dora/Tarimon530.mdb"));
    EXPECT_EQ(anzahl("Benutzerrechte"), 0);
    EXPECT_FALSE(logik->ergebnis());
}

TEST_F(NeuanmeldungTest, KennwortbestaetigungOhneRuecksichtAufGrossschreibung)
{
    const auto logik = neu();
    // The confirmation compares without regard to case, so "SESAM" confirms "Sesam". A real
    // mismatch shows a warning, and the retraction notice is shown as information.
    EXPECT_TRUE(logik->kennwortBestaetigen("Sesam", "SESAM"));
    dialoge.antworte(Antwort::Ok, "Das zur Bestätigung angegebene Kennwort stimmt nicht mit dem neu festgelegten");
    EXPECT_FALSE(logik->kennwortBestaetigen("Sesam", "Sesan"));
    dialoge.antworte(Antwort::Ok, "Die Kennwortänderung wurde rückgängig gemacht.");
    logik->kennwortZurueckgenommen();
    ASSERT_EQ(dialoge.meldungen().size(), 2u);
    EXPECT_EQ(dialoge.meldungen()[0].symbol, Meldungssymbol::Warnung);
    EXPECT_EQ(dialoge.meldungen()[1].symbol, Meldungssymbol::Information);
}
