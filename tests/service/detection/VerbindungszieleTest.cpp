// The connection targets in the settings store: the four kinds round trip
// with their keys, names that other stores would choke on stay one target,
// the list terminator is refused, and the one-time conversions.
#include "tests/service/detection/ErkennungTesthilfen.h"

#include <QFile>

using namespace tarimon;
using namespace tarimon::test;

namespace {

// Each test gets its own fixture object from gtest, and ziele() reaches the target store of that
// fixture's erkennung(), so names saved in one test never show up in another.
class VerbindungszieleTest : public ErkennungFixture {
protected:
    Verbindungsziele& ziele() { return erkennung().ziele(); }
};

// One row of the round-trip table: a target plus the three raw Phonebook keys its kind must write,
// the name list, the tariff key and the provider key.
struct Artfall {
    const char* titel;
    Verbindungsziel ziel;
    const char* listenschluessel;
    const char* tarifschluessel;
    const char* providerschluessel;
};

// The provider tariff goes into internettarif; every other field keeps its default, so a target
// built here compares equal to one read back only if those defaults survive the round trip too.
Verbindungsziel ziel(Zielart art, const QString& name, const QString& tarif, const QString& provider)
{
    Verbindungsziel z;
    z.art = art;
    z.name = name;
    z.tarif = tarif;
    z.internettarif = provider;
    return z;
}

} // namespace

TEST_F(VerbindungszieleTest, AlleVierArtenMitIhrenSchluesselnHinUndZurueck)
{
    // Lead time and always-online are set only on the DFÜ target, and the ISDN target name only on
    // the ISDN one, so the kind-specific keys checked after the loop are written by exactly one
    // target each.
    Verbindungsziel dfue = ziel(Zielart::DfueEintrag, "Arcor", "Deutsche Telekom\\Inlandstarife\\City", "Arcor-Online");
    dfue.vorlaufzeit = 12;
    dfue.immerOnline = true;
    Verbindungsziel isdn = ziel(Zielart::IsdnNummer, "0301234", "Deutsche Telekom\\Inlandstarife\\Deutschland", "");
    isdn.isdnZielname = "Power-Mailbox";
    // The key prefix follows the kind: RAS for DFÜ entries, ISDN2 for ISDN numbers, Modem and
    // Manual. Each key is prefix + "Connection_" or "Provider_" + name, and the list key is prefix
    // + "Connections".
    const std::vector<Artfall> faelle = {
        {"DFÜ-Eintrag", dfue, "RASConnections", "RASConnection_Arcor", "RASProvider_Arcor"},
        {"ISDN-Nummer", isdn, "ISDN2Connections", "ISDN2Connection_0301234", "ISDN2Provider_0301234"},
        {"Modemziel", ziel(Zielart::Modemziel, "Mailbox", "", "AOL"), "ModemConnections", "ModemConnection_Mailbox",
         "ModemProvider_Mailbox"},
        {"manuell", ziel(Zielart::Manuell, "Büro", Verbindungsziele::NichtAufzeichnen, ""), "ManualConnections",
         "ManualConnection_Büro", "ManualProvider_Büro"},
    };
    for (const Artfall& f : faelle) {
        SCOPED_TRACE(f.titel);
        // ASSERT inside the loop leaves the whole test on the first failure, so later kinds are
        // not checked after a failed save.
        ASSERT_TRUE(ziele().speichern(f.ziel).ok());
        const auto zurueck = ziele().lesen(f.ziel.art, f.ziel.name);
        ASSERT_TRUE(zurueck.ok());
        // Whole-target equality, so the extra DFÜ and ISDN fields must come back unchanged, not
        // only name and tariffs.
        EXPECT_EQ(*zurueck, f.ziel);
        // Each kind has its own list, so after one save per kind every list holds exactly that one
        // name.
        EXPECT_EQ(ziele().namen(f.ziel.art), QStringList{f.ziel.name});
        // The keys other programs read, spelt as they expect them.
        EXPECT_EQ(gelesen(Abschnitt::Phonebook, f.listenschluessel), f.ziel.name + "*#+");
        EXPECT_EQ(gelesen(Abschnitt::Phonebook, f.tarifschluessel), f.ziel.tarif);
        EXPECT_EQ(gelesen(Abschnitt::Phonebook, f.providerschluessel), f.ziel.internettarif);
    }
    // These keys are written only by the kinds that own them, outside the table, and the values
    // are stored as text: lead time 12 becomes "12", true becomes "1".
    EXPECT_EQ(gelesen(Abschnitt::Phonebook, "ISDN2Target_0301234"), "Power-Mailbox");
    EXPECT_EQ(gelesen(Abschnitt::Phonebook, "RASHandshakeTime_Arcor"), "12");
    EXPECT_EQ(gelesen(Abschnitt::Phonebook, "RASAlwaysStayOnline_Arcor"), "1");
}

TEST_F(VerbindungszieleTest, ZieleLiegenImAbschnittDesAngemeldetenBenutzers)
{
    // The user key must be set before the save: the section name becomes "Anna_Phonebook", and the
    // plain "Phonebook" section is left empty.
    benutzerschluessel = "Anna";
    ASSERT_TRUE(ziele().speichern(ziel(Zielart::Manuell, "Uni", "", "")).ok());
    EXPECT_EQ(speicher.lesen("Anna_Phonebook", "ManualConnections"), "Uni*#+");
    EXPECT_TRUE(speicher.lesen("Phonebook", "ManualConnections").isEmpty());
}

TEST_F(VerbindungszieleTest, UnbekannteZieleLesenSichJeNachArt)
{
    // DFÜ entries and ISDN numbers that were never saved yield "XLEERX". Manual and modem targets
    // yield an empty string, and the fallback "x" shows that this empty string is a successful
    // read rather than a failure.
    EXPECT_EQ(ziele().tarif(Zielart::DfueEintrag, "Neu").wertOder({}), "XLEERX");
    EXPECT_EQ(ziele().tarif(Zielart::IsdnNummer, "0301").wertOder({}), "XLEERX");
    EXPECT_EQ(ziele().tarif(Zielart::Manuell, "Neu").wertOder("x"), "");
    EXPECT_EQ(ziele().tarif(Zielart::Modemziel, "Neu").wertOder("x"), "");
}

TEST_F(VerbindungszieleTest, NamenMitSonderzeichenBleibenEinZielUndStoerenKeinAnderes)
{
    // "Nachbar" is saved first so the test can check at the end that none of the odd names
    // overwrote its City tariff.
    ASSERT_TRUE(ziele().speichern(ziel(Zielart::Manuell, "Nachbar", "Deutsche Telekom\\Inlandstarife\\City", "")).ok());
    // Each name holds something a line-based store could misread: an equals sign, a section
    // header, a line break, an ampersand, quotes with a semicolon, and a name that looks like a
    // raw key.
    const QStringList namen = {"a=b", "[Phonebook]", "zwei\nZeilen", "R&D", "Müller; \"Büro\"", "RASConnection_x"};
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(ziele().speichern(ziel(Zielart::Manuell, name, "Deutsche Telekom\\Mobiltarife\\E-Plus", "P")).ok());
        EXPECT_EQ(ziele().tarif(Zielart::Manuell, name).wertOder({}), "Deutsche Telekom\\Mobiltarife\\E-Plus");
    }
    // The manual list comes back sorted. std::sort on QString compares UTF-16 code units, so case
    // matters for the order here.
    QStringList erwartet = namen;
    erwartet << "Nachbar";
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(ziele().namen(Zielart::Manuell), erwartet);
    EXPECT_EQ(ziele().tarif(Zielart::Manuell, "Nachbar").wertOder({}), "Deutsche Telekom\\Inlandstarife\\City");
}

TEST_F(VerbindungszieleTest, DasListenendeImNamenWirdAbgelehntUndNichtsGespeichert)
{
    ASSERT_TRUE(ziele().speichern(ziel(Zielart::DfueEintrag, "Vorher", "", "")).ok());
    // The terminator inside a name, the terminator alone and the empty name are all refused.
    for (const QString& name : {QString("a*#+b"), QString("*#+"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        const Erfolg e =
            ziele().speichern(ziel(Zielart::DfueEintrag, name, "Deutsche Telekom\\Inlandstarife\\City", ""));
        ASSERT_FALSE(e.ok());
        EXPECT_EQ(e.fehler().nummer, fehlernr::UngueltigesArgument);
    }
    // The refused saves left no trace: the list still holds only "Vorher", and the tariff key of
    // "a*#+b" is absent.
    EXPECT_EQ(ziele().namen(Zielart::DfueEintrag), QStringList{"Vorher"});
    EXPECT_EQ(gelesen(Abschnitt::Phonebook, "RASConnection_a*#+b"), "<fehlt>");
}

TEST_F(VerbindungszieleTest, ListenOrdnungJeArtUndKeinNameDoppelt)
{
    // "B" and "A" repeat "b" and "a" apart from case, so each kind keeps three names. The first
    // spelling wins: "b" stays lowercase, and "a" stays because it came before "A".
    const QStringList eingang = {"b", "B", "a", "Z", "A"};
    for (Zielart art : {Zielart::DfueEintrag, Zielart::Manuell, Zielart::IsdnNummer, Zielart::Modemziel}) {
        for (const QString& n : eingang)
            ASSERT_TRUE(ziele().speichern(ziel(art, n, "", "")).ok());
    }
    // Names compare without regard to case, as their keys do: "B" is "b".
    EXPECT_EQ(ziele().namen(Zielart::DfueEintrag), (QStringList{"Z", "a", "b"}));
    // DFÜ and manual lists are sorted by code unit ("Z" < "a" < "b"), while ISDN and modem lists
    // keep the order of first saving: b, a, Z.
    EXPECT_EQ(ziele().namen(Zielart::Manuell), (QStringList{"Z", "a", "b"}));
    EXPECT_EQ(ziele().namen(Zielart::IsdnNummer), (QStringList{"b", "a", "Z"}));
    EXPECT_EQ(ziele().namen(Zielart::Modemziel), (QStringList{"b", "a", "Z"}));
}

TEST_F(VerbindungszieleTest, EinUnlesbarerSpeicherIstKeinUnbekanntesZielUndBleibtUnangetastet)
{
    ASSERT_TRUE(ziele().speichern(ziel(Zielart::DfueEintrag, "Arcor", "", "")).ok());
    // The store file is overwritten with 4096 bytes of 'x' after a valid save, so the file exists
    // but cannot be parsed.
    QFile datei(speicher.dateipfad());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(QByteArray(4096, 'x'));
    datei.close();

    // The read must fail instead of reporting an unknown target ("XLEERX"), and the save must fail
    // too.
    EXPECT_FALSE(ziele().tarif(Zielart::DfueEintrag, "Arcor").ok());
    EXPECT_FALSE(ziele().speichern(ziel(Zielart::DfueEintrag, "Neu", "", "")).ok());
    // The bytes are still exactly those written, so the failed save did not rewrite the file.
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray(4096, 'x'));
}

TEST_F(VerbindungszieleTest, AlteTarifnamenWerdenInAllenArtenUmgestellt)
{
    const QString inland = "Deutsche Telekom\\Inlandstarife\\";
    ASSERT_TRUE(ziele().speichern(ziel(Zielart::DfueEintrag, "T-Online", inland + "CityCall", "T-Online")).ok());
    ASSERT_TRUE(ziele().speichern(ziel(Zielart::IsdnNummer, "0301", inland + "RegioCall", "")).ok());
    ASSERT_TRUE(ziele().speichern(ziel(Zielart::Modemziel, "Box", inland + "GermanCall", "T-Online")).ok());
    ASSERT_TRUE(ziele().speichern(ziel(Zielart::Manuell, "Uni", inland + "City", "T-Online eco")).ok());
    // A target of an old version whose name went missing from its list.
    setze(Abschnitt::Phonebook, "RasConnection_Alt", inland + "CityCall");

    // The old names map as follows: CityCall becomes City, RegioCall and GermanCall become
    // Deutschland, and City stays City. This holds for all four kinds and for the unlisted key.
    ASSERT_TRUE(ziele().tarifpfadeUmstellen().ok());
    // Only exact "T-Online" provider values change. "Uni" already had "T-Online eco" and keeps it.
    ASSERT_TRUE(ziele().internettarifUmbenennen("T-Online", "T-Online eco").ok());

    EXPECT_EQ(ziele().tarif(Zielart::DfueEintrag, "T-Online").wertOder({}), inland + "City");
    EXPECT_EQ(ziele().tarif(Zielart::IsdnNummer, "0301").wertOder({}), inland + "Deutschland");
    EXPECT_EQ(ziele().tarif(Zielart::Modemziel, "Box").wertOder({}), inland + "Deutschland");
    EXPECT_EQ(ziele().tarif(Zielart::Manuell, "Uni").wertOder({}), inland + "City");
    EXPECT_EQ(ziele().tarif(Zielart::DfueEintrag, "Alt").wertOder({}), inland + "City");
    EXPECT_EQ(ziele().internettarif(Zielart::DfueEintrag, "T-Online"), "T-Online eco");
    EXPECT_EQ(ziele().internettarif(Zielart::Modemziel, "Box"), "T-Online eco");
    // The list keys themselves are no tariff keys and stay as they are.
    EXPECT_EQ(gelesen(Abschnitt::Phonebook, "RASConnections"), "T-Online*#+");
}
