// The restore of an interrupted recording against a real connection and tariff
// database: the row it writes, the Internet tariff and budgets it brings up to
// date, the categories, the 90-s automatic restore, a record that is torn or
// cannot be right, a row stored already, and every way of closing the dialog,
// none of which may lose a record that was not stored.
#include "service/database/Wiederherstellung.h"
#include "service/budgets/DatenbankKategorien.h"
#include "service/database/Datenbankbauer.h"
#include "service/database/gui/frmRestore.h"
#include "service/recording/DatenbankVerbindungsspeicher.h"
#include "service/tariffs/InternettarifdatenDatenbank.h"
#include "tests/service/database/Datenbanktesthilfen.h"
#include "tests/support/waehlverbindungen/FalscheWaehlverbindungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace tarimon;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;
using namespace Qt::StringLiterals;

namespace {

using Z = Wiederherstellung::Zustand;

// Parses Latin-1 text into Geld through Geld::ausText and dereferences the result without a check,
// so callers pass only literals that parse, such as "0.42" or "12.5".
Geld geld(const char* text)
{
    return *Geld::ausText(QString::fromLatin1(text));
}

Wiederherstellungssatz satzMitAllem()
{
    Wiederherstellungssatz s;
    s.verbindungsbeginn = QDateTime(QDate(2004, 2, 3), QTime(20, 15, 0));
    s.geschrieben = QDateTime(QDate(2004, 2, 3), QTime(20, 17, 5));
    s.sTarifverlauf = u"Abend"_s;
    s.Tarifzone = u"City"_s;
    s.verbindungsname = u"Büro"_s;
    s.provName = u"Surf"_s;
    s.Carrier = u"Deutsche Telekom"_s;
    s.gesamt = geld("0.42");
    s.ProvGebühren = geld("0.12");
    s.ProvFreiminutenRest = 1800;
    s.monatsbudgetVerbrauch = geld("12.5");
    s.wochenbudgetVerbrauch = geld("3.25");
    s.einheiten = 4;
    s.datenGesendet = Geld::ausGanzen(1000);
    s.datenEmpfangen = Geld::ausGanzen(50000);
    s.cGesamtTrafficAbrechnungszeitraumBytes = Geld::ausGanzen(2000000);
    s.kommentar = u"Mails"_s;
    s.sIPAdresse = u"192.0.2.9"_s;
    return s;
}

// Each test starts with a fresh connection database and a tariff database that holds only the
// provider "Surf". The members below wire the restore to those databases, to fake dial-up
// connections and to a recorder for the budget callback.
class Wiederherstellen : public DatenbankdienstTest {
protected:
    void SetUp() override
    {
        QString pfad;
        // BuildNewDB fills pfad as an out parameter. An ASSERT failing in SetUp ends the test
        // before its body runs.
        ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
        ASSERT_TRUE(gelungen(anlegen(tarifdatenbank(), Datenbanklayouts::tarifdatenbank())));
        // Übrig starts at 3600 seconds, so the tests can tell the two outcomes apart: a row of
        // "3600|Null" means the tariff was not touched, and 1800 means the record's rest was
        // applied.
        ASSERT_TRUE(
            gelungen(ausfuehren(tarifdatenbank(), u"INSERT INTO Provider (Providername, Freisekunden, Übrig, Land) "
                                                  u"VALUES ('Surf', 3600, 3600, 0)"_s)));
    }

    // The directory that holds the record file, and the copies set aside as
    // "TRRestore.beschaedigt" next to it.
    QString zustand = profil.pfad(u"state/tarimon/"_s);
    // Initialised from zustand, which works only because zustand is declared, and therefore
    // initialised, before this member.
    Wiederherstellungsdatei datei{zustand};
    // The default store writes to the same connection database that verbindungen() reads. logik()
    // can replace it with another store.
    DatenbankVerbindungsspeicher speicher{verbindungsdatenbank(), {}, optionen()};
    DatenbankKategorien kategorien{verbindungsdatenbank(), {}, optionen()};
    // Reads the tariff database and the connection database, and updates the Provider row that
    // provider() checks.
    tarife::InternettarifdatenDatenbank internettarife{tarifdatenbank(), verbindungsdatenbank(), {}, optionen()};
    // Passed to the restore by pointer. The period-volume test assigns a fresh value to it, so the
    // pointer stays valid while the contents change.
    tarimon::test::FalscheWaehlverbindungen waehl;
    // Each call of the budget callback appends its (monthly, weekly) pair. The vector is never
    // cleared within a test, so an empty vector means no call at all.
    std::vector<std::pair<Geld, Geld>> budgetmeldungen;

    // Writes the record to the file first, because the restore and its tidy-up work on that file.
    // It then builds the logic around the fixture's members. Passing anderer swaps only the
    // connection store; this is used to make the insert fail.
    std::unique_ptr<Wiederherstellung> logik(const Wiederherstellungssatz& s, Verbindungsspeicher* anderer = nullptr)
    {
        EXPECT_TRUE(datei.schreiben(s).ok());
        tarife::Anzeigeformat format;
        return std::make_unique<Wiederherstellung>(
            Wiederherstellung::Umgebung{datei, anderer ? *anderer : speicher, einstellungen, &kategorien,
                                        &internettarife, &waehl, format,
                                        [this](Geld m, Geld w) { budgetmeldungen.emplace_back(m, w); }, &dialoge},
            s);
    }

    // Binds each name as a parameter. A failed insert aborts only this helper, not the test that
    // called it.
    void kategorienAnlegen(std::initializer_list<const char*> namen)
    {
        for (const char* n : namen)
            ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), u"INSERT INTO Kategorien (Kategorie) VALUES (?)"_s,
                                            {Wert(QString::fromUtf8(n))})));
    }

    // Each row comes back as one "|"-joined string with Null for empty fields, so whole rows can
    // be compared. The order by Beginn makes the later-beginning duplicate the second entry.
    QStringList verbindungen()
    {
        return zeilen(verbindungsdatenbank(),
                      u"SELECT Beginn, Ende, Gebühren, Telefongebühren, Providergebühren, Provider, DauerStr, Dauer, "
                      u"DatenEmpfangen, DatenGesendet, DatenGesamt, Kategorien, Einheiten, Tarifzone, Carriername, "
                      u"Verbindung, [IP-Adresse], Tarif, Kommentar FROM Verbindungen ORDER BY Beginn"_s);
    }

    // Returns "Übrig|DatenvolumenZeitraumAngefallenBytes" for Surf: the free seconds left and the
    // period volume.
    QStringList provider()
    {
        return zeilen(tarifdatenbank(),
                      u"SELECT Übrig, DatenvolumenZeitraumAngefallenBytes FROM Provider WHERE Providername='Surf'"_s);
    }
};

} // namespace

// Checks that one restore writes exactly the expected row for each variant of the record.
TEST_F(Wiederherstellen, DieZeileFolgtDenRegelnDesSatzes)
{
    struct Fall {
        const char* name;
        std::function<void(Wiederherstellungssatz&)> aendern;
        QString zeile;
    };
    // Case two: written 400 ms after the start, Ende becomes 20:15:01 and the Dauer 1 s, not zero.
    // Case three: empty texts become Null and the telephone charges equal gesamt (0,42), but
    // einheiten 0 stays 0. Case four: Internet charges of 0.5 above a total of 0.42 give telephone
    // charges of 0, not -0.08.
    const Fall faelle[] = {
        {"alle Felder", [](Wiederherstellungssatz&) {},
         u"03.02.2004 20:15:00|03.02.2004 20:17:05|0,42|0,3|0,12|Surf|2 Minuten,  5 Sekunden|125|50000|1000|51000|"
         u"Null|4|City|Deutsche Telekom|Büro|192.0.2.9|Abend|Mails"_s},
        {"geschrieben in der Sekunde des Beginns",
         [](Wiederherstellungssatz& s) { s.geschrieben = s.verbindungsbeginn.addMSecs(400); },
         u"03.02.2004 20:15:00|03.02.2004 20:15:01|0,42|0,3|0,12|Surf|1 Sekunde|1|50000|1000|51000|Null|4|City|"
         u"Deutsche Telekom|Büro|192.0.2.9|Abend|Mails"_s},
        {"leere Texte und keine Daten bleiben Null",
         [](Wiederherstellungssatz& s) {
             s.sTarifverlauf.clear();
             s.Tarifzone.clear();
             s.verbindungsname.clear();
             s.provName.clear();
             s.ProvGebühren = Geld();
             s.Carrier.clear();
             s.kommentar.clear();
             s.sIPAdresse.clear();
             s.datenGesendet = s.datenEmpfangen = Geld();
             s.einheiten = 0;
         },
         u"03.02.2004 20:15:00|03.02.2004 20:17:05|0,42|0,42|Null|Null|2 Minuten,  5 Sekunden|125|Null|Null|Null|"
         u"Null|0|Null|Null|Null|Null|Null|Null"_s},
        {"Internet-Gebühren über der Summe", [](Wiederherstellungssatz& s) { s.ProvGebühren = geld("0.5"); },
         u"03.02.2004 20:15:00|03.02.2004 20:17:05|0,42|0|0,5|Surf|2 Minuten,  5 Sekunden|125|50000|1000|51000|Null|"
         u"4|City|Deutsche Telekom|Büro|192.0.2.9|Abend|Mails"_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clears the table so each case sees only its own row. The "DELETE *" form is the dialect
        // the connection database accepts.
        ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), u"DELETE * FROM Verbindungen"_s)));
        Wiederherstellungssatz s = satzMitAllem();
        f.aendern(s);
        auto l = logik(s);
        // With no categories in the database, the first button stores the row straight away and
        // deletes the file.
        l->knopf1();
        EXPECT_EQ(l->zustand(), Z::Fertig);
        EXPECT_EQ(verbindungen(), QStringList{f.zeile});
        EXPECT_FALSE(datei.vorhanden());
    }
}

TEST_F(Wiederherstellen, OhneKategorienSchreibtDerErsteKnopfUndFuehrtTarifUndBudgetsNach)
{
    auto l = logik(satzMitAllem());
    const auto frage = l->ansicht();
    EXPECT_EQ(frage.ueberschrift, "AutoSicherung wiederherstellen?");
    EXPECT_EQ(frage.knopf1, "Wiederherstellen");
    EXPECT_EQ(frage.knopf2, "Ignorieren");
    EXPECT_TRUE(frage.warnsymbol);
    // The question shows three paragraphs. Only the start of the first is pinned down here.
    ASSERT_EQ(frage.texte.size(), 3);
    EXPECT_TRUE(frage.texte[0].startsWith("Vantor Tarimon hat festgestellt"));

    l->knopf1();
    ASSERT_EQ(l->zustand(), Z::Fertig);
    EXPECT_EQ(verbindungen().size(), 1);
    EXPECT_FALSE(datei.vorhanden());
    // The free time left and the period volume of the record.
    EXPECT_EQ(provider(), QStringList{"1800|2000000"});
    // The settings take the record's running budget consumption as it is, and the callback then
    // reports the same pair exactly once.
    EXPECT_EQ(einstellungen.leseBruch(Schluessel::MBudgetCurrent).wertOder(Geld()), geld("12.5"));
    EXPECT_EQ(einstellungen.leseBruch(Schluessel::WBudgetCurrent).wertOder(Geld()), geld("3.25"));
    ASSERT_EQ(budgetmeldungen.size(), 1u);
    EXPECT_EQ(budgetmeldungen[0], std::make_pair(geld("12.5"), geld("3.25")));

    const auto fertig = l->ansicht();
    EXPECT_EQ(fertig.ueberschrift, "AutoSicherung wiederhergestellt!");
    EXPECT_EQ(fertig.texte,
              (QStringList{"Die Verbindung wurde wiederhergestellt und zu Ihren bisherigen Verbindungen hinzugefügt. "
                           "Ihre laufenden Budgets wurden gegebenenfalls entsprechend aktualisiert.",
                           "Die verbrauchten Internet-Freiminuten wurden ebenfalls aktualisiert."}));
    EXPECT_EQ(fertig.knopf1, "Schließen");
    EXPECT_TRUE(fertig.knopf2.isEmpty());
    EXPECT_FALSE(fertig.warnsymbol);
    EXPECT_TRUE(fertig.fertigbild);
    // In the Fertig state the first button is "Schließen" and only closes the dialog.
    l->knopf1();
    EXPECT_TRUE(l->geschlossen());
}

// The stored period volume is replaced only when the record's volume is larger. A running
// connection named like the record that has sent more than the record's 51000 bytes blocks the
// update.
TEST_F(Wiederherstellen, DasPeriodenvolumenSteigtNurUndNichtGegenEineLaufendeVerbindung)
{
    struct Fall {
        const char* name;
        const char* gespeichert;           // SQL value of the stored volume
        std::int64_t laufendGesendet = -1; // a running dial-up connection with this many bytes
        QString erwartet;
    };
    // 5 against 2000000 gives the record's value, and 3000000 stays. A running connection with
    // 51000 bytes, equal to the record's total, does not block the update; 51001 does, so the
    // stored 5 is kept.
    const Fall faelle[] = {
        {"Null", "Null", -1, u"1800|2000000"_s},
        {"kleiner", "5", -1, u"1800|2000000"_s},
        {"groesser", "3000000", -1, u"1800|3000000"_s},
        {"laufende Verbindung mit weniger Daten", "5", 51000, u"1800|2000000"_s},
        {"laufende Verbindung mit mehr Daten", "5", 51001, u"1800|5"_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), u"DELETE * FROM Verbindungen"_s)));
        ASSERT_TRUE(
            gelungen(ausfuehren(tarifdatenbank(), u"UPDATE Provider SET DatenvolumenZeitraumAngefallenBytes = "_s +
                                                      QString::fromLatin1(f.gespeichert))));
        // A fresh fake is assigned in each pass, so no connection from an earlier case is still
        // running.
        tarimon::test::FalscheWaehlverbindungen laufend;
        waehl = laufend;
        if (f.laufendGesendet >= 0)
            waehl.datenHinzufuegen(waehl.verbindungHinzufuegen(u"Büro"_s, 0x2000), f.laufendGesendet, 0);
        auto l = logik(satzMitAllem());
        l->knopf1();
        EXPECT_EQ(provider(), QStringList{f.erwartet});
    }
}

// Shows that categories are offered, that toggles are counted, and that the ticked names are
// stored.
TEST_F(Wiederherstellen, MitKategorienZeigtErDieListeUndSpeichertDieAngekreuzten)
{
    kategorienAnlegen({"Privat", "Arbeit", "Recherche"});
    auto l = logik(satzMitAllem());
    l->knopf1();
    // When categories exist, the first button only opens the list, and nothing is stored yet.
    ASSERT_EQ(l->zustand(), Z::KategorienWaehlen);
    EXPECT_TRUE(verbindungen().isEmpty());
    const auto liste = l->ansicht();
    EXPECT_EQ(liste.ueberschrift, "AutoSicherung wiederherstellen");
    EXPECT_EQ(liste.knopf1, "Speichern");
    EXPECT_EQ(liste.knopf2, "Abbrechen");
    EXPECT_TRUE(liste.kategorienSichtbar);
    ASSERT_EQ(liste.kategorien.size(), 3);
    // The list is sorted by name, so "Arbeit", inserted second, comes first.
    EXPECT_EQ(liste.kategorien[0].name, "Arbeit");
    EXPECT_FALSE(liste.kategorien[0].angekreuzt);
    EXPECT_TRUE(liste.texte.contains("Kategorien für die gesicherte Verbindung:"));

    // Ticks Recherche (2) and Arbeit (0), then ticks and unticks Privat (1). The stored field
    // joins the ticked names in list order: "Arbeit, Recherche".
    l->kategorieUmschalten(2);
    l->kategorieUmschalten(0);
    l->kategorieUmschalten(1);
    l->kategorieUmschalten(1);
    l->knopf1();
    ASSERT_EQ(l->zustand(), Z::Fertig);
    ASSERT_EQ(verbindungen().size(), 1);
    EXPECT_TRUE(verbindungen()[0].contains("|Arbeit, Recherche|"));
}

// Each zeitTick stands for 45 s; the second tick triggers the restore and the third closes the
// dialog. Without an open list the categories field is Null. With the list open, the ticked
// category is stored.
TEST_F(Wiederherstellen, NachNeunzigSekundenStelltErSelbstWiederHerUndSchliesstDanach)
{
    struct Fall {
        const char* name;
        bool kategorien;
        bool listeOffen; // the user opened the list and ticked one
        const char* kategorienfeld;
    };
    for (const Fall f : {Fall{"ohne Kategorien", false, false, "|Null|"}, Fall{"mit Kategorien", true, false, "|Null|"},
                         Fall{"Liste offen", true, true, "|Privat|"}}) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), u"DELETE * FROM Verbindungen"_s)));
        // Removes the previous case's categories, so "ohne Kategorien" really has none.
        ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), u"DELETE * FROM Kategorien"_s)));
        if (f.kategorien)
            kategorienAnlegen({"Privat"});
        auto l = logik(satzMitAllem());
        if (f.listeOffen) {
            l->knopf1();
            l->kategorieUmschalten(0);
        }
        l->zeitTick(); // 45 s: nothing yet
        EXPECT_TRUE(verbindungen().isEmpty());
        l->zeitTick(); // 90 s
        EXPECT_EQ(l->zustand(), Z::Fertig);
        ASSERT_EQ(verbindungen().size(), 1);
        EXPECT_TRUE(verbindungen()[0].contains(QString::fromUtf8(f.kategorienfeld))) << verbindungen()[0].toStdString();
        EXPECT_FALSE(datei.vorhanden());
        l->zeitTick(); // nobody there: the start-up goes on
        EXPECT_TRUE(l->geschlossen());
    }
}

// Every case must end closed, with no row, the file still there and no budget callback.
TEST_F(Wiederherstellen, KeineArtDesSchliessensVerliertEinenNichtGespeichertenSatz)
{
    kategorienAnlegen({"Privat"});
    struct Fall {
        const char* name;
        std::function<void(Wiederherstellung&)> schliessen;
    };
    const Fall faelle[] = {
        {"Ignorieren, Verwerfen verneint",
         [this](Wiederherstellung& l) {
             // The scripted dialogs answer No to the confirmation whose text contains "wirklich
             // verworfen", so Ignorieren only closes.
             dialoge.antworte(Antwort::Nein, u"wirklich verworfen"_s);
             l.knopf2();
         }},
        {"Schließen bei der Frage", [](Wiederherstellung& l) { l.schliessen(); }},
        {"Abbrechen in der Liste",
         [](Wiederherstellung& l) {
             l.knopf1();
             l.kategorieUmschalten(0);
             l.knopf2();
         }},
        {"Schließen in der Liste",
         [](Wiederherstellung& l) {
             l.knopf1();
             l.schliessen();
         }},
        {"Ignorieren nach 45 Sekunden",
         [this](Wiederherstellung& l) {
             // One tick, then a refused Ignorieren, then another tick. The tick that would reach
             // 90 s must not store anything once the dialog is closed.
             l.zeitTick();
             dialoge.antworte(Antwort::Nein, u"wirklich verworfen"_s);
             l.knopf2();
             l.zeitTick();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // budgetmeldungen collects calls across all cases, so the check after each case covers
        // every earlier case as well.
        auto l = logik(satzMitAllem());
        f.schliessen(*l);
        EXPECT_TRUE(l->geschlossen());
        EXPECT_TRUE(verbindungen().isEmpty());
        EXPECT_TRUE(datei.vorhanden());
        EXPECT_TRUE(budgetmeldungen.empty());
    }
}

TEST_F(Wiederherstellen, NurBestaetigtesIgnorierenVerwirftDenSatz)
{
    auto l = logik(satzMitAllem());
    // Only a Yes to the confirmation deletes the file, and even then no row and no budget call
    // follow.
    dialoge.antworte(Antwort::Ja, u"Soll die AutoSicherung wirklich verworfen werden?"_s);
    l->knopf2();
    EXPECT_TRUE(l->geschlossen());
    EXPECT_FALSE(datei.vorhanden());
    EXPECT_TRUE(verbindungen().isEmpty());
    EXPECT_TRUE(budgetmeldungen.empty());
    ASSERT_FALSE(dialoge.meldungen().empty());
    // The confirmation's default answer is No, so accepting the default keeps the record.
    EXPECT_EQ(dialoge.meldungen().back().vorgabe, Antwort::Nein);

    // "Abbrechen" in the category list never asks and never throws away.
    kategorienAnlegen({"Privat"});
    auto liste = logik(satzMitAllem());
    // With categories present the first button opens the list; its second button, "Abbrechen",
    // closes without asking.
    liste->knopf1();
    liste->knopf2();
    EXPECT_TRUE(liste->geschlossen());
    EXPECT_TRUE(datei.vorhanden());
}

// A total of 10000 or more, and an insert that fails, both end in Fehlgeschlagen. The reason
// appears in the text, the choice is between Behalten and Verwerfen, and the tariff is left as it
// was.
TEST_F(Wiederherstellen, WasNichtGespeichertWurdeWirdNichtAlsWiederhergestelltGemeldet)
{
    struct Fall {
        const char* name;
        Geld gesamt;
        bool ohneDatenbank;
        const char* grund;
    };
    // The second case uses a store whose database sits in a directory that does not exist. The
    // failure message carries error number 3024.
    for (const Fall& f : {Fall{"10000 oder mehr", Geld::ausGanzen(10000), false, "zu hoch"},
                          Fall{"Einfügen misslingt", geld("0.42"), true, "Fehlernummer: 3024"}}) {
        SCOPED_TRACE(f.name);
        Wiederherstellungssatz s = satzMitAllem();
        s.gesamt = f.gesamt;
        // Built for both cases but passed to logik() only when ohneDatenbank is set.
        DatenbankVerbindungsspeicher fehlt(profil.pfad(u"fehlt/Tarimon530.mdb"_s), {}, optionen());
        auto l = logik(s, f.ohneDatenbank ? &fehlt : nullptr);
        l->knopf1();
        ASSERT_EQ(l->zustand(), Z::Fehlgeschlagen);
        const auto a = l->ansicht();
        EXPECT_EQ(a.ueberschrift, "AutoSicherung nicht wiederhergestellt");
        EXPECT_TRUE(a.texte.join(' ').contains(QString::fromUtf8(f.grund))) << a.texte.join(' ').toStdString();
        EXPECT_TRUE(a.texte.join(' ').contains("damit die AutoSicherung erhalten bleibt"));
        EXPECT_EQ(a.knopf1, "Behalten");
        EXPECT_EQ(a.knopf2, "Verwerfen");
        EXPECT_TRUE(verbindungen().isEmpty());
        // "3600|Null" is the state after SetUp: a row that was not stored updates neither the free
        // time nor the volume.
        EXPECT_EQ(provider(), QStringList{"3600|Null"});
        EXPECT_TRUE(datei.vorhanden());
        l->knopf1(); // "Behalten"
        EXPECT_TRUE(l->geschlossen());
        EXPECT_TRUE(datei.vorhanden());
    }
}

// Verwerfen after a failure moves the file aside instead of deleting it. A second file set aside
// gets the suffix "-2" rather than overwriting the first.
TEST_F(Wiederherstellen, EinNichtGespeicherterSatzWirdAufWunschBeiseitegelegtStattImmerWiederAngeboten)
{
    const QString beiseite = zustand + u"TRRestore.beschaedigt"_s;
    Wiederherstellungssatz s = satzMitAllem();
    s.gesamt = Geld::ausGanzen(12000);
    auto l = logik(s);
    // Reads the bytes before the restore, to prove the set-aside copy is identical.
    const QByteArray gesichert = [&] {
        QFile f(datei.pfad());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    l->knopf1();
    ASSERT_EQ(l->zustand(), Z::Fehlgeschlagen);
    // The failure text names the path the record would be moved to.
    EXPECT_TRUE(l->ansicht().texte.join(' ').contains(beiseite)) << l->ansicht().texte.join(' ').toStdString();
    l->knopf2(); // "Verwerfen"
    EXPECT_TRUE(l->geschlossen());
    // Not offered again, but not lost either.
    EXPECT_FALSE(datei.vorhanden());
    QFile aufbewahrt(beiseite);
    ASSERT_TRUE(aufbewahrt.open(QIODevice::ReadOnly));
    EXPECT_EQ(aufbewahrt.readAll(), gesichert);
    EXPECT_TRUE(verbindungen().isEmpty());
    EXPECT_TRUE(budgetmeldungen.empty());

    // A second record thrown away is kept beside the first, never over it.
    ASSERT_TRUE(datei.schreiben(s).ok());
    auto zweite = logik(s);
    zweite->knopf1();
    zweite->knopf2();
    EXPECT_TRUE(zweite->geschlossen());
    EXPECT_FALSE(datei.vorhanden());
    EXPECT_TRUE(QFileInfo::exists(beiseite));
    EXPECT_TRUE(QFileInfo::exists(beiseite + u"-2"_s));
}

// The first restore stores the row. Übrig is then reset, so the second restore meets a stored row
// but a provider that was not updated.
TEST_F(Wiederherstellen, EineSchonGespeicherteVerbindungKommtKeinZweitesMalHinzu)
{
    // The summary stored the row, and the program died before it deleted the
    // record: the restore finds the row and only tidies up.
    auto erste = logik(satzMitAllem());
    erste->knopf1();
    ASSERT_EQ(verbindungen().size(), 1);
    ASSERT_TRUE(gelungen(ausfuehren(tarifdatenbank(), u"UPDATE Provider SET Übrig = 3600"_s)));

    auto zweite = logik(satzMitAllem());
    zweite->knopf1();
    EXPECT_EQ(zweite->zustand(), Z::Fertig);
    // The second restore recognises the stored row: it adds nothing and deletes the file.
    EXPECT_EQ(zweite->ansicht().ueberschrift, "AutoSicherung bereits gespeichert");
    EXPECT_EQ(verbindungen().size(), 1);
    EXPECT_FALSE(datei.vorhanden());
    // What the program had not done before it died is done now.
    EXPECT_EQ(provider(), QStringList{"1800|2000000"});

    // Another connection that began in the same second is kept a second later.
    Wiederherstellungssatz andere = satzMitAllem();
    andere.verbindungsname = u"Privat"_s;
    auto dritte = logik(andere);
    dritte->knopf1();
    EXPECT_EQ(dritte->zustand(), Z::Fertig);
    const QStringList z = verbindungen();
    ASSERT_EQ(z.size(), 2);
    EXPECT_TRUE(z[1].startsWith("03.02.2004 20:15:01|03.02.2004 20:17:05|")) << z[1].toStdString();
    EXPECT_TRUE(z[1].contains("|Privat|"));
}

// laden() rejects every damaged file with exactly one warning. It moves the file to
// "TRRestore.beschaedigt" with its bytes unchanged and stores nothing.
TEST_F(Wiederherstellen, EinZerrissenerSatzWirdGemeldetUndNieGespeichert)
{
    // Groesse is the length of the record itself; any bytes past it are the check value. The cases
    // cut inside the record (700 bytes), cut inside the check value (Groesse + 5), change one
    // byte, or fill the record with zeros.
    const QByteArray ganz = satzMitAllem().kodieren();
    QByteArray verfaelscht = ganz;
    verfaelscht[800] = static_cast<char>(verfaelscht[800] ^ 0x40); // a field of the new record over the old one
    struct Fall {
        const char* name;
        QByteArray inhalt;
    };
    const Fall faelle[] = {
        {"abgeschnitten im Satz", ganz.left(700)},
        {"abgeschnitten in der Prüfsumme", ganz.left(Wiederherstellungssatz::Groesse + 5)},
        {"Inhalt passt nicht zur Prüfsumme", verfaelscht},
        {"Nullen statt Inhalt", QByteArray(Wiederherstellungssatz::Groesse, '\0')},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case recreates the directory before writing a fresh file into it.
        QDir().mkpath(zustand);
        QFile::remove(zustand + u"TRRestore.beschaedigt"_s); // each case looks at its own
        QFile out(datei.pfad());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(f.inhalt);
        out.close();
        // A separate scripted dialog per case, so the count of exactly one message applies to that
        // case alone.
        tarimon::test::SkriptDialoge meldungen;
        meldungen.antworte(Antwort::Ok, u"kann nicht wiederhergestellt werden"_s);
        EXPECT_FALSE(Wiederherstellung::laden(datei, meldungen));
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].symbol, Meldungssymbol::Warnung);
        EXPECT_TRUE(meldungen.meldungen()[0].text.contains("beschädigt"));
        // Out of the way of the next start, but kept.
        EXPECT_FALSE(datei.vorhanden());
        QFile aufbewahrt(zustand + u"TRRestore.beschaedigt"_s);
        ASSERT_TRUE(aufbewahrt.open(QIODevice::ReadOnly));
        EXPECT_EQ(aufbewahrt.readAll(), f.inhalt);
    }
    EXPECT_TRUE(verbindungen().isEmpty());

    // A whole record, also one without check value from a writer that did
    // not know it, is read.
    for (const QByteArray& inhalt : {ganz, ganz.left(Wiederherstellungssatz::Groesse)}) {
        QFile out(datei.pfad());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(inhalt);
        out.close();
        const auto satz = Wiederherstellung::laden(datei, dialoge);
        ASSERT_TRUE(satz);
        EXPECT_EQ(*satz, satzMitAllem());
    }
}

// The window mirrors the logic's views. Its reject() keeps the record even after a category was
// ticked, while Speichern stores the ticked one.
TEST_F(Wiederherstellen, DasFensterZeigtDieLogikUndJedesSchliessenBehaeltDenSatz)
{
    kategorienAnlegen({"Arbeit", "Privat"});
    auto l = logik(satzMitAllem());
    {
        // Scoped so this window is destroyed before the second one is built.
        frmRestore fenster(*l);
        EXPECT_EQ(fenster.windowTitle(), "Vantor Tarimon");
        // No close button and always on top. The timer's 45000 ms interval matches one zeitTick,
        // so two ticks make the 90 s.
        EXPECT_FALSE(fenster.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(fenster.lblUeberschrift->text(), "AutoSicherung wiederherstellen?");
        EXPECT_EQ(fenster.cmdWiederherstellen->text(), "Wiederherstellen");
        EXPECT_TRUE(fenster.cmdWiederherstellen->isDefault());
        EXPECT_EQ(fenster.cmdIgnorieren->text(), "Ignorieren");
        EXPECT_EQ(fenster.tmrAutomatisch->interval(), 45000);

        fenster.cmdWiederherstellen->click();
        EXPECT_EQ(fenster.cmdWiederherstellen->text(), "Speichern");
        EXPECT_EQ(fenster.cmdIgnorieren->text(), "Abbrechen");
        ASSERT_EQ(fenster.lstKategorien->count(), 2);
        // Ticking an item in the list widget toggles the matching category in the logic.
        fenster.lstKategorien->item(1)->setCheckState(Qt::Checked);
        // Escape, the window manager's close: the record stays.
        fenster.reject();
        EXPECT_TRUE(l->geschlossen());
        EXPECT_TRUE(datei.vorhanden());
        EXPECT_TRUE(verbindungen().isEmpty());
    }

    auto zweite = logik(satzMitAllem());
    // The list is sorted, so item 1 is "Privat" and the stored field becomes "|Privat|".
    frmRestore fenster(*zweite);
    fenster.cmdWiederherstellen->click();
    fenster.lstKategorien->item(1)->setCheckState(Qt::Checked);
    fenster.cmdWiederherstellen->click();
    EXPECT_EQ(fenster.lblUeberschrift->text(), "AutoSicherung wiederhergestellt!");
    EXPECT_EQ(fenster.cmdWiederherstellen->text(), "Schließen");
    // The finished view hides the second button, the list and the warning symbol, leaving only
    // "Schließen".
    EXPECT_TRUE(fenster.cmdIgnorieren->isHidden());
    EXPECT_TRUE(fenster.lstKategorien->isHidden());
    EXPECT_TRUE(fenster.imgSymbol->isHidden());
    ASSERT_EQ(verbindungen().size(), 1);
    EXPECT_TRUE(verbindungen()[0].contains("|Privat|"));
    fenster.cmdWiederherstellen->click();
    EXPECT_TRUE(zweite->geschlossen());
    EXPECT_FALSE(datei.vorhanden());
}

// anzeigen() returns at once without a screen and restores with the default choice, so no category
// is stored even though "Arbeit" exists.
TEST_F(Wiederherstellen, OhneBildschirmStelltErMitDerVorgabeWiederHer)
{
    kategorienAnlegen({"Arbeit"});
    auto l = logik(satzMitAllem());
    frmRestore::anzeigen(*l); // the tests run on the offscreen platform
    EXPECT_TRUE(l->geschlossen());
    ASSERT_EQ(verbindungen().size(), 1);
    EXPECT_TRUE(verbindungen()[0].contains("|Null|4|City|"));
    EXPECT_FALSE(datei.vorhanden());
}

// A record that fails to store without a screen is kept in place and not moved aside.
TEST_F(Wiederherstellen, OhneBildschirmBleibtEinNichtGespeicherterSatzErhalten)
{
    Wiederherstellungssatz s = satzMitAllem();
    s.gesamt = Geld::ausGanzen(10000);
    auto l = logik(s);
    frmRestore::anzeigen(*l); // returns: nobody is there to choose
    EXPECT_TRUE(l->geschlossen());
    EXPECT_TRUE(datei.vorhanden());
    EXPECT_FALSE(QFileInfo::exists(zustand + u"TRRestore.beschaedigt"_s));
    EXPECT_TRUE(verbindungen().isEmpty());
}

// The failure view makes Behalten the default; clicking Verwerfen moves the file to the set-aside
// name.
TEST_F(Wiederherstellen, DasFensterBietetBehaltenUndVerwerfenWennNichtsGespeichertWurde)
{
    Wiederherstellungssatz s = satzMitAllem();
    s.gesamt = Geld::ausGanzen(10000);
    auto l = logik(s);
    frmRestore fenster(*l);
    fenster.cmdWiederherstellen->click();
    EXPECT_EQ(fenster.lblUeberschrift->text(), "AutoSicherung nicht wiederhergestellt");
    EXPECT_EQ(fenster.cmdWiederherstellen->text(), "Behalten");
    EXPECT_TRUE(fenster.cmdWiederherstellen->isDefault());
    EXPECT_EQ(fenster.cmdIgnorieren->text(), "Verwerfen");
    EXPECT_FALSE(fenster.cmdIgnorieren->isHidden());
    fenster.cmdIgnorieren->click();
    EXPECT_TRUE(l->geschlossen());
    EXPECT_FALSE(datei.vorhanden());
    EXPECT_TRUE(QFileInfo::exists(zustand + u"TRRestore.beschaedigt"_s));
}
