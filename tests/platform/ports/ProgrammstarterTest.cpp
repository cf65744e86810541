// Starting programs: found next to our executable, then on PATH; arguments
// passed as they are; missing programs fail quietly.
#include "platform/ports/LinuxProgrammstarter.h"

#include "tests/support/TemporaeresProfil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace tarimon;
using tarimon::test::TemporaeresProfil;

namespace {

// A program that writes its arguments, one a line, to the file named by
// $ZEUGE_DATEI, after a first line that says where it was found.
void legeZeugenAn(const QString& ordner, const QString& herkunft, bool ausfuehrbar = true)
{
    QDir().mkpath(ordner);
    QFile datei(ordner + QStringLiteral("/Zeuge"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // Writes to a .tmp file and renames it, so the witness file appears only when complete;
    // StartenWartetNicht polls for it and reads it at once. printf '%s\n' prints each argument
    // literally, and an empty one as an empty line.
    datei.write("#!/bin/sh\n{ echo " + herkunft.toUtf8() +
                "; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$ZEUGE_DATEI.tmp\"\n"
                "mv \"$ZEUGE_DATEI.tmp\" \"$ZEUGE_DATEI\"\n");
    datei.close();
    // Without ExeOwner the script is readable but cannot run, which lets the lookup test see a
    // non-executable file skipped.
    QFile::Permissions rechte = QFile::ReadOwner | QFile::WriteOwner;
    if (ausfuehrbar)
        rechte |= QFile::ExeOwner;
    // setPermissions replaces every bit, so rewriting an executable witness with ausfuehrbar false
    // really takes the execute bit away.
    datei.setPermissions(rechte);
}

class ProgrammstarterTest : public ::testing::Test {
protected:
    ProgrammstarterTest()
    {
        // The profile's pfad folder comes first on PATH, and /usr/bin:/bin after it so that sh and
        // false still resolve. ZEUGE_DATEI reaches the witness only if the starter hands this
        // environment to its children.
        m_umgebung.insert(QStringLiteral("PATH"), m_profil.pfad("pfad") + QStringLiteral(":/usr/bin:/bin"));
        m_umgebung.insert(QStringLiteral("ZEUGE_DATEI"), zeugnisDatei());
    }

    QString programmordner() const { return m_profil.pfad("programm/"); }
    QString zeugnisDatei() const { return m_profil.pfad("zeugnis.txt"); }
    // Built from the current m_umgebung on every call, so a change to it, as in the empty-PATH
    // test, affects the starters made afterwards.
    LinuxProgrammstarter starter() const { return LinuxProgrammstarter(programmordner(), m_umgebung); }

    QStringList zeugnis() const
    {
        QFile datei(zeugnisDatei());
        if (!datei.open(QIODevice::ReadOnly))
            return {};
        QStringList zeilen = QString::fromUtf8(datei.readAll()).split(u'\n');
        // The script ends every line with a newline, so the split leaves one empty element at the
        // end; an empty argument in the middle stays as an empty string.
        zeilen.removeLast(); // after the final line break
        return zeilen;
    }

    TemporaeresProfil m_profil;
    QProcessEnvironment m_umgebung;
};

} // namespace

TEST_F(ProgrammstarterTest, WartetUndGibtDenExitcode)
{
    LinuxProgrammstarter s = starter();
    EXPECT_EQ(s.startenUndWarten(QStringLiteral("/bin/true"), {}), 0);
    EXPECT_EQ(s.startenUndWarten(QStringLiteral("false"), {}), 1); // from PATH
    EXPECT_EQ(s.startenUndWarten(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")}), 7);
    // Ended by a signal: 128 + the signal number, as the shell reports it.
    EXPECT_EQ(s.startenUndWarten(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("kill -TERM $$")}),
              128 + 15);
}

TEST_F(ProgrammstarterTest, FehlendesProgrammScheitertLeise)
{
    LinuxProgrammstarter s = starter();
    // Covers a name on no path, an absolute path that does not exist, an empty name, and the
    // profile folder, which is a directory. Each must give false and nullopt rather than a crash.
    for (const QString& programm :
         {QStringLiteral("GibtEsNicht"), QStringLiteral("/gibt/es/nicht"), QString(), m_profil.pfad("")}) {
        EXPECT_FALSE(s.starten(programm, {})) << programm.toStdString();
        EXPECT_EQ(s.startenUndWarten(programm, {}), std::nullopt) << programm.toStdString();
    }
}

TEST_F(ProgrammstarterTest, ArgumenteKommenUnveraendertAn)
{
    legeZeugenAn(programmordner(), QStringLiteral("programmordner"));
    // Spaces, shell characters, quotes, a variable name, a glob, non-ASCII text and an empty
    // string all must arrive as separate, unchanged arguments, which shows no shell splits or
    // expands them.
    const QStringList argumente = {
        QStringLiteral("/hwnd:1234"), QStringLiteral("a b"),       QStringLiteral("c;d"),   QStringLiteral("$HOME"),
        QStringLiteral("*"),          QStringLiteral("'x' \"y\""), QStringLiteral("Grüße"), QString()};
    LinuxProgrammstarter s = starter();
    ASSERT_EQ(s.startenUndWarten(QStringLiteral("Zeuge"), argumente), 0);
    EXPECT_EQ(zeugnis(), QStringList{QStringLiteral("programmordner")} + argumente);
}

TEST_F(ProgrammstarterTest, ErstNebenDemProgrammDannImPfad)
{
    legeZeugenAn(programmordner(), QStringLiteral("programmordner"));
    legeZeugenAn(m_profil.pfad("pfad"), QStringLiteral("pfad"));
    LinuxProgrammstarter s = starter();
    // finde returns the full path, and the program folder wins even though pfad also holds a
    // Zeuge.
    EXPECT_EQ(s.finde(QStringLiteral("Zeuge")), programmordner() + QStringLiteral("Zeuge"));
    ASSERT_EQ(s.startenUndWarten(QStringLiteral("Zeuge"), {}), 0);
    EXPECT_EQ(zeugnis().value(0), "programmordner");

    // Not executable next to us: the one on PATH runs.
    legeZeugenAn(programmordner(), QStringLiteral("programmordner"), false);
    ASSERT_EQ(s.startenUndWarten(QStringLiteral("Zeuge"), {}), 0);
    EXPECT_EQ(zeugnis().value(0), "pfad");
}

TEST_F(ProgrammstarterTest, LeererPfadeintragMeintNichtDasArbeitsverzeichnis)
{
    legeZeugenAn(m_profil.pfad("arbeit"), QStringLiteral("arbeitsverzeichnis"));
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_profil.pfad("arbeit")));
    // Empty entries at the start, between and at the end; a shell would read each as the working
    // directory, which now holds a Zeuge.
    m_umgebung.insert(QStringLiteral("PATH"), QStringLiteral(":/bin::"));
    const QString gefunden = starter().finde(QStringLiteral("Zeuge"));
    // The working directory is restored before the check, so a failed expectation cannot leave
    // later tests in the wrong folder.
    QDir::setCurrent(vorher);
    EXPECT_EQ(gefunden, QString());
}

TEST_F(ProgrammstarterTest, StartenWartetNicht)
{
    legeZeugenAn(programmordner(), QStringLiteral("programmordner"));
    LinuxProgrammstarter s = starter();
    ASSERT_TRUE(s.starten(QStringLiteral("Zeuge"), {QStringLiteral("/RepairDBs")}));
    // The program runs on its own; give it time to leave its trace.
    QElapsedTimer uhr;
    uhr.start();
    // Polls for up to 10 s; the rename in the witness script means the file, once it exists,
    // already holds every line.
    while (!QFile::exists(zeugnisDatei()) && uhr.elapsed() < 10'000)
        QThread::msleep(10);
    EXPECT_EQ(zeugnis(), (QStringList{QStringLiteral("programmordner"), QStringLiteral("/RepairDBs")}));
}
