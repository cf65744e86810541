// The tick of a live recording on tables of snapshots: billable time with its
// interruption rule, cost and labels, the connection checks, the recovery
// record, hourly and one-minute tasks and "Vor Einheitsende trennen".
#include "tests/service/recording/Zaehlwerkbank.h"

#include "platform/waehlverbindungen/Waehlzustand.h"

#include <gtest/gtest.h>

using namespace tarimon;
using test::geld;
using test::Zaehlwerkbank;

// The bench's default tariff is 0.06 € per 60 s unit; each unit is charged in full at its first
// second.
TEST(Zaehlwerk, ZaehltEinheitenKostenUndDauerImSekundentakt)
{
    struct Fall {
        std::int32_t t;
        const char* kosten;
        const char* einheiten;
        const char* verbunden;
    };
    Zaehlwerkbank b;
    b.beginnen();
    // At t = 125 the third unit (120..180) runs, so 0.18 € is due and 180 - 125 = 55 s remain.
    for (const Fall f : {Fall{0, "0,06 €", "1  ·  Restzeit: 60 sek", "00:00:00"},
                         Fall{59, "0,06 €", "1  ·  Restzeit: 1 sek", "00:00:59"},
                         Fall{60, "0,12 €", "2  ·  Restzeit: 60 sek", "00:01:00"},
                         Fall{125, "0,18 €", "3  ·  Restzeit: 55 sek", "00:02:05"}}) {
        const Tickwirkungen w = b.laufenBis(f.t);
        ASSERT_TRUE(w.anzeige) << f.t;
        EXPECT_EQ(w.anzeige->sKosten, f.kosten) << f.t;
        EXPECT_EQ(w.anzeige->sGesamt, f.kosten) << f.t;
        EXPECT_EQ(w.anzeige->sEinheiten, f.einheiten) << f.t;
        EXPECT_EQ(w.anzeige->sVerbunden, f.verbunden) << f.t;
        EXPECT_EQ(w.trayTipp, QStringLiteral("Tarimon - Gebühren: ") + f.kosten) << f.t;
        // With a 60 s unit the window ticks every 700 ms.
        EXPECT_EQ(w.intervallMs, 700);
    }
    // The connection fee published to the counter state matches the last display.
    EXPECT_EQ(b.z.cVerbindungsgebühren, geld("0.18"));
}

// Each case starts at 10 billable seconds, moves the clocks once, and checks how much of the gap
// is billed.
TEST(Zaehlwerk, UnterbrechungenWerdenBisAufEineSekundeNichtBerechnet)
{
    struct Fall {
        const char* was;
        std::int64_t monotonSekunden; // how far the monotonic clock moved
        std::int64_t wanduhrSekunden; // how far the wall clock moved
        std::int32_t t;               // billable seconds after it (10 before)
    };
    for (const Fall f : {
             // A gap of up to 7 s counts in full (10 + 7 = 17); from 8 s on only one second is
             // billed, whichever clock moved.
             Fall{"ein Tick 7 s zu spät zählt ganz", 7, 7, 17},
             Fall{"ein Tick 8 s zu spät zählt 1 s", 8, 8, 11},
             Fall{"Ruhezustand, die monotone Uhr stand", 1, 601, 11},
             Fall{"Ruhezustand, die monotone Uhr lief weiter", 600, 600, 11},
             Fall{"Uhr eine Stunde zurückgestellt", 1, -3599, 11},
             Fall{"Uhr eine Stunde vorgestellt", 1, 3601, 11},
         }) {
        Zaehlwerkbank b;
        b.beginnen();
        b.laufenBis(10);
        b.uhr.vorstellenSekunden(f.monotonSekunden);
        // Advancing by seconds moves the wall clock too, so it is set on by the remaining
        // difference: 1 and 601 add 600 s.
        b.uhr.stellen(b.uhr.jetzt().addSecs(f.wanduhrSekunden - f.monotonSekunden));
        const Tickwirkungen w = b.tick();
        // A wall-clock jump alone, forward or back, adds only the one billed second.
        EXPECT_EQ(b.z.t, f.t) << f.was;
        // From here on the time runs on without a jump.
        b.uhr.vorstellenSekunden(1);
        b.tick();
        // After the gap the next ordinary second is billed normally.
        EXPECT_EQ(b.z.t, f.t + 1) << f.was;
        ASSERT_TRUE(w.anzeige) << f.was;
    }
}

// Time spent in a modal window is not an interruption once the window reports it.
TEST(Zaehlwerk, EinBlockierendesFensterVerschiebtKeineZeit)
{
    Zaehlwerkbank b;
    b.beginnen();
    b.laufenBis(10);
    // A warning stood open for 30 s; the window says so when it closes.
    b.uhr.vorstellenSekunden(30);
    // The monotonic time at close tells the counter that the 30 s up to now were not an outage, so
    // they are billed in full.
    b.werk.unterbrechungVerwerfen(b.uhr.monotonMs());
    b.tick();
    EXPECT_EQ(b.z.t, 40);
    EXPECT_EQ(b.z.gesamtunterbrochen, 0);
}

// With 8 s of the unit left (t = 52) nothing happens yet; at 7 s left the counter hangs up once.
TEST(Zaehlwerk, VorEinheitsendeTrenntEinmalUndBemerktDasEnde)
{
    Zaehlwerkbank b;
    b.beginnen();
    b.z.fVorEinheitsendeTrennen = true;
    Tickwirkungen w = b.laufenBis(52);
    EXPECT_FALSE(w.auflegen);

    // 7 s of the 60 s unit left: hang up, and nothing else in this tick.
    w = b.laufenBis(53);
    // The hang-up tick carries only the hang-up and marks the connection as ended by the user.
    EXPECT_TRUE(w.auflegen);
    EXPECT_TRUE(b.z.fVomBenutzerGetrennt);
    EXPECT_FALSE(w.anzeige);
    EXPECT_FALSE(w.warnungen);

    // The connection takes a moment to go: no second hang-up, but the tick
    // goes on looking - and counting.
    w = b.laufenBis(54);
    // The hang-up is not repeated while the line still stands, and the tick keeps its display and
    // keeps counting.
    EXPECT_FALSE(w.auflegen);
    EXPECT_TRUE(w.anzeige);
    EXPECT_FALSE(w.beenden);

    // Only when the dialer reports Getrennt does the recording end and the dial handle get
    // cleared; only the first 0.06 € unit is billed.
    b.waehlzustand = waehlzustand::Getrennt;
    b.uhr.vorstellenSekunden(1);
    w = b.tick();
    EXPECT_TRUE(w.beenden);
    EXPECT_TRUE(w.waehlhandleLeeren);
    EXPECT_TRUE(b.z.fVerbindungBeendet);
    EXPECT_EQ(b.z.stand.gesamt, geld("0.06"));
    EXPECT_EQ(b.z.stand.einheiten, 1);
}

// If the line survives the hang-up, the next unit tries again at 7 s before its end.
TEST(Zaehlwerk, VorEinheitsendeVersuchtEsInDerNaechstenEinheitWieder)
{
    Zaehlwerkbank b;
    b.beginnen();
    b.z.fVorEinheitsendeTrennen = true;
    int aufgelegt = 0;
    // 121 ticks one second apart cover t = 0..120, so units one and two both reach their 7 s mark
    // (53 and 113).
    for (int s = 0; s <= 120; ++s) {
        aufgelegt += b.tick().auflegen ? 1 : 0;
        b.uhr.vorstellenSekunden(1);
    }
    // Once in the first unit (t = 53) and once in the second (t = 113).
    EXPECT_EQ(aufgelegt, 2);
}

// The stored state keeps cost and units from the same tick, not a newer cost with older units.
TEST(Zaehlwerk, DerDatensatzNimmtKostenUndEinheitenAusDemselbenTick)
{
    Zaehlwerkbank b;
    b.beginnen();
    b.laufenBis(59);
    // The next tick comes at t = 61, after the second unit began, and finds
    // the connection gone: it has computed the second unit, but the record
    // takes the figures of the last whole tick.
    b.uhr.vorstellenSekunden(2);
    b.waehlzustand = waehlzustand::Getrennt;
    const Tickwirkungen w = b.tick();
    EXPECT_TRUE(w.beenden);
    // The counter itself has charged 0.12 €, but the record and the published fee stay at 0.06 €
    // and one unit.
    EXPECT_EQ(b.zaehler.zustand().cGesamt, geld("0.12"));
    EXPECT_EQ(b.z.stand.gesamt, geld("0.06"));
    EXPECT_EQ(b.z.stand.einheiten, 1);
    EXPECT_EQ(b.z.cVerbindungsgebühren, geld("0.06"));
    // The tick that ends the recording writes no recovery record.
    EXPECT_FALSE(w.wiederherstellungssatz);
}

TEST(Zaehlwerk, WiederherstellungssatzBeiJederVeroeffentlichung)
{
    // Start at 10:00:30: the minute changes at t = 30, the cost at t = 60.
    Zaehlwerkbank b(QDateTime(QDate(2004, 1, 5), QTime(10, 0, 30)));
    // The bench's connection name "Büro", carrier "Testnetz" and zone "City" are carried into
    // every record.
    b.beginnen();
    QList<std::int32_t> geschrieben;
    for (int s = 0; s <= 130; ++s) {
        const Tickwirkungen w = b.tick();
        if (w.wiederherstellungssatz) {
            geschrieben.append(b.z.t);
            EXPECT_EQ(w.wiederherstellungssatz->gesamt, b.z.cVerbindungsgebühren);
            EXPECT_EQ(w.wiederherstellungssatz->verbindungsname, "Büro");
            EXPECT_EQ(w.wiederherstellungssatz->Carrier, "Testnetz");
            EXPECT_EQ(w.wiederherstellungssatz->Tarifzone, "City");
            EXPECT_EQ(w.wiederherstellungssatz->einheiten, b.z.stand.einheiten);
        }
        b.uhr.vorstellenSekunden(1);
    }
    // A record is written at the start (t = 0), at each minute change (30, 90) and at each new
    // unit (60, 120).
    EXPECT_EQ(geschrieben, (QList<std::int32_t>{0, 30, 60, 90, 120}));
}

// With seconds-exact billing the cost changes every tick, so the record is written only on every
// eleventh tick.
TEST(Zaehlwerk, SekundengenauerTaktSchreibtJedesElfteMal)
{
    Zaehlwerkbank b;
    // A step of 1.0 turns the unit into one second.
    b.beginnen(Verbindungsart::Dfue, {test::Band{}}, 1.0f);
    ASSERT_EQ(b.zaehler.zustand().slEinheitSekunden, 1.0f);
    QList<std::int32_t> geschrieben;
    for (int s = 0; s <= 32; ++s) {
        if (b.tick().wiederherstellungssatz)
            geschrieben.append(b.z.t);
        b.uhr.vorstellenSekunden(1);
    }
    // Writes happen at t = 0, 11 and 22, ten ticks apart without a write between them.
    EXPECT_EQ(geschrieben, (QList<std::int32_t>{0, 11, 22}));
    EXPECT_EQ(b.z.cVerbindungsgebühren, b.zaehler.zustand().cGesamt); // published every second all the same
}

// With keep-alive on, a target comes every 30 s, and its value follows the second of the
// wall-clock minute.
TEST(Zaehlwerk, KeepAliveZielNachDerSekundeDerMinute)
{
    Zaehlwerkbank b(QDateTime(QDate(2004, 1, 5), QTime(10, 0, 5)));
    b.beginnen();
    b.z.fVerbindungAufrechterhalten = true;
    QList<std::pair<std::int32_t, int>> echos;
    for (int s = 0; s <= 95; ++s) {
        // The target index comes out 0 at second 5 and 3 at second 35 of the minute.
        if (const auto ziel = b.tick().keepAliveZiel)
            echos.append({b.z.t, *ziel});
        b.uhr.vorstellenSekunden(1);
    }
    // t = 0 at 10:00:05, t = 30 at :35, t = 60 at 10:01:05, t = 90 at :35.
    EXPECT_EQ(echos, (QList<std::pair<std::int32_t, int>>{{0, 0}, {30, 3}, {60, 0}, {90, 3}}));
}

// First band: 0.06 € per 90 s until 18:00; second band: 0.03 € per 60 s.
TEST(Zaehlwerk, StundenwechselWartetAufDasEinheitsende)
{
    Zaehlwerkbank b(QDateTime(QDate(2004, 1, 5), QTime(17, 59, 0)));
    b.beginnen(Verbindungsart::Dfue, {test::Band{0, 18, 90, "0.06"}, test::Band{18, 24, 60, "0.03"}});
    QList<std::int32_t> stundenaufgaben;
    QList<std::int32_t> wechsel;
    Tickwirkungen w;
    for (int s = 0; s <= 100; ++s) {
        w = b.tick();
        // The value carried by stundenaufgaben is recorded, not t; in this run it is 60.
        if (w.stundenaufgaben)
            stundenaufgaben.append(*w.stundenaufgaben);
        if (!w.tarifwechsel.isEmpty())
            wechsel.append(b.z.t);
        // Just before the switch only the first 90 s unit is billed.
        if (b.z.t == 89) {
            EXPECT_EQ(b.z.cVerbindungsgebühren, geld("0.06"));
        }
        b.uhr.vorstellenSekunden(1);
    }
    // 18:00 comes at t = 60 with 30 s of the 90 s unit left: the hourly tasks
    // run once, the new tariff begins with the next unit at t = 90.
    EXPECT_EQ(stundenaufgaben, QList<std::int32_t>{60});
    EXPECT_EQ(wechsel, QList<std::int32_t>{90});
    // From t = 90 the new band applies: 0.06 + 0.03 = 0.09 €.
    EXPECT_EQ(b.z.cVerbindungsgebühren, geld("0.09"));
    ASSERT_TRUE(w.anzeige);
    // At t = 100 the second unit runs from 90 to 150, so 150 - 100 = 50 s remain.
    EXPECT_EQ(w.anzeige->sEinheiten, "2  ·  Restzeit: 50 sek");
}

// Over 200 s the one-minute tasks come once, at t = 60, and never again in the same recording.
TEST(Zaehlwerk, MinutenaufgabenEinmalProAufzeichnung)
{
    Zaehlwerkbank b;
    b.beginnen();
    QList<std::int32_t> bei;
    for (int s = 0; s <= 200; ++s) {
        if (b.tick().minutenaufgaben)
            bei.append(b.z.t);
        b.uhr.vorstellenSekunden(1);
    }
    EXPECT_EQ(bei, QList<std::int32_t>{60});
}

// A callback state freezes the cost; with tips on, the user gets one hint about it.
TEST(Zaehlwerk, RueckrufFriertDieKostenEin)
{
    Zaehlwerkbank b;
    b.beginnen();
    b.z.fTippsZeigen = true;
    b.laufenBis(4);
    // The dialer reports that it waits for the callback at t = 5.
    b.waehlzustand = waehlzustand::RueckrufAbwarten;
    b.uhr.vorstellenSekunden(1);
    const Tickwirkungen w = b.tick();
    EXPECT_TRUE(b.zaehler.zustand().IsCallback);
    ASSERT_EQ(w.hinweise.size(), 1);
    EXPECT_TRUE(w.hinweise[0].text.startsWith("Vantor Tarimon hat erkannt, dass eine Rückrufverbindung"));
    b.waehlzustand = waehlzustand::Verbunden;
    b.laufenBis(300);
    // After the callback the cost stays at the one unit counted before it, even at t = 300.
    EXPECT_EQ(b.z.cVerbindungsgebühren, geld("0.06"));
}

// Each case feeds new byte counts, then checks what the counter keeps.
TEST(Zaehlwerk, ZaehltDieBytesDerVerbindungOhne32BitUeberlauf)
{
    struct Fall {
        std::int64_t gesendet, empfangen;
        std::int64_t erwartetGesendet, erwartetEmpfangen;
    };
    Zaehlwerkbank b;
    b.beginnen();
    for (const Fall f : {
             // A received count of 0 means the statistic was not read, so both old values stay; a
             // smaller sent count never lowers the total.
             Fall{1000, 6000, 1000, 6000}, Fall{2000, 0, 1000, 6000},      // nothing received yet: not read
             Fall{900, 7000, 1000, 7000},                                  // never counts back
             Fall{5000000000LL, 9000000000LL, 5000000000LL, 9000000000LL}, // far beyond 32 bits
         }) {
        b.statistik = Verbindungsstatistik{f.gesendet, f.empfangen};
        b.uhr.vorstellenSekunden(1);
        b.tick();
        EXPECT_EQ(b.z.cDatenGesendet, Geld::ausGanzen(f.erwartetGesendet)) << f.gesendet;
        EXPECT_EQ(b.z.cDatenEmpfangen, Geld::ausGanzen(f.erwartetEmpfangen)) << f.empfangen;
    }
    const Tickwirkungen w = b.tick();
    ASSERT_TRUE(w.anzeige && w.anzeige->datenSichtbar);
    EXPECT_EQ(w.anzeige->sGesendetBytes, "5.000.000.000 Bytes");
    EXPECT_EQ(w.anzeige->sGesamtBytes, "14.000.000.000 Bytes");
    // MB and GB here are powers of two: 9e9 / 1048576 ≈ 8583.07 and 9e9 / 1073741824 ≈ 8.38.
    EXPECT_EQ(w.anzeige->sEmpfangenMB, "8.583,07 MB");
    EXPECT_EQ(w.anzeige->sEmpfangenGB, "8,38 GB");
    EXPECT_EQ(w.anzeige->sGesamtMB, "13.351,44 MB");
    EXPECT_EQ(w.anzeige->sGesamtGB, "13,04 GB");
    EXPECT_FALSE(w.anzeige->zeitraumSichtbar); // no Internet tariff
}

// The art decides how a lost connection is detected: dialer state, modem carrier, or the
// AutoTrennen window.
TEST(Zaehlwerk, VerbindungspruefungJeNachArt)
{
    struct Fall {
        const char* was;
        Verbindungsart art;
        std::function<void(Zaehlwerkbank&)> vorbereiten;
        std::function<void(Momentaufnahme&)> moment;
        bool beenden;
        bool auflegen;
        bool verbindungBeendet;
    };
    // An unreadable dialer state changes nothing; a modem that is not yet set up marks the line as
    // ended but does not end the recording.
    const std::vector<Fall> faelle = {
        {"DFÜ vorhanden", Verbindungsart::Dfue, {}, {}, false, false, false},
        {"DFÜ getrennt",
         Verbindungsart::Dfue,
         {},
         [](Momentaufnahme& m) { m.waehlzustand = waehlzustand::Getrennt; },
         true,
         false,
         true},
        {"DFÜ nicht abfragbar",
         Verbindungsart::Dfue,
         {},
         [](Momentaufnahme& m) { m.waehlzustand.reset(); },
         false,
         false,
         false},
        {"Modem ohne Träger",
         Verbindungsart::Modem,
         {},
         [](Momentaufnahme& m) { m.traeger = false; },
         true,
         false,
         true},
        {"Modem ohne Träger, noch nicht eingerichtet", Verbindungsart::Modem,
         [](Zaehlwerkbank& b) { b.z.fEingerichtet = false; }, [](Momentaufnahme& m) { m.traeger = false; }, false,
         false, true},
        {"Modem mit Träger",
         Verbindungsart::Modem,
         {},
         [](Momentaufnahme& m) { m.traeger = true; },
         false,
         false,
         false},
        {"AutoTrennen-Fenster weg, DFÜ", Verbindungsart::Dfue, [](Zaehlwerkbank& b) { b.z.AutoTrennen = 1; },
         [](Momentaufnahme& m) { m.autoTrennenFensterDa = false; }, false, true, false},
        {"AutoTrennen-Fenster weg, manuell", Verbindungsart::Manuell, [](Zaehlwerkbank& b) { b.z.AutoTrennen = 1; },
         [](Momentaufnahme& m) { m.autoTrennenFensterDa = false; }, true, false, false},
        {"AutoTrennen-Fenster weg, ISDN", Verbindungsart::Isdn, [](Zaehlwerkbank& b) { b.z.AutoTrennen = 2; },
         [](Momentaufnahme& m) { m.autoTrennenFensterDa = false; }, true, false, false},
    };
    for (const Fall& f : faelle) {
        Zaehlwerkbank b;
        b.beginnen(f.art);
        if (f.vorbereiten)
            f.vorbereiten(b);
        b.laufenBis(3);
        b.uhr.vorstellenSekunden(1);
        // The moment callback changes only this tick's snapshot before it is taken.
        const Tickwirkungen w = b.tick(f.moment);
        EXPECT_EQ(w.beenden, f.beenden) << f.was;
        EXPECT_EQ(w.auflegen, f.auflegen) << f.was;
        EXPECT_EQ(b.z.fVerbindungBeendet, f.verbindungBeendet) << f.was;
        // The automatic-disconnect flag is set when the counter hung up itself, or when the
        // recording ended while AutoTrennen was on.
        EXPECT_EQ(b.z.fAutomatischGetrennt, f.auflegen || (f.beenden && b.z.AutoTrennen != 0)) << f.was;
    }
}

// The AutoTrennen window blinks on every other tick.
TEST(Zaehlwerk, AutoTrennenLaesstDasFensterBlinken)
{
    Zaehlwerkbank b;
    b.beginnen();
    b.z.AutoTrennen = 1;
    QList<bool> blinken;
    for (int i = 0; i < 3; ++i) {
        const Tickwirkungen w = b.tick([](Momentaufnahme& m) { m.autoTrennenFensterDa = true; });
        blinken.append(w.autoTrennenBlinken.value_or(false));
        // Moving on by 700 ms matches the tick interval of a 60 s unit.
        b.uhr.vorstellen(700);
    }
    EXPECT_EQ(blinken, (QList<bool>{true, false, true}));
}

// Minimized, the window gets no display, but the tray tip still shows the fees.
TEST(Zaehlwerk, MinimiertUndStummschaltung)
{
    Zaehlwerkbank b;
    b.beginnen();
    b.z.fMinimiert = true;
    b.z.Stummschaltung = true;
    const Tickwirkungen w = b.tick();
    EXPECT_FALSE(w.anzeige);
    EXPECT_EQ(w.trayTipp, "Tarimon - Gebühren: 0,06 €");
    EXPECT_FALSE(w.warnungen);
    // Muting suppresses the general warnings, but the unit warning is still raised.
    EXPECT_TRUE(w.einheitenwarnung);
}

// A 4.5 s unit ticks every 100 ms; a 5 s unit and seconds-exact billing keep 700 ms.
TEST(Zaehlwerk, KurzeEinheitenTickenAlle100ms)
{
    struct Fall {
        float sekunden;
        float schritt; // > 0: seconds-exact
        int intervall;
    };
    // schritt = 0 leaves the 60 s, 4.5 s and 5 s bands as they are; 1 turns the 60 s band
    // seconds-exact.
    for (const Fall f : {Fall{60, 0, 700}, Fall{4.5f, 0, 100}, Fall{5, 0, 700}, Fall{60, 1, 700}}) {
        Zaehlwerkbank b;
        b.beginnen(Verbindungsart::Dfue, {test::Band{0, 24, f.sekunden, "0.06"}}, f.schritt);
        EXPECT_EQ(b.tick().intervallMs, f.intervall) << f.sekunden;
    }
}

// The first unit's 0.06 € is added to the monthly budget already used.
TEST(Zaehlwerk, BudgetverbrauchLaeuftMit)
{
    Zaehlwerkbank b;
    b.beginnen();
    // The limit is 10 €, 9.95 € of it already used.
    b.z.monatsbudget = Budgetstand{true, geld("10"), QDate(2004, 1, 31), geld("9.95"), geld("9.95")};
    Tickwirkungen w = b.tick();
    EXPECT_TRUE(w.budgetverbrauchGeaendert);
    // 9.95 + 0.06 = 10.01 €, so 0.01 € is over the limit.
    EXPECT_EQ(b.z.monatsbudget.verbrauch, geld("10.01"));
    ASSERT_TRUE(w.anzeige && w.anzeige->monatsbudget);
    EXPECT_EQ(w.anzeige->monatsbudget->sVerbraucht, "10,01 €");
    EXPECT_EQ(w.anzeige->monatsbudget->sUebrig, "-0,01 €");
    EXPECT_TRUE(w.anzeige->monatsbudget->uebrigRot);
    // 10.01 of 10 is 100.1 %, which shows as 100 % and 0 % over.
    EXPECT_EQ(w.anzeige->monatsbudget->sProzent, "100 %, 0 % überschritten");
    EXPECT_FALSE(w.anzeige->wochenbudget);
}
