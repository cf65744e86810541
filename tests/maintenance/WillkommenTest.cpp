// The start window's check: on to the measures only while no service holds
// its lock; the second press while it runs turns the heading red.
#include "maintenance/Willkommen.h"
#include "maintenance/Notdiensttexte.h"
#include "tests/maintenance/Notdienstfixture.h"

namespace tarimon::notdienst::test {
namespace {

using Schritt = Willkommen::Schritt;

bool sofort(const std::function<bool()>& bedingung, std::chrono::milliseconds)
{
    return bedingung();
}

class WillkommenTest : public Notdienstfixture {};

TEST_F(WillkommenTest, OhneDienstGehtEsWeiter)
{
    Willkommen w(sperre, sofort);
    EXPECT_EQ(w.ueberschrift(), "Willkommen beim Wartungsprogramm\nfür Vantor Tarimon 2004");
    EXPECT_TRUE(w.hinweisSichtbar());
    EXPECT_EQ(w.weiter(), Schritt::Wartung);
    EXPECT_FALSE(w.hinweisSichtbar());
    EXPECT_FALSE(w.beendenAngeboten());
}

TEST_F(WillkommenTest, LaeuftDerDienstWirdErstGemahntDannRot)
{
    auto dienst = std::make_unique<Einzelinstanz>(laufzeit, QStringLiteral("xxxx2"));
    Willkommen w(sperre, sofort);
    EXPECT_EQ(w.weiter(), Schritt::DienstLaeuft);
    EXPECT_TRUE(w.text().startsWith("Das Wartungsprogramm hat festgestellt, dass Vantor Tarimon momentan noch läuft."));
    EXPECT_FALSE(w.text().contains("Strg+Alt+Entf"));
    EXPECT_TRUE(w.beendenAngeboten());
    EXPECT_FALSE(w.ueberschriftRot());
    EXPECT_EQ(w.ueberschrift(), texte::willkommen());

    EXPECT_EQ(w.weiter(), Schritt::DienstLaeuft);
    EXPECT_TRUE(w.ueberschriftRot());
    EXPECT_EQ(w.ueberschrift(), "Bitte beenden Sie jetzt den noch laufenden Vantor Tarimon!");

    // Nobody answers at the service's endpoint: the window says what to do instead.
    EXPECT_EQ(w.dienstBeenden(), Schritt::DienstLaeuft);
    EXPECT_TRUE(w.text().endsWith(texte::dienstNichtBeendet()));

    dienst.reset(); // the user ended it
    EXPECT_EQ(w.weiter(), Schritt::Wartung);
}

} // namespace
} // namespace tarimon::notdienst::test
