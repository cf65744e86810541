// The modem line as the service reads it: no device, no reading; an
// unreadable line ends a recording after a few readings, not at once and
// not never.
#include "service/modem/Modemueberwachung.h"
#include "tests/support/modemleitung/FalscheModemleitung.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarimon::test {
namespace {

TEST(Modemueberwachung, OhneGueltigesGeraetWirdNichtsGelesen)
{
    // None of these names is accepted as a device. The port is 0, the carrier reads false, and
    // nothing is read from the line.
    for (const char* einstellung : {"", "LPT1", "COM0", "/tmp/modem"}) {
        FalscheModemleitung leitung;
        // The line is set to carrier present, so the false result proves the line was never read.
        leitung.zustand = Traegerzustand::Vorhanden; // a random bit must not count
        Modemueberwachung modem(leitung);
        EXPECT_EQ(modem.modemStatusport(QString::fromUtf8(einstellung)), 0) << einstellung;
        EXPECT_EQ(modem.modemTraeger(), std::optional<bool>(false)) << einstellung;
        EXPECT_TRUE(leitung.gelesen.isEmpty()) << einstellung;
    }
}

TEST(Modemueberwachung, LiestDasGeraetDerEinstellung)
{
    FalscheModemleitung leitung;
    Modemueberwachung modem(leitung);
    ASSERT_NE(modem.modemStatusport(QStringLiteral("COM2")), 0);
    leitung.zustand = Traegerzustand::Vorhanden;
    EXPECT_EQ(modem.modemTraeger(), std::optional<bool>(true));
    leitung.zustand = Traegerzustand::Fehlt;
    EXPECT_EQ(modem.modemTraeger(), std::optional<bool>(false));
    // COM2 is read as the device /dev/ttyS1, once per carrier query.
    EXPECT_EQ(leitung.gelesen, QStringList({QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyS1")}));

    // Switching to a USB modem reads the new device.
    ASSERT_NE(modem.modemStatusport(QStringLiteral("/dev/ttyACM0")), 0);
    modem.modemTraeger();
    EXPECT_EQ(leitung.gelesen.last(), QStringLiteral("/dev/ttyACM0"));
}

TEST(Modemueberwachung, UnlesbareLeitungGiltNachDreiLesungenAlsGetrennt)
{
    using Z = Traegerzustand;
    const std::optional<bool> an = true, aus = false, offen = std::nullopt;
    // Unreadable readings give nullopt until the third one in a row, which reads false and stays
    // false. Any readable reading resets the count, as the short dropout shows, and this holds
    // after a disconnect too.
    const struct {
        const char* name;
        std::vector<Z> lesungen;
        std::vector<std::optional<bool>> erwartet;
    } faelle[] = {
        {"Modem gezogen",
         {Z::Vorhanden, Z::Unlesbar, Z::Unlesbar, Z::Unlesbar, Z::Unlesbar},
         {an, offen, offen, aus, aus}},
        {"kurzer Aussetzer",
         {Z::Vorhanden, Z::Unlesbar, Z::Unlesbar, Z::Vorhanden, Z::Unlesbar, Z::Unlesbar},
         {an, offen, offen, an, offen, offen}},
        {"Aussetzer nach Trennung",
         {Z::Fehlt, Z::Unlesbar, Z::Fehlt, Z::Unlesbar, Z::Unlesbar, Z::Unlesbar},
         {aus, offen, aus, offen, offen, aus}},
    };
    for (const auto& f : faelle) {
        FalscheModemleitung leitung;
        Modemueberwachung modem(leitung);
        ASSERT_NE(modem.modemStatusport(QStringLiteral("/dev/ttyUSB0")), 0);
        for (std::size_t i = 0; i < f.lesungen.size(); ++i) {
            leitung.zustand = f.lesungen[i];
            EXPECT_EQ(modem.modemTraeger(), f.erwartet[i]) << f.name << ", Lesung " << i;
        }
    }
}

} // namespace
} // namespace tarimon::test
