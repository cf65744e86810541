// The real interface query on this machine's loopback interface: its flags
// come as the kernel reports them, with IFF_RUNNING, which /sys leaves out.
#include "platform/waehlverbindungen/SystemSchnittstellenabfrage.h"
#include "tests/platform/waehlverbindungen/Ausgabe.h"

#include <gtest/gtest.h>

#include <net/if.h>

namespace tarimon::test {
namespace {

TEST(SystemSchnittstellenabfrage, LoopbackLaeuftUndHatSeineAdresse)
{
    SystemSchnittstellenabfrage abfrage;
    const auto lo = abfrage.stand(QStringLiteral("lo"));
    ASSERT_TRUE(lo.has_value());
    EXPECT_TRUE(lo->flags & IFF_LOOPBACK);
    if (!(lo->flags & IFF_UP))
        GTEST_SKIP() << "lo ist auf diesem Rechner nicht eingeschaltet";
    // /sys/class/net/lo/flags says 0x9 here; the kernel reports 0x49.
    EXPECT_TRUE(lo->flags & IFF_RUNNING);
    EXPECT_EQ(lo->adresse, QStringLiteral("127.0.0.1"));

    EXPECT_FALSE(abfrage.stand(QStringLiteral("tarimon-nix0")).has_value());
}

} // namespace
} // namespace tarimon::test
