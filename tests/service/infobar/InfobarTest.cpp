// The InfoBar without a window: the texts of its fields and its rest bar,
// what stays hidden for a connection, its size by the fields shown, where it
// opens and where it escapes to, its settings, and its tips.
#include "service/infobar/Infobar.h"
#include "service/infobar/Infobarfelder.h"

#include "common/einstellungen/Einstellungsspeicher.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Computes the fields with a display format whose only change is the number of currency decimals
// (default 2).
Infobarfelder felder(const Aufzeichnungszustand& z, const tarife::Tarifzustand& s, Infobareinstellungen e = {},
                     int stellen = 2)
{
    tarife::Anzeigeformat format;
    format.waehrungsstellen = stellen;
    return Infobarberechnung::felder(e, z, s, format, 15);
}

// A telephone tariff with 60-s units: 1,2345 € after 3725 s, 20 s of the
// unit left; earlier today 2 €, this week 10 €, this month 40 €.
struct Minutentarif {
    Aufzeichnungszustand z;
    tarife::Tarifzustand s;
    Minutentarif()
    {
        // 3725 s is 1 h 2 min 5 s, giving "01:02:05", or "62 min" in minutes.
        z.t = 3725;
        z.cSummeHeute = Geld::ausGanzen(2);
        z.cSummeWoche = Geld::ausGanzen(10);
        z.cSummeMonat = Geld::ausGanzen(40);
        // 1,2345 € shows as "1,23" at two decimals. Added to the period sums it gives 3,23, 11,23
        // and 41,23.
        s.cGesamt = Geld::ausDouble(1.2345);
        s.slEinheitSekunden = 60;
        s.lRestzeit = 20;
        s.internet.lProvDatenvolumenBasis = 1024;
    }
};

} // namespace

TEST(Infobarfelder, GeldZeitUndSummeJeZeitraum)
{
    Minutentarif m;
    Infobareinstellungen e;
    // Periods 1 to 3 pick today, week and month directly. Period 4 rotates, and the recording's
    // own period then chooses which sum and name are shown.
    const struct {
        int zeitraum;
        int rotierend; // the recording's period while the setting rotates
        const char* summe;
        const char* name;
    } faelle[] = {
        {1, 1, "3,23", "Heute"}, {2, 1, "11,23", "Woche"}, {3, 1, "41,23", "Monat"},
        {4, 1, "3,23", "Heute"}, {4, 2, "11,23", "Woche"}, {4, 3, "41,23", "Monat"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e.summenzeitraum = f.zeitraum;
        m.z.iSummenzeitraum = f.rotierend;
        const Infobarfelder x = felder(m.z, m.s, e);
        EXPECT_EQ(x.geld, "1,23");
        EXPECT_FALSE(x.geldKlein);
        EXPECT_EQ(x.zeit, "01:02:05");
        EXPECT_EQ(x.summe, QString::fromUtf8(f.summe));
        EXPECT_EQ(x.zeitraum, QString::fromUtf8(f.name));
    }
    e.zeitInMinuten = true;
    EXPECT_EQ(felder(m.z, m.s, e).zeit, "62 min");
    // Money with the currency decimals, never fewer than two.
    EXPECT_EQ(felder(m.z, m.s, {}, 4).geld, "1,2345");
    // Zero currency decimals still shows two, "1,23", while four shows all of "1,2345".
    EXPECT_EQ(felder(m.z, m.s, {}, 0).geld, "1,23");
}

TEST(Infobarfelder, FlatrateZeigtDasDatenvolumen)
{
    Aufzeichnungszustand z;
    tarife::Tarifzustand s;
    // With a data-volume base set and no money spent, the field shows money until something has
    // been sent.
    s.internet.lProvDatenvolumenBasis = 1024;
    EXPECT_EQ(felder(z, s).geld, "0,00"); // nothing sent yet
    // Sent plus received bytes are shown in MB: 1048576 + 524288 bytes make 1,5 MB, and 90,000,000
    // bytes make 85,8 MB. 110,000,000 bytes exceed 100,000,000 and so lose the decimal ("105 MB"),
    // and 2000 MB gets a thousands separator. Each volume uses the small text.
    const struct {
        std::int64_t gesendet, empfangen;
        const char* text;
    } faelle[] = {
        {1048576, 1048576 / 2, "1,5 MB"},
        {50000000, 40000000, "85,8 MB"},
        {60000000, 50000000, "105 MB"}, // above 100,000,000 bytes without decimals
        {1048576LL * 2000, 0, "2.000 MB"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        z.cDatenGesendet = Geld::ausGanzen(f.gesendet);
        z.cDatenEmpfangen = Geld::ausGanzen(f.empfangen);
        const Infobarfelder x = felder(z, s);
        EXPECT_EQ(x.geld, QString::fromUtf8(f.text));
        EXPECT_TRUE(x.geldKlein);
    }
    // Free time: money even at 0.
    s.internet.ProvFreiminutenGesamt = 3600;
    // Once free minutes exist the field goes back to money, even at 0,00.
    EXPECT_EQ(felder(z, s).geld, "0,00");
}

TEST(Infobarfelder, RestfeldVolumenFreizeitOderEinheit)
{
    Minutentarif m;
    auto& i = m.s.internet;
    // Turns a number of MB into the byte count the traffic fields hold, at 1048576 bytes per MB.
    const auto mb = [](std::int64_t n) { return Geld::ausGanzen(n * 1048576); };

    // Free volume first: 100 MB, 95 used.
    i.cProvTrafficKontingent = mb(100);
    i.cGesamtTrafficAbrechnungszeitraumBytes = mb(95);
    i.ProvFreiminutenGesamt = 36000;
    i.ProvFreiminutenRest = 3000;
    Infobarfelder x = felder(m.z, m.s);
    EXPECT_EQ(x.rest, "Übrig: 5 MB");
    EXPECT_EQ(x.balken, (Restbalken{100, 95, Balkenfarbe::Warnung}));
    i.cGesamtTrafficAbrechnungszeitraumBytes = mb(40);
    EXPECT_EQ(felder(m.z, m.s).balken, (Restbalken{100, 40, Balkenfarbe::Markierung}));

    // Volume used up: the free time, little of it left.
    i.cGesamtTrafficAbrechnungszeitraumBytes = mb(100);
    x = felder(m.z, m.s);
    EXPECT_EQ(x.rest, "Frei: 0 h, 50 min");
    EXPECT_EQ(x.balken, (Restbalken{36000, 33000, Balkenfarbe::Warnung}));
    i.ProvFreiminutenRest = 30000;
    EXPECT_EQ(felder(m.z, m.s).balken, (Restbalken{36000, 6000, Balkenfarbe::Schatten}));

    // Switched off: the unit, with the warning colour in the warning seconds.
    Infobareinstellungen ohneFreizeit;
    ohneFreizeit.restFreizeit = false;
    // With free time switched off the unit is shown. The bar value is the elapsed part, 60 − 20 =
    // 40, and turns to warning at a rest of 10 (value 50).
    x = felder(m.z, m.s, ohneFreizeit);
    EXPECT_EQ(x.rest, "Rest: 20 sek");
    EXPECT_EQ(x.balken, (Restbalken{60, 40, Balkenfarbe::Markierung}));
    m.s.lRestzeit = 10;
    EXPECT_EQ(felder(m.z, m.s, ohneFreizeit).balken, (Restbalken{60, 50, Balkenfarbe::Warnung}));
    // A full unit just begun, and short units: an empty bar.
    m.s.lRestzeit = 60;
    // A rest equal to the whole unit, and a unit of only 10 s, both give value 0.
    EXPECT_EQ(felder(m.z, m.s, ohneFreizeit).balken.wert, 0);
    m.s.slEinheitSekunden = 10;
    m.s.lRestzeit = 4;
    EXPECT_EQ(felder(m.z, m.s, ohneFreizeit).balken.wert, 0);
    // Billed by the second: the seconds so far.
    m.s.slEinheitSekunden = 1;
    // With one-second units the rest text comes from slEinheitenzahl: 125 units give "Rest: 124
    // sek".
    m.s.slEinheitenzahl = 125.0f;
    EXPECT_EQ(felder(m.z, m.s, ohneFreizeit).rest, "Rest: 124 sek");

    // A callback connection counts no unit of its own.
    m.s.IsCallback = true;
    // For a callback the bar's scale is the fixed RueckrufSkala instead of the unit length.
    EXPECT_EQ(felder(m.z, m.s).balken.skala, Infobarberechnung::RueckrufSkala);
}

TEST(Infobarfelder, WasFuerEineVerbindungVerborgenBleibt)
{
    // A callback, or the zones "0800" and "Freecall", hide the rest field. ISDN and modem
    // connections hide the disconnect buttons, and plain dial-up hides neither.
    const struct {
        const char* name;
        Verbindungsart art;
        bool rueckruf;
        const char* zone;
        bool restVerborgen, knoepfeVerborgen;
    } faelle[] = {
        {"DFÜ", Verbindungsart::Dfue, false, "City", false, false},
        {"Rückruf", Verbindungsart::Dfue, true, "City", true, false},
        {"0800", Verbindungsart::Dfue, false, "0800", true, false},
        {"Freecall", Verbindungsart::Manuell, false, "Freecall", true, false},
        {"ISDN", Verbindungsart::Isdn, false, "Fern", false, true},
        {"Modem", Verbindungsart::Modem, false, "", false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufzeichnungszustand z;
        z.art = f.art;
        tarife::Tarifzustand s;
        s.IsCallback = f.rueckruf;
        const Infobarrahmen r = Infobarberechnung::rahmen({}, z, s, QString::fromUtf8(f.zone));
        EXPECT_EQ(r.restVerborgen, f.restVerborgen);
        EXPECT_EQ(r.trennknoepfeVerborgen, f.knoepfeVerborgen);
    }
}

TEST(Infobarfelder, GroesseNachDenFeldern)
{
    // The table adds up: the first flag adds 662 to the width (834 → 1496, 2038 → 2700) and the
    // second adds 1204 (834 → 2038). The third, unfolding, forces the full 2700 and raises the
    // height from 588 to 900.
    EXPECT_EQ(Infobarberechnung::groesse(true, true, false), QSize(2700, 588));
    EXPECT_EQ(Infobarberechnung::groesse(false, true, false), QSize(2038, 588));
    EXPECT_EQ(Infobarberechnung::groesse(false, false, false), QSize(834, 588));
    EXPECT_EQ(Infobarberechnung::groesse(true, false, false), QSize(1496, 588));
    // Unfolded the toolbar needs the full width.
    EXPECT_EQ(Infobarberechnung::groesse(false, false, true), QSize(2700, 900));
}

TEST(Infobarfelder, StartpositionAufEinemBildschirm)
{
    const QSize bar(180, 39);
    const QRect links(0, 0, 1280, 1024);
    const QRect rechts(1280, 0, 1920, 1080);
    const auto gespeichert = [](int links, std::optional<int> oben) {
        Infobareinstellungen e;
        e.posLinks = links;
        e.posOben = oben;
        return e;
    };
    // The default x lies 13 pixels inside the right edge of the first screen: 1280 − 180 − 13 =
    // 1087.
    const int standard = 1280 - 180 - 13;
    // Saved positions are in twips, 15 per pixel: 1500, 3000 give 100, 200. A left of 19000 (1266
    // px) would push the 180-wide bar past 1280, so the default x is used. A top of 15000 (1000
    // px) is too low and is set to 1024 − 60. A position on a second screen is kept. A negative
    // top off every screen lands at 0 with x 100/15 = 6. Without any screen a 1024-wide screen is
    // assumed.
    const struct {
        const char* name;
        Infobareinstellungen e;
        QList<QRect> schirme;
        QPoint erwartet;
    } faelle[] = {
        {"Standard", {}, {links}, {standard, 0}},
        {"gespeichert", gespeichert(1500, 3000), {links}, {100, 200}},
        {"rechts hinaus: Standard", gespeichert(19000, 3000), {links}, {standard, 200}},
        {"zu tief: höher gesetzt", gespeichert(1500, 15000), {links}, {100, 1024 - 60}},
        {"auf dem zweiten Schirm", gespeichert(2000 * 15, 300 * 15), {links, rechts}, {2000, 300}},
        {"Schirm fort: auf den ersten", gespeichert(100, -6000), {links}, {6, 0}},
        {"kein Bildschirm bekannt", {}, {}, {1024 - 180 - 13, 0}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Infobarberechnung::startposition(f.e, bar, f.schirme), f.erwartet);
    }
}

TEST(Infobarfelder, FluchtZurAnderenSeite)
{
    const QRect schirm(0, 0, 1280, 1024);
    // From the right half, the middle included, the bar goes 13 pixels from the left edge. From
    // the left half it goes back to the default spot at the right, computed on the screen passed
    // in.
    EXPECT_EQ(Infobarberechnung::fluchtziel(1087, 180, schirm), 13); // right half: to the left
    EXPECT_EQ(Infobarberechnung::fluchtziel(13, 180, schirm), 1087); // left half: back to the default
    EXPECT_EQ(Infobarberechnung::fluchtziel(640, 180, schirm), 13);  // the middle counts as right
    const QRect zweiter(1280, 0, 1920, 1080);
    EXPECT_EQ(Infobarberechnung::fluchtziel(1300, 180, zweiter), 1280 + 1920 - 180 - 13);
}

// ---- settings and tips ----

class InfobarLogikTest : public ::testing::Test {
protected:
    // Records opening, clearing and closing in order. The shown fields are kept apart, so aufrufe
    // never contains the updates.
    class Attrappe : public Infobaranzeige {
    public:
        QStringList aufrufe;
        std::optional<Infobarfelder> felder;
        void oeffnen(const Infobareinstellungen&) override { aufrufe << "oeffnen"; }
        void anzeigen(const Infobarrahmen&, const Infobarfelder& f) override { felder = f; }
        void balkenLeeren() override { aufrufe << "leeren"; }
        void schliessen() override { aufrufe << "schliessen"; }
    };

    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("e.db")};
    Einstellungen einstellungen{speicher, {}, {profil.pfad("p/"), QLocale(), Land::Deutschland}};
    test::SkriptDialoge dialoge;
    Attrappe anzeige;
};

TEST_F(InfobarLogikTest, EinstellungenHinUndZurueck)
{
    // Reading an empty store yields exactly the default settings.
    EXPECT_EQ(Infobareinstellungen::lesen(einstellungen), Infobareinstellungen{});
    Infobareinstellungen e;
    e.summeAnzeigen = false;
    e.summenzeitraum = 4;
    e.restFreizeit = false;
    e.symbolleisteImmer = true;
    e.immerVorn = false;
    e.fliehen = false;
    e.zeitInMinuten = true;
    e.transparent = true;
    e.deckkraft = 120;
    e.beimStart = true;
    ASSERT_TRUE(e.schreiben(einstellungen).ok());
    // The position is written by its own call, not by schreiben, and read back together with the
    // other settings.
    ASSERT_TRUE(Infobareinstellungen::positionSchreiben(einstellungen, 1500, 3000).ok());
    e.posLinks = 1500;
    e.posOben = 3000;
    EXPECT_EQ(Infobareinstellungen::lesen(einstellungen), e);
    // The switches kept as words are words in the store.
    EXPECT_EQ(speicher.lesen("InfoBar", "EscapeFromMouse"), "False");
    EXPECT_EQ(speicher.lesen("InfoBar", "ShowTimeInMinutes"), "True");
    EXPECT_EQ(speicher.lesen("InfoBar", "SumFieldPeriod"), "4");
}

TEST_F(InfobarLogikTest, TippBeimOeffnenBisErAbgewaehltIst)
{
    Infobar bar(anzeige, einstellungen, dialoge, {}, QStringLiteral("City"));
    dialoge.hinweiseAbwaehlen = true;
    bar.infobarOeffnen();
    // A second open while the bar is open neither calls the display nor shows a tip.
    bar.infobarOeffnen(); // open already: nothing again
    bar.infobarSchliessen();
    bar.infobarOeffnen();
    bar.infobarSchliessen();
    bar.infobarOeffnen();
    // The script ticks each tip away when shown. So the first and second openings show two
    // different tips, and the third shows none.
    ASSERT_EQ(dialoge.hinweise().size(), 2u);
    EXPECT_TRUE(dialoge.hinweise()[0].text.startsWith("Tipp: Klicken Sie in der InfoBar auf den Fortschrittsbalken"));
    EXPECT_TRUE(dialoge.hinweise()[1].text.startsWith("Tipp: Wenn Sie Schwierigkeiten haben"));
    EXPECT_EQ(anzeige.aufrufe, QStringList({"oeffnen", "schliessen", "oeffnen", "schliessen", "oeffnen"}));
}

TEST_F(InfobarLogikTest, FelderNurSolangeSieOffenIst)
{
    Infobar bar(anzeige, einstellungen, dialoge, {}, QStringLiteral("City"));
    Minutentarif m;
    // Updates and bar clearing before the bar is opened reach the display not at all.
    bar.infobarAktualisieren(m.z, m.s);
    bar.infobarEinheitenbalkenLeeren();
    EXPECT_FALSE(anzeige.felder);
    EXPECT_TRUE(anzeige.aufrufe.isEmpty());
    bar.infobarOeffnen();
    bar.infobarAktualisieren(m.z, m.s);
    ASSERT_TRUE(anzeige.felder);
    EXPECT_EQ(anzeige.felder->geld, "1,23");
}
