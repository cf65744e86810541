// The real command runner: exit codes and output reach the caller, a slow
// command is left running instead of blocking, and only a single real
// process can ever be signalled.
#include "platform/waehlverbindungen/SystemBefehlsausfuehrer.h"
#include "tests/platform/waehlverbindungen/Ausgabe.h"
#include "tests/support/TemporaeresProfil.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace tarimon::test {
namespace {

TEST(SystemBefehlsausfuehrer, ErfolgUndFehlschlagMitAusgabe)
{
    SystemBefehlsausfuehrer befehle;
    EXPECT_TRUE(befehle.ausfuehren(QStringLiteral("true"), {}).ok());

    const Erfolg e = befehle.ausfuehren(QStringLiteral("sh"),
                                        {QStringLiteral("-c"), QStringLiteral("echo Leitung besetzt >&2; exit 3")});
    ASSERT_FALSE(e.ok());
    EXPECT_TRUE(e.fehler().beschreibung.contains(QStringLiteral("Code 3"))) << e.fehler().beschreibung.toStdString();
    EXPECT_TRUE(e.fehler().beschreibung.contains(QStringLiteral("Leitung besetzt")));
}

TEST(SystemBefehlsausfuehrer, ArgumenteGehenNichtDurchEineShell)
{
    SystemBefehlsausfuehrer befehle;
    // As one argv element the text is a file name for test, not a command list.
    const Erfolg e = befehle.ausfuehren(QStringLiteral("test"), {QStringLiteral("-e"), QStringLiteral("/; exit 0")});
    EXPECT_FALSE(e.ok());
}

TEST(SystemBefehlsausfuehrer, FehlendesProgrammWirdBenannt)
{
    SystemBefehlsausfuehrer befehle;
    const Erfolg e = befehle.ausfuehren(QStringLiteral("tarimon-gibt-es-nicht"), {});
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.fehler().beschreibung, QStringLiteral("Das Programm „tarimon-gibt-es-nicht“ wurde nicht gefunden."));
}

TEST(SystemBefehlsausfuehrer, LangsamerBefehlLaeuftWeiterOhneZuBlockieren)
{
    TemporaeresProfil profil;
    const QString marke = profil.pfad(QStringLiteral("fertig"));
    SystemBefehlsausfuehrer befehle(std::chrono::milliseconds(200));

    // A dial that takes its time: the call returns while the command still runs.
    EXPECT_TRUE(
        befehle.ausfuehren(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 5; touch \"$0\""), marke})
            .ok());
    EXPECT_FALSE(QFileInfo::exists(marke));
}

TEST(SystemBefehlsausfuehrer, NurEinEinzelnerProzessBekommtEinSignal)
{
    SystemBefehlsausfuehrer befehle;
    // kill(0) and kill(-1) would hit the process group or every process of the user.
    for (const std::int64_t pid :
         {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1}, std::int64_t{-4711}, std::int64_t{1} << 40})
        EXPECT_FALSE(befehle.beendeProzess(pid).ok()) << pid;

    QProcess schlaefer;
    schlaefer.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(schlaefer.waitForStarted());
    ASSERT_TRUE(befehle.beendeProzess(schlaefer.processId()).ok());
    ASSERT_TRUE(schlaefer.waitForFinished(5000));
    EXPECT_EQ(schlaefer.exitStatus(), QProcess::CrashExit);
}

} // namespace
} // namespace tarimon::test
