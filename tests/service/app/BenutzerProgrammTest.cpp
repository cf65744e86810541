// The login of the real Tarimon in a temporary profile: the user database
// of a fresh start, a user logged in from the command line with his own
// folder, settings and login times, and a user with a password who is not.
#include "common/datenbank/Datenbank.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "service/database/Benutzerdatenbank.h"
#include "tests/service/app/Dienstprozess.h"

#include <QDir>
#include <QFile>

using namespace tarimon;
using tarimon::test::warteBis;

namespace {

// Every helper below opens the settings file or the user database anew for each call and lets it
// go on return, so nothing stays open while the service under test writes to the same files.
class BenutzerProgrammTest : public test::Dienstprozess {
protected:
    // Built from the XDG_DATA_HOME of the test process, which SetUp copies into the service's
    // environment, so both sides resolve the same program folder.
    QString programmordner() const { return qEnvironmentVariable("XDG_DATA_HOME") + "/tarimon/"; }
    QString benutzerdatei() const { return programmordner() + "TRBenutzer.dat"; }

    // Opens the user database read-only with the connection options that Benutzerdatenbank takes
    // from the settings. An unopenable file or a failing statement gives a default Wert instead of
    // failing here, so the assertion on the value reports the difference.
    Wert abfrage(const QString& sql, const Parameter& parameter = {})
    {
        Einstellungsspeicher speicher(einstellungsdatei());
        auto db = Datenbank::oeffnen(benutzerdatei(), Oeffnungsart::NurLesen,
                                     datenbank::Benutzerdatenbank::verbindung(speicher));
        if (!db)
            return Wert();
        auto w = db->wert(sql, parameter);
        return w ? *w : Wert();
    }
    // Unlike abfrage, a failure to open or execute fails the test. The ASSERTs return only from
    // this helper, and the caller goes on.
    void ausfuehren(const QString& sql, const Parameter& parameter = {})
    {
        Einstellungsspeicher speicher(einstellungsdatei());
        auto db = Datenbank::oeffnen(benutzerdatei(), Oeffnungsart::Schreiben,
                                     datenbank::Benutzerdatenbank::verbindung(speicher));
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->ausfuehren(sql, parameter).ok());
    }
    // A fresh start made the user database; it then ends.
    void ersterStart()
    {
        // The run counts as done once the endpoint exists and the settings carry the Version that
        // comes with the defaults. The process is then ended, so each test starts its own service
        // on a finished profile.
        QProcess& dienst = starte({"/UEW"});
        EndpunktSender sender(laufzeit);
        ASSERT_TRUE(warteBis([&] { return sender.existiert("xxxx2"); }));
        Einstellungsspeicher speicher(einstellungsdatei());
        ASSERT_TRUE(warteBis([&] { return speicher.lesen("Global", "Version") == "7.00"; }, 30000));
        dienst.terminate();
        ASSERT_TRUE(dienst.waitForFinished(10000));
    }
    // The folder is made first, so the Datenordner stored in the row exists. An empty kennwort is
    // stored as NULL, not as an empty string, and that is the case the tests log in without a
    // password.
    void annaAnlegen(const QString& kennwort)
    {
        QDir().mkpath(annaOrdner);
        ausfuehren("INSERT INTO Benutzer (Benutzername, Ursprungsbenutzername, Kennwort, Datenordner) "
                   "VALUES ('Anna', 'Anna', ?, ?)",
                   {kennwort.isEmpty() ? Wert() : Wert(kennwort), annaOrdner});
    }
    // Settings sections of a user are prefixed with his name, as in "Anna_Global". The Version key
    // of that Global section tells whether his settings were ever written.
    bool abschnitteMit(const QString& praefix)
    {
        Einstellungsspeicher speicher(einstellungsdatei());
        return !speicher.lesen(praefix + "Global", "Version").isEmpty();
    }

    // The trailing slash lets file names be appended directly, as in annaOrdner +
    // "Tarimon530.mdb".
    QString annaOrdner = profil.pfad("anna/");
};

} // namespace

TEST_F(BenutzerProgrammTest, FrischesProfilHatNurDenAdministratorUndKeineAnmeldung)
{
    ersterStart();
    ASSERT_TRUE(QFile::exists(benutzerdatei()));
    // The mask keeps only the group and other read bits, so an empty result means neither may read
    // the user database.
    EXPECT_EQ(QFile::permissions(benutzerdatei()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(abfrage("SELECT Count(*) FROM Benutzer").ganzzahl(), 1);
    EXPECT_EQ(abfrage("SELECT Benutzername FROM Benutzer").text(), "Administrator");
    EXPECT_FALSE(abschnitteMit("Administrator_"));
}

TEST_F(BenutzerProgrammTest, BenutzerOhneKennwortVonDerBefehlszeile)
{
    ersterStart();
    annaAnlegen({});
    // The name is given in lower case while the row holds "Anna"; the login still happens, as the
    // "Anna_Global" section shows.
    QProcess& dienst = starte({"/UEW", "/Benutzer", "anna"});
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(warteBis([&] { return speicher.lesen("Anna_Global", "Version") == "7.00"; }, 30000));
    EXPECT_TRUE(warteBis([&] { return QFile::exists(annaOrdner + "Tarimon530.mdb"); }));
    // Angemeldet is set at login, and Abgemeldet stays NULL while the service runs.
    EXPECT_FALSE(abfrage("SELECT Angemeldet FROM Benutzer WHERE Benutzername = 'Anna'").istNull());
    EXPECT_TRUE(abfrage("SELECT Abgemeldet FROM Benutzer WHERE Benutzername = 'Anna'").istNull());
    dienst.terminate(); // SIGTERM
    ASSERT_TRUE(dienst.waitForFinished(10000));
    // SIGTERM is enough for the service to write the logout time before it ends.
    EXPECT_FALSE(abfrage("SELECT Abgemeldet FROM Benutzer WHERE Benutzername = 'Anna'").istNull());
}

TEST_F(BenutzerProgrammTest, BenutzerMitKennwortWirdOhneEsNichtAngemeldet)
{
    ersterStart();
    annaAnlegen("geheim");
    // The login list is printed on stderr, so the test reads that channel itself. Without a
    // password the program must end on its own within 20 s.
    QProcess& dienst = starte({"/UEW", "/Benutzer", "anna"}, true);
    // Nobody can type the password here: the list is told and nobody logs in.
    ASSERT_TRUE(dienst.waitForFinished(20000));
    const QString fehler = QString::fromUtf8(dienst.readAllStandardError());
    EXPECT_TRUE(
        fehler.contains("Anmeldung bei Vantor Tarimon:\n  (Als neuer Benutzer anmelden)\n  Administrator\n  Anna"))
        << fehler.toStdString();
    // The password stored for Anna must never show up in the output.
    EXPECT_FALSE(fehler.contains("geheim"));
    EXPECT_FALSE(abschnitteMit("Anna_"));
    EXPECT_TRUE(abfrage("SELECT Angemeldet FROM Benutzer WHERE Benutzername = 'Anna'").istNull());
    EXPECT_FALSE(QFile::exists(annaOrdner + "Tarimon530.mdb"));
}

TEST_F(BenutzerProgrammTest, BenutzerOhneNamenMeldetDenAdministratorAn)
{
    ersterStart();
    annaAnlegen({});
    // /Benutzer with no name after it, and no /UEW.
    QProcess& dienst = starte({"/Benutzer"});
    // Without "/UEW" TRApp opens, for the administrator (an empty user key).
    ASSERT_TRUE(warteBis([&] { return !trAppAufrufe().isEmpty(); }, 30000));
    // The TRApp script records its arguments as one line in the protocol file.
    EXPECT_TRUE(trAppAufrufe().first().startsWith("/Usr  /hWnd")) << trAppAufrufe().first().toStdString();
    EXPECT_FALSE(abschnitteMit("Anna_"));
    EXPECT_TRUE(abfrage("SELECT Angemeldet FROM Benutzer WHERE Benutzername = 'Anna'").istNull());
    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}
