// The billing-period rollover of the Internet tariffs in the tables (base-fee
// rows, next billing date, refill, volume reset, failures that must not make
// it run for ever) and the change of the period inside a running recording,
// driven by a clock the test moves.
#include "TarifTesthilfen.h"

#include "service/tariffs/Providerliste.h"
#include "tests/support/ports/FalscheUhr.h"

#include <gtest/gtest.h>

namespace tarimon::tarife::test {
namespace {

struct Umgebung : Providerumgebung {
    QStringList zugeordnet;
    QList<Grundgebuehrzeile> gebucht;
    QStringList freizeit;
    QStringList freivolumen;

    bool istZugeordnet(const QString& name) override { return zugeordnet.contains(name, Qt::CaseInsensitive); }
    void grundgebuehrGebucht(const Grundgebuehrzeile& z) override { gebucht.append(z); }
    void freizeitAufgefuellt(const Providerzeile& p) override { freizeit.append(p.Providername); }
    void freivolumenAufgefuellt(const Providerzeile& p) override { freivolumen.append(p.Providername); }
};

Providerzeile tarif(const QString& name, const QDate& termin, std::optional<int> abschlusstag = 1)
{
    Providerzeile p;
    p.Providername = name;
    p.Abschlusstag = abschlusstag;
    p.NächsterAbschlusstermin = termin;
    return p;
}

const QDate Juli(2004, 7, 1);

TEST(ProviderlisteAktualisieren, faelligeTarifeBeginnenEinenNeuenZeitraum)
{
    InternettarifdatenImSpeicher daten;
    Umgebung umgebung;
    umgebung.zugeordnet = {u"Alpha"_s, u"beta"_s};

    Providerzeile alpha = tarif(u"Alpha"_s, Juli);
    alpha.Freisekunden = 36000;
    alpha.Übrig = 120;
    alpha.Grundgebühr = geld("4.95");
    alpha.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(1000000000);
    alpha.DatenvolumenZeitraumAngefallenBytes = Geld::ausGanzen(500000000);
    Providerzeile beta = tarif(u"Beta"_s, Juli, 15);
    beta.Grundgebühr = geld("9.90");
    beta.DatenvolumenZeitraumAngefallenBytes = Geld::ausGanzen(123);
    Providerzeile gamma = tarif(u"Gamma"_s, Juli.addMonths(1)); // not due yet
    gamma.Grundgebühr = geld("1.00");
    Providerzeile delta = tarif(u"Delta"_s, Juli); // due, but nobody uses it
    delta.Grundgebühr = geld("2.00");
    Providerzeile ohneTermin; // gets its date at its first recording
    ohneTermin.Providername = u"Epsilon"_s;
    ohneTermin.Freisekunden = 600;
    for (const auto& p : {gamma, delta, beta, ohneTermin, alpha})
        daten.providerHinzufuegen(p);

    Providerliste liste(daten, &umgebung);
    const Providerlistenlauf lauf = liste.ProviderlisteAktualisieren(Juli);
    EXPECT_FALSE(lauf.fehler.has_value());
    ASSERT_EQ(lauf.wechsel.size(), 3);
    EXPECT_EQ(lauf.wechsel[0].Providername, u"Alpha"_s);
    EXPECT_EQ(lauf.wechsel[0].neuerTermin, QDate(2004, 8, 1));
    EXPECT_TRUE(lauf.wechsel[0].freizeitAufgefuellt);
    EXPECT_TRUE(lauf.wechsel[0].freivolumenAufgefuellt);
    EXPECT_EQ(lauf.wechsel[1].Providername, u"Beta"_s);
    EXPECT_EQ(lauf.wechsel[1].neuerTermin, QDate(2004, 7, 15));
    EXPECT_FALSE(lauf.wechsel[1].freizeitAufgefuellt);
    EXPECT_EQ(lauf.wechsel[2].Providername, u"Delta"_s);

    // One base-fee row per tariff in use, at the start of the new period,
    // kept apart by the running number of the tariff in the pass.
    ASSERT_EQ(daten.verbindungen().size(), 2);
    const Verbindungszeile& a = daten.verbindungen()[0];
    EXPECT_EQ(a.Beginn, QDateTime(Juli, QTime(0, 0, 1)));
    EXPECT_EQ(a.Provider, u"Alpha"_s);
    EXPECT_EQ(a.Providergebühren, geld("4.95"));
    EXPECT_EQ(a.Gebühren, geld("4.95"));
    EXPECT_EQ(a.Tarif, u"Monatsgrundgebühr"_s);
    EXPECT_EQ(daten.verbindungen()[1].Beginn, QDateTime(Juli, QTime(0, 0, 2)));
    EXPECT_EQ(daten.verbindungen()[1].Provider, u"Beta"_s);
    EXPECT_EQ(umgebung.gebucht.size(), 2);

    const Providerzeile neuAlpha = *daten.zeile(u"Alpha"_s);
    EXPECT_EQ(neuAlpha.NächsterAbschlusstermin, QDate(2004, 8, 1));
    EXPECT_EQ(neuAlpha.Übrig, 36000);
    EXPECT_EQ(neuAlpha.DatenvolumenZeitraumAngefallenBytes, Geld());
    const Providerzeile neuBeta = *daten.zeile(u"Beta"_s);
    EXPECT_FALSE(neuBeta.Übrig.has_value()); // no free time, nothing to refill
    EXPECT_EQ(neuBeta.DatenvolumenZeitraumAngefallenBytes, Geld());
    EXPECT_EQ(daten.zeile(u"Gamma"_s)->NächsterAbschlusstermin, Juli.addMonths(1));
    EXPECT_EQ(daten.zeile(u"Delta"_s)->NächsterAbschlusstermin, QDate(2004, 8, 1));
    EXPECT_FALSE(daten.zeile(u"Epsilon"_s)->NächsterAbschlusstermin.has_value());

    EXPECT_EQ(umgebung.freizeit, QStringList{u"Alpha"_s});
    EXPECT_EQ(umgebung.freivolumen, QStringList{u"Alpha"_s});
    // Three rows changed, two fees booked - the repeated pass found nothing due.
    EXPECT_EQ(daten.schreibvorgaenge(), 5);

    // A second call the same day changes nothing.
    EXPECT_TRUE(liste.ProviderlisteAktualisieren(Juli).wechsel.isEmpty());
    EXPECT_EQ(daten.schreibvorgaenge(), 5);
}

TEST(ProviderlisteAktualisieren, abschlusstagNullEndetAmMonatsletzten)
{
    // Taken as the day before the 1st, the date would be today again on the
    // last day of a month, and the rollover would never end.
    for (const std::optional<int> tag : {std::optional<int>(0), std::optional<int>()}) {
        InternettarifdatenImSpeicher daten;
        Umgebung umgebung;
        umgebung.zugeordnet = {u"Nulltag"_s};
        Providerzeile p = tarif(u"Nulltag"_s, QDate(2004, 6, 30), tag);
        p.Grundgebühr = geld("5.00");
        daten.providerHinzufuegen(p);
        Providerliste liste(daten, &umgebung);
        const Providerlistenlauf lauf = liste.ProviderlisteAktualisieren(QDate(2004, 6, 30));
        ASSERT_EQ(lauf.wechsel.size(), 1);
        EXPECT_EQ(daten.zeile(u"Nulltag"_s)->NächsterAbschlusstermin, QDate(2004, 7, 1));
        EXPECT_EQ(daten.verbindungen().size(), 1);
    }
}

TEST(ProviderlisteAktualisieren, fehlerBeendenDenLaufOhneWiederholung)
{
    struct Fall {
        const char* was;
        bool leseFehler;
        bool schreibFehler;
    };
    for (const Fall& f : {Fall{"Tabelle nicht lesbar", true, false}, Fall{"Zeile nicht schreibbar", false, true}}) {
        InternettarifdatenImSpeicher daten;
        Umgebung umgebung;
        umgebung.zugeordnet = {u"Alpha"_s};
        Providerzeile p = tarif(u"Alpha"_s, Juli);
        p.Freisekunden = 600;
        p.Grundgebühr = geld("4.95");
        daten.providerHinzufuegen(p);
        daten.providerHinzufuegen(tarif(u"Beta"_s, Juli));
        const Fehler fehler{fehlernr::DateiGesperrt, u"gesperrt"_s};
        if (f.leseFehler)
            daten.fehlerSetzen(fehler);
        if (f.schreibFehler)
            daten.schreibfehlerSetzen(fehler);

        Providerliste liste(daten, &umgebung);
        const Providerlistenlauf lauf = liste.ProviderlisteAktualisieren(Juli);
        ASSERT_TRUE(lauf.fehler.has_value()) << f.was;
        EXPECT_EQ(lauf.fehler->nummer, fehlernr::DateiGesperrt);
        EXPECT_TRUE(lauf.wechsel.isEmpty()) << f.was;
        EXPECT_TRUE(daten.verbindungen().isEmpty()) << f.was;
        EXPECT_TRUE(umgebung.freizeit.isEmpty()) << f.was;

        // Once the file can be written again, the next call catches up.
        daten.fehlerSetzen(std::nullopt);
        daten.schreibfehlerSetzen(std::nullopt);
        EXPECT_EQ(liste.ProviderlisteAktualisieren(Juli).wechsel.size(), 2);
        EXPECT_EQ(daten.verbindungen().size(), 1);
    }
}

TEST(ProviderlisteAktualisieren, schonGebuchteGrundgebuehrWirdNichtDoppeltGebucht)
{
    // An earlier pass booked the fee but could not write the tariff row.
    InternettarifdatenImSpeicher daten;
    Umgebung umgebung;
    umgebung.zugeordnet = {u"Alpha"_s};
    Providerzeile p = tarif(u"Alpha"_s, Juli);
    p.Grundgebühr = geld("4.95");
    daten.providerHinzufuegen(p);
    Verbindungszeile gebucht;
    gebucht.Beginn = QDateTime(Juli, QTime(0, 0, 1));
    gebucht.Provider = u"Alpha"_s;
    gebucht.Providergebühren = geld("4.95");
    gebucht.Tarif = u"Monatsgrundgebühr"_s;
    daten.verbindungHinzufuegen(gebucht);

    Providerliste liste(daten, &umgebung);
    const Providerlistenlauf lauf = liste.ProviderlisteAktualisieren(Juli);
    EXPECT_FALSE(lauf.fehler.has_value());
    EXPECT_EQ(lauf.wechsel.size(), 1);
    EXPECT_EQ(daten.verbindungen().size(), 1);
    EXPECT_TRUE(umgebung.gebucht.isEmpty());
    EXPECT_EQ(daten.zeile(u"Alpha"_s)->NächsterAbschlusstermin, QDate(2004, 8, 1));
}

// ---- the new period inside a running recording ----------------------------

// A recording whose tick loop reads a fake clock and whose hourly tasks run
// the rollover, as the counter window does.
struct LaufendeAufzeichnung : Aufzeichnung {
    tarimon::test::FalscheUhr uhr;
    Umgebung umgebung;
    Providerliste liste{internet, &umgebung};
    QList<Abrechnungswechsel> wechsel;
    std::int32_t t = -1;

    explicit LaufendeAufzeichnung(const QDateTime& start) : uhr(start)
    {
        umgebung.zugeordnet = {u"Surfnet"_s};
        protokoll.stundenaufgabe = [this](std::int32_t jetztT) {
            const Abrechnungswechsel w = zaehler.AbrechnungszeitraumImLaufPruefen(jetztT, uhr.jetzt().date(), &liste);
            if (w.gewechselt)
                wechsel.append(w);
        };
    }

    // Ticks once a second up to t = ende; the connection receives
    // `bytesJeSekunde` every second.
    void bis(std::int32_t ende, std::int64_t bytesJeSekunde = 0)
    {
        while (t < ende) {
            if (t >= 0)
                uhr.vorstellenSekunden(1);
            ++t;
            zaehler.KostenBerechnen(t, uhr.jetzt(), auswahl);
            zaehler.DatenvolumenBerechnen(0, bytesJeSekunde * (t + 1));
        }
    }
};

Providerzeile surfnet()
{
    return tarif(u"Surfnet"_s, QDate(2004, 2, 1));
}

void minutentakt(Aufzeichnung& a, const char* gebuehrenJeStunde)
{
    for (const Tariftage tage : {Tariftage::Werktage, Tariftage::Wochenenden})
        a.internet.bandHinzufuegen(tage, u"Surfnet"_s, {0, 24, geld(gebuehrenJeStunde), 60, 60.0f});
}

// Begun 23:50:30 on the eve of the billing date 1 February.
const char* const Vorabend = "2004-01-31T23:50:30";

TEST(AbrechnungszeitraumImLauf, freizeitWirdAufgefuelltUndEndetWiederGenau)
{
    // No free time left at the start; at midnight the 10 minutes come again
    // and count in whole minutes from then.
    LaufendeAufzeichnung a(zeit(Vorabend));
    Providerzeile p = surfnet();
    p.Verbindungsentgelt = geld("0.10");
    p.Freisekunden = 600;
    p.Übrig = 0;
    a.internet.providerHinzufuegen(p);
    minutentakt(a, "0.60"); // 0.01 per minute
    ASSERT_TRUE(a.beginnen(u"Surfnet"_s, {}, {}, a.uhr.jetzt(), &a.liste).ok());
    EXPECT_EQ(a.z().internet.provNächsterAbrechnungstermin, QDate(2004, 2, 1));

    a.bis(569); // 23:59:59: ten steps begun
    EXPECT_EQ(a.z().ProvGebühren, geld("0.20"));
    a.bis(570); // midnight: the hourly tasks roll the period over
    ASSERT_EQ(a.wechsel.size(), 1);
    EXPECT_TRUE(a.wechsel[0].freizeitAufgefuellt);
    EXPECT_EQ(a.z().internet.provNächsterAbrechnungstermin, QDate(2004, 3, 1));
    EXPECT_EQ(a.internet.zeile(u"Surfnet"_s)->Übrig, 600);
    EXPECT_EQ(a.z().internet.provFreiminutenAbzugWegenAbrechnungszeitraumwechsel, 570);
    EXPECT_EQ(a.z().internet.ProvFreiminutenRest, 540); // the first free minute is begun at once
    EXPECT_EQ(a.umgebung.freizeit, QStringList{u"Surfnet"_s});

    // The steps paid before stay paid while the free time runs ...
    a.bis(1169);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.20"));
    EXPECT_EQ(a.z().internet.ProvFreiminutenRest, 0);
    EXPECT_TRUE(a.protokoll.freizeitAufgebrauchtBei.isEmpty());
    // ... which ends after ten whole minutes, at exactly -60, and the next
    // step is charged on top of them.
    a.bis(1170);
    EXPECT_EQ(a.z().internet.ProvFreiminutenRest, -60);
    EXPECT_EQ(a.protokoll.freizeitAufgebrauchtBei, QList<std::int32_t>{1170});
    EXPECT_EQ(a.z().ProvGebühren, geld("0.21"));
    a.bis(1230);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.22"));
    EXPECT_EQ(a.wechsel.size(), 1);
}

TEST(AbrechnungszeitraumImLauf, gedeckelterTarifOhneFreizeitBeginntDenZeitraumNeu)
{
    // Cap 1.00, of which 0.95 were used in January. A connection on
    // 31 December belongs to December's period and does not count.
    LaufendeAufzeichnung a(zeit(Vorabend));
    Providerzeile p = surfnet();
    p.Maximalgebühr = geld("1.00");
    a.internet.providerHinzufuegen(p);
    minutentakt(a, "0.60");
    const auto verbindung = [&a](const char* beginn, const char* gebuehren) {
        Verbindungszeile v;
        v.Beginn = zeit(beginn);
        v.Provider = u"Surfnet"_s;
        v.Providergebühren = geld(gebuehren);
        a.internet.verbindungHinzufuegen(v);
    };
    verbindung("2003-12-31T12:00:00", "5.00");
    verbindung("2004-01-10T20:00:00", "0.95");
    ASSERT_TRUE(a.beginnen(u"Surfnet"_s, {}, {}, a.uhr.jetzt(), &a.liste).ok());
    EXPECT_EQ(a.z().internet.cProvGebührenZeitraum, geld("0.95"));

    a.bis(240);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.05"));
    a.bis(569); // capped: no further step
    EXPECT_EQ(a.z().ProvGebühren, geld("0.05"));
    EXPECT_EQ(a.protokoll.maximalgebuehrMeldungen, 1);

    // The new period starts its sum at 0; the fee goes on from what was
    // charged, not from the steps that passed under the cap.
    a.bis(570);
    ASSERT_EQ(a.wechsel.size(), 1);
    EXPECT_EQ(a.z().internet.cProvGebührenZeitraum, Geld());
    EXPECT_EQ(a.z().ProvGebühren, geld("0.06"));
    a.bis(630);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.07"));
    EXPECT_EQ(a.protokoll.maximalgebuehrMeldungen, 1);
}

TEST(AbrechnungszeitraumImLauf, neuesFreivolumenWirdNichtBerechnet)
{
    // The free volume was used up before the connection; in the new period
    // its bytes are free again, and only those beyond it are charged.
    LaufendeAufzeichnung a(zeit(Vorabend));
    Providerzeile p = surfnet();
    p.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(1000000);
    p.DatenvolumenZeitraumAngefallenBytes = Geld::ausGanzen(1200000);
    p.DatenvolumenEinheitPreis = 0.01f;
    p.DatenvolumenEinheitBytes = Geld::ausGanzen(100000);
    p.DatenvolumenAufrunden = Geld::ausGanzen(1);
    a.internet.providerHinzufuegen(p);
    a.internet.bandHinzufuegen(Tariftage::Werktage, u"Surfnet"_s, {0, 24, Geld(), 60, 60.0f});
    a.internet.bandHinzufuegen(Tariftage::Wochenenden, u"Surfnet"_s, {0, 24, Geld(), 60, 60.0f});
    ASSERT_TRUE(a.beginnen(u"Surfnet"_s, {}, {}, a.uhr.jetzt(), &a.liste).ok());

    a.bis(569, 1000); // 570000 bytes: six units begun
    EXPECT_EQ(a.z().internet.cVolumenGebühren, geld("0.06"));
    a.bis(570, 1000);
    ASSERT_EQ(a.wechsel.size(), 1);
    EXPECT_TRUE(a.wechsel[0].freivolumenAufgefuellt);
    EXPECT_EQ(a.z().internet.cGesamtTrafficAbrechnungszeitraumBytes, Geld::ausGanzen(1000));
    EXPECT_EQ(a.internet.zeile(u"Surfnet"_s)->DatenvolumenZeitraumAngefallenBytes, Geld());

    a.bis(1568, 1000);
    EXPECT_EQ(a.z().internet.cVolumenGebühren, geld("0.06"));
    EXPECT_EQ(a.z().internet.lFreivolumenProzent, 99);
    EXPECT_EQ(a.protokoll.freivolumenMeldungen, 0);
    a.bis(1569, 1000); // the new free volume is used up
    EXPECT_EQ(a.protokoll.freivolumenMeldungen, 1);
    a.bis(1570, 1000);
    EXPECT_EQ(a.z().internet.cVolumenGebühren, geld("0.07"));
    EXPECT_EQ(a.z().ProvGebühren, geld("0.07"));
}

} // namespace
} // namespace tarimon::tarife::test
