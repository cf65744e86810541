// What detection reads from real database files built by the service's
// builders: the provider lists for the target dialogs (by country, by dial-in
// number, without dial-in numbers), the free allowance of the connection
// notice, the "includes telephone charges" switch, the end of the last
// connection; names with quotes stay data; a missing file is an error that
// the dialogs turn into an empty list.
#include "service/detection/DatenbankErkennungsdaten.h"

#include "common/datenbank/Datenbank.h"
#include "tests/service/tariffs/Tarifdateien.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tarimon {
namespace {

using tarife::Providerzeile;

class DatenbankErkennungsdatenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dateien.bauen()) << dateien.fehler.toStdString();
        // Germany, Austria and a name with a quote; two dial-in numbers for
        // one tariff, one for another, none for the rest.
        provider(u"Surfnet"_s, 0);
        provider(u"Alpennetz"_s, 1);
        provider(u"Max \"Turbo\" Online"_s, 0);
        provider(u"Zebranet"_s, 0);
        einwahl(u"Surfnet"_s, u"019231"_s);
        einwahl(u"Surfnet"_s, u"0192310"_s);
        einwahl(u"zebranet"_s, u"019231"_s); // another spelling of a name: the same tariff
    }

    void provider(const QString& name, int land)
    {
        Providerzeile p;
        p.Providername = name;
        ASSERT_TRUE(dateien.providerEinfuegen(p).ok());
        ausfuehren(dateien.tarifdatenbank(), u"UPDATE [Provider] SET [Land]=? WHERE [Providername]=?;"_s,
                   {Wert::byte(static_cast<std::uint8_t>(land)), name});
    }

    void einwahl(const QString& name, const QString& nummer)
    {
        ausfuehren(dateien.tarifdatenbank(),
                   u"INSERT INTO [Providereinwähldaten] ([Providername], [Einwählnummer]) VALUES (?, ?);"_s,
                   {name, nummer});
    }

    static void ausfuehren(const QString& datei, const QString& sql, const Parameter& parameter)
    {
        auto db = Datenbank::oeffnen(datei);
        ASSERT_TRUE(db.ok()) << db.fehler().beschreibung.toStdString();
        const auto n = db->ausfuehren(sql, parameter);
        ASSERT_TRUE(n.ok()) << n.fehler().beschreibung.toStdString();
    }

    DatenbankErkennungsdaten daten()
    {
        return DatenbankErkennungsdaten(dateien.tarifdatenbank(), dateien.verbindungsdatenbank(), QString());
    }

    tarife::test::Tarifdateien dateien;
};

TEST_F(DatenbankErkennungsdatenTest, ProviderlistenFuerDieZieldialoge)
{
    auto d = daten();
    EXPECT_EQ(d.providerDesLandes(Land::Deutschland).wertOder({}),
              (QStringList{u"Max \"Turbo\" Online"_s, u"Surfnet"_s, u"Zebranet"_s}));
    EXPECT_EQ(d.providerDesLandes(Land::Oesterreich).wertOder({}), QStringList{u"Alpennetz"_s});
    EXPECT_EQ(d.providerDesLandes(Land::Schweiz).wertOder({u"falsch"_s}), QStringList{});

    // A tariff with two numbers is listed once; the number is compared whole.
    EXPECT_EQ(d.providerMitEinwahlnummer(u"019231"_s).wertOder({}), (QStringList{u"Surfnet"_s, u"zebranet"_s}));
    EXPECT_EQ(d.providerMitEinwahlnummer(u"0192310"_s).wertOder({}), QStringList{u"Surfnet"_s});
    EXPECT_EQ(d.providerMitEinwahlnummer(u"01923"_s).wertOder({u"falsch"_s}), QStringList{});
    // A number with a quote or a wildcard is only data.
    EXPECT_EQ(d.providerMitEinwahlnummer(u"\" OR \"\"=\""_s).wertOder({u"falsch"_s}), QStringList{});
    EXPECT_EQ(d.providerMitEinwahlnummer(u"0192*"_s).wertOder({u"falsch"_s}), QStringList{});

    EXPECT_EQ(d.providerOhneEinwahlnummern().wertOder({}), (QStringList{u"Alpennetz"_s, u"Max \"Turbo\" Online"_s}));
}

TEST_F(DatenbankErkennungsdatenTest, FreikontingentUndTelefongebuehren)
{
    Providerzeile frei;
    frei.Providername = u"Freizeit"_s;
    frei.Freisekunden = 36000;
    frei.Übrig = 5460;
    frei.EnthältTelefongebühren = 1;
    ASSERT_TRUE(dateien.providerEinfuegen(frei).ok());
    Providerzeile volumen;
    volumen.Providername = u"Volumen"_s;
    volumen.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(5'000'000'000);
    volumen.DatenvolumenZeitraumAngefallenBytes = Geld::ausGanzen(1'000'000);
    volumen.DatenvolumenBasis = 1000;
    ASSERT_TRUE(dateien.providerEinfuegen(volumen).ok());

    auto d = daten();
    const auto f = d.freikontingent(u"freizeit"_s);
    ASSERT_TRUE(f.ok() && f->has_value());
    EXPECT_EQ((*f)->freisekunden, 36000);
    EXPECT_EQ((*f)->uebrigSekunden, 5460);
    EXPECT_FALSE((*f)->kontingentBytes.has_value());

    const auto v = d.freikontingent(u"Volumen"_s);
    ASSERT_TRUE(v.ok() && v->has_value());
    EXPECT_FALSE((*v)->freisekunden.has_value());
    EXPECT_EQ((*v)->uebrigSekunden, 0); // Null counts as nothing left
    EXPECT_EQ((*v)->kontingentBytes, 5'000'000'000);
    EXPECT_EQ((*v)->angefallenBytes, 1'000'000);
    EXPECT_EQ((*v)->datenvolumenBasis, 1000);

    const auto keiner = d.freikontingent(u"Gibt es nicht"_s);
    ASSERT_TRUE(keiner.ok());
    EXPECT_FALSE(keiner->has_value());

    EXPECT_TRUE(d.enthaeltTelefongebuehren(u"Freizeit"_s).wertOder(false));
    EXPECT_FALSE(d.enthaeltTelefongebuehren(u"Volumen"_s).wertOder(true));
    EXPECT_FALSE(d.enthaeltTelefongebuehren(u"Gibt es nicht"_s).wertOder(true));
}

TEST_F(DatenbankErkennungsdatenTest, EndeDerLetztenVerbindungMitDiesemNamen)
{
    auto verbindung = [&](const QString& name, const QDateTime& beginn, const QDateTime& ende) {
        ausfuehren(dateien.verbindungsdatenbank(),
                   u"INSERT INTO [Verbindungen] ([Beginn], [Ende], [Dauer], [Verbindung]) VALUES (?, ?, ?, ?);"_s,
                   {beginn, ende, static_cast<int>(beginn.secsTo(ende)), name});
    };
    const QDateTime morgens(QDate(2004, 7, 1), QTime(8, 0));
    verbindung(u"Büro \"DSL\""_s, morgens, morgens.addSecs(600));
    verbindung(u"Büro \"DSL\""_s, morgens.addSecs(3600), morgens.addSecs(4000));
    verbindung(u"Zuhause"_s, morgens.addSecs(7200), morgens.addSecs(9000));

    auto d = daten();
    const auto ende = d.letzteVerbindungEnde(u"büro \"dsl\""_s);
    ASSERT_TRUE(ende.ok() && ende->has_value()) << (ende.ok() ? "" : ende.fehler().beschreibung.toStdString());
    EXPECT_EQ(**ende, morgens.addSecs(4000));
    const auto keine = d.letzteVerbindungEnde(u"Nie verbunden"_s);
    ASSERT_TRUE(keine.ok());
    EXPECT_FALSE(keine->has_value());
}

TEST_F(DatenbankErkennungsdatenTest, FehlendeDateienSindFehlerUndKeineLeerenAntworten)
{
    DatenbankErkennungsdaten d(dateien.profil.pfad(u"fehlt/TRProvider.dat"_s),
                               dateien.profil.pfad(u"fehlt/Tarimon530.mdb"_s), QString());
    EXPECT_FALSE(d.providerDesLandes(Land::Deutschland).ok());
    EXPECT_FALSE(d.providerOhneEinwahlnummern().ok());
    EXPECT_FALSE(d.freikontingent(u"Surfnet"_s).ok());
    EXPECT_FALSE(d.letzteVerbindungEnde(u"Zuhause"_s).ok());
}

} // namespace
} // namespace tarimon
