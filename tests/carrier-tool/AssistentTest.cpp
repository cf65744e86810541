// The wizard page by page with scripted boxes: the list of tariff files, the
// checks on the name a file carries, the Euro conversion of old files, the
// built-in carrier, a carrier made by hand, cancelling, and the answer file.
#include "Carrierfixture.h"

#include "carrier-tool/Assistent.h"
#include "common/einstellungen/Einstellungen.h"

#include <QDir>

namespace tarimon::carrier::test {
namespace {

class AssistentTest : public Carrierfixture {
protected:
    // Each call replaces both the dialog answers and the wizard, so a reference from an earlier
    // call must not be used afterwards. The editor callback records the carrier it was called for
    // and returns whatever editorende holds at that moment, so tests set editorende before
    // pressing on.
    Assistent& assistent(Land land = Land::Deutschland, std::optional<Antwortdatei> antworten = std::nullopt)
    {
        fragen = std::make_unique<Rueckfragen>(dialoge, std::move(antworten));
        m_assistent = std::make_unique<Assistent>(
            Assistentumgebung{bestand, dateien.einstellungen, *fragen, land, dateien.datenordner,
                              [] { return QDate(2004, 3, 9); }, [this] { ++benachrichtigt; },
                              [this](const QString& c) {
                                  editorAufrufe << c;
                                  return editorende;
                              }});
        return *m_assistent;
    }
    QStringList namen(const Assistent& a) const
    {
        QStringList n;
        // Name, then a space and the network code if there is one, e.g. "Beispiel 01099".
        for (const auto& e : a.eintraege())
            n << e.name + (e.netzkennzahl.isEmpty() ? QString() : " " + e.netzkennzahl);
        return n;
    }
    // Reads the weekday fee of Beispiel from the connection database, opened read-only; the sample
    // has a single weekday band.
    Geld gebuehr()
    {
        auto db = Datenbank::oeffnen(dateien.verbindungsdatenbank(), Oeffnungsart::NurLesen);
        return db->wert("SELECT Gebühren FROM [Tarifzeiten Werktage] WHERE Carriername = 'Beispiel';")->geld();
    }

    SkriptDialoge dialoge;
    std::unique_ptr<Rueckfragen> fragen;
    int benachrichtigt = 0;
    QStringList editorAufrufe;
    Editorende editorende = Editorende::Fertig;

private:
    std::unique_ptr<Assistent> m_assistent;
};

TEST_F(AssistentTest, alteDateiWirdAufWunschInEuroUmgerechnet)
{
    // antwort left empty means no question is expected, so none is scripted. 614 and 87 match the
    // stored 1200 divided by the fixed DM rate of 1.95583 and the Schilling rate of 13.7603,
    // rounded; answering Nein and the Swiss case keep 1200.
    struct Fall {
        Land land;
        std::optional<Antwort> antwort; // nothing: no question
        const char* textteil;
        Geld erwartet;
    };
    const Fall faelle[] = {
        {Land::Deutschland, Antwort::Ja, "enthält noch Tarife auf DM-Basis", Geld::ausZehntausendsteln(614)},
        {Land::Deutschland, Antwort::Nein, "enthält noch Tarife auf DM-Basis", Geld::ausZehntausendsteln(1200)},
        {Land::Oesterreich, Antwort::Ja, "enthält noch Tarife auf Schilling-Basis", Geld::ausZehntausendsteln(87)},
        {Land::Schweiz, std::nullopt, "", Geld::ausZehntausendsteln(1200)},
    };
    // The file is written with the version string "6.00.01", which makes it count as an old,
    // pre-Euro file.
    dateiSchreiben(beispiel(), "Beispiel.trt", "6.00.01");
    for (const Fall& f : faelle) {
        // Removes the previous round's import so the next one is accepted; on the first round
        // there is nothing to remove and removal still has to succeed.
        ASSERT_TRUE(bestand.carrierEntfernen("Beispiel").ok());
        Assistent& a = assistent(f.land);
        a.weiter();
        ASSERT_EQ(a.seite(), Assistent::Seite::Auswahl);
        EXPECT_EQ(namen(a), (QStringList{"(Nicht aufgeführte Telefongesellschaft)", "Beispiel 01099"}));
        ASSERT_TRUE(a.waehlen("Beispiel"));
        a.weiter();
        ASSERT_EQ(a.seite(), Assistent::Seite::Bereit);
        EXPECT_EQ(a.weiterText(), "Fertig stellen");
        EXPECT_TRUE(
            a.seitentext().startsWith("Vantor Tarimon ist bereit, die Telefontarife von Beispiel hinzuzufügen."));
        // The answer is queued before the last weiter(), because the question is asked while the
        // import runs.
        if (f.antwort)
            dialoge.antworte(*f.antwort, f.textteil);
        a.weiter();
        ASSERT_EQ(a.seite(), Assistent::Seite::Fertig);
        EXPECT_EQ(gebuehr(), f.erwartet);
        EXPECT_TRUE(a.seitentext().startsWith("Die Telefontarife von Beispiel wurden erfolgreich in Vantor Tarimon "
                                              "eingerichtet!"));
        // The Swiss text spells the button without ß.
        EXPECT_EQ(a.weiterText(), f.land == Land::Schweiz ? "Schliessen" : "Schließen");
    }
    // Four imports notify four times, but only three questions were asked, since the Swiss round
    // asked none.
    EXPECT_EQ(benachrichtigt, 4);
    EXPECT_EQ(dialoge.meldungen().size(), 3u);
}

TEST_F(AssistentTest, dateiMitEingebautemNamenWirdAbgelehnt)
{
    // The file is called "Telekom.trt" but names the built-in carrier inside.
    dateiSchreiben(beispiel("Deutsche Telekom"), "Telekom.trt");
    // Rejected files leave the wizard on the selection page with one hint, and nothing is written.
    Assistent& a = assistent();
    a.weiter();
    ASSERT_TRUE(a.waehlen("Telekom"));
    a.weiter();
    EXPECT_EQ(a.seite(), Assistent::Seite::Auswahl);
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_EQ(dialoge.hinweise()[0].text,
              "Deutsche Telekom ist in Vantor Tarimon bereits als Telefongesellschaft eingerichtet!\nSie können eine "
              "Telefongesellschaft nicht mehrfach in Vantor Tarimon einrichten.");
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier;"), 0);
    EXPECT_EQ(benachrichtigt, 0);
}

TEST_F(AssistentTest, dateiUnterAnderemNamenZaehltMitIhremCarriernamen)
{
    // Beispiel is already in the database, so a copy under another file name is still offered but
    // refused by the name inside it.
    ASSERT_TRUE(bestand.importieren(beispiel(), 1.0).ok());
    // Offered (its file name is no carrier), but it carries "Beispiel".
    dateiSchreiben(beispiel(), "Kopie.trt");
    Assistent& a = assistent();
    a.weiter();
    ASSERT_TRUE(a.waehlen("Kopie"));
    a.weiter();
    EXPECT_EQ(a.seite(), Assistent::Seite::Auswahl);
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_TRUE(dialoge.hinweise()[0].text.startsWith("Die Telefontarife von Beispiel sind bereits"));
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier;"), 1);
}

TEST_F(AssistentTest, ungueltigeDateiWirdGemeldet)
{
    // A file with the right extension whose content is not a tariff file.
    QFile f(dateien.datenordner + "Kaputt.trt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Tarif");
    f.close();
    Assistent& a = assistent();
    a.weiter();
    ASSERT_TRUE(a.waehlen("Kaputt"));
    a.weiter();
    EXPECT_EQ(a.seite(), Assistent::Seite::Auswahl);
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_EQ(dialoge.hinweise()[0].text,
              "Die Tarifdatei für die Telefongesellschaft 'Kaputt' ist ungültig und kann nicht verwendet werden! Die "
              "Datei liegt in einem ungültigen Format vor oder ist defekt.");
}

TEST_F(AssistentTest, eingebauterCarrierBeiHideTelecomWiederHinzufuegen)
{
    // With HideTelecom set, the built-in carrier is offered in the list. Adding it clears the
    // switch instead of writing a Carrier row.
    ASSERT_TRUE(dateien.einstellungen.schreibeSchalter(Schluessel::HideTelecom, true).ok());
    Assistent& a = assistent();
    a.weiter();
    EXPECT_EQ(namen(a), (QStringList{"(Nicht aufgeführte Telefongesellschaft)", "Deutsche Telekom 01033"}));
    ASSERT_TRUE(a.waehlen("Deutsche Telekom"));
    a.weiter();
    ASSERT_EQ(a.seite(), Assistent::Seite::Bereit);
    a.weiter();
    EXPECT_EQ(a.seite(), Assistent::Seite::Fertig);
    EXPECT_FALSE(*dateien.einstellungen.leseSchalter(Schluessel::HideTelecom));
    EXPECT_EQ(benachrichtigt, 1);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier;"), 0);
}

TEST_F(AssistentTest, carrierVonHandMitEditorZurueckAbbrechenUndFertig)
{
    Assistent& a = assistent();
    a.weiter();
    ASSERT_TRUE(a.waehlen("(Nicht aufgeführte Telefongesellschaft)"));
    a.weiter();
    ASSERT_EQ(a.seite(), Assistent::Seite::Name);
    // A name containing '/' is refused with a hint and keeps the wizard on the name page.
    a.nameSetzen("Fon/X");
    a.weiter();
    EXPECT_EQ(a.seite(), Assistent::Seite::Name);
    // Surrounding blanks are trimmed, as the page text and the editor calls show "Neufon".
    a.nameSetzen("  Neufon ");
    a.weiter();
    ASSERT_EQ(a.seite(), Assistent::Seite::Erklaerung);
    EXPECT_TRUE(a.seitentext().startsWith("Bevor Sie Neufon als Telefongesellschaft"));

    // Leaving the editor with Zurueck returns to the explanation page and writes nothing; the
    // editor is called again on the next weiter().
    editorende = Editorende::Zurueck;
    a.weiter();
    EXPECT_EQ(a.seite(), Assistent::Seite::Erklaerung);
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier;"), 0);

    editorende = Editorende::Fertig;
    a.weiter();
    EXPECT_EQ(a.seite(), Assistent::Seite::Fertig);
    EXPECT_EQ(editorAufrufe, (QStringList{"Neufon", "Neufon"}));
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier WHERE Carriername = 'Neufon';"), 1);
    // The stored date for the last tariff check is not the date the clock gives.
    EXPECT_EQ(**dateien.einstellungen.leseDatum(Schluessel::LastTarifCheck), QDate(2004, 2, 28));
    EXPECT_EQ(benachrichtigt, 1);
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_TRUE(dialoge.hinweise()[0].text.startsWith("Die Bezeichnung der Telefongesellschaft darf keines"));
}

TEST_F(AssistentTest, abbrechenFragtAufDenSeitenMitEingaben)
{
    Assistent& a = assistent();
    // On the first page, cancelling needs no question and succeeds at once.
    EXPECT_TRUE(a.abbrechen()); // page 1: no question
    Assistent& b = assistent();
    b.weiter();
    ASSERT_TRUE(b.waehlen("(Nicht aufgeführte Telefongesellschaft)"));
    b.weiter();
    // Past the selection page, cancelling asks with Nein as the default; answering Nein keeps the
    // wizard running.
    dialoge.antworte(Antwort::Nein, "Das Hinzufügen der Telefontarife ist noch nicht abgeschlossen!");
    EXPECT_FALSE(b.abbrechen());
    EXPECT_FALSE(b.beendet());
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    EXPECT_EQ(dialoge.meldungen()[0].vorgabe, Antwort::Nein);
    dialoge.antworte(Antwort::Ja);
    EXPECT_TRUE(b.abbrechen());
    EXPECT_TRUE(b.beendet());
}

TEST_F(AssistentTest, durchsuchenKopiertTarifdateienHerein)
{
    const QString leer = dateien.profil.pfad("leer/");
    const QString quelle = dateien.profil.pfad("download/");
    QDir().mkpath(leer);
    QDir().mkpath(quelle);
    ASSERT_TRUE(Tarifdatei::schreiben(beispiel("Fernfon"), quelle + "Fernfon.trt").ok());
    Assistent& a = assistent();
    a.weiter();
    // Two folder choices are queued: the empty folder is refused with a hint, the second is copied
    // from.
    dialoge.waehleOrdner(leer).waehleOrdner(quelle);
    a.durchsuchen();
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_EQ(dialoge.hinweise()[0].text, "Im gewählten Ordner " + leer +
                                              " wurden keine Telefontarifdateien für Vantor Tarimon gefunden! Bitte "
                                              "wählen Sie einen anderen Ordner aus.");
    EXPECT_TRUE(QFileInfo::exists(dateien.datenordner + "Fernfon.trt"));
    EXPECT_EQ(namen(a), (QStringList{"(Nicht aufgeführte Telefongesellschaft)", "Fernfon 01099"}));
}

TEST_F(AssistentTest, antwortdateiFuehrtDurchDenAssistenten)
{
    // Written with an empty version string, which still leads to the Euro conversion when the
    // answer file says Ja.
    dateiSchreiben(beispiel(), "Beispiel.trt", "");
    // The carrier name in the answer file differs in case from the file, and it still selects it.
    const auto antworten = Antwortdatei::ausText("Assistent.Telefongesellschaft=beispiel\nAssistent.Euro=Ja\n");
    Assistent& a = assistent(Land::Deutschland, antworten);
    EXPECT_TRUE(a.beantworten());
    EXPECT_EQ(a.seite(), Assistent::Seite::Fertig);
    EXPECT_EQ(gebuehr(), Geld::ausZehntausendsteln(614));
    // Running from the answer file asks no questions.
    EXPECT_TRUE(dialoge.meldungen().empty());
    // Again: refused, no second row.
    Assistent& b = assistent(Land::Deutschland, antworten);
    EXPECT_FALSE(b.beantworten());
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    // The refusal names the carrier as the answer file spells it.
    EXPECT_TRUE(dialoge.hinweise()[0].text.startsWith("Die Telefontarife von beispiel sind bereits"));
    EXPECT_EQ(zeilen("SELECT Count(*) FROM Carrier;"), 1);
}

} // namespace
} // namespace tarimon::carrier::test
