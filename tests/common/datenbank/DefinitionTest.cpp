// Table layouts and database properties: layouts listed back with their type
// codes and attributes, 3191 for a field defined twice, the zero-length rule
// (3315), text sizes (3163), unique keys (3022) and properties (3270, 3367).
#include "tests/common/datenbank/Testdatenbank.h"

#include <QFileInfo>

#include <csignal>

#include <sys/resource.h>

namespace tarimon::test {
namespace {

class Definition : public DatenbankTest {
protected:
    // SetUp ends with a fatal ASSERT if creation fails, and googletest then skips the test body,
    // so every test can use db without checking it.
    void SetUp() override
    {
        auto neu = erstelle();
        ASSERT_TRUE(gelungen(neu));
        // The database is moved out of the successful result into the optional. The optional is
        // needed because the database can only be placed once creation has been checked.
        db.emplace(std::move(neu).wert());
    }

    // The layout of "Carrier" with an extra field of each remaining type.
    static Tabellendefinition carrier()
    {
        // mit() appends each field in order. Its optional second argument also gives that field an
        // index of the given kind: a primary key on Carriername, a plain index on Tarifstand and a
        // unique one on Servicetelefon. The trailing true on Netzkennzahl, Beschreibung and E-Mail
        // is what lets the zero-length test store an empty string in those fields, while
        // Servicetelefon, without it, refuses one.
        Tabellendefinition t{QStringLiteral("Carrier"), {}, {}};
        t.mit(Felddefinition::text(QStringLiteral("Carriername"), 50), Indexart::Primaer)
            .mit(Felddefinition::text(QStringLiteral("Netzkennzahl"), 15, true))
            .mit(Felddefinition::memo(QStringLiteral("Beschreibung"), true))
            .mit(Felddefinition::text(QStringLiteral("E-Mail"), 50, true))
            .mit(Felddefinition::vom(QStringLiteral("Tarifstand"), Feldtyp::Date), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Flatrate"), Feldtyp::Boolean))
            .mit(Felddefinition::vom(QStringLiteral("Land"), Feldtyp::Byte))
            .mit(Felddefinition::vom(QStringLiteral("Einheiten"), Feldtyp::Integer))
            .mit(Felddefinition::vom(QStringLiteral("Grundgebühr"), Feldtyp::Currency))
            .mit(Felddefinition::vom(QStringLiteral("Abrechnungstakt"), Feldtyp::Single))
            .mit(Felddefinition::vom(QStringLiteral("Faktor"), Feldtyp::Double))
            .mit(Felddefinition::vom(QStringLiteral("Logo"), Feldtyp::LongBinary))
            .mit(Felddefinition::text(QStringLiteral("Servicetelefon"), 30), Indexart::Eindeutig);
        return t;
    }

    // Empty until SetUp has created the database. One test resets it so that no handle stays open
    // on the file while it is reopened.
    std::optional<Datenbank> db;
};

TEST_F(Definition, TabelleWirdMitTypenGroessenAttributenUndIndizesZurueckgegeben)
{
    // The table is read back under the upper-case name "CARRIER", so the lookup must ignore case.
    // The layout must equal the one written, field by field and index by index.
    const Tabellendefinition t = carrier();
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(t)));
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(Tabellendefinition{
        QStringLiteral("Tarifzeiten Werktage"), {Felddefinition::text(QStringLiteral("Tarifzeit"), 50)}, {}})));
    // Table names come back in the order the tables were created.
    EXPECT_EQ(*db->tabellen(), (QStringList{QStringLiteral("Carrier"), QStringLiteral("Tarifzeiten Werktage")}));
    // Closing before oeffne() makes the comparison use what was stored in the file, not state kept
    // by this connection.
    db->schliessen();
    auto wieder = oeffne();
    ASSERT_TRUE(gelungen(wieder));
    const auto gelesen = wieder->tabelle(QStringLiteral("CARRIER"));
    ASSERT_TRUE(gelungen(gelesen));
    EXPECT_EQ(*gelesen, t);
    // An unknown table gives ElementFehlt, not an empty layout.
    EXPECT_EQ(wieder->tabelle(QStringLiteral("Provider")).fehlernummer(), fehlernr::ElementFehlt);
}

TEST_F(Definition, FeldZweimalDefiniertMeldet3191AufJedemWeg)
{
    // The two names differ only in case, which is enough to count as the same field.
    Tabellendefinition doppelt{QStringLiteral("T"),
                               {Felddefinition::vom(QStringLiteral("Dauer"), Feldtyp::Long),
                                Felddefinition::vom(QStringLiteral("DAUER"), Feldtyp::Long)},
                               {}};
    EXPECT_EQ(db->tabelleAnlegen(doppelt).fehlernummer(), fehlernr::FeldDoppelt);
    // The refused layout leaves no table behind.
    EXPECT_FALSE(db->hatTabelle(QStringLiteral("T")));

    ASSERT_TRUE(gelungen(db->tabelleAnlegen(carrier())));
    // The check also ignores case in non-ASCII letters: "grundgebühr" clashes with "Grundgebühr".
    EXPECT_EQ(db->feldAnfuegen(QStringLiteral("Carrier"),
                               Felddefinition::vom(QStringLiteral("grundgebühr"), Feldtyp::Currency))
                  .fehlernummer(),
              fehlernr::FeldDoppelt);
    // The SQL path reports the same number as feldAnfuegen.
    EXPECT_EQ(db->ausfuehren(QStringLiteral("ALTER TABLE [Carrier] ADD COLUMN [Land] BYTE")).fehlernummer(),
              fehlernr::FeldDoppelt);
    // A field whose index cannot be made is not added either.
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Carrier (Carriername) VALUES ('A')"))));
    // Carrier already has a primary key on Carriername, so a second PRIMARY KEY is refused with
    // IndexExistiert. The end of the unique-index test shows the same thing through indexAnlegen.
    EXPECT_EQ(db->ausfuehren(QStringLiteral("ALTER TABLE Carrier ADD COLUMN Kennung LONG PRIMARY KEY")).fehlernummer(),
              fehlernr::IndexExistiert);
    // The column from the refused statement must not stay behind without its index.
    EXPECT_EQ(db->tabelle(QStringLiteral("Carrier"))->feld(QStringLiteral("Kennung")), nullptr);
    // Creating a table whose name already exists fails with its own number, separate from the
    // field clash.
    EXPECT_EQ(db->tabelleAnlegen(carrier()).fehlernummer(), fehlernr::TabelleExistiert);
}

// The file cannot grow when the field and its index are committed (a full
// disk, here a file size limit): the change is reported as failed, and the
// field is not there.
TEST_F(Definition, FeldMitIndexDasNichtGespeichertWerdenKannMeldetDenFehler)
{
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(
        Tabellendefinition{QStringLiteral("T"), {Felddefinition::text(QStringLiteral("Name"), 50)}, {}})));
    // The current limits are saved so that the exact same limits can be restored afterwards.
    rlimit vorher{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
    rlimit grenze = vorher;
    // Only the soft limit is lowered, to the file's present size, so any write that grows the file
    // fails. The hard limit stays as it was, which is what allows the old soft limit to be set
    // back.
    grenze.rlim_cur = static_cast<rlim_t>(QFileInfo(pfad()).size());
    // A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring
    // the signal turns it into a failing write that the database layer must report.
    const auto signalVorher = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    // The result is only kept here. It is checked after the limit and the signal handler are
    // restored, so a failed expectation cannot leave the process limited.
    const auto angefuegt = db->ausfuehren(QStringLiteral("ALTER TABLE T ADD COLUMN Kennung LONG PRIMARY KEY"));
    ::setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, signalVorher);

    EXPECT_FALSE(angefuegt.ok());
    // Closing and dropping the handle before reopening means the check sees only what actually
    // reached the file.
    db->schliessen();
    db.reset();
    auto wieder = oeffne();
    ASSERT_TRUE(gelungen(wieder));
    const auto t = wieder->tabelle(QStringLiteral("T"));
    ASSERT_TRUE(gelungen(t));
    // The field must be gone as well as the change reported failed: the column was not committed
    // without its index.
    EXPECT_EQ(t->feld(QStringLiteral("Kennung")), nullptr);
    // Room again, the same change goes through.
    EXPECT_TRUE(gelungen(wieder->ausfuehren(QStringLiteral("ALTER TABLE T ADD COLUMN Kennung LONG PRIMARY KEY"))));
}

// An upgrade step converts a field's type through a temporary field; the
// data must survive and the field end up last, without index.
TEST_F(Definition, FeldtypUmwandelnUeberTemporaeresFeldBehaeltDieDaten)
{
    Tabellendefinition t{QStringLiteral("Verbindungen"), {}, {}};
    t.mit(Felddefinition::vom(QStringLiteral("Beginn"), Feldtyp::Date), Indexart::Primaer)
        .mit(Felddefinition::vom(QStringLiteral("DatenGesamt"), Feldtyp::Double), Indexart::Einfach)
        .mit(Felddefinition::vom(QStringLiteral("Dauer"), Feldtyp::Long));
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(t)));
    // 123456789012 is larger than a 32-bit integer, so the copy into Currency is tested beyond int
    // range.
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral(
        "INSERT INTO Verbindungen (Beginn, DatenGesamt, Dauer) VALUES (#08/21/2003 10:00:00#, 123456789012, 60)"))));

    // The index is named after its field, as mit() with Indexart::Einfach created it. Dropping it
    // a second time reports ElementFehlt.
    ASSERT_TRUE(gelungen(db->indexLoeschen(QStringLiteral("Verbindungen"), QStringLiteral("DatenGesamt"))));
    EXPECT_EQ(db->indexLoeschen(QStringLiteral("Verbindungen"), QStringLiteral("DatenGesamt")).fehlernummer(),
              fehlernr::ElementFehlt);
    ASSERT_TRUE(
        gelungen(db->ausfuehren(QStringLiteral("ALTER TABLE [Verbindungen] ADD COLUMN AlterTempField CURRENCY"))));
    // The temporary field takes the Double values converted to Currency. The original column is
    // dropped only after the copy, and the rename then gives the new field the old name.
    ASSERT_TRUE(gelungen(
        db->ausfuehren(QStringLiteral("UPDATE DISTINCTROW [Verbindungen] SET AlterTempField = [DatenGesamt]"))));
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("ALTER TABLE [Verbindungen] DROP COLUMN [DatenGesamt]"))));
    ASSERT_TRUE(gelungen(db->feldUmbenennen(QStringLiteral("Verbindungen"), QStringLiteral("AlterTempField"),
                                            QStringLiteral("DatenGesamt"))));

    const auto layout = db->tabelle(QStringLiteral("Verbindungen"));
    ASSERT_TRUE(gelungen(layout));
    // Three fields remain. The converted field is last because it was added last. Only the primary
    // index on Beginn is still there, since the index on DatenGesamt was dropped.
    ASSERT_EQ(layout->felder.size(), 3u);
    EXPECT_EQ(layout->felder.back(), Felddefinition::vom(QStringLiteral("DatenGesamt"), Feldtyp::Currency));
    EXPECT_EQ(layout->indizes.size(), 1u);
    const auto wert = db->wert(QStringLiteral("SELECT DatenGesamt FROM Verbindungen"));
    ASSERT_TRUE(gelungen(wert));
    // The Double value 123456789012 arrives as exactly that many whole currency units.
    EXPECT_EQ(*wert, Wert(Geld::ausGanzen(123456789012)));
}

TEST_F(Definition, TabellenUndIndizesPerSqlWieUeberDieSchnittstelle)
{
    // COUNTER, DATETIME, BYTE, TEXT(100) NOT NULL and VARCHAR are mapped to the same types the
    // interface builds below.
    ASSERT_TRUE(gelungen(db->ausfuehren(
        QStringLiteral("CREATE TABLE [Erinnerungen] ([TerminID] COUNTER CONSTRAINT pk PRIMARY KEY, [Termin] DATETIME, "
                       "[Erledigt] BYTE, [Aktionstyp] TEXT(100) NOT NULL, [Aktionswert] VARCHAR)"))));
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("CREATE INDEX Termin ON Erinnerungen (Termin)"))));
    ASSERT_TRUE(
        gelungen(db->ausfuehren(QStringLiteral("CREATE UNIQUE INDEX Aktionswert ON Erinnerungen (Aktionswert)"))));
    Tabellendefinition erwartet{QStringLiteral("Erinnerungen"), {}, {}};
    erwartet.mit(Felddefinition::zaehler(QStringLiteral("TerminID")), Indexart::Primaer)
        .mit(Felddefinition::vom(QStringLiteral("Termin"), Feldtyp::Date))
        .mit(Felddefinition::vom(QStringLiteral("Erledigt"), Feldtyp::Byte))
        .mit(Felddefinition{QStringLiteral("Aktionstyp"), Feldtyp::Text, 100, false, true})
        .mit(Felddefinition::text(QStringLiteral("Aktionswert"), 255));
    // CREATE INDEX and CREATE UNIQUE INDEX give indexes named after their field, just as
    // Indexdefinition::fuer does.
    erwartet.indizes.push_back(Indexdefinition::fuer(QStringLiteral("Termin")));
    erwartet.indizes.push_back(Indexdefinition::fuer(QStringLiteral("Aktionswert"), Indexart::Eindeutig));
    EXPECT_EQ(*db->tabelle(QStringLiteral("Erinnerungen")), erwartet);
    // Aktionstyp has no default and was declared NOT NULL, so an insert that leaves it out fails
    // with WertErforderlich.
    const auto ohneTyp = db->ausfuehren(QStringLiteral("INSERT INTO Erinnerungen (Termin) VALUES (Now())"));
    EXPECT_EQ(ohneTyp.fehlernummer(), fehlernr::WertErforderlich);
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DROP INDEX Termin ON Erinnerungen"))));
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DROP TABLE Erinnerungen"))));
    // After the index and then the table are dropped, the database holds no tables at all.
    EXPECT_TRUE(db->tabellen()->isEmpty());
}

TEST_F(Definition, FeldLoeschenNimmtSeineIndizesMit)
{
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(carrier())));
    // The field name is matched without regard to case, and the plain index on Tarifstand goes
    // together with the field.
    ASSERT_TRUE(gelungen(db->feldLoeschen(QStringLiteral("Carrier"), QStringLiteral("tarifstand"))));
    const auto layout = db->tabelle(QStringLiteral("Carrier"));
    EXPECT_EQ(layout->feld(QStringLiteral("Tarifstand")), nullptr);
    EXPECT_EQ(layout->index(QStringLiteral("Tarifstand")), nullptr);
    // Deleting a field that no longer exists reports ElementFehlt.
    EXPECT_EQ(db->feldLoeschen(QStringLiteral("Carrier"), QStringLiteral("Tarifstand")).fehlernummer(),
              fehlernr::ElementFehlt);
    // An unknown table in SQL reports EingabetabelleFehlt, while the interface reports
    // ElementFehlt.
    EXPECT_EQ(db->ausfuehren(QStringLiteral("ALTER TABLE Provider DROP COLUMN Land")).fehlernummer(),
              fehlernr::EingabetabelleFehlt);
}

// One zero-length or size case: the field written, the value given to it, and the error number
// expected from both the result set and the statement (0 when the row is accepted).
struct Leerfall {
    const char* feld;
    Wert wert;
    long erwartet;
};

// The zero-length rule and the text size hold for rows written through a
// result set and for rows written by statements alike.
TEST_F(Definition, LeereZeichenfolgeUndTextgroesseWerdenDurchgesetzt)
{
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(carrier())));
    // A null Wert() is distinct from an empty QString: only the empty string is tested against the
    // zero-length rule.
    const Leerfall faelle[] = {
        {"Netzkennzahl", Wert(QString()), 0},                             // AZL
        {"Beschreibung", Wert(QString()), 0},                             // Memo with AZL
        {"Servicetelefon", Wert(QString()), fehlernr::LeereZeichenfolge}, // Text without AZL
        {"Servicetelefon", Wert(), 0},                                    // Null is always allowed
        {"Netzkennzahl", Wert(QString(15, QLatin1Char('9'))), 0},
        {"Netzkennzahl", Wert(QString(16, QLatin1Char('9'))), fehlernr::FeldZuKlein},
        {"E-Mail", Wert(QString(50, QChar(0x00E4))), 0}, // 50 characters, 100 bytes
    };
    int nr = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        // Carriername is the primary key and every accepted row stays in the table, so each case
        // uses a new name. The statement path adds " sql" to it for a second distinct key.
        const QString name = QStringLiteral("Träger %1").arg(++nr);
        {
            // The result set lives in this block and is destroyed before the statement below
            // writes to the same table.
            auto tabelle = db->tabelleOeffnen(QStringLiteral("Carrier"));
            ASSERT_TRUE(gelungen(tabelle));
            ASSERT_TRUE(gelungen(tabelle->neu()));
            ASSERT_TRUE(gelungen(tabelle->setzen(QStringLiteral("Carriername"), name)));
            ASSERT_TRUE(gelungen(tabelle->setzen(QString::fromUtf8(fall.feld), fall.wert)));
            const auto ergebnis = tabelle->aktualisieren();
            EXPECT_EQ(ergebnis.fehlernummer(), fall.erwartet);
            // The description is compared only for the zero-length case. It must name the table
            // and the field in the form the engine uses.
            if (fall.erwartet == fehlernr::LeereZeichenfolge) {
                EXPECT_EQ(ergebnis.fehler().beschreibung,
                          QStringLiteral("Field 'Carrier.%1' cannot be a zero-length string.")
                              .arg(QString::fromUtf8(fall.feld)));
            }
        }
        // The field name is put into the statement text, and the values are passed as named
        // parameters. Both paths must then give the same number.
        const auto sql = db->ausfuehren(
            QStringLiteral("INSERT INTO Carrier (Carriername, [%1]) VALUES (:name, :wert)")
                .arg(QString::fromUtf8(fall.feld)),
            {{QStringLiteral("name"), name + QStringLiteral(" sql")}, {QStringLiteral("wert"), fall.wert}});
        EXPECT_EQ(sql.fehlernummer(), fall.erwartet);
    }
}

// A field name may hold "%1" or "%2"; the checks of the table must still name
// the field itself, or the table can take no row at all.
TEST_F(Definition, FeldnamenMitProzentzeichenBehaltenIhrePruefungen)
{
    // Each name holds QString::arg placeholders, and "%2%1" holds both of them in reverse order.
    const char* namen[] = {"Anteil %1", "Rabatt %2", "%2%1"};
    int nr = 0;
    for (const char* name : namen) {
        SCOPED_TRACE(name);
        const QString feld = QString::fromUtf8(name);
        // Each name gets its own table, so the single row each table keeps can be checked on its
        // own.
        const QString tabelle = QStringLiteral("Tabelle%1").arg(++nr);
        Tabellendefinition t{tabelle, {}, {}};
        t.mit(Felddefinition::text(feld, 5), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Zahl"), Feldtyp::Byte));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(t)));
        // arg() with two strings substitutes both in a single pass. The "%1" or "%2" inside the
        // field name is therefore left as it is, not replaced again.
        const QString einfuegen = QStringLiteral("INSERT INTO %1 ([%2], Zahl) VALUES (?, ?)").arg(tabelle, feld);
        // "fünf!" is five characters, counting ü as one, so it fits the size of 5. "sechs!" is six
        // characters.
        EXPECT_TRUE(gelungen(db->ausfuehren(einfuegen, {QStringLiteral("fünf!"), 1})));
        EXPECT_EQ(db->ausfuehren(einfuegen, {QStringLiteral("sechs!"), 1}).fehlernummer(), fehlernr::FeldZuKlein);
        EXPECT_EQ(db->ausfuehren(einfuegen, {QString(), 1}).fehlernummer(), fehlernr::LeereZeichenfolge);
        // A Byte holds 0 to 255, so 256 overflows.
        EXPECT_EQ(db->ausfuehren(einfuegen, {QStringLiteral("x"), 256}).fehlernummer(), fehlernr::NumerischerUeberlauf);
        // Only the first insert was accepted, so the field holds exactly one value.
        EXPECT_EQ(abfrage(*db, QStringLiteral("SELECT [%1] FROM %2").arg(feld, tabelle)),
                  QStringList{QStringLiteral("fünf!")});
    }
}

TEST_F(Definition, EindeutigeIndizesVergleichenOhneRuecksichtAufGrossKlein)
{
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(carrier())));
    ASSERT_TRUE(
        gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Carrier (Carriername) VALUES (\"Ärger Telecom\")"))));
    // Case is ignored in non-ASCII letters too, so "ÄRGER" collides with "Ärger".
    const auto doppelt = db->ausfuehren(QStringLiteral("INSERT INTO Carrier (Carriername) VALUES (\"ÄRGER TELECOM\")"));
    EXPECT_EQ(doppelt.fehlernummer(), fehlernr::DoppelterSchluessel);
    // Accents are not case: "Arger" is another key.
    EXPECT_TRUE(
        gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Carrier (Carriername) VALUES (\"Arger Telecom\")"))));
    // A unique index outside the key allows several Nulls, a primary key none.
    EXPECT_TRUE(gelungen(
        db->ausfuehren(QStringLiteral("INSERT INTO Carrier (Carriername, Servicetelefon) VALUES ('A', Null)"))));
    EXPECT_TRUE(gelungen(
        db->ausfuehren(QStringLiteral("INSERT INTO Carrier (Carriername, Servicetelefon) VALUES ('B', Null)"))));
    // Without Carriername the primary key would be Null, which is refused with its own number
    // rather than as a duplicate.
    EXPECT_EQ(db->ausfuehren(QStringLiteral("INSERT INTO Carrier (Servicetelefon) VALUES ('0800')")).fehlernummer(),
              fehlernr::SchluesselOhneWert);
    ASSERT_TRUE(gelungen(
        db->ausfuehren(QStringLiteral("INSERT INTO Carrier (Carriername, Servicetelefon) VALUES ('C', '0800 330')"))));
    // The unique check also applies when an update changes a row, not only when one is inserted.
    EXPECT_EQ(db->ausfuehren(QStringLiteral("UPDATE Carrier SET Servicetelefon = '0800 330' WHERE Carriername = 'A'"))
                  .fehlernummer(),
              fehlernr::DoppelterSchluessel);
    // An index added later over duplicate values fails and is not created.
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("UPDATE Carrier SET Faktor = 1"))));
    EXPECT_EQ(db->indexAnlegen(QStringLiteral("Carrier"),
                               Indexdefinition::fuer(QStringLiteral("Faktor"), Indexart::Eindeutig))
                  .fehlernummer(),
              fehlernr::DoppelterSchluessel);
    // The failed index must not be left half-built in the layout.
    EXPECT_EQ(db->tabelle(QStringLiteral("Carrier"))->index(QStringLiteral("Faktor")), nullptr);
    // A second primary index is refused, since Carriername already holds the key.
    EXPECT_EQ(
        db->indexAnlegen(QStringLiteral("Carrier"), Indexdefinition::fuer(QStringLiteral("Land"), Indexart::Primaer))
            .fehlernummer(),
        fehlernr::IndexExistiert);
}

// One conversion case: the field, the value set, the error expected from setzen and from the
// UPDATE, and the value read back afterwards. A failed setzen leaves the field Null.
struct Typfall {
    const char* feld;
    Wert wert;
    long erwartet;
    Wert gelesen;
};

// Values are converted to the field's type as the engine converts them.
TEST_F(Definition, WerteWerdenInDenFeldtypUmgewandelt)
{
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(carrier())));
    // Rounding is half to even: 2.5 gives a Byte of 2. "0,00015" is 1.5 ten-thousandths and rounds
    // to 2. 1.23456 is 12345.6 ten-thousandths and gives 12346. Text is read with a comma as the
    // decimal mark, so "0,0124" is 124 ten-thousandths. Currency 15000 ten-thousandths turns into
    // the text "1,5". A Double set from 0.1f keeps the float's value widened, not 0.1.
    const Typfall faelle[] = {
        {"Land", Wert(255), 0, Wert::byte(255)},
        {"Land", Wert(256), fehlernr::NumerischerUeberlauf, Wert()},
        {"Land", Wert(-1), fehlernr::NumerischerUeberlauf, Wert()},
        {"Land", Wert(2.5), 0, Wert::byte(2)}, // half to even
        {"Einheiten", Wert(-32769), fehlernr::NumerischerUeberlauf, Wert()},
        {"Einheiten", Wert(QStringLiteral("12")), 0, Wert::integer(12)},
        {"Einheiten", Wert(QStringLiteral("zwölf")), fehlernr::Typumwandlungsfehler, Wert()},
        {"Grundgebühr", Wert(QStringLiteral("0,0124")), 0, Wert(Geld::ausZehntausendsteln(124))},
        {"Grundgebühr", Wert(QStringLiteral("0,00015")), 0, Wert(Geld::ausZehntausendsteln(2))}, // half to even
        {"Grundgebühr", Wert(1.23456), 0, Wert(Geld::ausZehntausendsteln(12346))},
        {"Grundgebühr", Wert(QStringLiteral("zwölf")), fehlernr::Typumwandlungsfehler, Wert()},
        {"Abrechnungstakt", Wert(0.1), 0, Wert(0.1f)},
        {"Faktor", Wert(0.1f), 0, Wert(static_cast<double>(0.1f))},
        {"Flatrate", Wert(1), 0, Wert(true)},
        {"Tarifstand", Wert(QStringLiteral("21.08.2003")), 0, Wert(QDate(2003, 8, 21))},
        {"Tarifstand", Wert(QStringLiteral("gestern")), fehlernr::Typumwandlungsfehler, Wert()},
        {"Netzkennzahl", Wert(Geld::ausZehntausendsteln(15000)), 0, Wert(QStringLiteral("1,5"))},
    };
    int nr = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.feld) + " " + fall.wert.beschreibung().toStdString());
        const QString name = QStringLiteral("C%1").arg(++nr);
        auto tabelle = db->tabelleOeffnen(QStringLiteral("Carrier"));
        ASSERT_TRUE(gelungen(tabelle));
        ASSERT_TRUE(gelungen(tabelle->neu()));
        ASSERT_TRUE(gelungen(tabelle->setzen(QStringLiteral("Carriername"), name)));
        // setzen reports the conversion error itself. The row is still saved below with the field
        // left Null, which is the value expected back.
        EXPECT_EQ(tabelle->setzen(QString::fromUtf8(fall.feld), fall.wert).fehlernummer(), fall.erwartet);
        ASSERT_TRUE(gelungen(tabelle->aktualisieren()));
        const auto gelesen = db->wert(
            QStringLiteral("SELECT [%1] FROM Carrier WHERE Carriername = ?").arg(QString::fromUtf8(fall.feld)), {name});
        ASSERT_TRUE(gelungen(gelesen));
        EXPECT_EQ(*gelesen, fall.gelesen);
        // The same conversion through a statement.
        const auto sql = db->ausfuehren(
            QStringLiteral("UPDATE Carrier SET [%1] = ? WHERE Carriername = ?").arg(QString::fromUtf8(fall.feld)),
            {fall.wert, name});
        // The UPDATE gets the same error number. When it fails, the stored value stays as the
        // result set left it.
        EXPECT_EQ(sql.fehlernummer(), fall.erwartet);
    }
}

TEST_F(Definition, ZaehlerfeldVergibtNummernOhneWiederverwendung)
{
    Tabellendefinition t{QStringLiteral("Erinnerungen"), {}, {}};
    t.mit(Felddefinition::zaehler(QStringLiteral("TerminID")), Indexart::Primaer)
        .mit(Felddefinition::vom(QStringLiteral("Termin"), Feldtyp::Date), Indexart::Einfach)
        .mit(Felddefinition::memo(QStringLiteral("Erinnerungstext"), true));
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(t)));
    // The three inserts receive counter values 1, 2 and 3, which is what the DELETE of TerminID 3
    // relies on.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Erinnerungen (Termin) VALUES (Now())"))));
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DELETE * FROM Erinnerungen WHERE TerminID = 3"))));
    auto tabelle = db->tabelleOeffnen(QStringLiteral("Erinnerungen"));
    ASSERT_TRUE(gelungen(tabelle->neu()));
    ASSERT_TRUE(gelungen(tabelle->setzen(QStringLiteral("Erinnerungstext"), QStringLiteral("Rechnung prüfen"))));
    ASSERT_TRUE(gelungen(tabelle->aktualisieren()));
    // zumZuletztGeaenderten moves to the row just added, so feld reads the counter value it
    // received.
    ASSERT_TRUE(gelungen(tabelle->zumZuletztGeaenderten()));
    // 4 rather than 3: a number freed by a delete is not given out again.
    EXPECT_EQ(*tabelle->feld(QStringLiteral("TerminID")), Wert(4));

    // A counter added to a table with rows numbers them in order.
    ASSERT_TRUE(gelungen(
        db->tabelleAnlegen({QStringLiteral("Liste"), {Felddefinition::text(QStringLiteral("Name"), 20)}, {}})));
    for (const char* name : {"a", "b"})
        ASSERT_TRUE(
            gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Liste (Name) VALUES (?)"), {QLatin1String(name)})));
    // Adding a counter to a table that already has rows numbers the existing rows a and b as 1 and
    // 2 in their order. The next insert then gets 3.
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("ALTER TABLE Liste ADD COLUMN Nr COUNTER"))));
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Liste (Name) VALUES ('c')"))));
    EXPECT_EQ(abfrage(*db, QStringLiteral("SELECT Name, Nr FROM Liste ORDER BY Nr")),
              (QStringList{QStringLiteral("a|1"), QStringLiteral("b|2"), QStringLiteral("c|3")}));
}

TEST_F(Definition, Eigenschaften)
{
    // A property has to be created before it can be read or set, and both attempts report
    // EigenschaftFehlt.
    EXPECT_EQ(db->eigenschaft(QStringLiteral("TRVersion")).fehlernummer(), fehlernr::EigenschaftFehlt);
    EXPECT_EQ(db->eigenschaftSetzen(QStringLiteral("TRVersion"), QStringLiteral("6.00")).fehlernummer(),
              fehlernr::EigenschaftFehlt);
    ASSERT_TRUE(gelungen(db->eigenschaftAnlegen(QStringLiteral("TRVersion"), Feldtyp::Text, QStringLiteral("6.00"))));
    ASSERT_TRUE(gelungen(db->eigenschaftAnlegen(QStringLiteral("NextProviderVote"), Feldtyp::Date,
                                                QDateTime(QDate(2003, 8, 27), QTime(14, 30, 15)))));
    // Property names ignore case, so "trversion" already exists.
    EXPECT_EQ(db->eigenschaftAnlegen(QStringLiteral("trversion"), Feldtyp::Text, QStringLiteral("6.00")).fehlernummer(),
              fehlernr::ObjektExistiert);
    ASSERT_TRUE(gelungen(db->eigenschaftSetzen(QStringLiteral("TRVERSION"), QStringLiteral("6.00.04"))));
    // A Date property keeps its type, and text that is not a date is refused instead of stored.
    EXPECT_EQ(db->eigenschaftSetzen(QStringLiteral("NextProviderVote"), QStringLiteral("kein Datum")).fehlernummer(),
              fehlernr::Typumwandlungsfehler);
    db->schliessen();

    // Reading read-only after closing shows the values were written to the file. eigenschaften
    // lists the properties in the order they were created.
    auto wieder = oeffne(QStringLiteral("test.mdb"), Oeffnungsart::NurLesen);
    ASSERT_TRUE(gelungen(wieder));
    EXPECT_EQ(*wieder->eigenschaft(QStringLiteral("TRVersion")), Wert(QStringLiteral("6.00.04")));
    const auto datum = wieder->eigenschaft(QStringLiteral("NextProviderVote"));
    ASSERT_TRUE(gelungen(datum));
    EXPECT_EQ(datum->typ(), Feldtyp::Date);
    EXPECT_EQ(datum->datum(), QDateTime(QDate(2003, 8, 27), QTime(14, 30, 15)));
    EXPECT_EQ(*wieder->eigenschaften(), (QStringList{QStringLiteral("TRVersion"), QStringLiteral("NextProviderVote")}));
}

TEST_F(Definition, LayoutAenderungGeschiehtGanzOderGarNicht)
{
    Tabellendefinition t = carrier();
    // The extra index refers to a field the layout lacks. The whole creation fails and no partly
    // built table remains, so the same name can be created right after.
    t.indizes.push_back(Indexdefinition::fuer(QStringLiteral("Fehlt")));
    EXPECT_EQ(db->tabelleAnlegen(t).fehlernummer(), fehlernr::ElementFehlt);
    EXPECT_FALSE(db->hatTabelle(QStringLiteral("Carrier")));
    EXPECT_TRUE(gelungen(db->tabelleAnlegen(carrier())));

    struct Namensfall {
        const char* name;
        long erwartet;
    };
    // Hyphens, spaces and umlauts are accepted in field names. A dot, brackets, a leading space
    // and "rowid" are refused with UngueltigerName.
    for (const auto& fall :
         {Namensfall{"IP-Adresse", 0}, Namensfall{"Gebühren Straße", 0}, Namensfall{"a.b", fehlernr::UngueltigerName},
          Namensfall{"[x]", fehlernr::UngueltigerName}, Namensfall{" vorn", fehlernr::UngueltigerName},
          Namensfall{"rowid", fehlernr::UngueltigerName}}) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(db->feldAnfuegen(QStringLiteral("Carrier"),
                                   Felddefinition::vom(QString::fromUtf8(fall.name), Feldtyp::Long))
                      .fehlernummer(),
                  fall.erwartet);
    }
}

} // namespace
} // namespace tarimon::test
