// The running cost of a recording tick by tick: units paid in advance, the
// remaining unit time, the switch to a new tariff at the unit boundary (at
// once in Austria), seconds-exact zones, units that last the whole call,
// callbacks and the minimum charge.
#include "TarifTesthilfen.h"

#include <gtest/gtest.h>

namespace tarimon::tarife::test {
namespace {

// One expected state: once the recording has run up to second t, the phone charges must equal
// kosten, a decimal string turned into money by geld. The fields rest and einheiten are compared
// only when they are 0 or more.
struct Stand {
    std::int32_t t;
    const char* kosten;
    std::int32_t rest = -1; // -1: not checked
    // Compared with the whole part of slEinheitenzahl. That field is a float and can hold a
    // fraction of a unit.
    std::int32_t einheiten = -1;
};

// Runs the recording tick by tick and checks the listed seconds.
void pruefen(Aufzeichnung& a, std::initializer_list<Stand> staende)
{
    // Each entry runs from one second after the previous checked second up to its own t, starting
    // at 0. No second is ticked twice, so the list must be in ascending order of t.
    std::int32_t t = 0;
    for (const Stand& s : staende) {
        a.laufen(t, s.t);
        t = s.t + 1;
        EXPECT_EQ(a.z().cTelefongebühren, geld(s.kosten)) << "t = " << s.t;
        // Checked at every listed second, whatever else the entry tests: the total is the phone
        // charges plus the base fee.
        EXPECT_EQ(a.z().cGesamt, a.z().cTelefongebühren + a.z().cGrundgebühr) << "t = " << s.t;
        if (s.rest >= 0) {
            EXPECT_EQ(a.z().lRestzeit, s.rest) << "t = " << s.t;
        }
        if (s.einheiten >= 0) {
            EXPECT_EQ(static_cast<int>(std::floor(a.z().slEinheitenzahl)), s.einheiten) << "t = " << s.t;
        }
    }
}

// A carrier of the tariff tables whose weekday bands the test gives.
struct Tabellencarrier {
    // Adds a zone of the carrier Nordnetz. abrechnungsart, beginn and schritte go into the zone
    // row unchanged and default to 0; the seconds-exact tests below pass 1, 60 and 1.
    static void zone(Aufzeichnung& a, const QString& name, int abrechnungsart = 0, float beginn = 0, float schritte = 0)
    {
        Tarifzonenzeile z;
        z.Carriername = u"Nordnetz"_s;
        z.Tarifzone = name;
        z.Abrechnungsart = abrechnungsart;
        z.BeginnSekundenGenau = beginn;
        z.SchritteSekundenGenau = schritte;
        a.daten.zoneHinzufuegen(z);
    }
    // Adds a band for Tariftage::Werktage only, from hour von to hour bis, costing preis per unit
    // of einheit seconds. Weekend bands need a direct bandHinzufuegen call, as in
    // nordnetzEinrichten.
    static void band(Aufzeichnung& a, const QString& zone, int von, int bis, const QString& name, const char* preis,
                     float einheit)
    {
        a.daten.bandHinzufuegen(Tariftage::Werktage, u"Nordnetz"_s, zone, {von, bis, name, geld(preis), einheit});
    }
};

// City at 10:00 on a weekday is Tag, with 90 s at 0.06. Units are charged at seconds 0, 90 and
// 180, and inside each unit the rest counts down from 90 to 1.
TEST(KostenBerechnen, einheitenWerdenImVorausBezahlt)
{
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"City"_s, zeit("2004-06-15T10:00:00")).ok()); // Tag, 90 s
    pruefen(a, {{0, "0.06", 90, 1},
                {1, "0.06", 89, 1},
                {89, "0.06", 1, 1},
                {90, "0.12", 90, 2},
                {179, "0.12", 1, 2},
                {180, "0.18", 90, 3}});
    // The display joins the whole unit count and the rest in seconds: 3 units and 90 s at second
    // 180.
    EXPECT_EQ(a.zaehler.Einheitenanzeige(), u"3  ·  Restzeit: 90 sek"_s);
    EXPECT_EQ(a.zaehler.Fortschrittswert(), 1);
}

TEST(KostenBerechnen, restzeitKurzerBruchteilEinheiten)
{
    Aufzeichnung a;
    // Units of 3.34 s fall due at 0, 3.34 and 6.68, so they are charged at the first whole seconds
    // 0, 4 and 7. At t = 3 the first unit has 0.34 s left, shown as 0. At t = 4 the second unit,
    // ending at 6.68, has 2.68 s left, shown as 3.
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"Neuseeland"_s, zeit("2004-06-15T10:00:00")).ok()); // 3.34 s
    pruefen(a, {{0, "0.06", 3, 1}, {3, "0.06", 0, 1}, {4, "0.12", 3, 2}, {6, "0.12", 1, 2}, {7, "0.18", 3, 3}});

    // Half seconds round to the even second.
    Aufzeichnung b;
    // A Nordnetz zone with a 2.5 s unit all day. At t = 1, 1.5 s are left and shown as 2; at t =
    // 2, 0.5 s are left and shown as 0. At t = 3 the second unit, begun at 2.5 and ending at 5, is
    // charged with 2 s left.
    Tabellencarrier::zone(b, u"Halb"_s);
    Tabellencarrier::band(b, u"Halb"_s, 0, 24, u"Takt"_s, "0.01", 2.5f);
    ASSERT_TRUE(b.beginnen(u"Nordnetz"_s, u"Halb"_s, zeit("2004-06-15T10:00:00")).ok());
    pruefen(b, {{1, "0.01", 2}, {2, "0.01", 0}, {3, "0.02", 2}});
}

TEST(KostenBerechnen, neuerTarifAbDerNaechstenEinheit)
{
    // City at 17:59:10: Tag (90 s). At 18:00 the running unit has 40 s left and
    // runs out; then Abend (240 s) begins with a new unit at the same price.
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"City"_s, zeit("2004-06-15T17:59:10")).ok());
    // At t = 50 the clock reaches 18:00:00. The unit begun at 0 runs to 90, so 40 s are left and
    // the tariff name is still Tag.
    a.laufen(0, 50);
    EXPECT_EQ(a.z().lRestzeit, 40);
    EXPECT_EQ(a.z().sTarifzeit, u"Tag"_s);
    // At 90 the Abend unit is charged at the same 0.06 and the rest jumps to 240. The next charge
    // falls at 90 + 240 = 330.
    pruefen(a, {{89, "0.06", 1, 1}, {90, "0.12", 240, 2}, {329, "0.12", 1, 2}, {330, "0.18", 240, 3}});
    // The segment data record where Abend starts (second 90) and how many Tag units came before it
    // (1).
    EXPECT_EQ(a.z().slEinheitenVorher, 1.0f);
    EXPECT_EQ(a.z().lSegmentBeginn, 90);
    EXPECT_EQ(a.z().bTarifStunde, 18);
    EXPECT_EQ(a.z().sTarifverlauf, u"Tag, Abend"_s);
    EXPECT_EQ(a.z().sEinheitenBeschriftung, u"Einheiten à 240 sek:"_s);
    // The hourly tasks ran on every tick of the wait and at the take-over.
    EXPECT_EQ(a.protokoll.stundenaufgabenBei.first(), 50);
    EXPECT_EQ(a.protokoll.stundenaufgabenBei.last(), 90);

    ASSERT_EQ(a.protokoll.wechsel.size(), 1);
    const Tarifwechselmeldung& m = a.protokoll.wechsel[0];
    EXPECT_EQ(m.sUhrzeit, u"Es wurde inzwischen 18 Uhr."_s);
    EXPECT_EQ(m.sTarifVorher, u"Tag"_s);
    EXPECT_EQ(m.sTarifNachher, u"Abend"_s);
    EXPECT_EQ(m.sEinheitVorher, u"90 sek"_s);
    EXPECT_EQ(m.sEinheitNachher, u"240 sek"_s);
    // Tag: 0.06 per 90 s is 0.04 per minute and 2.40 per hour. Abend: 0.06 per 240 s is 0.015 per
    // minute, shown as 0,02, and 0.90 per hour.
    EXPECT_EQ(m.sKostenVorher, u"0,04 €/min;  2,40 €/h"_s);
    EXPECT_EQ(m.sKostenNachher, u"0,02 €/min;  0,90 €/h"_s);
    // Per quarter hour, 2.40 / 4 = 0.60 against 0.90 / 4 = 0.225, a difference of 0.375 shown as
    // 0,38.
    EXPECT_EQ(m.sViertelstunde, u"Sie brauchen pro Viertelstunde 0,38 € weniger zu bezahlen als vorher."_s);
    EXPECT_FALSE(m.fTeurer);
}

TEST(KostenBerechnen, neuerPreisBeimNationalenTarif)
{
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"Deutschland"_s, zeit("2004-06-15T17:59:30")).ok());
    // Units are 60 s, the first at 0.122 (Tag). 18:00 is reached at t = 30, but the Freizeit price
    // of 0.061 is first charged at the unit boundary t = 60, giving 0.183, and again at 120,
    // giving 0.244.
    pruefen(a, {{59, "0.122"}, {60, "0.183"}, {120, "0.244"}});
    EXPECT_EQ(a.z().sTarifverlauf, u"Tag, Freizeit"_s);
    ASSERT_EQ(a.protokoll.wechsel.size(), 1);
    const Tarifwechselmeldung& m = a.protokoll.wechsel[0];
    EXPECT_EQ(m.sEinheitVorher, u"60 sek (à 12,2 Ct.)"_s);
    EXPECT_EQ(m.sEinheitNachher, u"60 sek (à 6,1 Ct.)"_s);
    // National calls of Telekom are compared per minute only.
    EXPECT_EQ(m.sKostenVorher, u"0,12 €/min"_s);
    EXPECT_EQ(m.sKostenNachher, u"0,06 €/min"_s);
    // 15 minutes at 12.2 ct cost 1.83 and at 6.1 ct cost 0.915, a difference of 0.915 shown as
    // 0,92.
    EXPECT_EQ(m.sViertelstunde, u"Sie brauchen pro Viertelstunde 0,92 € weniger zu bezahlen als vorher."_s);
}

// Runs the same call once as Germany and once as Austria, which differ in when the new hour's
// price is taken over.
class StundenwechselJeLand : public ::testing::TestWithParam<Land> {};

// 0.10 per minute until 18 o'clock, 0.05 from then on; the call starts 17:59:30.
TEST_P(StundenwechselJeLand, uebernahmeDesNeuenPreises)
{
    Aufzeichnung a(GetParam());
    Tabellencarrier::zone(a, u"Ort"_s);
    Tabellencarrier::band(a, u"Ort"_s, 0, 18, u"Tag"_s, "0.1", 60);
    Tabellencarrier::band(a, u"Ort"_s, 18, 24, u"Abend"_s, "0.05", 60);
    ASSERT_TRUE(a.beginnen(u"Nordnetz"_s, u"Ort"_s, zeit("2004-06-15T17:59:30")).ok());
    if (GetParam() == Land::Oesterreich) {
        // Austria switches at once and charges the running unit again.
        pruefen(a, {{29, "0.1"}, {30, "0.15"}, {59, "0.15"}, {60, "0.2"}, {119, "0.2"}, {120, "0.25"}});
        EXPECT_EQ(a.z().lSegmentBeginn, 0);
        EXPECT_EQ(a.z().slEinheitenVorher, 0.0f);
    } else {
        // At t = 30, 30 s of the first 0.10 unit are left, and it runs to its end at 60. There the
        // first 0.05 unit brings 0.15 with 60 s left and 2 units; the next, at 120, brings 0.2.
        pruefen(a, {{29, "0.1"}, {30, "0.1", 30}, {59, "0.1"}, {60, "0.15", 60, 2}, {119, "0.15"}, {120, "0.2"}});
        EXPECT_EQ(a.z().lSegmentBeginn, 60);
        EXPECT_EQ(a.z().slEinheitenVorher, 1.0f);
    }
    EXPECT_EQ(a.z().sTarifverlauf, u"Tag, Abend"_s);
    ASSERT_EQ(a.protokoll.wechsel.size(), 1);
    // The change message shows the old unit with its price in cents: 0.1 becomes 10 Ct.
    EXPECT_EQ(a.protokoll.wechsel[0].sEinheitVorher, u"60 sek (à 10 Ct.)"_s);
}

INSTANTIATE_TEST_SUITE_P(Laender, StundenwechselJeLand, ::testing::Values(Land::Deutschland, Land::Oesterreich));

// ---- ticks that skip seconds -------------------------------------------------

// A recording whose ticks do not come every second - the live ones come every
// 700 ms and a late one jumps - must end up with the figures of one that sees
// every second: the new hour's tariff begins at the unit boundary even when no
// tick lands on it.
struct Sprungfall {
    const char* name;
    Land land;
    const char* beginn;
    const char16_t* carrier; // "Nordnetz": the tables below
    const char16_t* zone;
    bool mitSurfnet; // an Internet tariff whose step price doubles at 18:00
    std::int32_t dauer;
};

// Lets gtest print a case by its name alone instead of its raw bytes.
void PrintTo(const Sprungfall& f, std::ostream* os)
{
    *os << f.name;
}

// Nordnetz "Ort": 45 s at 0.08 until 18:00 and 30 s at 0.05 from then on,
// on weekends 120 s at 0.03 all day.
void nordnetzEinrichten(Aufzeichnung& a)
{
    Tabellencarrier::zone(a, u"Ort"_s);
    Tabellencarrier::band(a, u"Ort"_s, 0, 18, u"Tag"_s, "0.08", 45);
    Tabellencarrier::band(a, u"Ort"_s, 18, 24, u"Abend"_s, "0.05", 30);
    // The weekend band is added directly because Tabellencarrier::band fills only weekdays. It
    // gives the case that starts shortly before midnight into Saturday its tariff change.
    a.daten.bandHinzufuegen(Tariftage::Wochenenden, u"Nordnetz"_s, u"Ort"_s,
                            {0, 24, u"Wochenende"_s, geld("0.03"), 120});
}

void surfnetEinrichten(Aufzeichnung& a)
{
    // The provider row needs a billing day and a next billing date to be accepted for the Internet
    // part of the recording.
    Providerzeile p;
    p.Providername = u"Surfnet"_s;
    p.Abschlusstag = 1;
    p.NächsterAbschlusstermin = QDate(2004, 7, 1);
    a.internet.providerHinzufuegen(p);
    // The same two bands on weekdays and weekends, 0.60 until 18 o'clock and 1.20 from then on.
    // The step price therefore doubles at the hour change whatever the day.
    for (const Tariftage tage : {Tariftage::Werktage, Tariftage::Wochenenden}) {
        a.internet.bandHinzufuegen(tage, u"Surfnet"_s, {0, 18, geld("0.60"), 60, 60.0f});
        a.internet.bandHinzufuegen(tage, u"Surfnet"_s, {18, 24, geld("1.20"), 60, 60.0f});
    }
}

Erfolg sprungfallBeginnen(Aufzeichnung& a, const Sprungfall& f)
{
    // The Nordnetz tables are added only when the case names that carrier; Deutsche Telekom zones
    // need no tables here.
    const QString carrier = QString::fromUtf16(f.carrier);
    if (carrier == u"Nordnetz"_s)
        nordnetzEinrichten(a);
    // Without Surfnet the call starts with carrier and zone only. With it, the provider is set up
    // and passed first; the Internet-only case gives carrier and zone as empty.
    if (!f.mitSurfnet)
        return a.beginnen(carrier, QString::fromUtf16(f.zone), zeit(f.beginn));
    surfnetEinrichten(a);
    return a.beginnen(u"Surfnet"_s, carrier, QString::fromUtf16(f.zone), zeit(f.beginn));
}

// The figures of a tick, and the segments they are counted in.
QString tickstand(const Tarifzustand& z)
{
    // Joins all figures of one tick into one string, money at four decimals and the unit count as
    // a whole number. One comparison then covers every field, and a mismatch prints them all.
    return u"Telefon %1, Provider %2, Gesamt %3, Einheiten %4, Rest %5, Tarif %6; Segment ab %7 nach %8 Einheiten "
           "für %9; Internet ab %10 nach %11"_s
               .arg(z.cTelefongebühren.toText(4), z.ProvGebühren.toText(4), z.cGesamt.toText(4))
               .arg(static_cast<int>(std::floor(z.slEinheitenzahl)))
               .arg(z.lRestzeit)
               .arg(z.sTarifverlauf)
               .arg(z.lSegmentBeginn)
               .arg(z.slEinheitenVorher)
               .arg(z.cKostenVorher.toText(4))
               .arg(z.internet.lProvSegmentBeginn)
               .arg(z.internet.cProvGebührenVorher.toText(4));
}

class SpringendeTicks : public ::testing::TestWithParam<Sprungfall> {};

TEST_P(SpringendeTicks, rechnenWieEinTickJedeSekunde)
{
    const Sprungfall& f = GetParam();
    Aufzeichnung jedeSekunde(f.land);
    ASSERT_TRUE(sprungfallBeginnen(jedeSekunde, f).ok());
    QStringList erwartet;
    // Reference run: one tick for each second from 0 to dauer, with the state after second t
    // stored at index t.
    for (std::int32_t t = 0; t <= f.dauer; ++t) {
        jedeSekunde.tick(t);
        erwartet << tickstand(jedeSekunde.z());
    }
    // Guards the case itself: either two tariff names appear in the history or the Internet
    // segment began after 0. Otherwise the comparison would say nothing about an hour change.
    ASSERT_TRUE(jedeSekunde.z().sTarifverlauf.contains(u',') || jedeSekunde.z().internet.lProvSegmentBeginn > 0)
        << f.name << ": the tariff must change during the call";

    // Every step length, with the ticks landing on every possible second.
    for (const std::int32_t schritt : {1, 2, 3, 7}) {
        for (std::int32_t erster = 1; erster <= schritt; ++erster) {
            Aufzeichnung a(f.land);
            ASSERT_TRUE(sprungfallBeginnen(a, f).ok());
            // Second 0 is always ticked, so the first unit is charged before the jumps start.
            a.tick(0);
            for (std::int32_t t = erster; t <= f.dauer; t += schritt) {
                a.tick(t);
                // The state after a jump to t must equal the per-second state at t, so seconds
                // skipped between ticks have to be made up.
                if (tickstand(a.z()) != erwartet[t]) {
                    ADD_FAILURE() << f.name << ", alle " << schritt << " s ab " << erster << ", t = " << t
                                  << "\n  gesprungen: " << tickstand(a.z()).toStdString()
                                  << "\n  sekündlich: " << erwartet[t].toStdString();
                    // Ends this run at its first mismatch so one difference is reported once; the
                    // other step and offset runs still go on.
                    break;
                }
            }
        }
    }
}

// Each start lies seconds before an hour change, or before midnight, so the change falls inside a
// running unit.
const Sprungfall Sprungfaelle[] = {
    {"Deutschland um 18 Uhr", Land::Deutschland, "2004-06-15T17:59:30", u"Deutsche Telekom", u"Deutschland", false,
     200},
    {"Deutschland um 21 Uhr", Land::Deutschland, "2004-06-15T20:59:45", u"Deutsche Telekom", u"Deutschland", false,
     200},
    {"City um 18 Uhr", Land::Deutschland, "2004-06-15T17:59:10", u"Deutsche Telekom", u"City", false, 400},
    {"City um 9 Uhr", Land::Deutschland, "2004-06-15T08:59:20", u"Deutsche Telekom", u"City", false, 500},
    {"Datenbanktarif um 18 Uhr", Land::Deutschland, "2004-06-15T17:59:50", u"Nordnetz", u"Ort", false, 200},
    {"Datenbanktarif in den Samstag", Land::Deutschland, "2004-06-18T23:59:40", u"Nordnetz", u"Ort", false, 400},
    // A unit begins in the last second before six; Austria charges it again
    // at the new price at once.
    {"Datenbanktarif in Österreich", Land::Oesterreich, "2004-06-15T17:59:14", u"Nordnetz", u"Ort", false, 200},
    {"City mit Internet-Tarif", Land::Deutschland, "2004-06-15T17:59:10", u"Deutsche Telekom", u"City", true, 400},
    {"Nur Internet-Tarif", Land::Deutschland, "2004-06-15T17:59:30", u"", u"", true, 200},
};

INSTANTIATE_TEST_SUITE_P(Stundenwechsel, SpringendeTicks, ::testing::ValuesIn(Sprungfaelle));

// Tag: 0.03 per 120 s is 0.015 per minute, shown as 0,02, and 0.90 per hour. Superspar: 0.1 per 30
// s is 0.20 per minute and 12.00 per hour. Per quarter hour that is 3.00 - 0.225 = 2.775, shown as
// 2,78.
TEST(KostenBerechnen, teurererTarifWirdRotAngekuendigt)
{
    Aufzeichnung a;
    Tabellencarrier::zone(a, u"Ort"_s);
    Tabellencarrier::band(a, u"Ort"_s, 0, 18, u"Tag"_s, "0.03", 120);
    Tabellencarrier::band(a, u"Ort"_s, 18, 24, u"Superspar"_s, "0.1", 30);
    ASSERT_TRUE(a.beginnen(u"Nordnetz"_s, u"Ort"_s, zeit("2004-06-15T17:59:00")).ok());
    a.laufen(0, 120);
    // The band name Superspar appears with tarif appended, both in the history and in the message.
    EXPECT_EQ(a.z().sTarifverlauf, u"Tag, Superspartarif"_s);
    ASSERT_EQ(a.protokoll.wechsel.size(), 1);
    const Tarifwechselmeldung& m = a.protokoll.wechsel[0];
    EXPECT_EQ(m.sTarifNachher, u"Superspartarif"_s);
    EXPECT_EQ(m.sKostenVorher, u"0,02 €/min;  0,90 €/h"_s);
    EXPECT_EQ(m.sKostenNachher, u"0,20 €/min;  12,00 €/h"_s);
    EXPECT_EQ(m.sViertelstunde, u"Sie müssen pro Viertelstunde 2,78 € mehr bezahlen als vorher."_s);
    EXPECT_TRUE(m.fTeurer);
}

TEST(KostenBerechnen, gleicherTarifNachDemStundenwechselAendertNichts)
{
    Aufzeichnung a;
    // Abend with 240 s holds both before and after 20:00. Units fall at 0 and 240 only, and no
    // message is logged, although the hour was looked up again (bTarifStunde 20).
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"City"_s, zeit("2004-06-15T19:59:00")).ok()); // Abend 240 s
    pruefen(a, {{239, "0.06"}, {240, "0.12"}, {300, "0.12"}});
    EXPECT_EQ(a.z().bTarifStunde, 20);
    EXPECT_EQ(a.z().lSegmentBeginn, 0);
    EXPECT_EQ(a.z().slEinheitenVorher, 0.0f);
    EXPECT_EQ(a.z().sTarifverlauf, u"Abend"_s);
    EXPECT_TRUE(a.protokoll.wechsel.isEmpty());
}

TEST(KostenBerechnen, sekundengenauMitMindestbetrag)
{
    // From second 60 on per second at 0.02 per minute; before, 59 seconds' worth.
    Aufzeichnung a;
    // Abrechnungsart 1 with beginn 60 and schritte 1 makes the zone seconds-exact from second 60.
    Tabellencarrier::zone(a, u"Sek"_s, 1, 60, 1);
    Tabellencarrier::band(a, u"Sek"_s, 0, 24, u"Tag"_s, "0.02", 60);
    ASSERT_TRUE(a.beginnen(u"Nordnetz"_s, u"Sek"_s, zeit("2004-06-15T10:00:00")).ok());
    // From t = 60 the charge covers t + 1 seconds at 0.02 / 60 per second. So t = 60 gives 61 s =
    // 0.0203, t = 119 gives 120 s = 0.04, and t = 2999 gives 3000 s = 1. Up to t = 59 it stays at
    // 59 s = 0.0197.
    pruefen(a, {{0, "0.0197"}, {59, "0.0197"}, {60, "0.0203"}, {119, "0.04"}, {299, "0.1"}, {2999, "1"}});
}

TEST(KostenBerechnen, fehlenderTarifBeimBeginnWirdZurNaechstenStundeNachgeholt)
{
    Aufzeichnung a;
    // The bands cover hours 0 to 7 and 9 to 24, leaving 7 and 8 o'clock without a tariff; the call
    // starts at 8:59.
    Tabellencarrier::zone(a, u"Lücke"_s);
    Tabellencarrier::band(a, u"Lücke"_s, 0, 7, u"Nacht"_s, "0.02", 60);
    Tabellencarrier::band(a, u"Lücke"_s, 9, 24, u"Tag"_s, "0.1", 60);
    ASSERT_TRUE(a.beginnen(u"Nordnetz"_s, u"Lücke"_s, zeit("2004-06-15T08:59:00")).ok());
    EXPECT_EQ(a.z().sPreisAnzeige, u"Tarifzeit fehlt!"_s);
    // With no tariff nothing is charged, the rest shows 32000 and one unit is counted. At t = 60
    // (9:00) Tag is charged: 0.1 with rest 60. The next unit falls at 120.
    pruefen(a, {{59, "0", 32000, 1}, {60, "0.1", 60, 2}, {119, "0.1"}, {120, "0.2", 60, 3}});
    EXPECT_EQ(a.z().sTarifverlauf, u"Tag"_s);
    EXPECT_EQ(a.z().sPreisAnzeige, u"10 Cent pro Durchlauf:"_s);
}

TEST(KostenBerechnen, tarifluekeMittenInDerVerbindung)
{
    // 6:59 Nacht; 7 and 8 o'clock have no tariff (one unit at the last price
    // stands for them); from 9 o'clock Tag is charged again.
    Aufzeichnung a;
    Tabellencarrier::zone(a, u"Lücke"_s);
    Tabellencarrier::band(a, u"Lücke"_s, 0, 7, u"Nacht"_s, "0.02", 60);
    Tabellencarrier::band(a, u"Lücke"_s, 9, 24, u"Tag"_s, "0.1", 60);
    ASSERT_TRUE(a.beginnen(u"Nordnetz"_s, u"Lücke"_s, zeit("2004-06-15T06:59:00")).ok());
    // t = 60 is 7:00, where one unit at the last Nacht price, 0.02, is added. The rest shows 32000
    // until t = 7260 (9:00), from which Tag adds 0.1 per 60 s.
    pruefen(a, {{59, "0.02", 1, 1},
                {60, "0.04", 32000, 2},
                {7259, "0.04", 32000, 2},
                {7260, "0.14", 60, 3},
                {7320, "0.24", 60, 4}});
    ASSERT_EQ(a.protokoll.hinweise.size(), 2); // at 7 and at 8 o'clock
    EXPECT_TRUE(a.protokoll.hinweise[1].second.startsWith(u"Für den Zeitraum zwischen 8 und 9 Uhr"_s));
    EXPECT_EQ(a.z().sTarifverlauf, u"Nacht, Tag"_s);
}

TEST(KostenBerechnen, einmalbetragGiltFuerDieGanzeVerbindung)
{
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"01802"_s, zeit("2004-06-15T10:00:00")).ok());
    // 01802 charges 0.062 once. The rest stays at 32700 and the count at 1 through a whole day of
    // 86400 seconds.
    pruefen(a, {{0, "0.062", 32700, 1}, {32700, "0.062", 32700, 1}, {86399, "0.062", 32700, 1}});
}

// Parameter: the second at which the callback is detected, and the charges expected from then on.
class Rueckruf : public ::testing::TestWithParam<std::pair<std::int32_t, const char*>> {};

// City, Tag, 90 s at 0.06: a callback after k units keeps the k units charged.
TEST_P(Rueckruf, kostenBleibenBeiDenBegonnenenEinheiten)
{
    const auto [erkannt, kosten] = GetParam();
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"City"_s, zeit("2004-06-15T16:00:00")).ok());
    a.laufen(0, erkannt);
    // Units charged before detection: at 5 only the first; at 90 the second, charged on that very
    // tick; at 200 those of 0, 90 and 180.
    const int einheiten = static_cast<int>(std::floor(a.z().slEinheitenzahl));
    ASSERT_TRUE(a.zaehler.RueckrufErkannt(a.auswahl, a.beginn.addSecs(erkannt)).ok());
    // Starting at 16:00, the run passes 18:00 at t = 7200, yet neither charges nor unit count move
    // and no change message is logged.
    a.laufen(erkannt + 1, 10000); // across the 18 o'clock change
    EXPECT_EQ(a.z().cTelefongebühren, geld(kosten));
    EXPECT_EQ(static_cast<int>(std::floor(a.z().slEinheitenzahl)), einheiten);
    EXPECT_EQ(a.z().slEinheitSekunden, einheit::Kostenlos);
    EXPECT_TRUE(a.z().fEinheitenVerborgen);
    EXPECT_EQ(
        a.z().sTarifHinweis,
        u"Die laufende Verbindung ist eine Rückrufverbindung und für Sie daher nicht länger gebührenpflichtig."_s);
    EXPECT_EQ(a.z().sTarifzeit, u"Tag"_s); // never determined again
    EXPECT_TRUE(a.protokoll.wechsel.isEmpty());
    ASSERT_EQ(a.protokoll.hinweise.size(), 1);
    EXPECT_EQ(a.protokoll.hinweise[0].first, Hinweisart::Rueckruf);
}

INSTANTIATE_TEST_SUITE_P(Zeitpunkte, Rueckruf,
                         ::testing::Values(std::pair{5, "0.06"}, std::pair{90, "0.12"}, std::pair{200, "0.18"}));

// A counter built on empty tariff data with a default selection, ticked five times without a
// start.
TEST(KostenBerechnen, ungefuellterZustandTeiltNieDurchNull)
{
    TarifdatenImSpeicher daten;
    Kostenzaehler z(daten);
    Tarifauswahl auswahl;
    for (std::int32_t t = 0; t < 5; ++t)
        z.KostenBerechnen(t, zeit("2004-06-15T10:00:00").addSecs(t), auswahl);
    EXPECT_TRUE(z.zustand().cGesamt.istNull());
    // Without a tariff the rest shows 32000 and the progress value counts the ticks: 5 after five
    // ticks.
    EXPECT_EQ(z.zustand().lRestzeit, 32000);
    EXPECT_EQ(z.Fortschrittswert(), 5);

    z.zustand().slEinheitSekunden = 0; // even a state set by hand to nothing
    z.KostenBerechnen(5, zeit("2004-06-15T11:00:00"), auswahl);
    EXPECT_EQ(z.gerundeteEinheit(), 32000);
}

TEST(KostenBerechnen, einheitUnterEinerHalbenSekunde)
{
    Aufzeichnung a;
    Tabellencarrier::zone(a, u"Kurz"_s);
    // A 0.4 s unit; the rounded unit for display comes out as 1.
    Tabellencarrier::band(a, u"Kurz"_s, 0, 24, u"Takt"_s, "0.001", 0.4f);
    ASSERT_TRUE(a.beginnen(u"Nordnetz"_s, u"Kurz"_s, zeit("2004-06-15T10:59:50")).ok());
    EXPECT_EQ(a.zaehler.gerundeteEinheit(), 1);
    // At t = 10, 10 / 0.4 = 25 units have passed, plus the one paid in advance: 26 units at 0.001
    // = 0.026. At t = 20 it is 51 units = 0.051. 11:00 falls at t = 10, with the same band on both
    // sides.
    pruefen(a, {{10, "0.026", -1, 26}, {20, "0.051", -1, 51}}); // across 11 o'clock
    EXPECT_EQ(a.zaehler.Fortschrittswert(), 0);
    EXPECT_EQ(a.z().bTarifStunde, 11);
}

TEST(KostenBerechnen, mindestensDieErsteEinheit)
{
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, u"City"_s, zeit("2004-06-15T10:00:00")).ok());
    // Before any tick, the City minimum is one unit: 0.06 and a count of 1.
    a.zaehler.MindestgebuehrAnwenden();
    EXPECT_EQ(a.z().cGesamt, geld("0.06"));
    EXPECT_EQ(a.z().slEinheitenzahl, 1.0f);

    Aufzeichnung b;
    Tabellencarrier::zone(b, u"Sek"_s, 1, 60, 1);
    Tabellencarrier::band(b, u"Sek"_s, 0, 24, u"Tag"_s, "0.6", 60);
    ASSERT_TRUE(b.beginnen(u"Nordnetz"_s, u"Sek"_s, zeit("2004-06-15T10:00:00")).ok());
    // Seconds-exact at 0.6 per minute: one second, 0.6 / 60, gives 0.01.
    b.zaehler.MindestgebuehrAnwenden();
    EXPECT_EQ(b.z().cGesamt, geld("0.01"));
    EXPECT_EQ(b.z().slEinheitenzahl, 0.0f); // no unit count for seconds-exact zones

    Aufzeichnung c;
    ASSERT_TRUE(c.beginnen(u"Deutsche Telekom"_s, u"0800 freecall"_s, zeit("2004-06-15T10:00:00")).ok());
    c.zaehler.MindestgebuehrAnwenden();
    EXPECT_TRUE(c.z().cGesamt.istNull());

    // After a tick the total is no longer 0: nothing changes.
    Aufzeichnung d;
    ASSERT_TRUE(d.beginnen(u"Deutsche Telekom"_s, u"City"_s, zeit("2004-06-15T10:00:00")).ok());
    // After 100 s, two units (0.12) have been charged.
    d.laufen(0, 100);
    d.zaehler.MindestgebuehrAnwenden();
    EXPECT_EQ(d.z().cGesamt, geld("0.12"));
}

// A zone started at 10:00 on a weekday, with its expected unit label and expected flags. The flags
// say whether progress (and likewise the price display) is hidden, whether the tick is fast, and
// whether the expensive-tariff warning shows.
struct Darstellungsfall {
    const char16_t* zone;
    const char16_t* beschriftung;
    bool fortschrittVerborgen;
    bool schnell;
    bool teuer;
};

class Darstellung : public ::testing::TestWithParam<Darstellungsfall> {};

TEST_P(Darstellung, richtetSichNachDerEinheit)
{
    const Darstellungsfall& f = GetParam();
    Aufzeichnung a;
    ASSERT_TRUE(a.beginnen(u"Deutsche Telekom"_s, QString::fromUtf16(f.zone), zeit("2004-06-15T10:00:00")).ok());
    EXPECT_EQ(a.z().sEinheitenBeschriftung, QString::fromUtf16(f.beschriftung));
    EXPECT_EQ(a.z().fFortschrittVerborgen, f.fortschrittVerborgen);
    EXPECT_EQ(a.z().fPreisAnzeigeVerborgen, f.fortschrittVerborgen);
    EXPECT_EQ(a.z().fSchnellerTakt, f.schnell);
    // The warning is matched by its exact text, so teuer means that very text is set.
    EXPECT_EQ(a.z().sTarifHinweis == u"Sie sind zu einem teueren Tarif verbunden! Trennen Sie die Verbindung so bald "
                                     "wie möglich!"_s,
              f.teuer);
    if (!f.fortschrittVerborgen) {
        // A visible progress bar spans exactly one unit.
        EXPECT_EQ(a.z().slFortschrittMaximum, a.z().slEinheitSekunden);
    }
}

// City with 90 s is the only case with visible progress and no warning. The 3 s and 3.34 s units
// are fast; 9 s and 11.4 s are not.
INSTANTIATE_TEST_SUITE_P(Einheiten, Darstellung,
                         ::testing::Values(Darstellungsfall{u"City", u"Einheiten à 90 sek:", false, false, false},
                                           Darstellungsfall{u"0190-4/6", u"Einheiten à 9 sek:", true, false, true},
                                           Darstellungsfall{u"0190-7/9", u"Einheiten à 3 sek:", true, true, true},
                                           Darstellungsfall{u"Neuseeland", u"Einheiten à 3,34 sek:", true, true, true},
                                           Darstellungsfall{u"C-Mobilboxen", u"Einheiten à 11,4 sek:", true, false,
                                                            true}));

} // namespace
} // namespace tarimon::tarife::test
