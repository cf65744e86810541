// The Internet fees tick by tick: steps paid in advance, the hour change,
// free time per second and per minute with the hand-over to the paid steps
// (also when ticks jump), the monthly cap, and the data volume with its free
// allowance, carried-over units and volume fee.
#include "TarifTesthilfen.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarimon::tarife::test {
namespace {

const QString Surfnet = u"Surfnet"_s;

Providerzeile tarif()
{
    Providerzeile p;
    p.Providername = Surfnet;
    p.Abschlusstag = 1;
    p.NächsterAbschlusstermin = QDate(2004, 7, 1);
    return p;
}

// 0.01 per minute (0.60 per hour) all day, unless told otherwise.
void minutentakt(Aufzeichnung& a, int von = 0, int bis = 24, const char* jeStunde = "0.60")
{
    for (const Tariftage tage : {Tariftage::Werktage, Tariftage::Wochenenden})
        a.internet.bandHinzufuegen(tage, Surfnet, {von, bis, geld(jeStunde), 60, 60.0f});
}

TEST(InternetKosten, schritteWerdenImVorausBezahlt)
{
    // With the City tariff of Telekom (90 s units at 0.06) on top.
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.Verbindungsentgelt = geld("0.05");
    a.internet.providerHinzufuegen(p);
    minutentakt(a);
    ASSERT_TRUE(a.beginnen(Surfnet, u"Deutsche Telekom"_s, u"City"_s, zeit("2004-06-15T10:00:00")).ok());
    EXPECT_EQ(a.z().ProvGebühren, geld("0.05")); // before the first tick: the per-connection fee
    struct Stand {
        std::int32_t t;
        const char* prov;
        const char* gesamt;
    };
    std::int32_t t = 0;
    for (const Stand& s : {Stand{0, "0.06", "0.12"}, Stand{59, "0.06", "0.12"}, Stand{60, "0.07", "0.13"},
                           Stand{90, "0.07", "0.19"}, Stand{120, "0.08", "0.20"}}) {
        a.laufen(t, s.t);
        t = s.t + 1;
        EXPECT_EQ(a.z().ProvGebühren, geld(s.prov)) << "t = " << s.t;
        EXPECT_EQ(a.z().cGesamt, geld(s.gesamt)) << "t = " << s.t;
    }
}

TEST(InternetKosten, stundenwechselBerechnetNurEinenNeuenPreisNeu)
{
    struct Fall {
        const char* ab11;  // price per hour from 11:00
        const char* bei30; // fees at 11:00:00
        const char* bei89;
        const char* bei90;
    };
    // Unchanged: the step begun at 10:59:30 runs to its end; a changed price
    // starts its first step at the hour.
    for (const Fall& f : {Fall{"0.60", "0.01", "0.02", "0.02"}, Fall{"1.20", "0.03", "0.03", "0.05"}}) {
        Aufzeichnung a;
        a.internet.providerHinzufuegen(tarif());
        minutentakt(a, 0, 11);
        minutentakt(a, 11, 24, f.ab11);
        ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:59:30")).ok());
        a.laufen(0, 29);
        EXPECT_EQ(a.z().ProvGebühren, geld("0.01"));
        a.tick(30);
        EXPECT_EQ(a.z().ProvGebühren, geld(f.bei30)) << f.ab11;
        a.laufen(31, 89);
        EXPECT_EQ(a.z().ProvGebühren, geld(f.bei89)) << f.ab11;
        a.tick(90);
        EXPECT_EQ(a.z().ProvGebühren, geld(f.bei90)) << f.ab11;
    }
}

// ---- free time -----------------------------------------------------------

TEST(InternetKosten, freiminutenJeBegonneneMinute)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.Freisekunden = 120;
    p.Übrig = 120;
    a.internet.providerHinzufuegen(p);
    minutentakt(a);
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
    EXPECT_EQ(a.z().internet.slAbrechnungstakt, 0.0f); // no step price while free time lasts
    a.tick(0);
    EXPECT_EQ(a.z().internet.ProvFreiminutenRest, 60);
    a.laufen(1, 60);
    EXPECT_EQ(a.z().internet.ProvFreiminutenRest, 0);
    a.laufen(61, 119);
    EXPECT_EQ(a.z().ProvGebühren, Geld());
    EXPECT_TRUE(a.protokoll.freizeitAufgebrauchtBei.isEmpty());
    // The Internet tariff takes over and charges its first step at once.
    a.tick(120);
    EXPECT_EQ(a.z().internet.ProvFreiminutenRest, -60);
    EXPECT_EQ(a.protokoll.freizeitAufgebrauchtBei, QList<std::int32_t>{120});
    EXPECT_EQ(a.z().internet.sProvPreisAnzeige, u"0,01 € pro Minute"_s);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.01"));
    EXPECT_EQ(a.z().internet.übrigeFreisekunden(), 0);
    EXPECT_EQ(a.z().internet.sFreizeitHinweis, u"Ihre Surfnet-Freiminuten sind für diesen Abrechnungsmonat "
                                               "aufgebraucht. Sie erhalten am 1. Juli erneut 2 Freiminuten."_s);
    a.laufen(121, 179);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.01"));
    a.tick(180);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.02"));
    EXPECT_EQ(a.protokoll.freizeitAufgebrauchtBei.size(), 1);
}

TEST(InternetKosten, freisekundenSekundengenau)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.Freisekunden = 3600;
    p.Übrig = 30;
    p.FreisekundenSekundengenau = true;
    a.internet.providerHinzufuegen(p);
    minutentakt(a);
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
    a.tick(0);
    EXPECT_EQ(a.z().internet.ProvFreiminutenRest, 30);
    a.laufen(1, 30);
    EXPECT_EQ(a.z().internet.ProvFreiminutenRest, 0);
    EXPECT_EQ(a.z().ProvGebühren, Geld());
    a.tick(31);
    EXPECT_EQ(a.z().internet.ProvFreiminutenRest, -1);
    EXPECT_EQ(a.protokoll.freizeitAufgebrauchtBei, QList<std::int32_t>{31});
    EXPECT_EQ(a.z().ProvGebühren, geld("0.01"));
    a.laufen(32, 91);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.02"));
}

TEST(InternetKosten, freizeitEndetAuchWennTicksSpringen)
{
    // Ticks are not one second apart, and a remainder stored by other
    // programs need not be whole minutes: the free time ends the first time
    // the remainder goes below zero, wherever it lands.
    struct Fall {
        bool sekundengenau;
        std::int32_t uebrig;
        std::vector<std::int32_t> ticks;
        std::int32_t ende;
        std::int32_t rest;
    };
    const Fall faelle[] = {
        {true, 30, {0, 7, 14, 21, 28, 35, 42}, 35, -5},
        {false, 90, {0, 30, 59, 60, 61}, 60, -30},
        {false, 120, {0, 50, 110, 190, 250}, 190, -120},
    };
    for (const Fall& f : faelle) {
        Aufzeichnung a;
        Providerzeile p = tarif();
        p.Freisekunden = 3600;
        p.Übrig = f.uebrig;
        p.FreisekundenSekundengenau = f.sekundengenau;
        a.internet.providerHinzufuegen(p);
        minutentakt(a);
        ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
        for (const std::int32_t t : f.ticks) {
            a.tick(t);
            if (t == f.ende) {
                EXPECT_EQ(a.z().internet.ProvFreiminutenRest, f.rest) << f.uebrig;
                EXPECT_EQ(a.z().ProvGebühren, geld("0.01")) << f.uebrig;
            }
        }
        EXPECT_EQ(a.protokoll.freizeitAufgebrauchtBei, QList<std::int32_t>{f.ende}) << f.uebrig;
        EXPECT_EQ(a.z().internet.übrigeFreisekunden(), 0);
    }
}

// ---- monthly cap ---------------------------------------------------------

TEST(InternetKosten, maximalgebuehrHaeltDieZeitgebuehrAn)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.Maximalgebühr = geld("0.10");
    a.internet.providerHinzufuegen(p);
    minutentakt(a);
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
    a.laufen(0, 540);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.10"));
    EXPECT_EQ(a.protokoll.maximalgebuehrMeldungen, 0);
    a.laufen(541, 3 * 3600);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.10"));
    EXPECT_EQ(a.protokoll.maximalgebuehrMeldungen, 1);
}

TEST(InternetKosten, schonErreichteMaximalgebuehrMeldetSichNicht)
{
    // The period reached the cap before: this connection charges no time fee
    // and, having charged nothing, raises no warning.
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.Maximalgebühr = geld("10.00");
    a.internet.providerHinzufuegen(p);
    Verbindungszeile v;
    v.Beginn = zeit("2004-06-10T10:00:00");
    v.Provider = Surfnet;
    v.Providergebühren = geld("10.00");
    a.internet.verbindungHinzufuegen(v);
    minutentakt(a);
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
    a.laufen(0, 600);
    EXPECT_EQ(a.z().ProvGebühren, Geld());
    EXPECT_EQ(a.protokoll.maximalgebuehrMeldungen, 0);
}

TEST(InternetKosten, maximalgebuehrWirdNieUeberschritten)
{
    // 0.03 a step against a cap of 0.25: the step that reaches the cap is
    // charged only up to it. The fees of earlier connections of the period,
    // the per-connection fee and the volume fees take their share of it.
    struct Fall {
        const char* was;
        const char* entgelt;
        const char* frueher;    // fees of earlier connections of the period
        float volumenpreis;     // per begun MB; one byte is received at every tick
        const char* zeitanteil; // at the end, per-connection fee included
    };
    const Fall faelle[] = {
        {"nur Zeitgebühr", "0", "0", 0, "0.25"},
        {"mit Verbindungsentgelt", "0.05", "0", 0, "0.25"},
        {"mit früheren Verbindungen", "0", "0.11", 0, "0.14"},
        {"mit Volumengebühr", "0", "0", 0.11f, "0.14"},
    };
    const Geld deckel = geld("0.25");
    for (const Fall& f : faelle) {
        Aufzeichnung a;
        Providerzeile p = tarif();
        p.Maximalgebühr = deckel;
        p.Verbindungsentgelt = geld(f.entgelt);
        if (f.volumenpreis > 0) {
            p.DatenvolumenEinheitPreis = f.volumenpreis;
            p.DatenvolumenAufrunden = Geld::ausGanzen(1);
        }
        a.internet.providerHinzufuegen(p);
        Verbindungszeile v;
        v.Beginn = zeit("2004-06-10T10:00:00");
        v.Provider = Surfnet;
        v.Providergebühren = geld(f.frueher);
        a.internet.verbindungHinzufuegen(v);
        minutentakt(a, 0, 24, "1.80");
        ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
        for (std::int32_t t = 0; t <= 3600; ++t) {
            a.tick(t);
            a.zaehler.DatenvolumenBerechnen(0, 1);
            if (a.z().ProvGebühren + a.z().internet.cProvGebührenZeitraum > deckel) {
                ADD_FAILURE() << f.was << ": " << a.z().ProvGebühren.toText(4).toStdString() << " bei t = " << t;
                break;
            }
        }
        EXPECT_EQ(a.z().internet.cProvZeitanteil, geld(f.zeitanteil)) << f.was;
        EXPECT_EQ(a.z().ProvGebühren + a.z().internet.cProvGebührenZeitraum, deckel) << f.was;
        EXPECT_EQ(a.protokoll.maximalgebuehrMeldungen, 1) << f.was;
    }
}

// ---- data volume ---------------------------------------------------------

struct Volumenstand {
    std::int64_t empfangen;
    const char* gebuehren;
    std::int32_t meldungen = -1; // -1: not checked
};

void volumenPruefen(Aufzeichnung& a, std::initializer_list<Volumenstand> staende)
{
    std::int32_t t = 0;
    for (const Volumenstand& s : staende) {
        a.tick(t++);
        a.zaehler.DatenvolumenBerechnen(0, s.empfangen);
        EXPECT_EQ(a.z().internet.cVolumenGebühren, geld(s.gebuehren)) << s.empfangen << " Bytes";
        EXPECT_EQ(a.z().ProvGebühren, a.z().internet.cProvZeitanteil + a.z().internet.cVolumenGebühren);
        EXPECT_EQ(a.z().cGesamt, a.z().cTelefongebühren + a.z().ProvGebühren);
        if (s.meldungen >= 0) {
            EXPECT_EQ(a.protokoll.freivolumenMeldungen, s.meldungen) << s.empfangen << " Bytes";
        }
    }
}

Providerzeile volumentarif(std::int64_t einheit, float preis, std::int64_t frei, std::int64_t vorher,
                           std::int64_t aufrunden)
{
    Providerzeile p = tarif();
    p.Flatrate = true;
    p.DatenvolumenEinheitPreis = preis;
    p.DatenvolumenEinheitBytes = Geld::ausGanzen(einheit);
    if (frei > 0)
        p.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(frei);
    p.DatenvolumenZeitraumAngefallenBytes = Geld::ausGanzen(vorher);
    p.DatenvolumenAufrunden = Geld::ausGanzen(aufrunden);
    return p;
}

constexpr std::int64_t MB = 1048576;

TEST(InternetKosten, freivolumenUndVolumengebuehr)
{
    Aufzeichnung a;
    a.internet.providerHinzufuegen(volumentarif(MB, 0.01f, MB, 0, 1));
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
    EXPECT_TRUE(a.z().internet.sVolumenPreisAnzeige.isEmpty()); // free volume first
    volumenPruefen(a, {{MB / 2, "0", 0}, {MB - 1, "0", 0}});
    EXPECT_EQ(a.z().internet.lFreivolumenProzent, 99);
    EXPECT_EQ(a.z().internet.lFreivolumenBalken, 199);
    EXPECT_EQ(a.z().internet.cFreivolumenRest, Geld::ausGanzen(1));
    volumenPruefen(a, {{MB, "0", 1},        // used up: from here on billed by volume
                       {MB + 1, "0.01", 1}, // the first byte begins a unit
                       {2 * MB, "0.01", 1}, // a whole unit begins no further one
                       {2 * MB + 1, "0.02", 1}});
    EXPECT_EQ(a.z().internet.cTrafficVersatz, Geld::ausGanzen(MB));
    EXPECT_EQ(a.z().internet.sVolumenPreisAnzeige, u"1,00 Cent pro MB"_s);
    EXPECT_EQ(a.z().internet.cGesamtTrafficAbrechnungszeitraumBytes, Geld::ausGanzen(2 * MB + 1));
}

TEST(InternetKosten, freivolumenEndetMittenImTick)
{
    // Only the free volume that was left is free: the bytes beyond it in the
    // tick where it runs out are billed by begun unit, counted from where the
    // free volume ended - however the traffic spreads over the ticks, and in
    // both rounding modes.
    struct Fall {
        std::int64_t vorher; // used by earlier connections of the period
        std::int64_t aufrunden;
        std::vector<std::int64_t> ticks; // bytes of this connection at each tick
        const char* gebuehren;
    };
    const Fall faelle[] = {
        {0, 0, {MB + 1}, "0.01"}, // one byte over the free megabyte
        {0, 1, {MB / 2, MB + 1}, "0.01"},
        {0, 0, {3 * MB / 4, 3 * MB / 2, 9 * MB / 4, 3 * MB}, "0.02"},
        {0, 1, {3 * MB / 2, 3 * MB}, "0.02"},
        {MB / 2, 0, {MB / 2 + 1}, "0.01"},
        {MB / 2, 1, {MB / 4, 2 * MB}, "0.02"},
        {MB / 2, 0, {MB / 4, 3 * MB / 2 + 1}, "0.02"},
    };
    const auto gebuehren = [](const Fall& f, const std::vector<std::int64_t>& ticks) {
        Aufzeichnung a;
        a.internet.providerHinzufuegen(volumentarif(MB, 0.01f, MB, f.vorher, f.aufrunden));
        EXPECT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
        std::int32_t t = 0;
        for (const std::int64_t bytes : ticks) {
            a.tick(t++);
            a.zaehler.DatenvolumenBerechnen(0, bytes);
        }
        EXPECT_EQ(a.protokoll.freivolumenMeldungen, 1);
        return a.z().internet.cVolumenGebühren;
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(gebuehren(f, f.ticks), geld(f.gebuehren)) << f.ticks.size() << " Ticks bis " << f.ticks.back();
        EXPECT_EQ(gebuehren(f, {f.ticks.back()}), geld(f.gebuehren)) << "ein Tick mit " << f.ticks.back();
    }
}

TEST(InternetKosten, volumenUeberZweiGibibyte)
{
    Aufzeichnung a;
    a.internet.providerHinzufuegen(volumentarif(MB, 0.001f, 0, 0, 1));
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
    volumenPruefen(a, {{2147483647, "2.048"},
                       {2147483648LL + 1, "2.049"},
                       {3LL * 1024 * MB + 5, "3.073"},
                       {40LL * 1024 * MB, "40.96"}});
}

TEST(InternetKosten, angebrochenerEinheitWirdWeitergefuellt)
{
    // 1 GB free, used up before this connection with a quarter of a unit
    // beyond it: that unit is paid, and this connection fills it first.
    struct Fall {
        std::int64_t aufrunden;
        std::int64_t vorher;
        std::int64_t frei;
        std::int64_t letzteFreie; // bytes of this connection that cost nothing
    };
    const std::int64_t GB = 1024 * MB;
    for (const Fall& f : {Fall{0, GB + MB / 4, GB, 3 * MB / 4},    // carried over
                          Fall{0, GB, GB, 0},                      // no unit begun
                          Fall{0, 5 * MB + MB / 4, 0, 3 * MB / 4}, // no free volume
                          Fall{1, GB + MB / 4, GB, 0}}) {          // every connection begins its own unit
        Aufzeichnung a;
        a.internet.providerHinzufuegen(volumentarif(MB, 0.01f, f.frei, f.vorher, f.aufrunden));
        ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
        EXPECT_EQ(a.z().internet.cTrafficVersatz, Geld::ausGanzen(f.letzteFreie)) << f.vorher;
        volumenPruefen(a, {{f.letzteFreie, "0"},
                           {f.letzteFreie + 1, "0.01"},
                           {f.letzteFreie + MB, "0.01"},
                           {f.letzteFreie + MB + 1, "0.02"}});
        EXPECT_EQ(a.protokoll.freivolumenMeldungen, 0);
    }
}

TEST(InternetKosten, datenvolumenUmfangZaehltGesendetOderEmpfangen)
{
    struct Fall {
        std::optional<int> umfang;
        std::int64_t gezaehlt;
    };
    for (const Fall& f : {Fall{std::nullopt, 1500}, Fall{1, 1500}, Fall{2, 1000}, Fall{3, 500}, Fall{7, 1500}}) {
        Aufzeichnung a;
        Providerzeile p = volumentarif(MB, 0.01f, 0, 100, 1);
        p.DatenvolumenUmfang = f.umfang;
        a.internet.providerHinzufuegen(p);
        ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:00:00")).ok());
        a.tick(0);
        a.zaehler.DatenvolumenBerechnen(500, 1000);
        EXPECT_EQ(a.z().internet.cTrafficVerbindung, Geld::ausGanzen(f.gezaehlt));
        EXPECT_EQ(a.z().internet.cGesamtTrafficAbrechnungszeitraumBytes, Geld::ausGanzen(100 + f.gezaehlt));
    }
}

TEST(InternetKosten, ohneInternettarifKeineProvidergebuehren)
{
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"City"_s, zeit("2004-06-15T10:00:00")).ok());
    a.tick(0);
    a.zaehler.DatenvolumenBerechnen(MB, MB);
    EXPECT_EQ(a.z().ProvGebühren, Geld());
    EXPECT_EQ(a.z().cGesamt, geld("0.06"));
    EXPECT_EQ(a.z().internet.cGesamtTrafficAbrechnungszeitraumBytes, Geld());
}

} // namespace
} // namespace tarimon::tarife::test
