// The settings store on real SQLite files in a temporary profile: names without
// regard to case, listing order, deletion, file modes, and what happens with a
// locked, read-only or damaged file and with several writing processes.
#include "common/einstellungen/Einstellungsspeicher.h"

#include "tests/common/einstellungen/OhneRechteUmgehung.h"
#include "tests/support/TemporaeresProfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarimon;
using namespace std::chrono_literals;

namespace {

// Each test gets a fresh temporary profile. The store file does not exist until the first write,
// and the store waits 100 ms for a lock.
class Speicher : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    QString pfad = profil.pfad("config/tarimon/einstellungen.db");
    Einstellungsspeicher speicher{pfad, 100ms};

    // The fallback "<fehlt>" keeps a missing or unreadable value apart from a stored empty string
    // in the expectations.
    QString gelesen(const QString& abschnitt, const QString& schluessel) const
    {
        return speicher.lesen(abschnitt, schluessel, "<fehlt>");
    }
    // Raw file bytes, or empty if the file cannot be opened; used to prove that a failed operation
    // left the disk unchanged.
    QByteArray inhalt() const
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A second connection of "another program" that holds a lock on the file.
class FremdeVerbindung {
public:
    explicit FremdeVerbindung(const QString& pfad) { sqlite3_open(QFile::encodeName(pfad).constData(), &m_db); }
    ~FremdeVerbindung() { sqlite3_close(m_db); }
    // Returns the SQLite result code, so a test can assert that the lock was taken.
    int ausfuehren(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // First column of the first row as text; empty when preparing or stepping fails.
    // sqlite3_finalize accepts the null statement left by a failed prepare.
    QString einzelwert(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        QString wert;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            wert = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return wert;
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

// On a missing file, reads, listing and deleting all succeed with nothing. They create neither the
// file nor its folder.
TEST_F(Speicher, OhneDateiIstAllesLeerUndLesenLegtNichtsAn)
{
    EXPECT_EQ(gelesen("Options", "CheckRAS"), "<fehlt>");
    const auto w = speicher.wert("Options", "CheckRAS");
    ASSERT_TRUE(w.ok());
    // wert separates "no value" (ok, empty optional) from a failure (not ok); lesen flattens both
    // into the fallback.
    EXPECT_FALSE(w->has_value());
    ASSERT_TRUE(speicher.liste("Phonebook").ok());
    EXPECT_TRUE(speicher.liste("Phonebook")->isEmpty());
    EXPECT_TRUE(speicher.loeschen("Options", "CheckRAS").ok());
    EXPECT_FALSE(QFileInfo::exists(pfad));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pfad).absolutePath()));
}

// The first write creates the folder as 0700 and the file as 0600, and puts the database in WAL
// journal mode. An outside connection reads that mode back.
TEST_F(Speicher, ErsteSchreibungLegtDateiUndOrdnerNurFuerDenBenutzerAn)
{
    ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "1").ok());
    struct stat datei {};
    struct stat ordner {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &datei), 0);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(pfad).absolutePath()).constData(), &ordner), 0);
    EXPECT_EQ(datei.st_mode & 0777, 0600u);
    EXPECT_EQ(ordner.st_mode & 0777, 0700u);
    FremdeVerbindung fremd(pfad);
    EXPECT_EQ(fremd.einzelwert("PRAGMA journal_mode"), "wal");
}

// Section and key names match without regard to case, and the names contain Ü, so the case folding
// must go beyond ASCII.
TEST_F(Speicher, NamenGeltenOhneRuecksichtAufGrossUndKleinschreibung)
{
    ASSERT_TRUE(speicher.schreiben("Übersicht", "Schlüssel", "a").ok());
    EXPECT_EQ(gelesen("übersicht", "SCHLÜSSEL"), "a");
    // The same key in another spelling replaces the value, not adds a key,
    // and the listing keeps the first spelling.
    ASSERT_TRUE(speicher.schreiben("ÜBERSICHT", "schlüssel", "b").ok());
    const auto liste = speicher.liste("übersicht");
    ASSERT_TRUE(liste.ok());
    ASSERT_EQ(liste->size(), 1);
    EXPECT_EQ(liste->at(0), (Einstellungsspeicher::Wertpaar{"Schlüssel", "b"}));
    // The tariff tree spells the Select 5 plus key differently.
    ASSERT_TRUE(speicher.schreiben("Options", "UserOwnsSelect5plus", "1").ok());
    EXPECT_EQ(gelesen("options", "UserOwnsSelect5Plus"), "1");
}

// Values come back byte for byte as text: empty, leading blank, backslashes, separators, newline,
// SQL-like text and non-ASCII characters.
TEST_F(Speicher, WerteBleibenTextGenauWieGeschrieben)
{
    const QStringList werte = {"",
                               " 2.5",
                               "Deutsche Telekom\\Inlandstarife\\City",
                               "a*#+b*#+",
                               "Zeile 1\nZeile 2",
                               "'; DROP TABLE Einstellungen; --",
                               "€ äöüß"};
    for (int i = 0; i < werte.size(); ++i)
        ASSERT_TRUE(speicher.schreiben("CurrentSettings", QString("Wert%1").arg(i), werte[i]).ok());
    for (int i = 0; i < werte.size(); ++i)
        EXPECT_EQ(gelesen("CurrentSettings", QString("Wert%1").arg(i)), werte[i]);
}

// Listing keeps the order of first writing. Rewriting Zeta updates its value in place, and the
// prefixed Anna_Phonebook is a separate section that is not listed.
TEST_F(Speicher, ListeInReihenfolgeDerErstenSchreibung)
{
    for (const char* name : {"RASConnection_Zeta", "RASConnection_Alpha", "RASConnections"})
        ASSERT_TRUE(speicher.schreiben("Phonebook", name, name).ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Zeta", "neu").ok());
    ASSERT_TRUE(speicher.schreiben("Anna_Phonebook", "RASConnections", "Annas").ok());
    const auto liste = speicher.liste("PHONEBOOK");
    ASSERT_TRUE(liste.ok());
    const QList<Einstellungsspeicher::Wertpaar> erwartet = {{"RASConnection_Zeta", "neu"},
                                                            {"RASConnection_Alpha", "RASConnection_Alpha"},
                                                            {"RASConnections", "RASConnections"}};
    EXPECT_EQ(*liste, erwartet);
}

TEST_F(Speicher, LoeschenTrifftNurDasGenannte)
{
    // The batch form writes several entries in one call.
    ASSERT_TRUE(speicher
                    .schreiben({{"Options", "CheckRAS", "1"},
                                {"Options", "CheckModem", "0"},
                                {"Anna_Options", "CheckRAS", "0"},
                                {"Phonebook", "RASConnections", "x*#+"}})
                    .ok());
    // Deleting in another spelling still hits Options/CheckRAS and nothing else.
    ASSERT_TRUE(speicher.loeschen("OPTIONS", "checkras").ok());
    EXPECT_EQ(gelesen("Options", "CheckRAS"), "<fehlt>");
    EXPECT_EQ(gelesen("Options", "CheckModem"), "0");
    EXPECT_EQ(gelesen("Anna_Options", "CheckRAS"), "0");

    // A section delete matches the section name exactly, so Anna_Options and Phonebook are
    // untouched.
    ASSERT_TRUE(speicher.loescheAbschnitt("Options").ok());
    EXPECT_EQ(gelesen("Options", "CheckModem"), "<fehlt>");
    EXPECT_EQ(gelesen("Anna_Options", "CheckRAS"), "0");
    EXPECT_EQ(gelesen("Phonebook", "RASConnections"), "x*#+");

    // Everything but the named keys, whatever their spelling.
    ASSERT_TRUE(
        speicher.schreiben({{"Global", "DatabaseFolder", "/daten/"}, {"Anna_Global", "DatabaseFolder", "x"}}).ok());
    // Keeps only the named section/key pairs, matched without regard to case. Every other entry
    // goes, including user sections such as Anna_Global.
    ASSERT_TRUE(speicher.loescheAnwendungAusser({{"GLOBAL", "databasefolder"}, {"Phonebook", "RASConnections"}}).ok());
    EXPECT_EQ(gelesen("Global", "DatabaseFolder"), "/daten/");
    EXPECT_EQ(gelesen("Phonebook", "RASConnections"), "x*#+");
    EXPECT_EQ(gelesen("Anna_Global", "DatabaseFolder"), "<fehlt>");
    EXPECT_EQ(gelesen("Anna_Options", "CheckRAS"), "<fehlt>");

    ASSERT_TRUE(speicher.loescheAnwendung().ok());
    EXPECT_EQ(gelesen("Global", "DatabaseFolder"), "<fehlt>");
    EXPECT_EQ(gelesen("Phonebook", "RASConnections"), "<fehlt>");
    // The store works on after the whole entry is gone.
    ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "1").ok());
    EXPECT_EQ(gelesen("Options", "CheckRAS"), "1");
}

TEST_F(Speicher, GesperrteDateiVerliertNichtsUndWirdDanachWiederGeschrieben)
{
    ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "1").ok());
    {
        // Another program holds the write lock for longer than the store waits.
        FremdeVerbindung fremd(pfad);
        // BEGIN IMMEDIATE takes the write lock and holds it until the ROLLBACK below, longer than
        // the store's 100 ms wait.
        ASSERT_EQ(fremd.ausfuehren("BEGIN IMMEDIATE"), SQLITE_OK);
        const Erfolg e = speicher.schreiben("Options", "CheckRAS", "0");
        ASSERT_FALSE(e.ok());
        EXPECT_EQ(e.fehlernummer(), fehlernr::DateiGesperrt);
        // A blocked batch fails as a whole: neither A nor B appears after the lock is gone.
        EXPECT_FALSE(speicher.schreiben({{"Options", "A", "1"}, {"Options", "B", "1"}}).ok());
        EXPECT_FALSE(speicher.loeschen("Options", "CheckRAS").ok());
        // Readers are not held up by a writer.
        EXPECT_EQ(gelesen("Options", "CheckRAS"), "1");
        ASSERT_EQ(fremd.ausfuehren("ROLLBACK"), SQLITE_OK);
    }
    EXPECT_EQ(gelesen("Options", "CheckRAS"), "1");
    EXPECT_EQ(gelesen("Options", "A"), "<fehlt>");
    ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "0").ok());
    EXPECT_EQ(gelesen("Options", "CheckRAS"), "0");
}

TEST_F(Speicher, AusschliesslichGesperrteDateiLiefertFehlerStattAbsturz)
{
    ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "1").ok());
    FremdeVerbindung fremd(pfad);
    // Exclusive locking mode keeps even readers out after the first write.
    ASSERT_EQ(fremd.ausfuehren("PRAGMA locking_mode=EXCLUSIVE; UPDATE Einstellungen SET Wert = Wert;"), SQLITE_OK);
    const auto w = speicher.wert("Options", "CheckRAS");
    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.fehlernummer(), fehlernr::DateiGesperrt);
    // lesen turns the lock error into its fallback.
    EXPECT_EQ(gelesen("Options", "CheckRAS"), "<fehlt>");
    EXPECT_EQ(speicher.liste("Options").fehlernummer(), fehlernr::DateiGesperrt);
    EXPECT_FALSE(speicher.schreiben("Options", "CheckRAS", "0").ok());
}

TEST_F(Speicher, SchreibgeschuetzteDateiBleibtLesbarUndUnveraendert)
{
    ASSERT_TRUE(speicher.schreiben({{"Options", "CheckRAS", "1"}, {"Phonebook", "RASConnections", "a*#+"}}).ok());
    // Owner-read only. If the file can still be opened for writing below, permissions are not
    // enforced in this environment and the test is skipped.
    ASSERT_TRUE(QFile::setPermissions(pfad, QFileDevice::ReadOwner));
    test::OhneRechteUmgehung ohneRoot;
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY);
    if (fd >= 0) {
        ::close(fd);
        GTEST_SKIP() << "Dateirechte lassen sich hier nicht durchsetzen";
    }
    const QByteArray vorher = inhalt();

    EXPECT_EQ(gelesen("Options", "CheckRAS"), "1");
    const Erfolg einzeln = speicher.schreiben("Options", "CheckRAS", "0");
    ASSERT_FALSE(einzeln.ok());
    // Single writes report Schreibgeschuetzt. The batch, section and whole-store deletions below
    // must fail as well.
    EXPECT_EQ(einzeln.fehlernummer(), fehlernr::Schreibgeschuetzt);
    EXPECT_FALSE(speicher.schreiben({{"Options", "CheckRAS", "0"}, {"Options", "Neu", "1"}}).ok());
    EXPECT_FALSE(speicher.loescheAbschnitt("Phonebook").ok());
    EXPECT_FALSE(speicher.loescheAnwendung().ok());
    EXPECT_FALSE(speicher.loescheAnwendungAusser({{"Global", "DatabaseFolder"}}).ok());

    EXPECT_EQ(gelesen("Options", "CheckRAS"), "1");
    EXPECT_EQ(gelesen("Phonebook", "RASConnections"), "a*#+");
    // Nothing reached the disk: the bytes equal those taken before the attempts.
    EXPECT_EQ(inhalt(), vorher);
}

TEST_F(Speicher, BeschaedigteDateiWirdWederGelesenNochUeberschrieben)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
    // 8192 generated bytes that SQLite cannot open as a database.
    QByteArray muell;
    for (int i = 0; i < 8192; ++i)
        muell.append(static_cast<char>((i * 37 + 11) % 251));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(muell);
    }
    const auto w = speicher.wert("Options", "CheckRAS");
    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.fehlernummer(), fehlernr::UnbekanntesFormat);
    EXPECT_FALSE(w.fehler().beschreibung.isEmpty());
    // lesen returns the caller's fallback "1" rather than failing.
    EXPECT_EQ(speicher.lesen("Options", "CheckRAS", "1"), "1");
    EXPECT_EQ(speicher.liste("Options").fehlernummer(), fehlernr::UnbekanntesFormat);
    EXPECT_EQ(speicher.schreiben("Options", "CheckRAS", "0").fehlernummer(), fehlernr::UnbekanntesFormat);
    EXPECT_EQ(speicher.loescheAnwendung().fehlernummer(), fehlernr::UnbekanntesFormat);
    // Neither the write nor the deletion touched the damaged file.
    EXPECT_EQ(inhalt(), muell);
}

// pruefen accepts a missing file, an empty file and an intact store. It flags both pure garbage
// and a store with damaged pages.
TEST_F(Speicher, PruefenErkenntNurEineBeschaedigteDatei)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
    const auto schreibeDatei = [&](const QByteArray& daten) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(daten);
    };
    // A store whose pages are damaged behind an intact header.
    const auto seitenZerstoeren = [&] {
        QFile::remove(pfad);
        QList<Einstellungsspeicher::Eintrag> ziele;
        for (int i = 0; i < 200; ++i)
            ziele.append({"Phonebook", QStringLiteral("Ziel%1").arg(i), QString(200, u'x')});
        ASSERT_TRUE(speicher.schreiben(ziele).ok());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(4096 + 100);
        f.write(QByteArray(2 * 4096, '\x5a'));
    };
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        // 0 means pruefen reported success.
        long fehlernummer; // 0: usable
    };
    const Fall faelle[] = {
        {"fehlt", [&] { QFile::remove(pfad); }, 0},
        {"leer", [&] { schreibeDatei({}); }, 0},
        {"in Ordnung",
         [&] {
             QFile::remove(pfad);
             ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "1").ok());
         },
         0},
        {"Müll", [&] { schreibeDatei(QByteArray(5000, '\x17')); }, fehlernr::UnbekanntesFormat},
        {"Seiten zerstört", seitenZerstoeren, fehlernr::UnbekanntesFormat},
    };
    // Cases run in order on the same path; each setup first replaces or removes what the previous
    // case left.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.anlegen();
        const Erfolg e = speicher.pruefen();
        EXPECT_EQ(e.ok() ? 0 : e.fehlernummer(), f.fehlernummer);
    }
}

// beiseitelegen moves the store and its -wal journal to the name aufbewahrungspfad reports. An
// existing ".beschaedigt" copy is never overwritten, so later moves take -2, then -3.
TEST_F(Speicher, BeiseitelegenBehaeltJedeFruehereKopie)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
    const auto ablegen = [](const QString& datei, const QByteArray& daten) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(daten);
    };
    ablegen(pfad + ".beschaedigt", "frueher");
    for (const QByteArray& muell : {QByteArray("erster Muell"), QByteArray("zweiter Muell")}) {
        ablegen(pfad, muell);
        ablegen(pfad + "-wal", muell + " wal");
        // Asked before the move, aufbewahrungspfad names exactly where the move will go.
        const QString erwartet = speicher.aufbewahrungspfad();
        const auto ziel = speicher.beiseitelegen();
        ASSERT_TRUE(ziel.ok()) << ziel.fehler().beschreibung.toStdString();
        EXPECT_EQ(*ziel, erwartet);
        QFile kopie(*ziel);
        ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
        EXPECT_EQ(kopie.readAll(), muell);
        // The journal goes along: left behind it would be replayed into the new store.
        EXPECT_FALSE(QFileInfo::exists(pfad + "-wal"));
        EXPECT_TRUE(QFileInfo::exists(*ziel + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(pfad));
    }
    // The two rounds used the free names -2 and -3, and the older copy still holds its own
    // content.
    EXPECT_TRUE(QFileInfo::exists(pfad + ".beschaedigt-2"));
    EXPECT_TRUE(QFileInfo::exists(pfad + ".beschaedigt-3"));
    QFile frueher(pfad + ".beschaedigt");
    ASSERT_TRUE(frueher.open(QIODevice::ReadOnly));
    EXPECT_EQ(frueher.readAll(), "frueher");
    // The next write starts a new store.
    ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "1").ok());
    EXPECT_EQ(gelesen("Options", "CheckRAS"), "1");
}

TEST_F(Speicher, OrdnerDerNichtAngelegtWerdenKannIstEinFehler)
{
    // A plain file where a folder is needed makes creating the store's folder impossible.
    QFile blockiert(profil.pfad("config/datei"));
    ASSERT_TRUE(blockiert.open(QIODevice::WriteOnly));
    blockiert.close();
    Einstellungsspeicher unmoeglich(profil.pfad("config/datei/tarimon/einstellungen.db"), 100ms);
    // The write fails with PfadNichtGefunden, and lesen falls back to its default.
    EXPECT_EQ(unmoeglich.schreiben("Options", "CheckRAS", "1").fehlernummer(), fehlernr::PfadNichtGefunden);
    EXPECT_EQ(unmoeglich.lesen("Options", "CheckRAS", "0"), "0");
}

TEST_F(Speicher, MehrereProzesseVerlierenKeineSchreibungAnderer)
{
    // Every process starts on a missing file, so they also race to create it.
    constexpr int Prozesse = 4;
    constexpr int SchluesselJeProzess = 40;
    std::vector<pid_t> kinder;
    for (int p = 0; p < Prozesse; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each child opens its own store with a 20 s lock wait, so writes queue behind each
            // other instead of failing.
            Einstellungsspeicher eigener(pfad, 20000ms);
            bool alleOk = true;
            for (int i = 0; i < SchluesselJeProzess; ++i) {
                // The write comes before && so it still runs after an earlier failure.
                alleOk = eigener.schreiben("Phonebook", QString("Ziel_%1_%2").arg(p).arg(i), QString::number(i)).ok() &&
                         alleOk;
                alleOk = eigener.schreiben("Options", "ZuletztVon", QString::number(p)).ok() && alleOk;
            }
            ::_exit(alleOk ? 0 : 1);
        }
        kinder.push_back(pid);
    }
    for (const pid_t pid : kinder) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "Prozess " << pid;
    }
    const auto liste = speicher.liste("Phonebook");
    ASSERT_TRUE(liste.ok());
    // 4 processes × 40 keys = 160 Phonebook keys, none lost to a race.
    EXPECT_EQ(liste->size(), Prozesse * SchluesselJeProzess);
    for (int p = 0; p < Prozesse; ++p)
        for (int i = 0; i < SchluesselJeProzess; ++i)
            EXPECT_EQ(gelesen("Phonebook", QString("Ziel_%1_%2").arg(p).arg(i)), QString::number(i));
    // The shared key was overwritten by every process, so any one of them may have written last.
    EXPECT_TRUE(QStringList({"0", "1", "2", "3"}).contains(gelesen("Options", "ZuletztVon")));
}

// TARIMON_CONFIG is taken as the full file path. Without it the path is
// XDG_CONFIG_HOME/tarimon/einstellungen.db, and without that,
// HOME/.config/tarimon/einstellungen.db.
TEST(Einstellungsspeicher, StandardpfadFolgtDenUmgebungsvariablen)
{
    struct Fall {
        QString tarimonConfig, xdgConfigHome, home, erwartet;
    };
    const Fall faelle[] = {
        {"/x/eigen.db", "/cfg", "/home/a", "/x/eigen.db"},
        {"", "/cfg", "/home/a", "/cfg/tarimon/einstellungen.db"},
        {"", "", "/home/a", "/home/a/.config/tarimon/einstellungen.db"},
    };
    for (const Fall& f : faelle) {
        // An empty QProcessEnvironment keeps the test's own environment out. An empty string in a
        // case means the variable is not set.
        QProcessEnvironment umgebung;
        if (!f.tarimonConfig.isEmpty())
            umgebung.insert("TARIMON_CONFIG", f.tarimonConfig);
        if (!f.xdgConfigHome.isEmpty())
            umgebung.insert("XDG_CONFIG_HOME", f.xdgConfigHome);
        umgebung.insert("HOME", f.home);
        EXPECT_EQ(Einstellungsspeicher::standardpfad(umgebung), f.erwartet);
    }
}
