// The builders against the description: a freshly built file of each kind
// holds exactly the described tables, fields, indexes and properties; a
// builder that fails says so with its first line and leaves the file as it
// was; a new connection database appears complete or not at all.
#include "service/database/Benutzerdatenbank.h"
#include "service/database/Benutzerverzeichnis.h"
#include "service/database/Datenbankbauer.h"
#include "tests/service/database/Datenbanktesthilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>

using namespace tarimon;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;
using namespace Qt::StringLiterals;

namespace {

// Returns a copy sorted by name, so two index lists compare equal whatever order the file lists
// them in.
std::vector<Indexdefinition> sortiert(std::vector<Indexdefinition> v)
{
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return v;
}

// Table names sorted, so the sets of tables can be compared without regard to order.
QStringList tabellennamen(const Datenbanklayout& l)
{
    QStringList n;
    for (const auto& t : l.tabellen)
        n << t.name;
    n.sort();
    return n;
}

// Tables, fields in order with type, size and attributes, and indexes.
void vergleicheTabellen(const Datenbanklayout& ist, const Datenbanklayout& soll)
{
    EXPECT_EQ(tabellennamen(ist), tabellennamen(soll));
    for (const auto& s : soll.tabellen) {
        SCOPED_TRACE(s.name.toStdString());
        // ASSERT_NE stops this helper call when a table is missing, because the lines after it
        // dereference i.
        const Tabellendefinition* i = ist.tabelle(s.name);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->name, s.name); // spelt byte for byte
        // Fields are compared whole and in order, so a field at the wrong position or with a
        // different size fails the test.
        EXPECT_EQ(i->felder, s.felder);
        EXPECT_EQ(sortiert(i->indizes), sortiert(s.indizes));
    }
}

// The files' listings of tables in no particular order, fields by name.
QStringList feldnamen(const Tabellendefinition& t)
{
    QStringList n;
    for (const auto& f : t.felder)
        n << f.name;
    return n;
}

// Plain fixture, used only to name this group of tests.
class Layouts : public DatenbankdienstTest {};

TEST_F(Layouts, FrischGebauteDateienEntsprechenDerBeschreibung)
{
    // Today's date from the test clock; a new tariff database records its last online update as
    // the day before.
    const QDate heute = uhr.jetzt().date();
    struct Fall {
        const char* name;
        std::function<QString()> bauen;
        const Datenbanklayout& soll;
        // Connection string used to open the built file; only the user database needs a password.
        QString verbindung;
        // Properties and the values a new file has.
        std::vector<std::pair<QString, Wert>> eigenschaften;
    };
    // One builder serves the first two cases, and the lambdas capture it by reference.
    Datenbankbauer bauer(umgebung);
    const Fall faelle[] = {
        {"Verbindungsdatenbank",
         [&] {
             QString pfad;
             // EXPECT rather than ASSERT, because an ASSERT cannot be used inside a lambda that
             // returns a QString.
             EXPECT_TRUE(gelungen(bauer.BuildNewDB(pfad, true)));
             return pfad;
         },
         Datenbanklayouts::verbindungsdatenbank(),
         {},
         {{u"TRVersion"_s, Wert(u"6.00.04"_s)}}},
        {"Tarifdatenbank",
         [&] {
             EXPECT_TRUE(gelungen(bauer.BuildProviderDB2000()));
             return tarifdatenbank();
         },
         Datenbanklayouts::tarifdatenbank(),
         {},
         {{u"DBVersion"_s, Wert(u"6.00"_s)},
          {u"LetzteOnlineAktualisierung"_s, Wert(heute.addDays(-1))},
          {u"TRVersion"_s, Wert(u"6.00.03"_s)},
          {u"Gesamtdatenstand"_s, Wert(QDate(2003, 8, 21))}}},
        {"Benutzerdatenbank",
         [&] {
             const QString pfad = umgebung.benutzerdatenbank();
             EXPECT_TRUE(gelungen(Benutzerdatenbank::BuildUserDB(pfad, speicher, optionen())));
             return pfad;
         },
         Datenbanklayouts::benutzerdatenbank(),
         u";pwd=QuaxBrinsel7"_s,
         {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString pfad = fall.bauen();
        // The builder chooses the file name itself, and it must match the name in the layout.
        EXPECT_EQ(QFileInfo(pfad).fileName(), fall.soll.dateiname);
        const Datenbanklayout ist = lesen(pfad, fall.verbindung);
        vergleicheTabellen(ist, fall.soll);

        QStringList sollNamen, istNamen;
        // Each listed property must exist with the value a new file has and with the described
        // type.
        for (const auto& [name, wert] : fall.eigenschaften) {
            sollNamen << name;
            const Eigenschaftsdefinition* e = ist.eigenschaft(name);
            ASSERT_NE(e, nullptr) << name.toStdString();
            EXPECT_EQ(e->wert, wert) << name.toStdString();
            EXPECT_EQ(e->typ, fall.soll.eigenschaft(name)->typ) << name.toStdString();
        }
        // Comparing the sorted names in both directions also catches extra properties; with an
        // empty list, as for the user database, the file must have none.
        for (const auto& e : ist.eigenschaften)
            istNamen << e.name;
        sollNamen.sort();
        istNamen.sort();
        EXPECT_EQ(istNamen, sollNamen);
    }
    // Every file is put in place whole: nothing is left beside them.
    EXPECT_EQ(QDir(datenordner).entryList(QDir::Files | QDir::Hidden), QStringList{u"Tarimon530.mdb"_s});
}

TEST_F(Layouts, NeueVerbindungsdatenbankHatVersion60004OhneIndexDatenGesamtMitDatenvolumenZuletzt)
{
    QString pfad;
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
    // Given an empty path, BuildNewDB fills it with the default connection database path.
    EXPECT_EQ(pfad, verbindungsdatenbank());
    EXPECT_EQ(eigenschaft(pfad, u"TRVersion"_s).wertOder(Wert()), Wert(u"6.00.04"_s));
    const Datenbanklayout l = lesen(pfad);
    const Tabellendefinition& v = *l.tabelle(u"Verbindungen"_s);
    // DatenGesamt carries no index, so it can be stored as the last field without one.
    EXPECT_EQ(v.index(u"DatenGesamt"_s), nullptr);
    const QStringList namen = feldnamen(v);
    EXPECT_EQ(namen.mid(namen.size() - 3), (QStringList{u"DatenGesamt"_s, u"DatenGesendet"_s, u"DatenEmpfangen"_s}));
    // Every field whose name starts with Daten must be Currency, not only the three volume fields.
    for (const auto& f : v.felder) {
        if (f.name.startsWith(u"Daten"_s)) {
            EXPECT_EQ(f.typ, Feldtyp::Currency) << f.name.toStdString();
        }
    }
    // The holidays of the country come with it: 13 a year in Germany, from
    // 2003 to two years after the test clock's 2004.
    EXPECT_EQ(zeilen(pfad, u"SELECT Count(*) FROM Feiertage"_s), QStringList{u"52"_s});
}

TEST_F(Layouts, NeueVerbindungsdatenbankNurNachZustimmungUndNieUeberEineVorhandene)
{
    // Budget sums are set first so the test can see which way of building resets them.
    ASSERT_TRUE(einstellungen.schreibeBruch(Schluessel::MBudgetCurrent, Geld::ausGanzen(12)).ok());
    ASSERT_TRUE(einstellungen.schreibeBruch(Schluessel::WBudgetCurrent, Geld::ausGanzen(3)).ok());
    Datenbankbauer bauer(umgebung);

    // Answering No to the not-found question builds nothing and returns false.
    dialoge.antworte(Antwort::Nein, u"'Tarimon530.mdb' wurde nicht gefunden!"_s);
    EXPECT_FALSE(bauer.DBNeuAngelegt());
    EXPECT_FALSE(QFileInfo::exists(verbindungsdatenbank()));

    // The message linker's BUILD_NEW_DATABASE keeps the budget sums ...
    QString fremd = datenordner + u"Anna/Tarimon530.mdb"_s;
    // The subfolder is made first, because building into a folder that does not exist fails, as a
    // later test shows.
    QDir().mkpath(datenordner + u"Anna"_s);
    ASSERT_TRUE(gelungen(bauer.BuildNewDB(fremd, true)));
    EXPECT_EQ(einstellungen.leseBruch(Schluessel::MBudgetCurrent).wertOder(Geld()), Geld::ausGanzen(12));
    // ... and never replaces a file that is there.
    const QByteArray vorher = inhalt(fremd);
    // A second build onto the same path fails with DatenbankExistiert and does not replace the
    // file.
    EXPECT_EQ(bauer.BuildNewDB(fremd, true).fehlernummer(), fehlernr::DatenbankExistiert);
    EXPECT_EQ(inhalt(fremd), vorher);

    // Built on the user's agreement, the budget sums start again from 0.
    dialoge.antworte(Antwort::Ja, u"Soll jetzt eine neue, komplett leere Verbindungsdatenbank"_s);
    EXPECT_TRUE(bauer.DBNeuAngelegt());
    EXPECT_TRUE(QFileInfo::exists(verbindungsdatenbank()));
    // The default of 1 in wertOder means a missing value cannot pass as the expected zero.
    EXPECT_EQ(einstellungen.leseBruch(Schluessel::MBudgetCurrent).wertOder(Geld::ausGanzen(1)), Geld());
    EXPECT_EQ(einstellungen.leseBruch(Schluessel::WBudgetCurrent).wertOder(Geld::ausGanzen(1)), Geld());
    // The two messages are the not-found questions; the second, answered Yes, is a warning with
    // Yes and No buttons.
    ASSERT_EQ(dialoge.meldungen().size(), 2u);
    EXPECT_EQ(dialoge.meldungen()[1].symbol, Meldungssymbol::Warnung);
    EXPECT_EQ(dialoge.meldungen()[1].knoepfe, Knoepfe::JaNein);
}

TEST_F(Layouts, ScheiterndesAnlegenWirdNichtAlsErfolgGemeldet)
{
    struct Fall {
        const char* name;
        std::function<QString()> ordner; // the data folder of the run
        QString ursache;
    };
    const Fall faelle[] = {
        {"Ordner fehlt", [&] { return profil.pfad(u"weg/"_s); }, u"existiert nicht"_s},
        {"schreibgeschützter Ordner",
         [&] {
             const QString o = profil.pfad(u"nurlesen/"_s);
             QDir().mkpath(o);
             QFile::setPermissions(o, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             return o;
         },
         u"keine Berechtigung"_s},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (geteuid() == 0 && std::string(fall.name) == "schreibgeschützter Ordner")
            continue; // root writes into every folder
        // Both the folder and the database path are moved into the failing folder for this run.
        umgebung.datenordner = fall.ordner();
        umgebung.verbindungsdatenbank = umgebung.datenordner + u"Tarimon530.mdb"_s;
        // Yes to building, then Ok for the failure message that the builder shows.
        dialoge.antworte(Antwort::Ja, u"wurde nicht gefunden"_s);
        dialoge.antworte(Antwort::Ok, u"Die neue Verbindungsdatenbank konnte nicht angelegt werden."_s);
        // A "yes, built" here would send the start-up round to the same question.
        EXPECT_FALSE(Datenbankbauer(umgebung).DBNeuAngelegt());
        // The last message must name the cause, which the test matches by text.
        EXPECT_TRUE(dialoge.meldungen().back().text.contains(fall.ursache))
            << dialoge.meldungen().back().text.toStdString();
        // A failed build leaves no file behind, not even an empty or partial one.
        EXPECT_FALSE(QFileInfo::exists(umgebung.verbindungsdatenbank));
    }
}

TEST_F(Layouts, ScheiternderBauschrittZeigtSeineErsteZeileUndAendertNichts)
{
    QString aktuell;
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(aktuell, true)));
    // A file of the oldest 6.00 format, which does not have the data-volume fields that one case
    // tries to convert.
    const QString alt600 = generation(Generation::Format600, datenordner + u"alt600.mdb"_s);
    struct Fall {
        const char* name;
        std::function<Erfolg(Datenbankbauer&)> bauen;
        QString pfad;
        QString ersteZeile;
        long nummer;
    };
    // Each builder runs against a file that already has its tables or fields, or that lacks what
    // the step needs, so every case must fail with a known error number.
    const Fall faelle[] = {
        {"Provider", [&](Datenbankbauer& b) { return b.BuildProviderDB(aktuell); }, aktuell,
         u"Es ist folgender Fehler beim Anlegen der Tabellen für Provider aufgetreten:"_s, fehlernr::FeldDoppelt},
        {"Carrier", [&](Datenbankbauer& b) { return b.BuildCarrierDB(aktuell); }, aktuell,
         u"Es ist folgender Fehler beim Anlegen der Tabellen für die Telefongesellschaften aufgetreten:"_s,
         fehlernr::FeldDoppelt},
        {"Kategorien", [&](Datenbankbauer& b) { return b.BuildCategoriesDB(aktuell); }, aktuell,
         u"Es ist folgender Fehler beim Anlegen der Tabellen für die Kategorien aufgetreten:"_s,
         fehlernr::TabelleExistiert},
        {"Erinnerungen", [&](Datenbankbauer& b) { return b.BuildErinnerungenDB(aktuell, {}); }, aktuell,
         u"Es ist folgender Fehler beim Anlegen der Tabellen für die Online-Erinnerungen aufgetreten:"_s,
         fehlernr::TabelleExistiert},
        {"Verbindungen erweitert", [&](Datenbankbauer& b) { return b.BuildVerbindungenExtDB(aktuell, {}); }, aktuell,
         u"Es ist folgender Fehler beim Anlegen der erweiterten Felder für die Tabelle \"Verbindungen\" aufgetreten:"_s,
         fehlernr::FeldDoppelt},
        // Without the data-volume fields there is nothing to convert.
        {"Datentransfer", [&](Datenbankbauer& b) { return b.BuildVerbindungenExtDBVersion25(alt600, {}); }, alt600,
         u"Es ist folgender Fehler bei der Umwandlung der Datentransfer-Felder aufgetreten:"_s,
         fehlernr::ZuWenigeParameter},
        {"Datenvolumen ohne Tarifdatenbank", [&](Datenbankbauer& b) { return b.BuildProviderDB2004(); },
         tarifdatenbank(), u"Es ist folgender Fehler beim Anlegen der Datenvolumen-Felder für Provider aufgetreten:"_s,
         fehlernr::DatenbankNichtGefunden},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The last case points at the tariff database, which does not exist, so its layout is read
        // only when the file is there.
        const bool vorhanden = QFileInfo::exists(fall.pfad);
        const Datenbanklayout vorher = vorhanden ? lesen(fall.pfad) : Datenbanklayout{};
        // One Ok is queued for the error message the failing builder shows.
        dialoge.antworte(Antwort::Ok);
        Datenbankbauer bauer(umgebung);
        const Erfolg e = fall.bauen(bauer);
        ASSERT_FALSE(e.ok());
        EXPECT_EQ(e.fehlernummer(), fall.nummer);
        const Meldung& m = dialoge.meldungen().back();
        // The message is the step's first line, the error's description, and a fixed closing line,
        // joined by newlines.
        EXPECT_EQ(m.text, fall.ersteZeile + u'\n' + e.fehler().beschreibung +
                              u"\nIhre Verbindungsdatenbank ist vermutlich ungültig."_s);
        EXPECT_EQ(m.symbol, Meldungssymbol::Fehler);
        // For an existing file, the tables, fields, indexes and properties must all be as they
        // were before the failed step.
        if (vorhanden) {
            const Datenbanklayout nachher = lesen(fall.pfad);
            vergleicheTabellen(nachher, vorher);
            EXPECT_EQ(nachher.eigenschaften, vorher.eigenschaften);
        }
        // No failing step creates the tariff database, including the step that extends it.
        EXPECT_FALSE(QFileInfo::exists(tarifdatenbank()));
    }
}

TEST_F(Layouts, FormatschritteLassenEineAktuelleDateiBeimZweitenLaufUnveraendert)
{
    QString pfad;
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
    // The DatenGesamt value is larger than a 32-bit integer can hold, so reading it back unchanged
    // shows the Currency field stores it in full.
    ASSERT_TRUE(gelungen(ausfuehren(pfad, u"INSERT INTO Verbindungen (Beginn, Gebühren, DatenGesamt, Gekennzeichnet) "
                                          u"VALUES (#01/05/2004 10:00:00#, 1.5, 123456789012, 1)"_s)));
    const Datenbanklayout vorher = lesen(pfad);
    Datenbankbauer bauer(umgebung);
    // Each step run again on an already current file must succeed and change neither the layout
    // nor the data.
    EXPECT_TRUE(gelungen(bauer.BuildVerbindungenExtDBVersion21(pfad, {})));
    EXPECT_TRUE(gelungen(bauer.BuildVerbindungenExtDBVersion25(pfad, {})));
    EXPECT_TRUE(gelungen(bauer.BuildProviderExtDB(pfad)));
    const Datenbanklayout nachher = lesen(pfad);
    vergleicheTabellen(nachher, vorher);
    EXPECT_EQ(nachher.eigenschaften, vorher.eigenschaften);
    EXPECT_EQ(zeilen(pfad, u"SELECT Gebühren, DatenGesamt, Gekennzeichnet FROM Verbindungen"_s),
              QStringList{u"1,5|123456789012|1"_s});
}

class FeldtypUmwandeln : public DatenbankdienstTest {
protected:
    QString pfad;
    void SetUp() override
    {
        // Table T has Nr as primary key, Menge and Zone with plain indexes, and Rest without an
        // index; this lets the tests see what happens to a field's index.
        pfad = datenordner + u"t.mdb"_s;
        Datenbanklayout l;
        l.tabellen.push_back(Tabellendefinition{u"T"_s}
                                 .mit(Felddefinition::vom(u"Nr"_s, Feldtyp::Long), Indexart::Primaer)
                                 .mit(Felddefinition::vom(u"Menge"_s, Feldtyp::Long), Indexart::Einfach)
                                 .mit(Felddefinition::text(u"Zone"_s, 50), Indexart::Einfach)
                                 .mit(Felddefinition::text(u"Rest"_s, 10)));
        ASSERT_TRUE(gelungen(anlegen(pfad, l)));
        // Row 1 puts a large Long in Menge and row 2 a Null, so the conversion has to carry both
        // kinds of value.
        ASSERT_TRUE(gelungen(ausfuehren(pfad, u"INSERT INTO T VALUES (1, 2000000000, 'Ortszone', 'a')"_s)));
        ASSERT_TRUE(gelungen(ausfuehren(pfad, u"INSERT INTO T VALUES (2, Null, 'Fernzone', 'b')"_s)));
    }
    Erfolg umwandeln(const QString& feld, const QString& typ)
    {
        // Opens the file on each call and returns the opening error when the open fails, so the
        // conversion itself is never reached.
        auto db = Datenbank::oeffnen(pfad);
        if (!db)
            return db.fehler();
        return Datenbankbauer::FeldtypUmwandeln(*db, u"T"_s, feld, typ);
    }
};

TEST_F(FeldtypUmwandeln, BehaeltDieDatenUndStelltDasFeldOhneIndexAnsEnde)
{
    ASSERT_TRUE(gelungen(umwandeln(u"Menge"_s, u"CURRENCY"_s)));
    const Tabellendefinition t = *lesen(pfad).tabelle(u"T"_s);
    // The converted field moves to the end and keeps its values, including the Null.
    EXPECT_EQ(feldnamen(t), (QStringList{u"Nr"_s, u"Zone"_s, u"Rest"_s, u"Menge"_s}));
    EXPECT_EQ(t.feld(u"Menge"_s)->typ, Feldtyp::Currency);
    // The index on the converted field is not rebuilt.
    EXPECT_EQ(t.index(u"Menge"_s), nullptr);
    EXPECT_EQ(zeilen(pfad, u"SELECT Nr, Menge FROM T ORDER BY Nr"_s), (QStringList{u"1|2000000000"_s, u"2|Null"_s}));
}

TEST_F(FeldtypUmwandeln, ScheitertOhneDasFeldZuVerlieren)
{
    // "Ortszone" does not fit three characters: the copy fails after the
    // temporary field was added.
    const Erfolg e = umwandeln(u"Zone"_s, u"TEXT(3)"_s);
    EXPECT_EQ(e.fehlernummer(), fehlernr::FeldZuKlein);
    const Tabellendefinition t = *lesen(pfad).tabelle(u"T"_s);
    // After the failure, field order, the index on Zone and the values are all as before.
    EXPECT_EQ(feldnamen(t), (QStringList{u"Nr"_s, u"Menge"_s, u"Zone"_s, u"Rest"_s}));
    EXPECT_NE(t.index(u"Zone"_s), nullptr);
    EXPECT_EQ(zeilen(pfad, u"SELECT Zone FROM T ORDER BY Nr"_s), (QStringList{u"Ortszone"_s, u"Fernzone"_s}));
}

class Benutzerdatei : public DatenbankdienstTest {};

TEST_F(Benutzerdatei, KennwortAusDenEinstellungenNurAlsVerbindungAdministratorAlsEinzigerBenutzer)
{
    const QString pfad = umgebung.benutzerdatenbank();
    // Without the options argument the password comes from the settings.
    ASSERT_TRUE(gelungen(Benutzerdatenbank::BuildUserDB(pfad, speicher)));
    // A new file holds one row for the administrator, and all its other columns are Null.
    EXPECT_EQ(zeilen(pfad, u"SELECT * FROM Benutzer"_s, u";pwd=QuaxBrinsel7"_s),
              QStringList{u"Administrator|Administrator|Null|Null|Null|Null|Null|Null"_s});
    EXPECT_EQ(zeilen(pfad, u"SELECT Count(*) FROM Benutzerrechte"_s, u";pwd=QuaxBrinsel7"_s), QStringList{u"0"_s});
    // A wrong password fails at opening with UngueltigesKennwort.
    EXPECT_EQ(Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen, u";pwd=falsch"_s).fehlernummer(),
              fehlernr::UngueltigesKennwort);
    // The file keeps a hash, never the password.
    EXPECT_FALSE(inhalt(pfad).contains("QuaxBrinsel7"));
    // An existing file stays as it is.
    const QByteArray vorher = inhalt(pfad);
    // Building onto an existing file fails with DatenbankExistiert and leaves its bytes alone.
    EXPECT_EQ(Benutzerdatenbank::BuildUserDB(pfad, speicher).fehlernummer(), fehlernr::DatenbankExistiert);
    EXPECT_EQ(inhalt(pfad), vorher);

    // The setting names another password.
    ASSERT_TRUE(speicher.schreiben(u"Global"_s, u"BenutzerdatenbankKennwort"_s, u"Anderes7"_s).ok());
    // The connection string is ";pwd=" followed by the setting's value.
    EXPECT_EQ(Benutzerdatenbank::verbindung(speicher), u";pwd=Anderes7"_s);
    const QString zweite = programmordner + u"zweite.dat"_s;
    ASSERT_TRUE(gelungen(Benutzerdatenbank::BuildUserDB(zweite, speicher)));
    EXPECT_EQ(zeilen(zweite, u"SELECT Count(*) FROM Benutzer"_s, u";pwd=Anderes7"_s), QStringList{u"1"_s});
}

TEST_F(Benutzerdatei, WoDieDatenEinesBenutzersLiegen)
{
    Benutzerverzeichnis verzeichnis(umgebung.benutzerdatenbank(), einstellungen);
    // Before the first login: no user file, the administrator's data in the
    // program folder without a password.
    const auto vorher = verzeichnis.ort({});
    ASSERT_TRUE(gelungen(vorher));
    EXPECT_EQ(vorher->benutzername, u"Administrator"_s);
    EXPECT_EQ(vorher->datenordner, programmordner);
    EXPECT_EQ(vorher->verbindungsdatenbank, programmordner + u"Tarimon530.mdb"_s);
    EXPECT_TRUE(vorher->verbindung.isEmpty());

    ASSERT_TRUE(gelungen(Benutzerdatenbank::BuildUserDB(umgebung.benutzerdatenbank(), speicher)));
    {
        auto db = Datenbank::oeffnen(umgebung.benutzerdatenbank(), Oeffnungsart::Schreiben,
                                     Benutzerdatenbank::verbindung(speicher));
        ASSERT_TRUE(gelungen(db));
        ASSERT_TRUE(gelungen(db->ausfuehren(u"UPDATE Benutzer SET Kennwort = 'Geheim1' WHERE Benutzername = ?"_s,
                                            {u"Administrator"_s})));
        ASSERT_TRUE(gelungen(db->ausfuehren(u"INSERT INTO Benutzer (Benutzername, Ursprungsbenutzername, Kennwort, "
                                            "Datenordner) VALUES (?, ?, ?, ?)"_s,
                                            {u"Anna Schmidt"_s, u"Anna"_s, u"Anna7"_s, datenordner + u"anna"_s})));
        ASSERT_TRUE(gelungen(db->ausfuehren(
            u"INSERT INTO Benutzer (Benutzername, Ursprungsbenutzername, Datenordner) VALUES (?, ?, ?)"_s,
            {u"Bernd"_s, u"Bernd"_s, datenordner + u"bernd/"_s})));
        // A row without a data folder of its own.
        ASSERT_TRUE(gelungen(db->ausfuehren(
            u"INSERT INTO Benutzer (Benutzername, Ursprungsbenutzername) VALUES (?, ?)"_s, {u"Dora"_s, u"Dora"_s})));
    }
    // The data folder setting has no trailing slash, but the expected folders end in '/'; a folder
    // that already ends in '/' keeps a single one.
    ASSERT_TRUE(speicher.schreiben(u"Global"_s, u"DatabaseFolder"_s, datenordner + u"admin"_s).ok());

    // Keys are matched regardless of case; the key returned is the stored original user name,
    // which is empty for the administrator.
    const struct {
        const char* was;
        QString schluessel;
        QString praefix, name, ordner, verbindung;
    } faelle[] = {
        {"Administrator ohne Namen", {}, {}, u"Administrator"_s, datenordner + u"admin/"_s, u";pwd=Geheim1"_s},
        {"Administrator mit Namen",
         u"administrator"_s,
         {},
         u"Administrator"_s,
         datenordner + u"admin/"_s,
         u";pwd=Geheim1"_s},
        {"Benutzer mit Kennwort", u"anna"_s, u"Anna"_s, u"Anna Schmidt"_s, datenordner + u"anna/"_s, u";pwd=Anna7"_s},
        {"Benutzer ohne Kennwort", u"Bernd"_s, u"Bernd"_s, u"Bernd"_s, datenordner + u"bernd/"_s, {}},
        {"Benutzer ohne eigenen Datenordner", u"Dora"_s, u"Dora"_s, u"Dora"_s, datenordner + u"admin/"_s, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const auto ort = verzeichnis.ort(f.schluessel);
        ASSERT_TRUE(gelungen(ort));
        EXPECT_EQ(ort->benutzerschluessel, f.praefix);
        EXPECT_EQ(ort->benutzername, f.name);
        EXPECT_EQ(ort->datenordner, f.ordner);
        // The database path is always the data folder followed by the fixed file name.
        EXPECT_EQ(ort->verbindungsdatenbank, f.ordner + u"Tarimon530.mdb"_s);
        // The connection string comes from the row's password and is empty when the row has none.
        EXPECT_EQ(ort->verbindung, f.verbindung);
    }

    const auto fremd = verzeichnis.ort(u"Carla"_s);
    // An unknown key gives ElementNichtGefunden, with a message that names the key.
    EXPECT_EQ(fremd.fehlernummer(), fehlernr::ElementNichtGefunden);
    EXPECT_EQ(fremd.fehler().beschreibung, u"Der Benutzer „Carla“ ist in Vantor Tarimon nicht eingerichtet."_s);
    const auto alle = verzeichnis.alle();
    ASSERT_TRUE(gelungen(alle));
    QStringList namen;
    for (const auto& z : *alle)
        namen << z.Benutzername;
    // alle lists the rows in this order, with the administrator first.
    EXPECT_EQ(namen, (QStringList{u"Administrator"_s, u"Anna Schmidt"_s, u"Bernd"_s, u"Dora"_s}));
    // Every row's place at once, as the maintenance tool walks them.
    const auto orte = verzeichnis.orte();
    ASSERT_TRUE(gelungen(orte));
    QStringList dateien;
    for (const auto& o : *orte)
        dateien << o.benutzerschluessel + u'|' + o.verbindungsdatenbank + u'|' + o.verbindung;
    // orte gives the same four places as ort would give for each key, including the
    // administrator's empty key.
    EXPECT_EQ(dateien, (QStringList{u"|"_s + datenordner + u"admin/Tarimon530.mdb|;pwd=Geheim1"_s,
                                    u"Anna|"_s + datenordner + u"anna/Tarimon530.mdb|;pwd=Anna7"_s,
                                    u"Bernd|"_s + datenordner + u"bernd/Tarimon530.mdb|"_s,
                                    u"Dora|"_s + datenordner + u"admin/Tarimon530.mdb|"_s}));

    // A wrong password in the settings is the database's error, not "no such user".
    ASSERT_TRUE(speicher.schreiben(u"Global"_s, u"BenutzerdatenbankKennwort"_s, u"Falsch7"_s).ok());
    // A wrong password for the user file is reported as UngueltigesKennwort, not as an unknown
    // user.
    EXPECT_EQ(verzeichnis.ort(u"Anna"_s).fehlernummer(), fehlernr::UngueltigesKennwort);
}

} // namespace
