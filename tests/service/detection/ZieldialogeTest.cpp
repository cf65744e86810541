// The logic of the three target dialogs without windows: what each page
// shows, what is refused with which message, and what is stored.
#include "service/detection/Antwortdatei.h"
#include "tests/service/detection/ErkennungTesthilfen.h"

using namespace tarimon;
using namespace tarimon::test;

namespace {

// The full path of a selectable phone tariff, used as the tree selection and the expected stored
// tariff throughout.
const QString City = "Deutsche Telekom\\Inlandstarife\\City";

// Five provider tariffs are known to every test. AOL Flat is the only one whose third field is
// true, and the tests treat it as a tariff that carries the phone charges. Telekom Austria is the
// only Austrian one and never appears in the lists for German entries.
class ZieldialogeTest : public ErkennungFixture {
protected:
    ZieldialogeTest()
    {
        daten.providerHinzufuegen("Arcor-Online", {Land::Deutschland, {"0192076"}, false, {}});
        daten.providerHinzufuegen("T-Online eco", {Land::Deutschland, {"0191011"}, false, {}});
        daten.providerHinzufuegen("Freenet", {Land::Deutschland, {}, false, {}});
        daten.providerHinzufuegen("AOL Flat", {Land::Deutschland, {"0191267"}, true, {}});
        daten.providerHinzufuegen("Telekom Austria", {Land::Oesterreich, {"0804001"}, false, {}});
    }

    // Registers a dial entry with country 49, area "030" and the given number. The last field is
    // false, so the number is used without the area code. It then opens a connection in the
    // connecting state and builds the wizard for it, with the entry name also as the target name.
    std::unique_ptr<DfueZielAssistent> assistent(const QString& eintrag, const QString& rufnummer,
                                                 bool warnseiteUeberspringen = false)
    {
        waehl.eintragHinzufuegen(eintrag, {49, "030", rufnummer, false});
        // Each call overwrites the stored handle, so tests that check hang-ups must compare
        // against the handle of the last wizard built.
        handle = waehl.verbindungHinzufuegen(eintrag, waehlzustand::GeraetVerbinden);
        DfueZielAssistent::Angaben a;
        a.eintrag = eintrag;
        a.name = eintrag;
        a.handle = handle;
        a.infotext = "Info";
        a.warnseiteUeberspringen = warnseiteUeberspringen;
        // The service selection is taken from the service tree only if the fixture holds one;
        // otherwise it is an empty string.
        a.dienstauswahl = dienstbaum ? dienstbaum->ausgewaehlterSchluessel() : QString();
        return std::make_unique<DfueZielAssistent>(zielumgebung(), &waehl, a);
    }

    Verbindungshandle handle = 0;
};

} // namespace

TEST_F(ZieldialogeTest, DfueVorauswahlNachEinwahlnummerUndName)
{
    const struct {
        const char* eintrag;
        const char* rufnummer;
        QStringList liste;
        const char* auswahl;
    } faelle[] = {
        {"Arcor", "0192-076", {"(Keiner)", "Arcor-Online", "Freenet"}, "Arcor-Online"},
        {"freenet", "0190-999", {"(Keiner)", "Freenet"}, "Freenet"},
        {"Unbekannt", "", {"(Keiner)", "Freenet"}, "(Keiner)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        // The warning page is skipped because "0190-999" is a premium number and would otherwise
        // open the warning page first.
        auto a = assistent(f.eintrag, f.rufnummer, true);
        EXPECT_EQ(a->tarifwahl().internettarife().eintraege(), f.liste);
        EXPECT_EQ(a->tarifwahl().internettarife().auswahl(), f.auswahl);
    }
}

TEST_F(ZieldialogeTest, DfueTOnlineSoftwareUndMehrTarife)
{
    // No dial entry or handle is set up: for the T-Online software entry the dialled number is
    // fixed at "0191011", and that number preselects T-Online eco.
    DfueZielAssistent::Angaben a;
    a.eintrag = "TOSW-internal Settings";
    a.name = "T-Online über die T-Online-Software";
    DfueZielAssistent tonline(zielumgebung(), &waehl, a);
    EXPECT_EQ(tonline.waehlnummer(), "0191011");
    EXPECT_EQ(tonline.tarifwahl().internettarife().auswahl(), "T-Online eco");

    // The full list keeps the order in which the providers were added and leaves out the Austrian
    // one. The selection survives, and the list cannot be widened a second time.
    tonline.mehrInternettarifeAuflisten();
    EXPECT_EQ(tonline.tarifwahl().internettarife().eintraege(),
              (QStringList{"(Keiner)", "Arcor-Online", "T-Online eco", "Freenet", "AOL Flat"}));
    EXPECT_EQ(tonline.tarifwahl().internettarife().auswahl(), "T-Online eco");
    EXPECT_FALSE(tonline.mehrTarifeMoeglich());
}

TEST_F(ZieldialogeTest, DfueTeuereNummerBeginntMitDerWarnseite)
{
    // "01033 0190/123456" loses the prefix 01033 and its separators and becomes "0190123456", a
    // premium number, so the wizard opens on the warning page and quotes the normalised number.
    auto a = assistent("Sex-Dialer", "01033 0190/123456");
    EXPECT_EQ(a->seite(), DfueZielAssistent::Seite::Warnung);
    EXPECT_EQ(a->kopf(), "Vorsicht! Teuere Verbindung erkannt!");
    EXPECT_TRUE(a->trennenSichtbar());
    EXPECT_TRUE(a->text().contains("Die vollständige eben gewählte Rufnummer lautet:\n0190123456\n\n"));

    // Leaving the warning page keeps the wizard open and moves to the start page, whose header
    // names the 0190 connection and whose text is the infotext given.
    EXPECT_EQ(a->weiter(), DfueZielAssistent::Schritt::Bleiben);
    EXPECT_EQ(a->seite(), DfueZielAssistent::Seite::Start);
    EXPECT_EQ(a->kopf(), "Neue 0190-Verbindung erkannt");
    EXPECT_EQ(a->text(), "Info");

    // An open dialer warning window makes this page superfluous.
    auto ohne = assistent("Dialer2", "0900-5");
    EXPECT_EQ(ohne->seite(), DfueZielAssistent::Seite::Warnung);
    // With the skip flag the same premium number starts on the start page, and the header then
    // speaks of a DFÜ connection instead of 0190.
    auto uebersprungen = assistent("Dialer3", "0900-5", true);
    EXPECT_EQ(uebersprungen->seite(), DfueZielAssistent::Seite::Start);
    EXPECT_EQ(uebersprungen->kopf(), "Neue DFÜ-Verbindung erkannt");
}

TEST_F(ZieldialogeTest, DfueTrennenLegtUeberDenWaehlportAuf)
{
    auto a = assistent("Dialer", "0190123");
    // The first hang-up is made to fail, and Ok is prepared as the answer to the message that
    // reports the failure together with the pppd error text.
    waehl.fehlschlagenLassen(FalscheWaehlverbindungen::Operation::Auflegen,
                             Fehler{fehlernr::Waehlverbindung, "pppd antwortet nicht."});
    dialoge.antworte(Antwort::Ok, "Die Verbindung mit Dialer konnte nicht getrennt werden.\n\npppd antwortet nicht.");
    // A failed hang-up keeps the wizard on the warning page and makes no decision.
    EXPECT_FALSE(a->trennen());
    EXPECT_EQ(a->seite(), DfueZielAssistent::Seite::Warnung);
    EXPECT_FALSE(a->entscheidung());

    waehl.fehlerAufheben(FalscheWaehlverbindungen::Operation::Auflegen);
    EXPECT_TRUE(a->trennen());
    // The failed attempt is also recorded, so the same handle appears twice.
    EXPECT_EQ(waehl.aufgelegt(), (std::vector<Verbindungshandle>{handle, handle}));
    EXPECT_TRUE(waehl.verbindungen()->empty());
    ASSERT_TRUE(a->entscheidung());
    EXPECT_EQ(a->entscheidung()->art, DfueZielentscheidung::Art::Getrennt);
    // Disconnecting stores nothing, and the DFÜ list stays empty.
    EXPECT_TRUE(erkennung().ziele().namen(Zielart::DfueEintrag).isEmpty());
}

TEST_F(ZieldialogeTest, DfueJaZusammenfassungJeTarifwahl)
{
    const struct {
        const char* titel;
        const char* internettarif;
        const char* text;
        const char* gespeicherterTarif;
    } faelle[] = {
        {"nur Telefontarif", "(Keiner)", "den City-Tarif (von Deutsche Telekom) berechnen.",
         "Deutsche Telekom\\Inlandstarife\\City"},
        {"beide", "Freenet", "den Freenet- und den City-Tarif berechnen.", "Deutsche Telekom\\Inlandstarife\\City"},
        {"Internet-Tarif mit Telefongebühren", "AOL Flat", "den AOL Flat-Tarif berechnen.", ""},
    };
    int nummer = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        // A fresh name per row (Eintrag1, Eintrag2, Eintrag3) keeps earlier stored targets from
        // affecting the next row.
        const QString name = QString("Eintrag%1").arg(++nummer);
        auto a = assistent(name, "");
        // An empty number is not premium, so the wizard starts on the start page and one step
        // leads to the tariff page.
        EXPECT_EQ(a->weiter(), DfueZielAssistent::Schritt::Bleiben);
        ASSERT_EQ(a->seite(), DfueZielAssistent::Seite::Tarif);
        EXPECT_EQ(a->text(),
                  "Geben Sie nun den Tarif an, der bei Verbindungen mit " + name + " berechnet werden soll.");
        a->mehrInternettarifeAuflisten();
        a->internettarifWaehlen(f.internettarif);
        // City is marked in every row, but the tree is visible only when a phone tariff is
        // charged. With AOL Flat it is hidden, and the marked City is not stored.
        a->tarifwahl().baum().SelectInTarifTree(City);
        EXPECT_EQ(a->baumSichtbar(), QString(f.gespeicherterTarif) == City);
        EXPECT_EQ(a->weiter(), DfueZielAssistent::Schritt::Bleiben);
        ASSERT_EQ(a->seite(), DfueZielAssistent::Seite::Zusammenfassung);
        EXPECT_EQ(a->kopf(), "Einstellungen wurden gespeichert");
        EXPECT_EQ(a->knopftext(), "OK");
        EXPECT_EQ(a->text(), "Vantor Tarimon wird Verbindungen mit " + name +
                                 " in Zukunft automatisch aufzeichnen und dabei " + f.text +
                                 "\n\n\nSie können diese Einstellungen jederzeit ändern, indem Sie zu Ihren "
                                 "Verbindungszielen wechseln und dort die Einstellungen für " +
                                 name + " bearbeiten.");
        // The summary page's button closes the wizard. A provider tariff of "(Keiner)" is stored
        // as an empty string.
        EXPECT_EQ(a->weiter(), DfueZielAssistent::Schritt::Schliessen);
        const auto gespeichert = erkennung().ziele().lesen(Zielart::DfueEintrag, name);
        EXPECT_EQ(gespeichert->tarif, f.gespeicherterTarif);
        const QString internet = f.internettarif == QString("(Keiner)") ? QString() : QString(f.internettarif);
        EXPECT_EQ(gespeichert->internettarif, internet);
        ASSERT_TRUE(a->entscheidung());
        EXPECT_TRUE(a->entscheidung()->gespeichert);
        EXPECT_EQ(a->entscheidung()->tarif, f.gespeicherterTarif);
    }
}

TEST_F(ZieldialogeTest, DfueTarifbaumMussEinenTarifMarkieren)
{
    auto a = assistent("Arcor", "");
    // This first step only moves from the start page to the tariff page.
    a->weiter();
    // A folder of the tree rather than a tariff, so the next step warns and hands the focus back
    // to the tree while staying on the tariff page.
    a->tarifwahl().baum().SelectInTarifTree("Deutsche Telekom\\Inlandstarife");
    dialoge.antworte(Antwort::Ok, "Im Tarifbaum für Telefontarife ist kein Telefontarif");
    EXPECT_EQ(a->weiter(), DfueZielAssistent::Schritt::BaumFokussieren);
    EXPECT_EQ(a->seite(), DfueZielAssistent::Seite::Tarif);
    EXPECT_EQ(dialoge.meldungen().back().symbol, Meldungssymbol::Warnung);
}

TEST_F(ZieldialogeTest, DfueNeinUndSchliessfeld)
{
    auto a = assistent("Firma", "");
    // Ok is prepared for whichever message comes next. On the first page the close box is refused
    // with a message that names the entry.
    dialoge.antworte(Antwort::Ok);
    EXPECT_FALSE(a->schliessenAnfragen());
    EXPECT_EQ(dialoge.meldungen().back().text,
              "Sie können jetzt nicht abbrechen!\nLegen Sie erst die Vantor Tarimon-Einstellungen für die laufende "
              "Verbindung fest,\ndamit Vantor Tarimon Verbindungen mit Firma in Zukunft richtig behandeln kann.");

    // Choosing not to record leads from the start page to a closing page with an OK button instead
    // of the tariff page.
    a->aufzeichnenWaehlen(false);
    a->weiter();
    EXPECT_EQ(a->seite(), DfueZielAssistent::Seite::NichtAufzeichnen);
    EXPECT_EQ(a->knopftext(), "OK");
    EXPECT_TRUE(a->text().startsWith("Sie haben festgelegt, dass Vantor Tarimon Verbindungen mit Firma in Zukunft "
                                     "nicht aufzeichnen soll.\n\n\n"));
    // On the last page the close box acts like "OK".
    EXPECT_TRUE(a->schliessenAnfragen());
    // Closing there stores the "Don't record" tariff for the entry.
    EXPECT_EQ(erkennung().ziele().tarif(Zielart::DfueEintrag, "Firma").wertOder({}), "Don't record");
    EXPECT_EQ(a->entscheidung()->art, DfueZielentscheidung::Art::NichtAufzeichnen);
}

TEST_F(ZieldialogeTest, DfueEintragDerNichtGespeichertWerdenKannGiltFuerDieseVerbindung)
{
    // The name contains the list terminator. The skip flag has no effect here, since an empty
    // number is not premium anyway.
    auto a = assistent("Wahl*#+Netz", "", true);
    a->weiter();
    a->tarifwahl().baum().SelectInTarifTree(City);
    a->weiter();
    // The refusal message comes with the step from the summary page, yet the wizard still closes,
    // and the decision carries City for this connection only, marked as not stored.
    dialoge.antworte(Antwort::Ok, "„Wahl*#+Netz“ enthält die Zeichenfolge „*#+“");
    EXPECT_EQ(a->weiter(), DfueZielAssistent::Schritt::Schliessen);
    ASSERT_TRUE(a->entscheidung());
    EXPECT_FALSE(a->entscheidung()->gespeichert);
    EXPECT_EQ(a->entscheidung()->tarif, City);
    EXPECT_TRUE(erkennung().ziele().namen(Zielart::DfueEintrag).isEmpty());
}

TEST_F(ZieldialogeTest, IsdnAufzeichnenNieUndAbbrechen)
{
    // Number, help text and the preselected tariff. The name is empty, so recording is refused
    // with a message and the focus goes back to the name field.
    IsdnZielAbfrage leer(zielumgebung(), {"0301234", "Hilfe", City});
    dialoge.antworte(Antwort::Ok, "Geben Sie das Verbindungsziel der Verbindung an (z. B. \"Power-Mailbox\").");
    EXPECT_EQ(leer.aufzeichnen(), IsdnZielAbfrage::Schritt::NameFokussieren);
    EXPECT_EQ(leer.abbrechen(), IsdnZielAbfrage::Schritt::Schliessen);
    EXPECT_EQ(leer.entscheidung()->art, IsdnZielentscheidung::Art::Abgebrochen);
    // Cancelled: the next call of the number asks again.
    EXPECT_EQ(erkennung().ziele().tarif(Zielart::IsdnNummer, "0301234").wertOder({}), "XLEERX");

    IsdnZielAbfrage mailbox(zielumgebung(), {"0301234", "Hilfe", City});
    mailbox.nameSetzen("Power-Mailbox mit einem sehr langen Namen");
    // The name is cut to 30 characters: "Power-Mailbox mit einem sehr l" is exactly 30.
    EXPECT_EQ(mailbox.name(), "Power-Mailbox mit einem sehr l");
    mailbox.internettarifWaehlen("Freenet");
    EXPECT_EQ(mailbox.aufzeichnen(), IsdnZielAbfrage::Schritt::Schliessen);
    const auto ziel = erkennung().ziele().lesen(Zielart::IsdnNummer, "0301234");
    EXPECT_EQ(ziel->isdnZielname, "Power-Mailbox mit einem sehr l");
    EXPECT_EQ(ziel->tarif, City);
    EXPECT_EQ(ziel->internettarif, "Freenet");
    EXPECT_EQ(mailbox.entscheidung()->verbindungsname, "Power-Mailbox mit einem sehr l");

    IsdnZielAbfrage nie(zielumgebung(), {"089555", "Hilfe", City});
    EXPECT_EQ(nie.nieAufzeichnen(), IsdnZielAbfrage::Schritt::Schliessen);
    // "Never record" stores the placeholder name "(Nicht angegeben)" and the "Don't record"
    // tariff.
    EXPECT_EQ(erkennung().ziele().lesen(Zielart::IsdnNummer, "089555")->isdnZielname, "(Nicht angegeben)");
    EXPECT_EQ(erkennung().ziele().tarif(Zielart::IsdnNummer, "089555").wertOder({}), "Don't record");
    // The ISDN list keeps the order of saving, not a sorted one.
    EXPECT_EQ(erkennung().ziele().namen(Zielart::IsdnNummer), (QStringList{"0301234", "089555"}));
}

TEST_F(ZieldialogeTest, IsdnUnbekannteNummerUndTarifMitTelefongebuehren)
{
    // The preselected value "Deutsche Telekom" is a carrier node, not a tariff.
    IsdnZielAbfrage a(zielumgebung(), {"UNBEKANNT", "Hilfe", "Deutsche Telekom"});
    // Choosing AOL Flat switches the tree off and fills the empty name field with "AOL".
    a.internettarifWaehlen("AOL Flat");
    EXPECT_FALSE(a.tarifwahl().baumAktiv());
    EXPECT_EQ(a.name(), "AOL");
    // The tree holds a carrier, but it is off: no warning.
    EXPECT_EQ(a.aufzeichnen(), IsdnZielAbfrage::Schritt::Schliessen);
    EXPECT_TRUE(a.entscheidung()->tarif.isEmpty());
    EXPECT_FALSE(a.entscheidung()->baumAktiv);
    // Nothing is stored under "UNBEKANNT": the ISDN list stays empty, and the decision's tariff is
    // empty with the tree off.
    EXPECT_TRUE(erkennung().ziele().namen(Zielart::IsdnNummer).isEmpty());
}

TEST_F(ZieldialogeTest, ManuellesZielPruefungen)
{
    // An existing target "Büro" is stored first so that the duplicate check below has something to
    // hit.
    ASSERT_TRUE(erkennung().ziele().speichern({Zielart::Manuell, "Büro", City, "", "", {}, {}}).ok());
    ManuellesZiel d(zielumgebung(), City);
    // Unlike the DFÜ wizard, this list is sorted by name, and the Austrian provider is again left
    // out.
    EXPECT_EQ(d.tarifwahl().internettarife().eintraege(),
              (QStringList{"(Keiner)", "AOL Flat", "Arcor-Online", "Freenet", "T-Online eco"}));

    const struct {
        const char* name;
        const char* meldung;
        ManuellesZiel::Schritt schritt;
    } abgelehnt[] = {
        {"   ", "Geben Sie einen Namen für das Verbindungsziel an.", ManuellesZiel::Schritt::NameFokussieren},
        {"büro",
         "Ein Verbindungsziel mit dem Namen \"büro\" ist bereits vorhanden!\nWählen Sie einen anderen Namen "
         "für dieses Verbindungsziel.",
         ManuellesZiel::Schritt::NameMarkieren},
        {"A*#+B", "Der Name „A*#+B“ enthält die Zeichenfolge „*#+“.", ManuellesZiel::Schritt::NameMarkieren},
    };
    for (const auto& f : abgelehnt) {
        SCOPED_TRACE(f.name);
        d.nameSetzen(f.name);
        dialoge.antworte(Antwort::Ok, f.meldung);
        EXPECT_EQ(d.starten(), f.schritt);
        EXPECT_FALSE(d.entscheidung());
    }
    // None of the refused names was stored, so only "Büro" remains.
    EXPECT_EQ(erkennung().ziele().namen(Zielart::Manuell), QStringList{"Büro"});

    // Spaces around the name are trimmed, so the target is stored and decided as "Uni".
    d.nameSetzen("  Uni  ");
    d.internettarifWaehlen("Freenet");
    EXPECT_EQ(d.starten(), ManuellesZiel::Schritt::Schliessen);
    EXPECT_EQ(d.entscheidung()->name, "Uni");
    EXPECT_TRUE(d.entscheidung()->gespeichert);
    EXPECT_EQ(erkennung().ziele().namen(Zielart::Manuell), (QStringList{"Büro", "Uni"}));
    EXPECT_EQ(erkennung().ziele().internettarif(Zielart::Manuell, "Uni"), "Freenet");
}

TEST_F(ZieldialogeTest, ManuellesZielOhneSpeichernBrauchtKeinenNamen)
{
    // Without saving, choosing AOL Flat still fills the name with "AOL". Clearing it is allowed,
    // because the name is only needed for a stored target.
    ManuellesZiel d(zielumgebung(), City);
    d.speichernSetzen(false);
    d.internettarifWaehlen("AOL Flat");
    EXPECT_EQ(d.name(), "AOL");
    d.nameSetzen("");
    EXPECT_EQ(d.starten(), ManuellesZiel::Schritt::Schliessen);
    EXPECT_EQ(d.entscheidung()->name, "");
    EXPECT_EQ(d.entscheidung()->internettarif, "AOL Flat");
    EXPECT_FALSE(d.entscheidung()->gespeichert);
    EXPECT_TRUE(erkennung().ziele().namen(Zielart::Manuell).isEmpty());
}

TEST_F(ZieldialogeTest, AntwortdateiLiestZeilenUndMeldetFalsche)
{
    QString fehler;
    // A comment line, a blank line, keys in any case, and spaces around "=" are all accepted. An
    // empty value is an answer in its own right.
    const auto a = Antwortdatei::ausText("# unbeaufsichtigt\n\ndfueziel.tarif = " + City +
                                             "\nDfueZiel.Internettarif=\nDfueZiel.Aufzeichnen=Ja\n",
                                         &fehler);
    ASSERT_TRUE(a) << fehler.toStdString();
    EXPECT_EQ(a->antwort("DfueZiel.Tarif"), City);
    // The lookup ignores case. An empty answer is present but empty, while the premium-number
    // answer is absent altogether.
    EXPECT_EQ(a->antwort("DFUEZIEL.INTERNETTARIF"), QString());
    EXPECT_FALSE(a->antwort("DfueZiel.Mehrwertnummer"));
    EXPECT_TRUE(a->hatAntwortenFuer("DfueZiel"));
    // Answers are grouped by the part before the dot, and "Dfue" must match that part as a whole.
    EXPECT_FALSE(a->hatAntwortenFuer("Dfue"));

    for (const char* falsch : {"DfueZiel.Tarif\n", "Tarif=City\n"}) {
        EXPECT_FALSE(Antwortdatei::ausText(QString("# gut\n") + falsch, &fehler)) << falsch;
        EXPECT_EQ(fehler, "Antwortdatei, Zeile 2: „Dialog.Feld=Wert“ erwartet.");
    }
    // A missing file fails with a message that starts by naming the answer file.
    EXPECT_FALSE(Antwortdatei::lesen(profil.pfad("fehlt.txt"), &fehler));
    EXPECT_TRUE(fehler.startsWith("Die Antwortdatei „")) << fehler.toStdString();
}

TEST_F(ZieldialogeTest, AntwortdateiBeantwortetDenAssistenten)
{
    const struct {
        const char* titel;
        const char* rufnummer;
        QString antworten;
        bool beantwortet;
        std::optional<DfueZielentscheidung::Art> art;
        const char* tarif;
        const char* internettarif;
    } faelle[] = {
        {"Tarif und Internet-Tarif aus der ganzen Liste", "",
         "DfueZiel.Tarif=" + City + "\nDfueZiel.Internettarif=Arcor-Online", true,
         DfueZielentscheidung::Art::Aufzeichnen, "Deutsche Telekom\\Inlandstarife\\City", "Arcor-Online"},
        {"Internet-Tarif mit Telefongebühren braucht keinen Baum", "", "DfueZiel.Internettarif=AOL Flat", true,
         DfueZielentscheidung::Art::Aufzeichnen, "", "AOL Flat"},
        {"nicht aufzeichnen", "", "DfueZiel.Aufzeichnen=Nein", true, DfueZielentscheidung::Art::NichtAufzeichnen,
         "Don't record", ""},
        {"Mehrwertnummer weiter", "0190123", "DfueZiel.Mehrwertnummer=Weiter\nDfueZiel.Tarif=" + City, true,
         DfueZielentscheidung::Art::Aufzeichnen, "Deutsche Telekom\\Inlandstarife\\City", ""},
        {"Mehrwertnummer trennen", "0190123", "DfueZiel.Mehrwertnummer=Trennen", true,
         DfueZielentscheidung::Art::Getrennt, nullptr, nullptr},
        // Answers that do not fit leave the wizard open for the user.
        {"unbekannter Tarif", "", "DfueZiel.Tarif=Deutsche Telekom\\Gibt es nicht", false, std::nullopt, nullptr,
         nullptr},
        {"unbekannter Internet-Tarif", "", "DfueZiel.Internettarif=Gibt es nicht\nDfueZiel.Tarif=" + City, false,
         std::nullopt, nullptr, nullptr},
    };
    int nummer = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        const QString name = QString("Eintrag%1").arg(++nummer);
        auto a = assistent(name, f.rufnummer);
        const auto antworten = Antwortdatei::ausText(f.antworten);
        ASSERT_TRUE(antworten);
        EXPECT_EQ(Antwortfenster::dfueZielBeantworten(*antworten, *a), f.beantwortet);
        // The decision's kind is compared as an optional, so a missing decision matches only the
        // rows that expect none.
        ASSERT_EQ(a->entscheidung() ? std::optional(a->entscheidung()->art) : std::nullopt, f.art);
        if (!f.tarif)
            continue;
        const auto gespeichert = erkennung().ziele().lesen(Zielart::DfueEintrag, name);
        ASSERT_TRUE(gespeichert);
        EXPECT_EQ(gespeichert->tarif, f.tarif);
        EXPECT_EQ(gespeichert->internettarif, f.internettarif);
    }
    // Neither the fitting nor the unfitting answers showed any message, so they were applied
    // without asking the user.
    EXPECT_TRUE(dialoge.meldungen().empty());
}
