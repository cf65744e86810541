// The Internet tariff of a recording: loading it (billing date, period sums,
// free time and volume, captions), the step price for the hour, flat rates,
// holidays, long steps, a tariff that includes the telephone charges, and the
// hints for a missing tariff or band.
#include "TarifTesthilfen.h"

#include "service/tariffs/Internettexte.h"

#include <gtest/gtest.h>

namespace tarimon::tarife::test {
namespace {

// 15 June 2004 10:00, a weekday inside the period that began on 1 June.
const QString Surfnet = u"Surfnet"_s;
const char* const Dienstag = "2004-06-15T10:00:00";

// Billing day 1 with the next date 1 July, so Dienstag lies in the current period and no rollover
// happens on loading.
Providerzeile tarif()
{
    Providerzeile p;
    p.Providername = Surfnet;
    p.Abschlusstag = 1;
    p.NächsterAbschlusstermin = QDate(2004, 7, 1);
    return p;
}

// One band for the whole day on weekdays and on weekends, so every hour finds the same band.
void ganzerTag(Aufzeichnung& a, const char* gebuehren, std::optional<std::int32_t> zeiteinheit,
               std::optional<float> takt)
{
    for (const Tariftage tage : {Tariftage::Werktage, Tariftage::Wochenenden})
        a.internet.bandHinzufuegen(tage, Surfnet, {0, 24, geld(gebuehren), zeiteinheit, takt});
}

// Sets neither Dauer nor Gebühren; only the provider fee and the byte counts enter the period
// sums.
Verbindungszeile verbindung(const char* beginn, const char* providergebuehren, std::int64_t gesendet = 0,
                            std::int64_t empfangen = 0, const QString& provider = Surfnet)
{
    Verbindungszeile v;
    v.Beginn = zeit(beginn);
    v.Provider = provider;
    v.Providergebühren = geld(providergebuehren);
    v.DatenGesendet = Geld::ausGanzen(gesendet);
    v.DatenEmpfangen = Geld::ausGanzen(empfangen);
    return v;
}

// ---- step price for the hour ----------------------------------------------

struct Taktfall {
    std::optional<float> takt;
    const char* gebuehren;
    std::int32_t zeiteinheit;
    float abrechnungstakt;
    float taktpreis;
    const char16_t* anzeige;
};

// Each case loads one whole-day band at 10:00 on a Tuesday and checks the resulting step, its
// price and its caption.
class TaktpreisTest : public ::testing::TestWithParam<Taktfall> {};

TEST_P(TaktpreisTest, preisUndBeschriftungDesSchritts)
{
    const Taktfall& f = GetParam();
    Aufzeichnung a;
    a.internet.providerHinzufuegen(tarif());
    ganzerTag(a, f.gebuehren, f.zeiteinheit, f.takt);
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit(Dienstag)).ok());
    const Internettarifzustand& i = a.z().internet;
    EXPECT_EQ(i.slAbrechnungstakt, f.abrechnungstakt);
    EXPECT_FLOAT_EQ(i.slTaktPreis, f.taktpreis);
    EXPECT_EQ(i.sProvPreisAnzeige, QString::fromUtf16(f.anzeige));
    // A step over 600 s is a long step; without earlier connections its
    // first step is charged at once.
    EXPECT_EQ(i.lBlockVorlauf, f.abrechnungstakt > 600 ? static_cast<std::int32_t>(f.abrechnungstakt) : 0);
}

// The step price is Gebühren × Abrechnungstakt / (Zeiteinheit × 60). For example, 0.99 × 60 / 3600
// = 0.0165, 0.99 × 3600 / 3600 = 0.99, and 0.02 × 90 / 60 = 0.03. A 1 s step is captioned per
// minute (1.20 / 60 = 0.02).
INSTANTIATE_TEST_SUITE_P(Tabelle, TaktpreisTest,
                         ::testing::Values(Taktfall{60.0f, "0.99", 60, 60.0f, 0.0165f, u"0,016 € pro Minute"},
                                           Taktfall{std::nullopt, "0.99", 60, 60.0f, 0.0165f,
                                                    u"0,016 € pro Minute"}, // Null is 60
                                           Taktfall{0.0f, "0.99", 60, 60.0f, 0.0165f, u"0,016 € pro Minute"}, // so is 0
                                           Taktfall{3600.0f, "0.99", 60, 3600.0f, 0.99f, u"0,99 € pro Stunde"},
                                           Taktfall{1.0f, "1.20", 60, 1.0f, 1.2f / 3600.0f, u"0,02 € pro Minute"},
                                           Taktfall{10.0f, "1.20", 60, 10.0f, 12.0f / 3600.0f, u"0,003 € pro 10 sek"},
                                           Taktfall{90.0f, "0.02", 1, 90.0f, 0.03f, u"0,03 € pro 90 sek"}));

// With a flat rate, three hours cost only the 0.25 connection fee. No hint is logged although no
// band exists.
TEST(InternetTarifErmitteln, flatrateHatKeineZeitgebuehren)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.Flatrate = true;
    p.Verbindungsentgelt = geld("0.25");
    a.internet.providerHinzufuegen(p);
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit(Dienstag)).ok());
    EXPECT_EQ(a.z().internet.sProvPreisAnzeige, u"-"_s);
    EXPECT_EQ(a.z().internet.sProvGebührenBeschriftung, u"Surfnet-Gebühren:"_s);
    a.laufen(0, 3 * 3600);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.25"));
    EXPECT_EQ(a.z().cGesamt, geld("0.25"));
    EXPECT_TRUE(a.protokoll.hinweise.isEmpty());
}

TEST(InternetTarifErmitteln, feiertageNachTarifOderWochenende)
{
    struct Fall {
        const char* beginn;
        int feiertageWieWochenenden;
        const char* erwarteterPreis; // weekday band 0.60/h, weekend band 1.20/h per minute
    };
    // The weekday band costs 0.01 per minute and the weekend band 0.02. On 24 December the flag
    // decides which band applies. A Sunday uses the weekend band either way, and 28 December with
    // the flag set still uses the weekday band.
    for (const Fall& f : {Fall{"2004-12-24T10:00:00", 1, "0.02"}, // Heiligabend, a Friday
                          Fall{"2004-12-24T10:00:00", 0, "0.01"},
                          Fall{"2004-12-26T10:00:00", 0, "0.02"},    // a Sunday: the weekend anyway
                          Fall{"2004-12-28T10:00:00", 1, "0.01"}}) { // Christmas-period weekday (5)
        Aufzeichnung a;
        Providerzeile p = tarif();
        p.FeiertageWieWochenenden = f.feiertageWieWochenenden;
        // The next billing date lies after all the December dates, so none of them crosses a
        // period.
        p.NächsterAbschlusstermin = QDate(2005, 1, 1);
        a.internet.providerHinzufuegen(p);
        a.internet.bandHinzufuegen(Tariftage::Werktage, Surfnet, {0, 24, geld("0.60"), 60, 60.0f});
        a.internet.bandHinzufuegen(Tariftage::Wochenenden, Surfnet, {0, 24, geld("1.20"), 60, 60.0f});
        ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit(f.beginn)).ok());
        // The first step is charged at t = 0, so one tick shows the price of one minute.
        a.tick(0);
        EXPECT_EQ(a.z().ProvGebühren, geld(f.erwarteterPreis)) << f.beginn << " " << f.feiertageWieWochenenden;
    }
}

TEST(InternetTarifErmitteln, fehlendeTarifzeitMeldetSichUndGiltDieGanzeVerbindung)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.Verbindungsentgelt = geld("0.05");
    a.internet.providerHinzufuegen(p);
    // The bands leave 9–12 uncovered, and the recording starts at 10:00 inside that gap.
    a.internet.bandHinzufuegen(Tariftage::Werktage, Surfnet, {0, 9, geld("0.60"), 60, 60.0f});
    a.internet.bandHinzufuegen(Tariftage::Werktage, Surfnet, {12, 24, geld("0.60"), 60, 60.0f});
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit(Dienstag)).ok());
    const Internettarifzustand& i = a.z().internet;
    EXPECT_EQ(i.slAbrechnungstakt, einheit::KeinTarif);
    EXPECT_EQ(i.sProvPreisAnzeige, u"???"_s);
    ASSERT_EQ(a.protokoll.hinweise.size(), 1);
    EXPECT_EQ(a.protokoll.hinweise[0].first, Hinweisart::ProvidertarifzeitFehlt);
    EXPECT_EQ(a.protokoll.hinweise[0].second,
              u"Für den Zeitraum zwischen 10 und 11 Uhr wurden keine Surfnet-Tarife definiert! Vantor Tarimon kann "
              "daher in der aktuellen Stunde keine Internet-Gebühren berechnen.\n\nBitte rufen Sie die Eigenschaften "
              "des Internet-Tarifs 'Surfnet' im Tarimon-Anwendungsfenster auf und geben Sie dort die fehlende "
              "Tarifzeit an."_s);
    // The first step lasts the whole hour; at 12:00 the band is found again.
    a.laufen(0, 7199);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.05"));
    a.laufen(7200, 7260);
    EXPECT_EQ(a.z().internet.slAbrechnungstakt, 60.0f);
    EXPECT_EQ(a.z().ProvGebühren, geld("0.07"));
}

TEST(InternetTarifErmitteln, zeiteinheitNullTeiltNichtDurchNull)
{
    // A Zeiteinheit of zero or Null gives no usable band: the step is KeinTarif, the price is 0,
    // and one ProvidertarifzeitUngueltig hint is logged. tarif() has no connection fee, so nothing
    // at all is charged.
    for (const std::optional<std::int32_t> zeiteinheit :
         {std::optional<std::int32_t>(0), std::optional<std::int32_t>()}) {
        Aufzeichnung a;
        a.internet.providerHinzufuegen(tarif());
        ganzerTag(a, "0.60", zeiteinheit, 60.0f);
        ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit(Dienstag)).ok());
        EXPECT_EQ(a.z().internet.slAbrechnungstakt, einheit::KeinTarif);
        EXPECT_EQ(a.z().internet.slTaktPreis, 0.0f);
        ASSERT_EQ(a.protokoll.hinweise.size(), 1);
        EXPECT_EQ(a.protokoll.hinweise[0].first, Hinweisart::ProvidertarifzeitUngueltig);
        EXPECT_TRUE(a.protokoll.hinweise[0].second.startsWith(
            u"Die Surfnet-Tarifzeit für den Zeitraum zwischen 10 und 11 Uhr hat keine gültige Zeiteinheit!"_s));
        a.laufen(0, 120);
        EXPECT_EQ(a.z().ProvGebühren, Geld());
    }
}

TEST(InternetTarifErmitteln, fehlenderTarifMeldetSich)
{
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Verschwunden"_s, {}, {}, zeit(Dienstag)).ok());
    EXPECT_EQ(a.z().internet.provName, u"Verschwunden"_s);
    EXPECT_EQ(a.z().internet.sProvPreisAnzeige, u"???"_s);
    ASSERT_EQ(a.protokoll.hinweise.size(), 1);
    EXPECT_EQ(a.protokoll.hinweise[0].first, Hinweisart::ProvidertarifFehlt);
    EXPECT_EQ(a.protokoll.hinweise[0].second,
              u"Der Internet-Tarif Verschwunden, der ursprünglich für dieses Verbindungsziel festgelegt worden war, "
              "ist in Vantor Tarimon nicht mehr als Internet-Tarif eingerichtet!\n\nBitte öffnen Sie daher Ihre "
              "Verbindungsziele und geben Sie einen anderen Internet-Tarif für dieses Verbindungsziel an. Oder fügen "
              "Sie Vantor Tarimon Verschwunden erneut als Internet-Tarif hinzu."_s);
    a.laufen(0, 100);
    EXPECT_EQ(a.z().cGesamt, Geld());
}

TEST(InternetTarifErmitteln, unlesbareTabelleBehaeltDenSchritt)
{
    Aufzeichnung a;
    a.internet.providerHinzufuegen(tarif());
    // Before 11:00 a step costs 0.01, from 11:00 on it costs 0.10.
    a.internet.bandHinzufuegen(Tariftage::Werktage, Surfnet, {0, 11, geld("0.60"), 60, 60.0f});
    a.internet.bandHinzufuegen(Tariftage::Werktage, Surfnet, {11, 24, geld("6.00"), 60, 60.0f});
    ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit("2004-06-15T10:59:00")).ok());
    a.laufen(0, 59);
    // With the source failing, the hour change at 11:00 returns the error and keeps the old step
    // price of 0.01 instead of taking the new band.
    a.internet.fehlerSetzen(Fehler{fehlernr::DateiGesperrt, u"gesperrt"_s});
    const Erfolg e = a.zaehler.TarifErmitteln(modus::Stundenwechsel, a.auswahl, zeit("2004-06-15T11:00:00"));
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.fehlernummer(), fehlernr::DateiGesperrt);
    EXPECT_FLOAT_EQ(a.z().internet.slTaktPreis, 0.01f);
}

// ---- long steps -----------------------------------------------------------

TEST(InternetTarifErmitteln, langeSchritteLaufenUeberVerbindungenWeiter)
{
    struct Fall {
        std::optional<std::int32_t> dauerVorher; // Null: no connection yet
        std::int32_t vorlauf;
        std::int32_t ersterSchritt; // t at which the first step is charged
    };
    // With 3600 s steps the lead time is 3600 minus the earlier Surfnet duration modulo 3600, or
    // 3600 when that remainder is 0. For example, 12600 mod 3600 = 1800 gives 1800, while 7200
    // gives 3600 and the first step is charged at once.
    for (const Fall& f : {Fall{1800, 1800, 1800}, Fall{3600 * 3 + 1800, 1800, 1800}, Fall{7200, 3600, 0},
                          Fall{std::nullopt, 3600, 0}}) {
        Aufzeichnung a;
        a.internet.providerHinzufuegen(tarif());
        ganzerTag(a, "0.90", 60, 3600.0f);
        if (f.dauerVorher) {
            Verbindungszeile v = verbindung("2004-06-01T10:00:00", "0.90");
            v.Dauer = *f.dauerVorher;
            a.internet.verbindungHinzufuegen(v);
            // A connection of another provider, which must not change the lead time.
            a.internet.verbindungHinzufuegen(verbindung("2004-06-02T10:00:00", "0", 0, 0, u"Anderer"_s));
        }
        ASSERT_TRUE(a.beginnen(Surfnet, {}, {}, zeit(Dienstag)).ok());
        EXPECT_EQ(a.z().internet.lBlockVorlauf, f.vorlauf);
        if (f.ersterSchritt > 0) {
            a.laufen(0, f.ersterSchritt - 1);
            EXPECT_EQ(a.z().ProvGebühren, Geld()) << f.vorlauf;
            a.laufen(f.ersterSchritt, f.ersterSchritt);
        } else {
            a.tick(0);
        }
        EXPECT_EQ(a.z().ProvGebühren, geld("0.90")) << f.vorlauf;
        a.laufen(f.ersterSchritt + 1, f.ersterSchritt + 3599);
        EXPECT_EQ(a.z().ProvGebühren, geld("0.90"));
        a.tick(f.ersterSchritt + 3600);
        EXPECT_EQ(a.z().ProvGebühren, geld("1.80"));
    }
}

// ---- tariffs that include the telephone charges ---------------------------

TEST(InternetTarifErmitteln, tarifMitTelefongebuehrenErsetztDenTelefontarif)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.EnthältTelefongebühren = 1;
    a.internet.providerHinzufuegen(p);
    ganzerTag(a, "0.60", 60, 60.0f);
    // With the telephone charges included, carrier and zone are cleared. The telephone unit
    // becomes 60 s at price 0, and the provider name stands in for the tariff text.
    ASSERT_TRUE(a.beginnen(Surfnet, u"Deutsche Telekom"_s, u"City"_s, zeit(Dienstag)).ok());
    const Tarifzustand& z = a.z();
    EXPECT_TRUE(a.auswahl.Carrier.isEmpty());
    EXPECT_TRUE(a.auswahl.Tarifzone.isEmpty());
    EXPECT_EQ(z.slEinheitSekunden, 60.0f);
    EXPECT_EQ(z.slEinheitPreis, 0.0f);
    EXPECT_EQ(z.sTarifverlauf, u"Surfnet"_s);
    EXPECT_EQ(z.sPreisAnzeige, u"1 Cent pro Durchlauf:"_s);
    EXPECT_EQ(z.internet.sProvGebührenBeschriftung, u"Gebühren:"_s);
    EXPECT_EQ(a.zaehler.Tariftext(a.auswahl), u"Surfnet"_s);
    // Steps at t = 0 and t = 60 cost 0.01 each, giving 0.02 in all, while the telephone charges
    // stay zero.
    a.laufen(0, 60);
    EXPECT_EQ(z.cTelefongebühren, Geld());
    EXPECT_EQ(z.cGesamt, geld("0.02"));
    EXPECT_EQ(a.zaehler.Einheitenanzeige(), u"2  ·  Restzeit: 60 sek"_s);
}

TEST(InternetTarifErmitteln, sekundentaktMitTelefongebuehren)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.EnthältTelefongebühren = 1;
    a.internet.providerHinzufuegen(p);
    // A 1 s step at 1.20 per hour costs 1.20 / 3600 per second, so 60 ticks come to 0.02.
    ganzerTag(a, "1.20", 60, 1.0f);
    ASSERT_TRUE(a.beginnen(Surfnet, u"Deutsche Telekom"_s, u"City"_s, zeit(Dienstag)).ok());
    EXPECT_EQ(a.z().sTarifHinweis, u"Diese Verbindung wird sekundengenau abgerechnet."_s);
    EXPECT_TRUE(a.z().fEinheitenwarnungAus);
    EXPECT_EQ(a.z().sEinheitenBeschriftung, u"Verbindungssekunden:"_s);
    a.laufen(0, 59);
    EXPECT_EQ(a.z().cGesamt, geld("0.02"));
}

TEST(InternetTarifErmitteln, freiminuteMitTelefongebuehrenUndUebergabe)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.EnthältTelefongebühren = 1;
    p.Freisekunden = 120;
    p.Übrig = 120;
    a.internet.providerHinzufuegen(p);
    ganzerTag(a, "1.80", 60, 30.0f); // 0.015 per 30 s
    ASSERT_TRUE(a.beginnen(Surfnet, u"Deutsche Telekom"_s, u"City"_s, zeit(Dienstag)).ok());
    EXPECT_EQ(a.z().slEinheitSekunden, 60.0f);
    EXPECT_EQ(a.z().sPreisAnzeige, u"Eine Freiminute:"_s);
    EXPECT_TRUE(a.z().internet.fKostenanzeigeVerborgen); // no per-connection fee
    EXPECT_TRUE(a.auswahl.Carrier.isEmpty());

    // During the 120 free seconds the unit shows 60 s and nothing is charged. At t = 120 the free
    // time ends, the unit switches to the 30 s step and the first paid step of 0.015 is charged at
    // once. The next step at t = 150 brings the total to 0.03.
    a.laufen(0, 119);
    EXPECT_EQ(a.z().cGesamt, Geld());
    a.tick(120);
    EXPECT_EQ(a.protokoll.freizeitAufgebrauchtBei, QList<std::int32_t>{120});
    EXPECT_EQ(a.z().slEinheitSekunden, 30.0f);
    EXPECT_EQ(a.z().sPreisAnzeige, u"1,5 Cent pro Durchlauf:"_s);
    EXPECT_EQ(a.z().cGesamt, geld("0.015"));
    // The free minutes are whole units; the steps count on from the third.
    EXPECT_EQ(a.zaehler.Einheitenanzeige(), u"3  ·  Restzeit: 30 sek"_s);
    a.laufen(121, 150);
    EXPECT_EQ(a.z().cGesamt, geld("0.03"));
    EXPECT_EQ(a.zaehler.Einheitenanzeige(), u"4  ·  Restzeit: 30 sek"_s);
}

// ---- loading --------------------------------------------------------------

TEST(InternettarifLaden, ohneTerminGiltDerErsteDesNaechstenMonats)
{
    for (const bool mitPflege : {true, false}) {
        Aufzeichnung a;
        Providerzeile p = tarif();
        // A row with a billing day but no date is given the first of the next month as its billing
        // date. Only with the list present is the row rewritten, and then its Abschlusstag becomes
        // 1.
        p.Abschlusstag = 17;
        p.NächsterAbschlusstermin.reset();
        a.internet.providerHinzufuegen(p);
        Providerliste pflege(a.internet);
        ASSERT_TRUE(a.zaehler.InternettarifLaden(Surfnet, zeit(Dienstag), mitPflege ? &pflege : nullptr).ok());
        EXPECT_EQ(a.z().internet.provNächsterAbrechnungstermin, QDate(2004, 7, 1));
        const Providerzeile gespeichert = *a.internet.zeile(Surfnet);
        if (mitPflege) {
            EXPECT_EQ(gespeichert.Abschlusstag, 1);
            EXPECT_EQ(gespeichert.NächsterAbschlusstermin, QDate(2004, 7, 1));
        } else {
            EXPECT_EQ(gespeichert.Abschlusstag, 17); // a price calculation writes nothing
            EXPECT_FALSE(gespeichert.NächsterAbschlusstermin.has_value());
        }
    }
}

TEST(InternettarifLaden, vergangenerTerminBeginntDenNeuenZeitraum)
{
    struct Fall {
        const char* was;
        bool mitPflege;
        bool schreibfehler;
        bool zeileGewechselt;
    };
    // The stored date of 1 June has passed by 15 June. In every case the state in memory moves to
    // 1 July and refills 3600 free seconds, but the row changes only when the list is present and
    // writing succeeds.
    for (const Fall& f : {Fall{"mit Pflege", true, false, true}, Fall{"ohne Pflege", false, false, false},
                          Fall{"Zeile nicht schreibbar", true, true, false}}) {
        Aufzeichnung a;
        Providerzeile p = tarif();
        p.NächsterAbschlusstermin = QDate(2004, 6, 1);
        p.Freisekunden = 3600;
        p.Übrig = 0;
        p.DatenvolumenZeitraumAngefallenBytes = Geld::ausGanzen(777);
        a.internet.providerHinzufuegen(p);
        a.internet.verbindungHinzufuegen(verbindung("2004-05-31T22:00:00", "0", 500, 500));
        // The stored 777 bytes are ignored and the volume is counted from 1 June: 30 + 12 = 42.
        // The 1000 bytes of 31 May are left out.
        a.internet.verbindungHinzufuegen(verbindung("2004-06-01T00:10:00", "0", 30, 12));
        if (f.schreibfehler)
            a.internet.schreibfehlerSetzen(Fehler{fehlernr::Schreibgeschuetzt, u"schreibgeschützt"_s});
        Providerliste pflege(a.internet);
        // Finishes however the rows answer: it must never wait for a row that
        // cannot change.
        ASSERT_TRUE(a.zaehler.InternettarifLaden(Surfnet, zeit(Dienstag), f.mitPflege ? &pflege : nullptr).ok());
        const Internettarifzustand& i = a.z().internet;
        EXPECT_EQ(i.provNächsterAbrechnungstermin, QDate(2004, 7, 1)) << f.was;
        EXPECT_EQ(i.ProvFreiminutenRest, 3600) << f.was;
        EXPECT_EQ(i.provFreiminutenRestBeginn, 3600) << f.was;
        // The period volume starts again, from the connections of the new period.
        EXPECT_EQ(i.cTrafficAngefallenVorher, Geld::ausGanzen(42)) << f.was;
        const Providerzeile gespeichert = *a.internet.zeile(Surfnet);
        EXPECT_EQ(gespeichert.NächsterAbschlusstermin, f.zeileGewechselt ? QDate(2004, 7, 1) : QDate(2004, 6, 1))
            << f.was;
        EXPECT_EQ(gespeichert.Übrig, f.zeileGewechselt ? 3600 : 0) << f.was;
    }
}

TEST(InternettarifLaden, zeitraumsummenAbDemLetztenAbschlusstermin)
{
    // Billing day 1: the period began on 1 June; 31 May belongs to May.
    struct Fall {
        int umfang;
        std::int64_t volumen;
    };
    // Umfang 1 counts sent and received bytes (1000+2000+100+200 = 3300), 2 counts received bytes
    // (2200) and 3 counts sent bytes (1100). The fees are 0.40 + 0.35 = 0.75 in each case.
    for (const Fall& f : {Fall{1, 3300}, Fall{2, 2200}, Fall{3, 1100}}) {
        Aufzeichnung a;
        Providerzeile p = tarif();
        p.Maximalgebühr = geld("10.00");
        p.DatenvolumenUmfang = f.umfang;
        a.internet.providerHinzufuegen(p);
        a.internet.verbindungHinzufuegen(verbindung("2004-05-31T23:59:00", "7.00", 5000, 5000));
        a.internet.verbindungHinzufuegen(verbindung("2004-06-01T00:00:00", "0.40", 1000, 2000));
        a.internet.verbindungHinzufuegen(verbindung("2004-06-14T18:00:00", "0.35", 100, 200));
        a.internet.verbindungHinzufuegen(verbindung("2004-06-14T19:00:00", "3.00", 9000, 9000, u"Anderer"_s));
        ASSERT_TRUE(a.zaehler.InternettarifLaden(Surfnet, zeit(Dienstag)).ok());
        EXPECT_EQ(a.z().internet.cMaximalgebühr, geld("10.00"));
        EXPECT_EQ(a.z().internet.cProvGebührenZeitraum, geld("0.75"));
        EXPECT_EQ(a.z().internet.cTrafficAngefallenVorher, Geld::ausGanzen(f.volumen)) << f.umfang;
    }
}

TEST(InternettarifLaden, gespeichertesPeriodenvolumenGiltOhneNachzaehlen)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    // A stored period volume is taken as it is, without adding the connection's two bytes. A Null
    // Basis becomes 1024 and a Null Umfang becomes 1.
    p.DatenvolumenZeitraumAngefallenBytes = Geld::ausGanzen(5000000000); // above 4 GiB
    a.internet.providerHinzufuegen(p);
    a.internet.verbindungHinzufuegen(verbindung("2004-06-02T10:00:00", "0", 1, 1));
    ASSERT_TRUE(a.zaehler.InternettarifLaden(Surfnet, zeit(Dienstag)).ok());
    EXPECT_EQ(a.z().internet.cTrafficAngefallenVorher, Geld::ausGanzen(5000000000));
    EXPECT_EQ(a.z().internet.lProvDatenvolumenBasis, 1024);
    EXPECT_EQ(a.z().internet.lDatenvolumenUmfang, 1);
}

TEST(InternettarifLaden, freizeitUndFreivolumenTexte)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    // 37800 s is 10 h 30 min, or 630 minutes. With Übrig 0 and the volume quota used up, both
    // hints name the next billing date. 2000000000 bytes at Basis 1000 are shown as 2000 MB.
    p.Freisekunden = 37800;
    p.Übrig = 0;
    p.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(2000000000);
    p.DatenvolumenZeitraumAngefallenBytes = Geld::ausGanzen(2000000000);
    p.DatenvolumenBasis = 1000;
    a.internet.providerHinzufuegen(p);
    ASSERT_TRUE(a.zaehler.InternettarifLaden(Surfnet, zeit(Dienstag)).ok());
    const Internettarifzustand& i = a.z().internet;
    EXPECT_EQ(i.sFreizeitAnzeige, u"10 h, 30 min"_s);
    EXPECT_EQ(i.sFreizeitHinweis, u"Ihre Surfnet-Freiminuten sind für diesen Abrechnungsmonat aufgebraucht. Sie "
                                  "erhalten am 1. Juli erneut 630 Freiminuten."_s);
    EXPECT_EQ(i.sFreivolumenHinweis, u"Ihr Surfnet-Freivolumen ist für diesen Abrechnungsmonat aufgebraucht. Sie "
                                     "erhalten am 1. Juli erneut 2000 MB an Freivolumen."_s);
    EXPECT_EQ(Internettexte::freizeit(36000), u"10 h"_s);
    EXPECT_EQ(Internettexte::datum(QDate(2004, 3, 5)), u"5. März"_s);
}

TEST(InternettarifLaden, volumenpreisBeschriftung)
{
    struct Fall {
        Land land;
        float preis;
        std::int64_t einheit;
        const char16_t* text;
    };
    // 2621440 bytes is 2.5 × 1048576, shown as "2,5 MB", and 524288 is shown as ",5 MB" without a
    // leading zero. Switzerland shows francs with three decimals.
    for (const Fall& f : {Fall{Land::Deutschland, 0.01f, 1048576, u"1,00 Cent pro MB"},
                          Fall{Land::Oesterreich, 0.0125f, 1000000, u"1,25 Cent pro 1000 KB"},
                          Fall{Land::Deutschland, 1.5f, 1073741824, u"150,00 Cent pro GB"},
                          Fall{Land::Deutschland, 0.05f, 2621440, u"5,00 Cent pro 2,5 MB"},
                          Fall{Land::Deutschland, 0.05f, 524288, u"5,00 Cent pro ,5 MB"},
                          Fall{Land::Deutschland, 0.05f, 10485760, u"5,00 Cent pro 10 MB"},
                          Fall{Land::Schweiz, 0.02f, 1048576, u"Fr. 0.020 pro MB"}}) {
        const Anzeigeformat format = Aufzeichnung::formatFuer(f.land);
        EXPECT_EQ(Internettexte::volumenpreis(f.preis, f.einheit, format), QString::fromUtf16(f.text));
    }

    // Loaded: shown at once when there is no free volume to use first.
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.DatenvolumenEinheitPreis = 0.01f;
    p.DatenvolumenEinheitBytes = Geld(); // 0 counts as one megabyte
    a.internet.providerHinzufuegen(p);
    // With no free volume, the volume price is shown as soon as recording starts. The download
    // calculator is switched on and the units are hidden.
    ASSERT_TRUE(a.beginnen(Surfnet, u"Deutsche Telekom"_s, u"City"_s, zeit(Dienstag)).ok());
    EXPECT_EQ(a.z().internet.cTrafficEinheitBytes, Geld::ausGanzen(1048576));
    EXPECT_EQ(a.z().internet.sVolumenPreisAnzeige, u"1,00 Cent pro MB"_s);
    EXPECT_TRUE(a.z().internet.fDownloadrechner);
    EXPECT_TRUE(a.z().fEinheitenVerborgen);
}

TEST(InternettarifLaden, datenbankfehlerLaesstDieAufzeichnungOhneInternettarif)
{
    Aufzeichnung a;
    Providerzeile p = tarif();
    p.Maximalgebühr = geld("5.00");
    a.internet.providerHinzufuegen(p);
    // When reading fails, loading returns the error code and leaves no provider loaded.
    a.internet.fehlerSetzen(Fehler{fehlernr::DatenbankNichtGefunden, u"fehlt"_s});
    const Erfolg e = a.zaehler.InternettarifLaden(Surfnet, zeit(Dienstag));
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.fehlernummer(), fehlernr::DatenbankNichtGefunden);
    EXPECT_TRUE(a.z().internet.provName.isEmpty());

    // A counter without Internet tariffs cannot load one either.
    TarifdatenImSpeicher daten;
    // A counter built only over telephone data has no Internet source, so loading fails and no
    // provider name is set.
    Kostenzaehler ohne(daten);
    EXPECT_FALSE(ohne.InternettarifLaden(Surfnet, zeit(Dienstag)).ok());
    EXPECT_TRUE(ohne.zustand().internet.provName.isEmpty());
}

} // namespace
} // namespace tarimon::tarife::test
