// AutoTrennen through real X11 windows: the window logic picks the active
// download window, the Trenner watches it while it is minimised and reports
// it gone once it is closed. The same script runs on the fake desktop, so
// the fake the other AutoTrennen tests use behaves as the X server does.
#include "service/autodisconnect/Trenner.h"

#include "common/einstellungen/Einstellungsspeicher.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalschesAusschalten.h"
#include "tests/support/ports/FalschesEcho.h"
#include "tests/support/ports/Fensterbuehnen.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

class SofortAktivieren : public AutoTrennenAnzeige {
public:
    AutoTrennenAssistent* assistent = nullptr;
    std::function<void(int)> aktiviert;
    void oeffnen(AutoTrennenAssistent& a, std::function<void(int)> akt, std::function<void()>) override
    {
        assistent = &a;
        aktiviert = std::move(akt);
    }
    void schliessen() override {}
};

template <typename Buehne> class AutoTrennenBuehne : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::optional<QString> grund = Buehne::auslassen())
            GTEST_SKIP() << grund->toStdString();
        buehne = std::make_unique<Buehne>();
        ASSERT_TRUE(buehne->bereit());
    }

    std::unique_ptr<Buehne> buehne;
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("e.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("p/"), QLocale(), Land::Deutschland}};
    test::FalschesEcho echo;
    test::FalschesAusschalten ausschalten;
    test::SkriptDialoge dialoge;
    SofortAktivieren anzeige;
};

using Buehnen = ::testing::Types<test::XBuehne, test::FalscheBuehne>;
TYPED_TEST_SUITE(AutoTrennenBuehne, Buehnen);

} // namespace

TYPED_TEST(AutoTrennenBuehne, DasGewaehlteFensterBestehtMinimiertUndEndetGeschlossen)
{
    auto& b = *this->buehne;
    ASSERT_TRUE(b.welt().verfuegbar());
    Trenner trenner(b.welt(), this->echo, this->ausschalten, this->dialoge, this->einstellungen, this->anzeige);
    ASSERT_TRUE(trenner.autoTrennenVerfuegbar());
    const Fensterkennung zaehler = b.oeffnen(QStringLiteral("Vantor Tarimon - [Verbunden]"), test::Fensterart::Eigen);
    const Fensterkennung download = b.oeffnen(QStringLiteral("wget – debian.iso"));

    int modus = 0;
    trenner.autoTrennenWaehlen([&](int m) { modus = m; }, {});
    ASSERT_NE(this->anzeige.assistent, nullptr);
    this->anzeige.assistent->weiter(false);
    b.aktivieren(zaehler); // our own window is passed over
    EXPECT_FALSE(this->anzeige.assistent->pruefen());
    b.aktivieren(download);
    ASSERT_TRUE(this->anzeige.assistent->pruefen());
    EXPECT_EQ(this->anzeige.assistent->kandidatTitel(), "wget – debian.iso");
    this->anzeige.aktiviert(this->anzeige.assistent->aktivieren(false));
    EXPECT_EQ(modus, 1);

    b.minimieren(download);
    EXPECT_EQ(trenner.autoTrennenFensterDa(), true);
    b.schliessen(download);
    EXPECT_EQ(trenner.autoTrennenFensterDa(), false);
}
