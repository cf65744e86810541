// The accelerated clock against a driven monotonic source, and the fake
// clock's contract that other tests rely on.
#include "platform/ports/BeschleunigteUhr.h"
#include "platform/ports/SystemUhr.h"

#include "tests/support/ports/FalscheUhr.h"

#include <gtest/gtest.h>

using namespace tarimon;
using tarimon::test::FalscheUhr;

namespace {

const QDateTime zweiterWeihnachtstagSpaet(QDate(2004, 12, 26), QTime(23, 59, 0));

} // namespace

TEST(BeschleunigteUhr, LaeuftFaktorMalSchnellerAbGegebenerZeit)
{
    FalscheUhr quelle;
    BeschleunigteUhr uhr(quelle, 60.0, zweiterWeihnachtstagSpaet);
    const std::int64_t monotonStart = uhr.monotonMs();
    EXPECT_EQ(uhr.jetzt(), zweiterWeihnachtstagSpaet);

    quelle.vorstellen(1000); // one real second is one minute
    EXPECT_EQ(uhr.jetzt(), QDateTime(QDate(2004, 12, 27), QTime(0, 0, 0)));
    EXPECT_EQ(uhr.monotonMs() - monotonStart, 60'000);

    quelle.vorstellenSekunden(60); // an hour passes
    EXPECT_EQ(uhr.jetzt(), QDateTime(QDate(2004, 12, 27), QTime(1, 0, 0)));
    EXPECT_EQ(uhr.monotonMs() - monotonStart, 3'660'000);
}

TEST(BeschleunigteUhr, StartetOhneVorgabeBeiDerZeitDerQuelle)
{
    FalscheUhr quelle(zweiterWeihnachtstagSpaet);
    BeschleunigteUhr uhr(quelle, 2.0);
    quelle.vorstellen(1500);
    EXPECT_EQ(uhr.jetzt(), zweiterWeihnachtstagSpaet.addSecs(3));
}

TEST(BeschleunigteUhr, FolgtNurDerMonotonenUhrDerQuelle)
{
    // Setting the source's wall clock (a time server run) must not move the
    // accelerated clock: its tariff hours follow its own start and rate.
    FalscheUhr quelle;
    BeschleunigteUhr uhr(quelle, 10.0, zweiterWeihnachtstagSpaet);
    quelle.stellen(QDateTime(QDate(2010, 1, 1), QTime(0, 0)));
    quelle.vorstellen(100);
    EXPECT_EQ(uhr.jetzt(), zweiterWeihnachtstagSpaet.addSecs(1));
}

TEST(BeschleunigteUhr, KeinFehlerSummiertSichAuf)
{
    FalscheUhr quelle;
    BeschleunigteUhr uhr(quelle, 1.5, zweiterWeihnachtstagSpaet);
    for (int i = 0; i < 1000; ++i) {
        quelle.vorstellen(1); // 1.5 ms each: half a millisecond every step
        (void)uhr.jetzt();
    }
    EXPECT_EQ(uhr.jetzt(), zweiterWeihnachtstagSpaet.addMSecs(1500));
}

TEST(BeschleunigteUhr, UngueltigerFaktorZaehltAlsEins)
{
    for (const double faktor : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        FalscheUhr quelle;
        BeschleunigteUhr uhr(quelle, faktor, zweiterWeihnachtstagSpaet);
        quelle.vorstellen(5000);
        EXPECT_EQ(uhr.jetzt(), zweiterWeihnachtstagSpaet.addSecs(5)) << faktor;
    }
}

TEST(FalscheUhr, StellenBewegtNurDieWanduhr)
{
    FalscheUhr uhr(zweiterWeihnachtstagSpaet);
    const std::int64_t monoton = uhr.monotonMs();
    uhr.stellen(zweiterWeihnachtstagSpaet.addSecs(-3600));
    EXPECT_EQ(uhr.monotonMs(), monoton);
    uhr.vorstellen(250);
    EXPECT_EQ(uhr.monotonMs(), monoton + 250);
    EXPECT_EQ(uhr.jetzt(), zweiterWeihnachtstagSpaet.addSecs(-3600).addMSecs(250));
}

TEST(SystemUhr, LiefertOrtszeitUndMonotoneZeit)
{
    SystemUhr uhr;
    EXPECT_EQ(uhr.jetzt().timeSpec(), Qt::LocalTime);
    const std::int64_t a = uhr.monotonMs();
    EXPECT_GE(uhr.monotonMs(), a);
}
