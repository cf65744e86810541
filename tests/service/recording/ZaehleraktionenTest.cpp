// The commands that lead out of the counter window: the hover help of the
// action toolbar, the arguments that open the tariff graph, the download
// cost calculator's price line.
#include "service/recording/Zaehleraktionen.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::zaehleraktionen;

// Each toolbar slot maps to a hover headline and description; slots with no text leave the current
// lines unchanged.
TEST(Zaehleraktionen, HovertexteJeSchaltflaecheTrennerLassenAllesStehen)
{
    const struct {
        int platz;
        bool downloadrechner;
        // nullopt means hovertext yields nothing for this slot; an empty QString is a real
        // headline, used for -1.
        std::optional<QString> kopf; // nothing: the lines stay as they are
    } faelle[] = {
        {-1, false, QString()},
        {0, false, QStringLiteral("InfoBar ein-/ausblenden")},
        {1, false, std::nullopt},
        {2, false, QStringLiteral("Stummschalten")},
        {3, false, std::nullopt},
        {4, false, QStringLiteral("AutoTrennen")},
        {5, false, QStringLiteral("Vor Einheitsende trennen")},
        {6, false, std::nullopt},
        {7, false, QStringLiteral("Auf Updates überprüfen")},
        {8, false, QStringLiteral("Systemuhrzeit berichtigen")},
        {9, false, QStringLiteral("Verbindung aufrechterhalten")},
        {10, false, std::nullopt},
        {11, false, QStringLiteral("Tarifgrafik")},
        {11, true, QStringLiteral("Downloadkosten-Rechner")},
        {12, false, QStringLiteral("Mein Vantor Tarimon")},
        {13, false, std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.platz);
        const auto text = hovertext(f.platz, f.downloadrechner);
        // The slots 1, 3, 6, 10 and 13 yield nothing; the other slots must each yield a text.
        ASSERT_EQ(text.has_value(), f.kopf.has_value());
        if (!text)
            continue;
        EXPECT_EQ(text->kopf, *f.kopf);
        // Every slot that has a hover text is not a separator.
        EXPECT_EQ(istTrenner(f.platz), false);
        EXPECT_FALSE(text->beschreibung.isEmpty());
    }
    // Slot -1 (no button under the mouse) gives an empty headline with the standard description.
    EXPECT_EQ(hovertext(-1, false)->beschreibung, Standardbeschreibung);
    EXPECT_EQ(hovertext(9, false)->beschreibung,
              "Stellt sicher, dass die laufende Verbindung nicht abgebrochen wird, indem alle 30 Sekunden ein kurzer "
              "Kontakt mit dem Server Ihres Providers aufgenommen wird.");
}

// The tariff graph gets three arguments: the tariff key, "/Benutzer" and the user name, each as
// its own list element.
TEST(Zaehleraktionen, TarifgrafikBekommtSchluesselUndBenutzerAlsEigeneArgumente)
{
    const QString city = QStringLiteral("Deutsche Telekom\\Inlandstarife\\City");
    const QString deutschland = QStringLiteral("Deutsche Telekom\\Inlandstarife\\Deutschland");
    const QString gruppe = QStringLiteral("Deutsche Telekom\\Inlandstarife");
    tarife::Tarifauswahl aktivPlus;
    aktivPlus.UserOwnsAktivPlus = true;
    tarife::Tarifauswahl tNet;
    tNet.UserOwnsTNet100 = true;
    // A copy of the T-Net 100 choice with ISDN added; with ISDN the T-Net suffix is dropped.
    tarife::Tarifauswahl tNetIsdn = tNet;
    tNetIsdn.UserHasISDN = true;
    const struct {
        const char* was;
        QString knoten, provName;
        bool provMitTelefon;
        tarife::Tarifauswahl optionen;
        QString schluessel;
    } faelle[] = {
        {"ohne Optionen", city, {}, false, {}, city},
        {"AktivPlus City", city, {}, false, aktivPlus, city + " (AktivPlus)"},
        {"AktivPlus Deutschland", deutschland, {}, false, aktivPlus, deutschland + " (AktivPlus)"},
        {"AktivPlus anderswo",
         QStringLiteral("Deutsche Telekom\\Auslandstarife\\Schweiz"),
         {},
         false,
         aktivPlus,
         QStringLiteral("Deutsche Telekom\\Auslandstarife\\Schweiz")},
        {"nur ein Teil des Schlüssels", gruppe, {}, false, aktivPlus, gruppe},
        {"T-Net 100", city, {}, false, tNet, city + " (T-Net 100)"},
        {"T-Net 100 mit ISDN", city, {}, false, tNetIsdn, city},
        {"Internet-Tarif ohne Telefongebühren", city, QStringLiteral("Surf"), false, {}, city},
        {"Internet-Tarif mit Telefongebühren", city, QStringLiteral("Surf /Benutzer Admin"), true, aktivPlus,
         QStringLiteral("Surf /Benutzer Admin")},
    };
    // The AktivPlus suffix goes only to the City and Deutschland leaves; a foreign tariff or the
    // group node keeps its bare key.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // When the provider bills telephone fees too, provName replaces the node as the key and no
        // suffix is added; its embedded "/Benutzer Admin" stays inside that one argument.
        EXPECT_EQ(tarifblickArgumente(f.knoten, f.provName, f.provMitTelefon, f.optionen, QStringLiteral("Anna")),
                  (QStringList{f.schluessel, QStringLiteral("/Benutzer"), QStringLiteral("Anna")}));
    }
}

// The cost is megabytes times the price per MB in euros; below one euro it is shown in cents, from
// one euro up in euros.
TEST(Zaehleraktionen, DownloadkostenInCentUnterEinemEuroInDerSchweizDreiStellen)
{
    tarife::Anzeigeformat de;
    tarife::Anzeigeformat at;
    // Austria differs from the German default only in its country and still shows cents.
    at.waehrung.land = Land::Oesterreich;
    tarife::Anzeigeformat ch;
    ch.waehrung.land = Land::Schweiz;
    ch.waehrung.symbol = QStringLiteral("CHF");
    ch.waehrung.dezimaltrenner = QStringLiteral(".");
    ch.waehrung.tausendertrenner = QStringLiteral("'");
    const struct {
        const char* was;
        double mb;
        float preis;
        const tarife::Anzeigeformat& format;
        QString text;
    } faelle[] = {
        {"eine Nachkommastelle", 5, 0.01f, de, "Downloadkosten:  5,0 Cent"},
        {"zwei Nachkommastellen", 5, 0.0125f, de, "Downloadkosten:  6,25 Cent"},
        {"Österreich in Cent", 10, 0.0129f, at, "Downloadkosten:  12,9 Cent"},
        {"ab einem Euro Geld", 100, 0.0125f, de, "Downloadkosten:  1,25 €"},
        {"nichts", 0, 0.0125f, de, "Downloadkosten:  0,0 Cent"},
    };
    // 5 × 0.01 = 0.05 € gives "5,0 Cent" with at least one decimal; 5 × 0.0125 = 0.0625 gives two;
    // 100 × 0.0125 = 1.25 € switches to euros.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(downloadkosten(f.mb, f.preis, f.format), f.text);
    }
    // In Switzerland always money, with three decimals.
    const QString franken = downloadkosten(7, 0.0129f, ch);
    // 7 × 0.0129 ≈ 0.0903 CHF; only "0.090" is checked, since the float price need not hit the
    // last digit exactly.
    EXPECT_TRUE(franken.startsWith("Downloadkosten:  ") && franken.contains("0.090")) << franken.toStdString();
}
