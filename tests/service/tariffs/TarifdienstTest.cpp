// The tariff subsystem as the service joins it: the service's tree over the
// user's carriers (and what happens when they cannot be read), the rollover
// of the Internet tariffs, and which tariffs count as in use.
#include "service/tariffs/Tarifdienst.h"

#include "common/einstellungen/Einstellungsspeicher.h"
#include "service/detection/Verbindungsziele.h"
#include "service/tariffs/Providerbindung.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

class TarifdienstTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("config/tarimon/einstellungen.db")};
    test::FalscheUhr uhr{QDateTime(QDate(2004, 3, 8), QTime(10, 0))};
    test::SkriptDialoge dialoge;
    Prozesskontext kontext;
    Benutzereinstellungen einstellungen{speicher, kontext};
    int pruefungen = 0;
    tarife::Tarifdienst dienst{einstellungen, kontext, dialoge, uhr, [this] {
                                   ++pruefungen;
                                   return false; // the user cancelled the tariff database's conversion
                               }};

    void SetUp() override
    {
        kontext.programmordner = profil.pfad("data/tarimon/");
        ASSERT_TRUE(QDir().mkpath(kontext.programmordner));
        kontext.verbindungsdatenbank = kontext.programmordner + QStringLiteral("Tarimon530.mdb");
    }
};

} // namespace

TEST_F(TarifdienstTest, OhneDatenbankBleibenDieEingebautenTraegerOhneMeldung)
{
    // The user declined a connection database: the built-in carrier is
    // the whole tree, and nothing is wrong.
    dienst.tarifbaumFuellen();
    EXPECT_TRUE(dialoge.meldungen().empty());
    EXPECT_TRUE(dienst.tarifbaumHatKnoten());
    EXPECT_FALSE(dienst.gewaehlterTarif().isEmpty());
    ASSERT_NE(dienst.baum(), nullptr);
    ASSERT_NE(dienst.tarifdaten(), nullptr);
}

TEST_F(TarifdienstTest, UnlesbareTraegerWerdenGemeldetUndDerBaumBleibtBenutzbar)
{
    QFile kaputt(kontext.verbindungsdatenbank);
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("das ist keine Datenbank, nur Text");
    kaputt.close();
    dialoge.antworte(Antwort::Ok);
    dienst.tarifbaumFuellen();
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    EXPECT_TRUE(dienst.tarifbaumHatKnoten());
    // A rebuild that fails again says so again.
    dialoge.antworte(Antwort::Ok);
    dienst.tarifbaumNeuAufbauen();
    EXPECT_EQ(dialoge.meldungen().size(), 2u);
}

TEST_F(TarifdienstTest, AbrechnungszeitraeumeRollenNichtWaehrendEinerAufzeichnung)
{
    // The recording rolls its own tariff over; the service's rollover waits.
    kontext.aufzeichnungAktiv = true;
    dienst.providerlisteAktualisieren();
    EXPECT_EQ(pruefungen, 0);
    kontext.aufzeichnungAktiv = false;
    dienst.providerlisteAktualisieren(); // a cancelled conversion leaves them for later
    EXPECT_EQ(pruefungen, 1);
}

TEST_F(TarifdienstTest, EinInternetTarifIstZugeordnetWennEinZielJederArtIhnNennt)
{
    Verbindungsziele ziele(einstellungen());
    ASSERT_TRUE(ziele.speichern({Zielart::Manuell, QStringLiteral("Laptop"), {}, QStringLiteral("Surf DSL")}).ok());
    ASSERT_TRUE(ziele.speichern({Zielart::DfueEintrag, QStringLiteral("Büro"), {}, QStringLiteral("Arcor")}).ok());
    tarife::Providerbindung bindung(einstellungen());
    for (const auto& [name, zugeordnet] :
         {std::pair{"surf dsl", true}, std::pair{"ARCOR", true}, std::pair{"Surf", false}, std::pair{"", false}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bindung.istZugeordnet(QString::fromUtf8(name)), zugeordnet);
    }
}

TEST_F(TarifdienstTest, NeuaufbauLiestHideTelecomNeu)
{
    // The tariff tool clears HideTelecom when the built-in carrier is added
    // back and then asks for a rebuild: the carrier must show at once.
    ASSERT_TRUE(speicher.schreiben("Options", "HideTelecom", "1").ok());
    dienst.tarifbaumFuellen();
    ASSERT_NE(dienst.baum(), nullptr);
    EXPECT_EQ(dienst.baum()->knoten("Deutsche Telekom"), nullptr);
    ASSERT_TRUE(speicher.schreiben("Options", "HideTelecom", "0").ok());
    dienst.tarifbaumNeuAufbauen();
    EXPECT_NE(dienst.baum()->knoten("Deutsche Telekom"), nullptr);
}
