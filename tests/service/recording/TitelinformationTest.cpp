// The status text in the title of the window in front: the items chosen by
// hand or from the tariff, the labels, and how the text goes into a title and
// out again on the fake desktop (the same script runs on a real X server in
// the x11 test).
#include "service/recording/Titelinformation.h"
#include "service/recording/Titelanzeige.h"

#include "tests/support/ports/FalscheFensterwelt.h"

#include <gtest/gtest.h>

using namespace tarimon;
using tarimon::test::FalscheFensterwelt;
using tarimon::test::Fensterart;

namespace {

// Lets the fixtures write amounts as plain numbers, which the tests then compare with texts such
// as "1,23 €".
Geld euro(double betrag)
{
    return Geld::ausDouble(betrag);
}

// A connection of 10 minutes at 1,23 € with earlier connections of 2 € today,
// 10 € this week and 40 € this month, 5 s left of a 60-s unit.
struct Verbindung {
    // Totals of earlier connections; the text adds the running cost to the chosen period, so
    // "Heute" shows 2 + 1,23 = 3,23 €, the week 10 + 1,23 = 11,23 € and the month 40 + 1,23 =
    // 41,23 €.
    Aufzeichnungszustand z;
    // Tariff state of the running connection: cGesamt is its cost so far, and the unit figures
    // feed the unit rest.
    tarife::Tarifzustand s;
    // Left at its defaults, which the expected texts show as two places, a decimal comma and a
    // trailing "€".
    tarife::Anzeigeformat format;

    Verbindung()
    {
        z.t = 600;
        z.cSummeHeute = euro(2);
        z.cSummeWoche = euro(10);
        z.cSummeMonat = euro(40);
        s.cGesamt = euro(1.23);
        s.slEinheitSekunden = 60;
        s.slEinheitPreis = 0.06f;
        // Five seconds left of the unit give "Einheitenrest: 5 sek", or "R: 5 sek" with short
        // labels.
        s.lRestzeit = 5;
        // With 1024 as base, 1 048 576 bytes count as one MB, so the 1,5 × 1 048 576 bytes of the
        // first test show as "1,50 MB".
        s.internet.lProvDatenvolumenBasis = 1024;
    }
};

// With automatisch off, the flags set here are taken as they stand, and kurz switches to the short
// labels ("G:", "W:", "R:"). Items not set here keep their defaults; the first test's texts show
// cost, duration and unit rest among them.
Titelauswahl vonHand(bool kurz)
{
    Titeleinstellungen e;
    e.automatisch = false;
    e.kurz = kurz;
    e.summe = true;
    e.daten = true;
    // An empty tariff state is enough, since the choice is made by hand here.
    return Titelinformation::auswahl(e, tarife::Tarifzustand{});
}

} // namespace

TEST(Titelinformation, KurzeUndLangeBeschriftungen)
{
    Verbindung v;
    // Byte counts are held as Geld values; the data item shows sent plus received, here 1 048 576
    // + 524 288 bytes.
    v.z.cDatenGesendet = Geld::ausGanzen(1048576);
    v.z.cDatenEmpfangen = Geld::ausGanzen(1048576 / 2);
    // zeitraum picks the period total (1 today, 2 week, 3 month, as the labels show); marke is the
    // label of the first item, trailing space included.
    const struct {
        bool kurz;
        int zeitraum;
        const char* text;
        const char* marke;
    } faelle[] = {
        {false, 1, "Gebühren: 1,23 € · 10 min · Heute: 3,23 € · 1,50 MB · Einheitenrest: 5 sek", "Gebühren: "},
        {true, 2, "G: 1,23 € · 10 min · W: 11,23 € · 1,50 MB · R: 5 sek", "G: "},
        {true, 3, "G: 1,23 € · 10 min · M: 41,23 € · 1,50 MB · R: 5 sek", "G: "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        // Items are joined with " · "; the duration right after the cost carries no label.
        const Titeltext t = Titelinformation::text(vonHand(f.kurz), f.zeitraum, v.z, v.s, v.format);
        EXPECT_EQ(t.text, QString::fromUtf8(f.text));
        EXPECT_EQ(t.marke, QString::fromUtf8(f.marke));
    }
}

TEST(Titelinformation, DasErsteGezeigteStueckTraegtSeineBeschriftung)
{
    Verbindung v;
    v.s.cGesamt = Geld(); // nothing charged yet: the cost is left out
    v.z.cDatenGesendet = Geld::ausGanzen(2097152);
    // Only cost and duration stay on; with the zero cost left out, the duration comes first and
    // gets the label "Verbunden: ".
    Titelauswahl nurDauer = vonHand(false);
    nurDauer.summe = false;
    nurDauer.daten = false;
    nurDauer.einheitenrest = false;
    EXPECT_EQ(Titelinformation::text(nurDauer, 1, v.z, v.s, v.format).text, QStringLiteral("Verbunden: 10 min"));

    // Copied so that only the data item remains; 2 097 152 sent bytes and nothing received give
    // "2,00 MB".
    Titelauswahl nurDaten = nurDauer;
    nurDaten.dauer = false;
    nurDaten.daten = true;
    const Titeltext daten = Titelinformation::text(nurDaten, 1, v.z, v.s, v.format);
    EXPECT_EQ(daten.text, QStringLiteral("Daten: 2,00 MB"));
    EXPECT_EQ(daten.marke, QStringLiteral("Daten: "));

    // With kostenAuchNull the zero cost is shown and takes first place, so the duration goes back
    // to "10 min" without a label.
    nurDauer.kostenAuchNull = true;
    EXPECT_EQ(Titelinformation::text(nurDauer, 1, v.z, v.s, v.format).text,
              QStringLiteral("Gebühren: 0,00 € · 10 min"));
}

// Up to and including 60 minutes the time is shown in whole minutes, seconds dropped (59 s give "0
// min"); beyond that it is hours and minutes, so 125 min 59 s give "2 h, 5 min".
TEST(Titelinformation, DauerBisZurStundeInMinutenDanachInStunden)
{
    EXPECT_EQ(Titelinformation::dauer(59), QStringLiteral("0 min"));
    EXPECT_EQ(Titelinformation::dauer(60 * 60), QStringLiteral("60 min"));
    EXPECT_EQ(Titelinformation::dauer(61 * 60), QStringLiteral("1 h, 1 min"));
    EXPECT_EQ(Titelinformation::dauer(125 * 60 + 59), QStringLiteral("2 h, 5 min"));
}

TEST(Titelinformation, EinheitenrestNurZuletztUndNieBeiSekundentakt)
{
    Verbindung v;
    Titelauswahl a = vonHand(true);
    // Only the unit rest is left, so each case's text is that item alone or empty.
    a.kosten = a.dauer = a.summe = a.daten = false;
    a.einheitenrestSchwelle = Titelinformation::SchwelleZuletzt;
    const struct {
        std::int32_t rest;
        float takt;
        std::int32_t schwelle;
        const char* text;
    } faelle[] = {
        {15, 60, Titelinformation::SchwelleZuletzt, "R: 15 sek"},
        {16, 60, Titelinformation::SchwelleZuletzt, ""},
        {50, 60, Titelinformation::SchwelleImmer, "R: 50 sek"},
        {0, 1, Titelinformation::SchwelleImmer, ""},
    };
    // The cases share v and a, and each sets the rest, the unit length and the threshold anew.
    // SchwelleZuletzt shows the rest at 15 s but not at 16 s, SchwelleImmer shows 50 s, and a 1-s
    // unit never shows it, whatever the threshold.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.rest);
        v.s.lRestzeit = f.rest;
        v.s.slEinheitSekunden = f.takt;
        a.einheitenrestSchwelle = f.schwelle;
        EXPECT_EQ(Titelinformation::text(a, 1, v.z, v.s, v.format).text, QString::fromUtf8(f.text));
    }
}

TEST(Titelinformation, FreizeitUndFreivolumenSolangeEtwasUebrigIst)
{
    Verbindung v;
    auto& i = v.s.internet;
    // The rest is counted in seconds here: 3 × 3600 + 25 × 60 + 10 = 12 310 s show as "3 h, 25
    // min", with the 10 s dropped.
    i.ProvFreiminutenGesamt = 36000;
    i.provFreiminutenRestBeginn = 36000;
    i.ProvFreiminutenRest = 3 * 3600 + 25 * 60 + 10;
    // A quota of 100 MB with 40 MB used in the period gives "Übrig: 60 MB", the difference.
    i.cProvTrafficKontingent = Geld::ausGanzen(100 * 1048576);
    i.cGesamtTrafficAbrechnungszeitraumBytes = Geld::ausGanzen(40 * 1048576);
    Titelauswahl a = vonHand(false);
    a.kosten = a.dauer = a.summe = a.daten = a.einheitenrest = false;
    EXPECT_EQ(Titelinformation::text(a, 1, v.z, v.s, v.format).text,
              QStringLiteral("Frei: 3 h, 25 min · Übrig: 60 MB"));

    // A negative free-time rest and a quota used up exactly both drop their items, leaving an
    // empty text.
    i.ProvFreiminutenRest = -1;
    i.cGesamtTrafficAbrechnungszeitraumBytes = i.cProvTrafficKontingent;
    EXPECT_EQ(Titelinformation::text(a, 1, v.z, v.s, v.format).text, QString());
}

// In automatic mode the choice follows the tariff alone. In every case below, cost and duration
// are on, the zero cost and the period sum are off, and the unit rest uses the SchwelleZuletzt
// threshold.
TEST(Titelinformation, AutomatischeWahlNachDemTarif)
{
    // Builds a tariff state from unit price, pulse price, free time, free volume in MB (turned
    // into bytes with 1 048 576) and volume price; all other fields keep their defaults.
    const auto tarif = [](float einheitspreis, float taktpreis, std::int32_t freizeit, double freiMB,
                          float volumenpreis) {
        tarife::Tarifzustand s;
        s.slEinheitPreis = einheitspreis;
        s.internet.slTaktPreis = taktpreis;
        s.internet.ProvFreiminutenGesamt = freizeit;
        s.internet.cProvTrafficKontingent = Geld::ausDouble(freiMB * 1048576);
        s.internet.slTrafficEinheitPreis = volumenpreis;
        return s;
    };
    const struct {
        const char* name;
        tarife::Tarifzustand s;
        bool daten, rest, freizeit, freivolumen;
    } faelle[] = {
        {"Minutentarif", tarif(0.02f, 0, 0, 0, 0), false, true, false, false},
        {"Internet mit Taktpreis", tarif(0, 0.01f, 0, 0, 0), false, true, false, false},
        {"Freistunden", tarif(0, 0, 36000, 0, 0), false, true, true, false},
        {"Volumentarif", tarif(0, 0, 0, 0, 0.5f), true, false, false, false},
        {"Freivolumen", tarif(0, 0, 0, 1000, 0), true, false, false, true},
        {"Flatrate", tarif(0, 0, 0, 0, 0), true, false, false, false},
    };
    Titeleinstellungen e; // automatic; what is set by hand does not count
    e.summe = true;
    e.daten = false;
    // The unit rest is chosen for a unit price, a pulse price or free time. Data is chosen for a
    // volume price, a free volume or no price at all, even though e.daten is false. Free time and
    // free volume are chosen only when the tariff grants them.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Titelauswahl a = Titelinformation::auswahl(e, f.s);
        EXPECT_TRUE(a.kosten);
        EXPECT_FALSE(a.kostenAuchNull);
        EXPECT_TRUE(a.dauer);
        EXPECT_FALSE(a.summe);
        EXPECT_EQ(a.daten, f.daten);
        EXPECT_EQ(a.einheitenrest, f.rest);
        EXPECT_EQ(a.einheitenrestSchwelle, Titelinformation::SchwelleZuletzt);
        EXPECT_EQ(a.freizeit, f.freizeit);
        EXPECT_EQ(a.freivolumen, f.freivolumen);
    }
}

// Amounts follow Anzeigeformat: three places turn 1,2345 into "1,234 €".
TEST(Titelinformation, GeldImLandesformat)
{
    Verbindung v;
    Titelauswahl a = vonHand(true);
    a.dauer = a.summe = a.daten = a.einheitenrest = false;
    v.format.waehrungsstellen = 3;
    v.s.cGesamt = euro(1.2345);
    EXPECT_EQ(Titelinformation::text(a, 1, v.z, v.s, v.format).text, QStringLiteral("G: 1,234 €"));
    // A Swiss format puts the symbol first through the pattern, uses a point as decimal mark and
    // an apostrophe for thousands, so 1234,5 with two places reads "CHF 1'234.50".
    Waehrungsformat& schweiz = v.format.waehrung;
    schweiz.land = Land::Schweiz;
    schweiz.symbol = QStringLiteral("CHF");
    schweiz.dezimaltrenner = QStringLiteral(".");
    schweiz.tausendertrenner = QStringLiteral("'");
    // The pattern is symbol, space, amount; the placeholders are replaced when the amount is
    // written.
    schweiz.musterPositiv = QString(Waehrungsformat::PlatzhalterSymbol) + u' ' + Waehrungsformat::PlatzhalterBetrag;
    v.format.waehrungsstellen = 2;
    v.s.cGesamt = euro(1234.5);
    EXPECT_EQ(Titelinformation::text(a, 1, v.z, v.s, v.format).text, QStringLiteral("G: CHF 1'234.50"));
}

// ---- the text in the window titles ----

class TitelanzeigeTest : public ::testing::Test {
protected:
    // Fake desktop: the tests open windows, bring them forward, rename them and read their titles
    // back.
    FalscheFensterwelt welt;
    // Fallback tray tip: anwenden returns it whenever the text does not go into a title.
    const QString gebuehren = QStringLiteral("Tarimon - Gebühren: 1,23 €");
};

// The text is appended after " - " to the title of the window in front, and the tray tip becomes
// "Tarimon - " plus the text. When another window comes forward, the next call gives the earlier
// window its title back and puts the text on the new one; zuruecksetzen takes it off and leaves no
// changed window.
TEST_F(TitelanzeigeTest, WandertMitDemVorderenFensterUndGibtDenTitelZurueck)
{
    const Fensterkennung a = welt.oeffnen(QStringLiteral("Brief.odt - LibreOffice Writer"));
    const Fensterkennung b = welt.oeffnen(QStringLiteral("Terminal"));
    // Default options: dialogs are not changed and browser names are kept, as the later tests
    // show.
    Titelanzeige anzeige(welt, {});

    welt.aktivieren(a);
    EXPECT_EQ(anzeige.anwenden(QStringLiteral("G: 1,23 €"), gebuehren), QStringLiteral("Tarimon - G: 1,23 €"));
    EXPECT_EQ(welt.titel(a), QStringLiteral("Brief.odt - LibreOffice Writer - G: 1,23 €"));
    // The next tick replaces the text, it does not append a second one.
    anzeige.anwenden(QStringLiteral("G: 1,29 €"), gebuehren);
    EXPECT_EQ(welt.titel(a), QStringLiteral("Brief.odt - LibreOffice Writer - G: 1,29 €"));

    welt.aktivieren(b);
    anzeige.anwenden(QStringLiteral("G: 1,35 €"), gebuehren);
    EXPECT_EQ(welt.titel(a), QStringLiteral("Brief.odt - LibreOffice Writer"));
    EXPECT_EQ(welt.titel(b), QStringLiteral("Terminal - G: 1,35 €"));
    EXPECT_EQ(anzeige.geaendertesFenster(), b);

    anzeige.zuruecksetzen();
    EXPECT_EQ(welt.titel(b), QStringLiteral("Terminal"));
    EXPECT_EQ(anzeige.geaendertesFenster(), std::nullopt);
}

TEST_F(TitelanzeigeTest, EinTitelMitDerMarkeVerliertNurDenAngehaengtenText)
{
    // The window's own title contains " - G: " already: only what was added
    // may go, not the rest of its own title.
    const QString eigen = QStringLiteral("Notizen - G: Garten und Haus - Editor");
    const Fensterkennung a = welt.oeffnen(eigen);
    const Fensterkennung b = welt.oeffnen(QStringLiteral("Terminal"));
    Titelanzeige anzeige(welt, {});
    welt.aktivieren(a);
    anzeige.anwenden(QStringLiteral("G: 1,23 €"), gebuehren);
    anzeige.anwenden(QStringLiteral("G: 1,29 €"), gebuehren);
    EXPECT_EQ(welt.titel(a), eigen + QStringLiteral(" - G: 1,29 €"));
    welt.aktivieren(b);
    anzeige.anwenden(QStringLiteral("G: 1,35 €"), gebuehren);
    EXPECT_EQ(welt.titel(a), eigen);
}

// The program renames its window between ticks. The next tick appends to the new title, and
// zuruecksetzen keeps the title the window has at that moment rather than one remembered at the
// start.
TEST_F(TitelanzeigeTest, EinUmbenanntesFensterBehaeltSeinenNeuenTitel)
{
    const Fensterkennung a = welt.oeffnen(QStringLiteral("Download 10 %"));
    Titelanzeige anzeige(welt, {});
    welt.aktivieren(a);
    anzeige.anwenden(QStringLiteral("G: 1,23 €"), gebuehren);
    welt.setzeTitel(a, QStringLiteral("Download 20 %")); // the program's own change
    anzeige.anwenden(QStringLiteral("G: 1,29 €"), gebuehren);
    EXPECT_EQ(welt.titel(a), QStringLiteral("Download 20 % - G: 1,29 €"));
    welt.setzeTitel(a, QStringLiteral("Download fertig"));
    anzeige.zuruecksetzen();
    EXPECT_EQ(welt.titel(a), QStringLiteral("Download fertig"));
}

TEST_F(TitelanzeigeTest, BrowsernameAufWunschEntferntUndDanachWiederDa)
{
    const QString titel = QStringLiteral("Nachrichten - Mozilla Firefox");
    const Fensterkennung a = welt.oeffnen(titel);
    welt.aktivieren(a);
    // The second option removes the browser name: " - Mozilla Firefox" goes while the text is
    // shown and comes back with zuruecksetzen.
    Titelanzeige anzeige(welt, {false, true});
    anzeige.anwenden(QStringLiteral("G: 1,23 €"), gebuehren);
    EXPECT_EQ(welt.titel(a), QStringLiteral("Nachrichten - G: 1,23 €"));
    anzeige.zuruecksetzen();
    EXPECT_EQ(welt.titel(a), titel);

    Titelanzeige mitName(welt, {});
    mitName.anwenden(QStringLiteral("G: 1,23 €"), gebuehren);
    EXPECT_EQ(welt.titel(a), titel + QStringLiteral(" - G: 1,23 €"));
}

// Left as they are: dialogs unless allowed, the program's own windows, the desktop, windows
// without a title, and a foreign window titled "Eigenschaften der InfoBar". For each of these the
// tray tip is the fallback.
TEST_F(TitelanzeigeTest, WelcheFensterUnberuehrtBleiben)
{
    const struct {
        const char* name;
        QString titel;
        Fensterart art;
        bool dialoge;
        bool geaendert;
    } faelle[] = {
        {"Dialog", QStringLiteral("Speichern unter"), Fensterart::Dialog, false, false},
        {"Dialog erlaubt", QStringLiteral("Speichern unter"), Fensterart::Dialog, true, true},
        {"eigenes Fenster", QStringLiteral("Zähler"), Fensterart::Eigen, true, false},
        {"Desktop", QStringLiteral("Schreibtisch"), Fensterart::Desktop, true, false},
        {"ohne Titel", QString(), Fensterart::Fremd, true, false},
        {"eigener Titel", QStringLiteral("Eigenschaften der InfoBar"), Fensterart::Fremd, true, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // All cases open their window in the same fake desktop; the new window is brought forward,
        // so earlier ones play no part.
        const Fensterkennung w = welt.oeffnen(f.titel, f.art);
        welt.aktivieren(w);
        Titelanzeige anzeige(welt, {f.dialoge, false});
        const QString tipp = anzeige.anwenden(QStringLiteral("G: 1,23 €"), gebuehren);
        EXPECT_EQ(welt.titel(w) != f.titel, f.geaendert);
        EXPECT_EQ(tipp, f.geaendert ? QStringLiteral("Tarimon - G: 1,23 €") : gebuehren);
        anzeige.zuruecksetzen();
        EXPECT_EQ(welt.titel(w), f.titel);
    }
}

// With no readable windows only the tray tip carries the text: "Tarimon - " plus the text, cut to
// its first 64 characters.
TEST_F(TitelanzeigeTest, OhneLesbareFensterTraegtNurDerTrayTippDenText)
{
    welt.setzeVerfuegbar(false);
    Titelanzeige anzeige(welt, {});
    const QString lang = QStringLiteral("Gebühren: 1,23 € · Verbunden: 10 min · Heute: 3,23 € · Einheitenrest: 5 sek");
    EXPECT_EQ(anzeige.anwenden(lang, gebuehren), (QStringLiteral("Tarimon - ") + lang).left(64));
    // Nothing to show: the fee tip.
    EXPECT_EQ(anzeige.anwenden(QString(), gebuehren), gebuehren);
}
