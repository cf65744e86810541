// Folders from the environment, their defaults, and creating them 0700.
#include "platform/ports/Ordner.h"

#include "tests/support/TemporaeresProfil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tarimon;
using tarimon::test::TemporaeresProfil;

namespace {

// Returns the permission bits, including setuid, setgid and sticky, through the 07777 mask. A
// failed stat gives 0, so a missing folder never matches 0700.
mode_t rechte(const QString& pfad)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

} // namespace

// The expected paths show that the profile points XDG_DATA_HOME, XDG_STATE_HOME, XDG_CONFIG_HOME
// and XDG_RUNTIME_DIR at data/, state/, config/ and runtime/ below its root; each folder gets the
// program's subfolder and a trailing slash.
TEST(Ordner, AusDenXdgOrdnern)
{
    TemporaeresProfil profil;
    const Ordner o;
    EXPECT_EQ(o.datenordner(), profil.pfad("data/tarimon/"));
    EXPECT_EQ(o.zustandsordner(), profil.pfad("state/tarimon/"));
    EXPECT_EQ(o.einstellungsdatei(), profil.pfad("config/tarimon/einstellungen.db"));
    // The settings folder is the folder of the settings file.
    EXPECT_EQ(o.einstellungsordner(), profil.pfad("config/tarimon/"));
    EXPECT_EQ(o.laufzeitordner(), profil.pfad("runtime/tarimon/"));
    EXPECT_EQ(o.autostartordner(), profil.pfad("config/autostart/"));
}

// The variables are set before Ordner is built. TARIMON_HOME replaces the whole data folder with a
// slash added, and TARIMON_CONFIG names the file directly, with its parent as the settings folder.
TEST(Ordner, EigeneVariablenGehenVor)
{
    TemporaeresProfil profil;
    profil.setzeUmgebung("TARIMON_HOME", profil.pfad("programm"));
    profil.setzeUmgebung("TARIMON_CONFIG", profil.pfad("anders/meine.db"));
    const Ordner o;
    EXPECT_EQ(o.datenordner(), profil.pfad("programm/"));
    EXPECT_EQ(o.einstellungsdatei(), profil.pfad("anders/meine.db"));
    EXPECT_EQ(o.einstellungsordner(), profil.pfad("anders/"));
    // The state folder has no variable of its own: never /tmp, always XDG.
    EXPECT_EQ(o.zustandsordner(), profil.pfad("state/tarimon/"));
}

TEST(Ordner, OhneXdgVariablenUnterHome)
{
    TemporaeresProfil profil;
    for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"})
        unsetenv(name); // the profile restores them
    // Set to a relative value rather than unset, to test that such a value is rejected instead of
    // resolved against the working directory.
    profil.setzeUmgebung("XDG_RUNTIME_DIR", QStringLiteral("relativ/ungueltig"));
    const Ordner o;
    EXPECT_EQ(o.datenordner(), profil.pfad("home/.local/share/tarimon/"));
    EXPECT_EQ(o.zustandsordner(), profil.pfad("home/.local/state/tarimon/"));
    EXPECT_EQ(o.einstellungsdatei(), profil.pfad("home/.config/tarimon/einstellungen.db"));
    EXPECT_EQ(o.autostartordner(), profil.pfad("home/.config/autostart/"));
    // A relative XDG path is invalid; the endpoints then live below the
    // private state folder rather than in a shared place.
    EXPECT_EQ(o.laufzeitordner(), profil.pfad("home/.local/state/tarimon/laufzeit/"));
}

// The second constructor argument overrides the program folder, with a slash added; without it,
// the folder of the running test executable is used.
TEST(Ordner, Programmordner)
{
    TemporaeresProfil profil;
    EXPECT_EQ(Ordner(QProcessEnvironment::systemEnvironment(), profil.pfad("bin")).programmordner(),
              profil.pfad("bin/"));
    EXPECT_EQ(Ordner().programmordner(), QCoreApplication::applicationDirPath() + u'/');
}

TEST(Ordner, AnlegenMitRechten0700)
{
    TemporaeresProfil profil;
    const Ordner o;
    // Only a/b is requested, yet the data folder above it must also come out 0700, so each folder
    // that anlegen creates on the way gets those rights.
    ASSERT_TRUE(o.anlegen(o.datenordner() + QStringLiteral("a/b")).ok());
    EXPECT_EQ(rechte(o.datenordner()), 0700u);
    EXPECT_EQ(rechte(o.datenordner() + QStringLiteral("a/b")), 0700u);
    // An existing folder keeps its rights: it may be one the user set up.
    QDir().mkpath(profil.pfad("offen"));
    // Permissions 0755 on an existing folder, used to check below that anlegen leaves them alone.
    QFile::setPermissions(profil.pfad("offen"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                    QFile::ExeOther);
    ASSERT_TRUE(o.anlegen(profil.pfad("offen")).ok());
    EXPECT_EQ(rechte(profil.pfad("offen")), 0755u);
    // Creating twice is fine.
    EXPECT_TRUE(o.anlegen(o.datenordner()).ok());
}

TEST(Ordner, AnlegenScheitertMitVerstaendlicherMeldung)
{
    TemporaeresProfil profil;
    QFile datei(profil.pfad("data/tarimon"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly)); // a file where the folder should be
    datei.close();
    const Ordner o;
    // data/tarimon is a plain file, so creating a folder below it must fail. The message names the
    // data folder, where the path breaks, not the requested subfolder.
    const Erfolg e = o.anlegen(o.datenordner() + QStringLiteral("unter"));
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.fehlernummer(), fehlernr::PfadNichtGefunden);
    EXPECT_TRUE(e.fehler().beschreibung.startsWith(QStringLiteral("Der Ordner „") + o.datenordner()))
        << e.fehler().beschreibung.toStdString();
}

// Unlike anlegen, laufzeitordnerAnlegen tightens an existing folder: here 0705 becomes 0700.
TEST(Ordner, LaufzeitordnerWirdPrivat)
{
    TemporaeresProfil profil;
    const Ordner o;
    QDir().mkpath(o.laufzeitordner());
    QFile::setPermissions(o.laufzeitordner(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(o.laufzeitordnerAnlegen().ok());
    EXPECT_EQ(rechte(o.laufzeitordner()), 0700u);
}

TEST(Ordner, LaufzeitordnerAlsVerweisWirdAbgelehnt)
{
    // A link placed where the runtime folder belongs could lead the
    // endpoints into a folder someone else can read.
    TemporaeresProfil profil;
    QDir().mkpath(profil.pfad("woanders"));
    // QFile::link makes a symbolic link, so runtime/tarimon exists but points at a folder outside
    // the runtime folder.
    ASSERT_TRUE(QFile::link(profil.pfad("woanders"), profil.pfad("runtime/tarimon")));
    const Erfolg e = Ordner().laufzeitordnerAnlegen();
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.fehlernummer(), fehlernr::PfadNichtGefunden);
}

TEST(Ordner, EinstellungsdateiMussEineDateiSein)
{
    TemporaeresProfil profil;
    QDir().mkpath(profil.pfad("einordner"));
    // A folder at the default settings file path, used by the last case, where TARIMON_CONFIG is
    // unset.
    QDir().mkpath(profil.pfad("config/tarimon/einstellungen.db"));
    QFile datei(profil.pfad("vorhanden.db"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    struct Fall {
        const char* name;
        QString tarimonConfig; // empty: not set, the XDG default applies
        QString meldung;       // empty: the path is fine
    };
    const Fall faelle[] = {
        {"vorhandene Datei", profil.pfad("vorhanden.db"), {}},
        {"Datei, die erst angelegt wird", profil.pfad("neu/einstellungen.db"), {}},
        {"vorhandener Ordner", profil.pfad("einordner"),
         "TARIMON_CONFIG muss eine Datei nennen, nicht einen Ordner: „" + profil.pfad("einordner") + "“."},
        {"Schrägstrich am Ende", profil.pfad("gibtesnicht/"),
         "TARIMON_CONFIG muss eine Datei nennen, nicht einen Ordner: „" + profil.pfad("gibtesnicht/") + "“."},
        {"Ordner an der Stelle der Vorgabe",
         {},
         "Die Einstellungsdatei „" + profil.pfad("config/tarimon/einstellungen.db") + "“ ist ein Ordner"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from the profile's environment and adds TARIMON_CONFIG only when the
        // row gives one, so an empty row falls back to the XDG default.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        if (!f.tarimonConfig.isEmpty())
            umgebung.insert("TARIMON_CONFIG", f.tarimonConfig);
        const Erfolg e = Ordner(umgebung).einstellungsdateiPruefen();
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(e.ok()) << e.fehler().beschreibung.toStdString();
            continue;
        }
        ASSERT_FALSE(e.ok());
        // Checked with startsWith, so the message may go on after the quoted path.
        EXPECT_TRUE(e.fehler().beschreibung.startsWith(f.meldung)) << e.fehler().beschreibung.toStdString();
    }
}
