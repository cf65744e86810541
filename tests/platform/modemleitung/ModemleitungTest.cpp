// The modem line: which device a setting names, the serial backend on what
// a test machine has (never a real serial port: the machine's /dev/ttyS0 may
// report a carrier), and the simulation driven like tarimon-sim does.
#include "platform/modemleitung/Modemleitung.h"
#include "platform/modemleitung/SerielleModemleitung.h"
#include "platform/modemleitung/SimulierteModemleitung.h"
#include "platform/waehlverbindungen/SimulierteWaehlverbindungen.h"
#include "tests/support/TemporaeresProfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace tarimon::test {
namespace {

// Each row pairs a setting with the device path modemgeraet must return, and an empty path marks a
// setting it rejects. The rows show that "COMn" maps to /dev/ttyS(n-1) whatever its case and
// surrounding blanks, so " COM3 " gives /dev/ttyS2. Paths under /dev pass unchanged, while "COM0",
// a bare "ttyS0", paths outside /dev, a /dev path leaving it through ".." and "/dev/" alone all
// give "".
TEST(Modemgeraet, AusDerEinstellung)
{
    const struct {
        const char* einstellung;
        const char* geraet;
    } faelle[] = {
        {"COM1", "/dev/ttyS0"},
        {"COM4", "/dev/ttyS3"},
        {"com2", "/dev/ttyS1"},
        {" COM3 ", "/dev/ttyS2"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/ttyACM0", "/dev/ttyACM0"},
        {"/dev/serial/by-id/usb-Modem_1", "/dev/serial/by-id/usb-Modem_1"},
        {"", ""},
        {"COM0", ""},
        {"COM", ""},
        {"LPT1", ""},
        {"ttyS0", ""},
        {"/tmp/modem", ""},
        {"/dev/../etc/passwd", ""},
        {"/dev/", ""},
    };
    // Streaming the setting into the failure message names the row that failed, since one test
    // checks every row.
    for (const auto& f : faelle)
        EXPECT_EQ(modemgeraet(QString::fromUtf8(f.einstellung)), QString::fromUtf8(f.geraet)) << f.einstellung;
}

TEST(SerielleModemleitung, GeraeteOhneTraegerleitungSindUnlesbar)
{
    // The profile supplies a path in a temporary directory that the test never creates, so
    // "fehlt/ttyUSB0" names a missing device.
    TemporaeresProfil profil;
    SerielleModemleitung leitung;
    // An empty name, a missing file and /dev/null (which opens but has no modem lines) all give
    // Unlesbar, not Fehlt, so none of them can pass for a dropped carrier.
    EXPECT_EQ(leitung.traeger(QString()), Traegerzustand::Unlesbar);
    EXPECT_EQ(leitung.traeger(profil.pfad(QStringLiteral("fehlt/ttyUSB0"))), Traegerzustand::Unlesbar);
    EXPECT_EQ(leitung.traeger(QStringLiteral("/dev/null")), Traegerzustand::Unlesbar);

    // A pty answers TIOCMGET with ENOTTY on both sides: it cannot fake a modem.
    int master = -1, slave = -1;
    char name[256] = {};
    // The buffer receives the slave's device name, and the traeger query below opens that name.
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    EXPECT_EQ(leitung.traeger(QString::fromLocal8Bit(name)), Traegerzustand::Unlesbar);
    ::close(slave);
    ::close(master);
}

TEST(SerielleModemleitung, LaesstKeinGeraetOffen)
{
    SerielleModemleitung leitung;
    // Counts the process's open descriptors through /proc/self/fd before and after. Twenty probes
    // make a leak of one descriptor per call show as a difference of twenty.
    const int vorher = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    for (int i = 0; i < 20; ++i)
        leitung.traeger(QStringLiteral("/dev/null"));
    const int nachher = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    EXPECT_EQ(nachher, vorher);
}

TEST(SimulierteModemleitung, FolgtDemWerkzeug)
{
    TemporaeresProfil profil;
    const QString datei = profil.pfad(QStringLiteral("state/tarimon/waehlsimulation.json"));
    // The tool and the line share one state file: the tool writes it, and the line must see each
    // change on its next traeger query.
    SimulierteWaehlverbindungen werkzeug(datei);
    SimulierteModemleitung leitung(datei);

    // Before the tool has written anything the file is absent, which reads as no carrier rather
    // than as an error.
    EXPECT_EQ(leitung.traeger(QStringLiteral("/dev/ttyS0")), Traegerzustand::Fehlt); // no file yet
    ASSERT_TRUE(werkzeug.traegerSetzen(true));
    EXPECT_EQ(leitung.traeger(QStringLiteral("/dev/ttyS0")), Traegerzustand::Vorhanden);
    ASSERT_TRUE(werkzeug.lanSetzen(true)); // other changes keep the carrier
    EXPECT_EQ(leitung.traeger(QStringLiteral("/dev/ttyS0")), Traegerzustand::Vorhanden);
    ASSERT_TRUE(werkzeug.traegerSetzen(false));
    EXPECT_EQ(leitung.traeger(QStringLiteral("/dev/ttyS0")), Traegerzustand::Fehlt);

    QFile f(datei);
    // Overwriting the state with text that is not valid JSON must give Unlesbar, so a broken file
    // is told apart from a missing one.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{ kaputt");
    f.close();
    EXPECT_EQ(leitung.traeger(QStringLiteral("/dev/ttyS0")), Traegerzustand::Unlesbar);
}

} // namespace
} // namespace tarimon::test
