// The checks of names, zones and bands: what the dialogs accept, what they
// refuse with which text, and the same limits for rows from a tariff file.
#include "carrier-tool/Pruefungen.h"
#include "carrier-tool/Urladresse.h"

#include <gtest/gtest.h>

// gtest uses this overload to print QString values as quoted text in failure messages instead of
// raw bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tarimon::carrier {
namespace {

TEST(Namenspruefung, regelnDesAssistentenGanzeNamenOhneGrossKlein)
{
    // These stored names test whole-name matching that ignores case: "billigfon" clashes with
    // "Billigfon", while "Plus" and "Nordnetz", parts of "Nordnetz Plus", are accepted.
    const QStringList vorhandene = {"Nordnetz Plus", "Billigfon"};
    struct Fall {
        QString name;
        QString textteil; // empty: accepted
    };
    // Each case gives only a fragment of the expected error, so the wording around it can change.
    // Some refused names are not in the stored list and get a different text, so the check also
    // keeps a fixed set of names of its own, matched without case too. Umlauts alone do not count
    // as letters, and 51 characters exceed the limit of 50.
    const Fall faelle[] = {
        {"", "Geben Sie die Bezeichnung der Telefongesellschaft an"},
        {"Tele/Fon", "darf keines der folgenden Zeichen"},
        {"Tele\\Fon", "darf keines der folgenden Zeichen"},
        {"Was?", "darf keines der folgenden Zeichen"},
        {"\"Fon\"", "darf keines der folgenden Zeichen"},
        {".versteckt", "nicht mit einem Punkt beginnen"},
        {"01099", "mindestens einen Buchstaben"},
        {"ÄÖÜ", "mindestens einen Buchstaben"},
        {QString(51, u'a'), "höchstens 50 Zeichen"},
        {"Deutsche Telekom", "bereits als Telefongesellschaft eingerichtet"},
        {"deutsche telekom", "bereits als Telefongesellschaft eingerichtet"},
        {"PTA", "bereits als Telefongesellschaft eingerichtet"},
        {"Swisscom", "bereits als Telefongesellschaft eingerichtet"},
        {"billigfon", "sind bereits in Vantor Tarimon eingerichtet"},
        // Parts of other names are names of their own.
        {"Plus", ""},
        {"Telekom", ""},
        {"Deutsche", ""},
        {"Nordnetz", ""},
        {"Beispiel 2000", ""},
    };
    for (const Fall& f : faelle) {
        const auto fehler = neuerCarrierFehler(f.name, vorhandene);
        if (f.textteil.isEmpty()) {
            // An unexpected refusal prints the name together with the error text, so the failing
            // case can be found among the many.
            EXPECT_FALSE(fehler) << f.name.toStdString() << ": " << fehler.value_or("").toStdString();
        } else {
            // ASSERT stops here when a name that should be refused passes, because the next line
            // dereferences the optional error.
            ASSERT_TRUE(fehler) << f.name.toStdString();
            EXPECT_TRUE(fehler->contains(f.textteil)) << fehler->toStdString();
        }
    }
    // The complete two-sentence message for a stored name is pinned once; the loop above only
    // checks fragments.
    EXPECT_EQ(*neuerCarrierFehler("Billigfon", vorhandene),
              "Die Telefontarife von Billigfon sind bereits in Vantor Tarimon eingerichtet!\nSie können die Tarife "
              "einer Telefongesellschaft nicht mehrfach in Vantor Tarimon einrichten.");
}

TEST(Tarifzeitpruefung, stundenWieImDialog)
{
    struct Fall {
        // The two texts are the hour fields as typed in the dialog; b and e are the parsed hours,
        // compared only when the case is accepted.
        QString beginn, ende;
        int b, e;         // when accepted
        QString textteil; // empty: accepted
    };
    // A start must lie in 0–23 and an end in 0–24, so 24 is valid only as an end: "20" to "24"
    // passes, while "24" to "24" fails on the start. An end before the start and equal hours each
    // have their own text.
    const Fall faelle[] = {
        {"20", "8", 0, 0, "Das Ende der Tarifzeit muss nach dem Beginn liegen!"},
        {"20", "24", 20, 24, ""},
        {"0", "8", 0, 8, ""},
        {"8", "8", 0, 0, "können nicht identisch sein"},
        {"24", "24", 0, 0, "zwischen 0 und 23 Uhr"},
        {"", "8", 0, 0, "zwischen 0 und 23 Uhr"},
        {"acht", "9", 0, 0, "zwischen 0 und 23 Uhr"},
        {"8", "25", 0, 0, "zwischen 0 und 24 Uhr"},
        {"8", "neun", 0, 0, "zwischen 0 und 23 Uhr"},
        {"-1", "5", 0, 0, "zwischen 0 und 23 Uhr"},
    };
    for (const Fall& f : faelle) {
        const auto r = stundenPruefen(f.beginn, f.ende);
        if (f.textteil.isEmpty()) {
            ASSERT_TRUE(r) << f.beginn.toStdString() << "-" << f.ende.toStdString();
            EXPECT_EQ(r->first, f.b);
            EXPECT_EQ(r->second, f.e);
        } else {
            ASSERT_FALSE(r) << f.beginn.toStdString() << "-" << f.ende.toStdString();
            EXPECT_TRUE(r.fehler().beschreibung.contains(f.textteil)) << r.fehler().beschreibung.toStdString();
        }
    }
}

TEST(Tarifzeitpruefung, einheitBetragUndUeberschneidung)
{
    // With the first argument true the text is ignored and 60 seconds come back. Otherwise the
    // text is read with comma or point as the decimal sign and must lie between 0.01 and 7200:
    // "0", "7201", empty, negative, a word and "0,001" are all refused.
    EXPECT_EQ(*einheitPruefen(true, "egal"), 60.0f);
    EXPECT_EQ(*einheitPruefen(false, "0,5"), 0.5f);
    EXPECT_EQ(*einheitPruefen(false, "0.01"), 0.01f);
    EXPECT_EQ(*einheitPruefen(false, "7200"), 7200.0f);
    for (const QString& falsch : QStringList{"0", "7201", "", "-3", "zehn", "0,001"})
        EXPECT_FALSE(einheitPruefen(false, falsch)) << falsch.toStdString();

    // The flag picks the unit of the text: true reads hundredths, so "12" gives 1200
    // ten-thousandths (0.12) and "1,5" gives 150, while false reads whole units, so "0,12" also
    // gives 1200. The last argument is the carrier name, quoted in the error for an empty field.
    EXPECT_EQ(*betragPruefen("12", true, "X"), Geld::ausZehntausendsteln(1200));
    EXPECT_EQ(*betragPruefen("0,12", false, "X"), Geld::ausZehntausendsteln(1200));
    EXPECT_EQ(*betragPruefen("1,5", true, "X"), Geld::ausZehntausendsteln(150));
    EXPECT_TRUE(betragPruefen("", true, "Billigfon").fehler().beschreibung.contains("Nutzung von Billigfon"));
    EXPECT_TRUE(betragPruefen("zwölf", true, "X").fehler().beschreibung.contains("gültigen Geldbetrag"));

    // There are three outcomes per country for a 60-second unit. In Germany 9 passes, 10 asks and
    // 101 is refused. In Austria 69 passes, 70 asks with "pro 60 sek" in the text, and 701 is
    // refused against the 700 Schilling limit.
    EXPECT_EQ(betragsgrenze(Geld::ausGanzen(9), 60, Land::Deutschland).art, Betragsgrenze::Art::InOrdnung);
    const Betragsgrenze hoch = betragsgrenze(Geld::ausGanzen(10), 60, Land::Deutschland);
    EXPECT_EQ(hoch.art, Betragsgrenze::Art::Frage);
    EXPECT_EQ(hoch.text,
              "Sie haben einen hohen Gebührenbetrag von 10,00 € pro Minute festgelegt.\nIst dies in Ordnung?");
    EXPECT_EQ(betragsgrenze(Geld::ausGanzen(101), 60, Land::Deutschland).art, Betragsgrenze::Art::Abgelehnt);
    EXPECT_EQ(betragsgrenze(Geld::ausGanzen(69), 60, Land::Oesterreich).art, Betragsgrenze::Art::InOrdnung);
    EXPECT_TRUE(betragsgrenze(Geld::ausGanzen(70), 60, Land::Oesterreich).text.contains("pro 60 sek"));
    EXPECT_EQ(betragsgrenze(Geld::ausGanzen(701), 60, Land::Oesterreich).text,
              "Sie können maximal 700 Schilling als Betrag festlegen!");

    // Bands behave as half-open hour ranges: 8–18 only touches 18–24 and 0–8 lies before it, so
    // neither overlaps, while 8–19 reaches into it and 20–22 lies inside it.
    const std::vector<Tarifband> vorhanden = {{"Abend", "Z", 18, 24, Geld(), 60}};
    EXPECT_FALSE(ueberschneidet(8, 18, vorhanden));
    EXPECT_TRUE(ueberschneidet(8, 19, vorhanden));
    EXPECT_TRUE(ueberschneidet(20, 22, vorhanden));
    EXPECT_FALSE(ueberschneidet(0, 8, vorhanden));
}

TEST(Tarifzeitpruefung, zeilenEinerTarifdateiMitDenGrenzenDesDialogs)
{
    // Rows from a file are checked against the bands read before them for the same day type. The
    // "Andere" zone covers 0–24 yet blocks no "Standard" row, so only bands of the same zone
    // count. "standard" still clashes with "Standard", since zone names are compared without case.
    const std::vector<Tarifband> frueher = {{"Tag", "Standard", 8, 18, Geld(), 60}, {"X", "Andere", 0, 24, Geld(), 60}};
    struct Fall {
        Tarifband band;
        QString textteil; // empty: accepted
    };
    // The unit of a file row follows the dialog's limits: 0.5 passes, while 0, -60 and 7201 are
    // refused with a text naming the Taktzeit.
    const Fall faelle[] = {
        {{"", "Standard", 18, 24, Geld(), 60}, ""},
        {{"", "Standard", 0, 8, Geld(), 0.5f}, ""},
        {{"", "Standard", 0, 8, Geld(), 0}, "Taktzeit"},
        {{"", "Standard", 0, 8, Geld(), -60}, "Taktzeit"},
        {{"", "Standard", 0, 8, Geld(), 7201}, "Taktzeit"},
        {{"", "Standard", 20, 8, Geld(), 60}, "Das Ende der Tarifzeit muss nach dem Beginn liegen"},
        {{"", "Standard", 20, 20, Geld(), 60}, "identisch"},
        {{"", "Standard", 20, 25, Geld(), 60}, "zwischen 0 und 24 Uhr"},
        {{"", "Standard", 17, 20, Geld(), 60}, "überschneidet"},
        {{"", "standard", 17, 20, Geld(), 60}, "überschneidet"},
    };
    for (const Fall& f : faelle) {
        const auto fehler = bandfehler(f.band, frueher, Tagart::Werktage);
        if (f.textteil.isEmpty()) {
            EXPECT_FALSE(fehler) << fehler.value_or("").toStdString();
        } else {
            ASSERT_TRUE(fehler) << f.band.Beginn << "-" << f.band.Ende << " / " << f.band.Zeiteinheit;
            EXPECT_TRUE(fehler->contains(f.textteil)) << fehler->toStdString();
            // Every refusal of a file row starts with the quoted zone name, so the message shows
            // which zone the bad row belongs to.
            EXPECT_TRUE(fehler->startsWith("Tarifzone \"")) << fehler->toStdString();
        }
    }
}

TEST(Zonenpruefung, pflichtangabenUndDoppelteNamen)
{
    // The fields are positional; this input leaves the base fee text empty, so the accepted zone
    // has no base fee at all, not a fee of zero. "Fern" is the name of an existing zone.
    Zoneneingabe gut{"City", 1, false, "", "", "", true, false, false, 0};
    ASSERT_TRUE(zonePruefen(gut, "Billigfon", {"Fern"}));
    EXPECT_FALSE(zonePruefen(gut, "Billigfon", {"Fern"})->Verbindungsgrundgebuehr);

    struct Fall {
        Zoneneingabe e;
        QString textteil;
    };
    // A name of only blanks counts as missing, and "fern" clashes with "Fern" without case while
    // the message quotes the spelling as entered. With second-exact billing chosen, start "0" and
    // an empty step text are each refused with their own question.
    const Fall faelle[] = {
        {{"  ", 1, false, "", "", "", true, false, false, 0}, "Bezeichung für die Tarifzone"},
        {{"fern", 1, false, "", "", "", true, false, false, 0}, "bereits eine Tarifzone mit dem Namen \"fern\""},
        {{"City", 1, true, "0", "1", "", true, false, false, 0}, "ab welcher Sekunde"},
        {{"City", 1, true, "60", "", "", true, false, false, 0}, "in welchen Sekundenschritten"},
        {{"City", 1, false, "", "", "", false, false, false, 0}, "wie diese Tarifzone erreicht werden kann"},
        {{"City", 1, false, "", "", "zehn", true, false, false, 0}, "als Grundgebühr"},
    };
    for (const Fall& f : faelle) {
        const auto r = zonePruefen(f.e, "Billigfon", {"Fern"});
        ASSERT_FALSE(r) << f.textteil.toStdString();
        EXPECT_TRUE(r.fehler().beschreibung.contains(f.textteil)) << r.fehler().beschreibung.toStdString();
    }
    // A fully filled input with comma decimals: "61" and "1,5" become the seconds fields and
    // "0,05" becomes 500 ten-thousandths. The existing list is empty here, so no name can clash.
    Zoneneingabe sek{"City", 2, true, "61", "1,5", "0,05", false, true, false, 1};
    const auto z = zonePruefen(sek, "Billigfon", {});
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Abrechnungsart, 1);
    EXPECT_EQ(z->BeginnSekundenGenau, 61.0f);
    EXPECT_EQ(z->SchritteSekundenGenau, 1.5f);
    EXPECT_EQ(*z->Verbindungsgrundgebuehr, Geld::ausZehntausendsteln(500));
    EXPECT_EQ(z->FeiertageWieWochenenden, 1);
}

TEST(Urladresse, nurWebseitenBloesseMailadressenUndRufnummern)
{
    EXPECT_EQ(webadresse("www.beispiel.de")->toString(), "http://www.beispiel.de");
    EXPECT_EQ(webadresse("https://beispiel.de/tarife")->toString(), "https://beispiel.de/tarife");
    for (const QString& falsch :
         QStringList{"", "file:///etc/passwd", "javascript://x", "ftp://beispiel.de", "smb://server/x"})
        EXPECT_FALSE(webadresse(falsch)) << falsch.toStdString();

    // mailadresse trims blanks and adds mailto:. It refuses the empty text, text without "@", a
    // host without a dot, a query part, two addresses, and text that already carries mailto:.
    EXPECT_EQ(mailadresse(" info@beispiel.de ")->toString(), "mailto:info@beispiel.de");
    for (const QString& falsch : QStringList{"", "info", "info@beispiel.de?attach=/etc/passwd", "a@b.de,c@d.de",
                                             "mailto:info@beispiel.de", "info@beispiel"})
        EXPECT_FALSE(mailadresse(falsch)) << falsch.toStdString();

    // telefonadresse keeps the plus and the digits and drops blanks, parentheses, slash and
    // hyphen: "+49 (0)180 / 12-34" gives "tel:+4901801234". Text with a semicolon and letters, or
    // empty text, is refused.
    EXPECT_EQ(telefonadresse("+49 (0)180 / 12-34")->toString(), "tel:+4901801234");
    EXPECT_FALSE(telefonadresse("0180; rm -rf"));
    EXPECT_FALSE(telefonadresse(""));
}

} // namespace
} // namespace tarimon::carrier
