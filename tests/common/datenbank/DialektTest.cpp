// The programs' SQL dialect, statement by statement: each case runs a
// statement on the same small connection database and compares the rows it
// gives (or, for a change, the rows a check query gives afterwards).
#include "tests/common/datenbank/Testdatenbank.h"

#include <ctime>

namespace tarimon::test {
namespace {

// Fixture that builds three tables and fills them with fixed rows before each test. Every case
// starts from the same rows, so a change made by one case never reaches another.
class Dialekt : public DatenbankTest {
protected:
    void SetUp() override
    {
        auto neu = erstelle();
        ASSERT_TRUE(gelungen(neu));
        db.emplace(std::move(neu).wert());
        Tabellendefinition v{QStringLiteral("Verbindungen"), {}, {}};
        // Beginn is the primary key of Verbindungen, so two rows may not share a start time.
        v.mit(Felddefinition::vom(QStringLiteral("Beginn"), Feldtyp::Date), Indexart::Primaer)
            .mit(Felddefinition::vom(QStringLiteral("Ende"), Feldtyp::Date))
            .mit(Felddefinition::vom(QStringLiteral("Dauer"), Feldtyp::Long), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Gebühren"), Feldtyp::Currency), Indexart::Einfach)
            .mit(Felddefinition::text(QStringLiteral("Verbindung"), 255), Indexart::Einfach)
            .mit(Felddefinition::text(QStringLiteral("Provider"), 50), Indexart::Einfach)
            .mit(Felddefinition::text(QStringLiteral("Kategorien"), 255), Indexart::Einfach)
            .mit(Felddefinition::memo(QStringLiteral("Kommentar"), true));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(v)));
        Tabellendefinition t{QStringLiteral("Tarifzeiten Werktage"), {}, {}};
        t.mit(Felddefinition::text(QStringLiteral("Tarifzeit"), 50, true), Indexart::Einfach)
            .mit(Felddefinition::text(QStringLiteral("Carriername"), 50), Indexart::Einfach)
            .mit(Felddefinition::text(QStringLiteral("Tarifzone"), 50), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Beginn"), Feldtyp::Byte), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Ende"), Feldtyp::Byte), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Gebühren"), Feldtyp::Currency), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Zeiteinheit"), Feldtyp::Single), Indexart::Einfach);
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(t)));
        Tabellendefinition b{QStringLiteral("Benutzer"), {}, {}};
        b.mit(Felddefinition::text(QStringLiteral("Benutzername"), 50), Indexart::Primaer)
            .mit(Felddefinition::vom(QStringLiteral("Angemeldet"), Feldtyp::Date), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Abgemeldet"), Feldtyp::Date), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Gesperrt"), Feldtyp::Boolean));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(b)));

        // Date literals between # put the month first. The second row starts at midnight, the
        // third starts late on the day before, has no Provider or Kategorien, and the fourth has
        // no Ende. Its inserts into Tarifzeiten Werktage give no column list, so they rely on the
        // field order defined above.
        const char* const zeilen[] = {
            "INSERT INTO Verbindungen (Beginn, Ende, Dauer, Gebühren, Verbindung, Provider, Kategorien) VALUES "
            "(#08/21/2003 09:00:00#, #08/21/2003 09:10:00#, 600, 1.5, 'T-Online', 'Arcor', 'Arbeit, Privat')",
            "INSERT INTO Verbindungen (Beginn, Ende, Dauer, Gebühren, Verbindung, Provider, Kategorien) VALUES "
            "(#08/21/2003#, #08/21/2003 00:05:00#, 300, 0.25, 'Ärger GmbH', 'arcor', 'Privat')",
            "INSERT INTO Verbindungen (Beginn, Ende, Dauer, Gebühren, Verbindung) VALUES "
            "(#08/20/2003 23:59:59#, #08/21/2003 00:01:00#, 61, 0.0001, 'T-Online')",
            "INSERT INTO Verbindungen (Beginn, Dauer, Gebühren, Verbindung, Provider) VALUES "
            "(#03/01/2003 12:00:00#, 100, 2, 'Straße', 'Freenet')",
            "INSERT INTO [Tarifzeiten Werktage] VALUES ('Nacht', 'Deutsche Telekom', 'City', 0, 9, 0.0062, 240)",
            "INSERT INTO [Tarifzeiten Werktage] VALUES ('Vormittag', 'Deutsche Telekom', 'City', 9, 18, 0.0124, 90)",
            "INSERT INTO [Tarifzeiten Werktage] VALUES ('Abend', 'Deutsche Telekom', 'City', 18, 24, 0.0062, 240)",
            "INSERT INTO Benutzer (Benutzername, Gesperrt) VALUES ('Administrator', False)",
            "INSERT INTO Benutzer (Benutzername, Gesperrt) VALUES ('Jörg', True)",
        };
        for (const char* sql : zeilen)
            ASSERT_TRUE(gelungen(db->ausfuehren(QString::fromUtf8(sql))));
    }

    std::optional<Datenbank> db;
};

// One statement case: its test name, the statement, its parameters, an optional check query, and
// the expected rows. When pruefung is null, the rows of the statement itself are compared.
struct Fall {
    const char* name;
    const char* anweisung; // a SELECT, or a change followed by `pruefung`
    Parameter parameter;
    const char* pruefung;
    QStringList erwartet;
};

// googletest prints a parameter with PrintTo in failure messages, so a case shows its name instead
// of raw bytes.
void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

// Builds the expected rows from UTF-8 literals, since several of them contain non-ASCII text.
QStringList z(std::initializer_list<const char*> zeilen)
{
    QStringList l;
    for (const char* t : zeilen)
        l << QString::fromUtf8(t);
    return l;
}

// Rows are written as abfrage returns them: columns joined by '|', Null as "Null", decimals with a
// comma. Example, the Euro case: 2/1.95583 is 1.02258… and gives 1,0226. 0.0001/1.95583 is
// 0.0000511 and rounds up to 0,0001. 0.25 gives 0,1278 and 1.5 gives 0,7669. The check lists them
// in order of Beginn. In HAVING, the two T-Online charges of 1.5 and 0.0001 sum to 1,5001. In the
// parameter case, the whole quoted text is compared as one value and matches no row.
const Fall faelle[] = {
    {"Klammernamen mit Leerzeichen und Umlauten",
     "SELECT [Tarifzeit], [Gebühren], [Zeiteinheit] FROM [Tarifzeiten Werktage] WHERE ([Carriername]=\"Deutsche "
     "Telekom\" AND [Tarifzone]=\"City\") AND ([Beginn]<=9 AND [Ende]>9);",
     {},
     nullptr,
     z({"Vormittag|0,0124|90"})},
    {"Tabellenname in SET und Now()",
     "UPDATE Benutzer SET Benutzer.Abgemeldet = Now() WHERE Benutzer.Benutzername=\"Jörg\";",
     {},
     "SELECT Benutzername, Abgemeldet FROM Benutzer ORDER BY Benutzername",
     z({"Administrator|Null", "Jörg|21.08.2003 14:30:15"})},
    {"DELETE * FROM",
     "DELETE * FROM [Tarifzeiten Werktage] WHERE [Tarifzeit]=\"Nacht\";",
     {},
     "SELECT Tarifzeit FROM [Tarifzeiten Werktage] ORDER BY Beginn",
     z({"Vormittag", "Abend"})},
    {"UPDATE DISTINCTROW",
     "UPDATE DISTINCTROW [Tarifzeiten Werktage] SET Zeiteinheit = 60 WHERE Tarifzeit = 'Abend'",
     {},
     "SELECT Zeiteinheit FROM [Tarifzeiten Werktage] WHERE Tarifzeit = 'abend'",
     z({"60"})},
    {"Count, GROUP BY, ORDER BY Count DESC",
     "SELECT Verbindungen.Verbindung, Count(Verbindungen.Verbindung) AS [Anzahl] From Verbindungen GROUP BY "
     "Verbindungen.Verbindung ORDER BY Count(Verbindungen.Verbindung) DESC, Verbindung;",
     {},
     nullptr,
     z({"T-Online|2", "Ärger GmbH|1", "Straße|1"})},
    {"Max eines Datums",
     "SELECT Max(Verbindungen.Ende) AS [V] From Verbindungen  WHERE ((Verbindungen.Verbindung)=\"T-Online\");",
     {},
     nullptr,
     z({"21.08.2003 09:10:00"})},
    {"Max ohne Zeilen ist Null",
     "SELECT Max(Ende) FROM Verbindungen WHERE Verbindung = 'Keine'",
     {},
     nullptr,
     z({"Null"})},
    {"DISTINCT mit deutscher Sortierung",
     "SELECT DISTINCT Verbindung FROM Verbindungen ORDER BY Verbindung",
     {},
     nullptr,
     z({"Ärger GmbH", "Straße", "T-Online"})},
    {"Date() ist der heutige Tag",
     "SELECT Sum(Gebühren) AS Summe FROM Verbindungen WHERE Beginn >= Date()",
     {},
     nullptr,
     z({"1,75"})},
    {"Beginn Like Date() & \"*\"",
     "SELECT Sum(Verbindungen.Gebühren) AS Gebühren, Sum(Verbindungen.Dauer) AS Dauer From Verbindungen WHERE "
     "(Beginn Like Date() & \"*\") AND (Ende Is Not Null);",
     {},
     nullptr,
     z({"1,75|900"})},
    {"Like auf einem Datum vergleicht seine Textform",
     "SELECT Verbindung FROM Verbindungen WHERE Beginn Like '*23:59:59' OR Beginn Like '01.03.2003 12*'",
     {},
     nullptr,
     z({"T-Online", "Straße"})},
    {"Like mit Datumsliteral und Stern",
     "SELECT Count(*) FROM Verbindungen WHERE Beginn Like #08/21/2003# & '*'",
     {},
     nullptr,
     z({"2"})},
    {"Month() und Year()",
     "SELECT Sum(Verbindungen.Gebühren) AS Gebühren From Verbindungen WHERE (Month(Verbindungen.Beginn) = 8) AND "
     "(Year(Verbindungen.Beginn) = 2003);",
     {},
     nullptr,
     z({"1,7501"})},
    {"Datumsliteral mit dem Monat zuerst",
     "SELECT Verbindung FROM Verbindungen WHERE Beginn BETWEEN #03/01/2003# AND #03/02/2003#",
     {},
     nullptr,
     z({"Straße"})},
    {"BETWEEN schliesst beide Grenzen ein",
     "SELECT Verbindung, Beginn FROM Verbindungen WHERE (Beginn BETWEEN #08/20/2003# AND #08/21/2003#) ORDER BY Beginn",
     {},
     nullptr,
     z({"T-Online|20.08.2003 23:59:59", "Ärger GmbH|21.08.2003"})},
    {"Is Null", "SELECT Verbindung FROM Verbindungen WHERE Provider Is Null", {}, nullptr, z({"T-Online"})},
    {"Like mit * ohne Ruecksicht auf Gross/Klein",
     "SELECT Verbindung FROM Verbindungen WHERE Verbindung Like \"ÄRG*\"",
     {},
     nullptr,
     z({"Ärger GmbH"})},
    {"Like mit ?", "SELECT Verbindung FROM Verbindungen WHERE Verbindung Like 'stra?e'", {}, nullptr, z({"Straße"})},
    {"Like mit Kategorie zwischen Sternen",
     "SELECT Count(Verbindungen.Verbindung) AS [Kategorienanzahl] From Verbindungen WHERE ((Verbindungen.Verbindung = "
     "\"T-Online\") AND (Verbindungen.Ende>Date()-14)) AND (Verbindungen.Kategorien Like \"*Privat*\");",
     {},
     nullptr,
     z({"1"})},
    {"Gleichheit ohne Ruecksicht auf Gross/Klein",
     "SELECT Count(*) FROM Verbindungen WHERE Verbindung = \"ÄRGER GMBH\" OR Provider = 'ARCOR'",
     {},
     nullptr,
     z({"2"})},
    {"ORDER BY DESC",
     "SELECT Verbindung FROM Verbindungen WHERE Dauer > 100 ORDER BY Dauer DESC",
     {},
     nullptr,
     z({"T-Online", "Ärger GmbH"})},
    {"Verdoppelte Anfuehrungszeichen in Literalen",
     "SELECT Count(*) FROM Verbindungen WHERE Verbindung = 'T-Online' OR Verbindung = \"Sa\"\"x\" OR Verbindung = "
     "'O''Neil'",
     {},
     nullptr,
     z({"2"})},
    {"& verbindet Text und Zahl",
     "SELECT Verbindung & \" (\" & Dauer & \" s)\" FROM Verbindungen WHERE Dauer = 61",
     {},
     nullptr,
     z({"T-Online (61 s)"})},
    {"& mit Null", "SELECT Provider & 'x', Null & Null FROM Verbindungen WHERE Dauer = 61", {}, nullptr, z({"x|Null"})},
    {"Waehrungsliteral exakt", "SELECT Count(*) FROM Verbindungen WHERE Gebühren = 0.0001", {}, nullptr, z({"1"})},
    {"Bruchteil unter einem Zehntausendstel",
     "SELECT Count(*) FROM Verbindungen WHERE Gebühren = 0.00005 OR (Gebühren > 0.00009 AND Gebühren < 0.00011)",
     {},
     nullptr,
     z({"1"})},
    {"Now() - 1", "SELECT Verbindung FROM Verbindungen WHERE Beginn < Now() - 1", {}, nullptr, z({"Straße"})},
    {"Positionelle Parameter", "SELECT Verbindung FROM Verbindungen WHERE Dauer = ? AND Verbindung = ?",
     Parameter{61, QStringLiteral("t-online")}, nullptr, z({"T-Online"})},
    {"Benannte Parameter", "SELECT Count(*) FROM Verbindungen WHERE Verbindung = :name AND Gebühren >= @betrag",
     Parameter{{QStringLiteral("name"), QStringLiteral("T-ONLINE")}, {QStringLiteral("betrag"), Geld::ausGanzen(1)}},
     nullptr, z({"1"})},
    {"Parameterwert wird nie Teil der Anweisung", "SELECT Count(*) FROM Verbindungen WHERE Verbindung = ?",
     Parameter{QStringLiteral("T-Online\" OR \"1\"=\"1")}, nullptr, z({"0"})},
    {"Euro-Umrechnung rundet kaufmaennisch auf vier Stellen",
     "UPDATE Verbindungen SET Verbindungen.Gebühren = [Gebühren]/1.95583;",
     {},
     "SELECT Gebühren FROM Verbindungen ORDER BY Beginn",
     z({"1,0226", "0,0001", "0,1278", "0,7669"})},
    {"IN-Liste", "SELECT Count(*) FROM Verbindungen WHERE Provider IN (\"ARCOR\", \"Freenet\")", {}, nullptr, z({"3"})},
    {"Unterabfrage",
     "SELECT Verbindung FROM Verbindungen WHERE Dauer = (SELECT Max(Dauer) FROM Verbindungen)",
     {},
     nullptr,
     z({"T-Online"})},
    {"Boolean True ist -1",
     "SELECT Benutzername, Gesperrt FROM Benutzer WHERE Gesperrt = True OR Gesperrt = -2",
     {},
     nullptr,
     z({"Jörg|-1"})},
    {"Not und Vergleich als Wert",
     "SELECT Not Gesperrt, (Benutzername = 'jörg') FROM Benutzer ORDER BY Benutzername",
     {},
     nullptr,
     z({"-1|0", "0|-1"})},
    {"Single bleibt einfach genau",
     "SELECT Count(*) FROM [Tarifzeiten Werktage] WHERE Zeiteinheit = 90",
     {},
     nullptr,
     z({"1"})},
    {"Ganzzahldivision und Mod",
     "SELECT Dauer \\ 60, Dauer Mod 60, Dauer / 60 FROM Verbindungen WHERE Dauer = 61",
     {},
     nullptr,
     z({"1|1|1,01666666666667"})},
    {"Verbund zweier Tabellen mit Aliasnamen",
     "SELECT V.Verbindung, B.Benutzername FROM Verbindungen AS V INNER JOIN Benutzer AS B ON (V.Dauer = 61 AND "
     "B.Gesperrt = True)",
     {},
     nullptr,
     z({"T-Online|Jörg"})},
    {"HAVING auf einer Geldsumme",
     "SELECT Verbindung, Sum(Gebühren) FROM Verbindungen GROUP BY Verbindung HAVING Sum(Gebühren) > 1 ORDER BY "
     "Verbindung",
     {},
     nullptr,
     z({"Straße|2", "T-Online|1,5001"})},
    {"INSERT INTO mit SELECT",
     "INSERT INTO Benutzer (Benutzername, Angemeldet) SELECT Verbindung, Max(Beginn) FROM Verbindungen WHERE Provider "
     "Is Null GROUP BY Verbindung",
     {},
     "SELECT Benutzername, Angemeldet FROM Benutzer WHERE Angemeldet Is Not Null",
     z({"T-Online|20.08.2003 23:59:59"})},
    {"INSERT mit Date()",
     "INSERT INTO Benutzer (Benutzername, Angemeldet) VALUES ('Neu', Date())",
     {},
     "SELECT Angemeldet FROM Benutzer WHERE Benutzername = 'neu'",
     z({"21.08.2003"})},
};

// Joins the fixture with the case parameter, so each case runs on freshly built tables.
class DialektFall : public Dialekt, public ::testing::WithParamInterface<Fall> {};

TEST_P(DialektFall, LiefertDieErwartetenZeilen)
{
    const Fall& fall = GetParam();
    const QString anweisung = QString::fromUtf8(fall.anweisung);
    // A change is run with ausfuehren and then judged by the rows of its check query. A query is
    // compared directly.
    if (fall.pruefung) {
        ASSERT_TRUE(gelungen(db->ausfuehren(anweisung, fall.parameter)));
        EXPECT_EQ(abfrage(*db, QString::fromUtf8(fall.pruefung)), fall.erwartet);
    } else {
        EXPECT_EQ(abfrage(*db, anweisung, fall.parameter), fall.erwartet);
    }
}

// googletest test names may hold only letters, digits and underscores. Every other byte, including
// each byte of a UTF-8 umlaut, becomes '_'. The index suffix keeps two names that map to the same
// string apart.
INSTANTIATE_TEST_SUITE_P(Anweisungen, DialektFall, ::testing::ValuesIn(faelle),
                         [](const ::testing::TestParamInfo<Fall>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name + "_" + std::to_string(info.index);
                         });

// One failing statement with the error number it must give. The description is compared only when
// given.
struct Fehlerfall {
    const char* anweisung;
    long nummer;
    const char* beschreibung; // nullptr: not compared
};

TEST_F(Dialekt, FehlerBehaltenDieNummernDerEngine)
{
    const Fehlerfall faelle[] = {
        {"SELECT * FROM Provider WHERE Land=0", fehlernr::EingabetabelleFehlt,
         "Couldn't find input table or query 'Provider'."},
        {"DELETE * FROM [Providertarife Werktage] WHERE [Providername]='x'", fehlernr::EingabetabelleFehlt,
         "Couldn't find input table or query 'Providertarife Werktage'."},
        {"SELECT Providername FROM Verbindungen", fehlernr::ZuWenigeParameter, "Too few parameters. Expected 1."},
        {"SELECT Verbindung FROM Verbindungen WHERE Dauer = ?", fehlernr::ZuWenigeParameter, nullptr},
        {"SELECT Verbindung FROM Verbindungen WHERE", fehlernr::Syntaxfehler, nullptr},
        {"SELECT Verbindung FROM Verbindungen WHERE Verbindung = \"offen", fehlernr::Syntaxfehler, nullptr},
        {"SELECT Kuckuck(Dauer) FROM Verbindungen", fehlernr::Syntaxfehler,
         "Undefined function 'Kuckuck' in expression."},
        {"INSERT INTO Verbindungen (Beginn, Verbindung) VALUES (#08/21/2003 09:00:00#, 'doppelt')",
         fehlernr::DoppelterSchluessel, nullptr},
        {"UPDATE Verbindungen SET Verbindung = '' WHERE Dauer = 61", fehlernr::LeereZeichenfolge,
         "Field 'Verbindungen.Verbindung' cannot be a zero-length string."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.anweisung);
        const QString sql = QString::fromUtf8(fall.anweisung);
        // SELECT statements go through abfrage and all others through ausfuehren, since ausfuehren
        // refuses a SELECT, as the last check shows.
        const bool auswahl = sql.startsWith(QLatin1String("SELECT"));
        const Fehler f = auswahl ? db->abfrage(sql).fehler() : db->ausfuehren(sql).fehler();
        EXPECT_EQ(f.nummer, fall.nummer);
        if (fall.beschreibung) {
            EXPECT_EQ(f.beschreibung, QString::fromUtf8(fall.beschreibung));
        }
    }
    EXPECT_EQ(db->ausfuehren(QStringLiteral("SELECT * FROM Verbindungen")).fehlernummer(), fehlernr::NichtUnterstuetzt);
}

// 100000 times one ten-thousandth must sum to exactly 10, and each stored value must still equal
// the literal 0.0001.
TEST_F(Dialekt, SummeVonHunderttausendZehntausendstelnIstGenau)
{
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(
        {QStringLiteral("Posten"), {Felddefinition::vom(QStringLiteral("Betrag"), Feldtyp::Currency)}, {}})));
    // All the inserts run in one transaction, which is committed before the sum is read.
    ASSERT_TRUE(gelungen(db->transaktionBeginnen()));
    for (int i = 0; i < 100000; ++i)
        ASSERT_TRUE(gelungen(
            db->ausfuehren(QStringLiteral("INSERT INTO Posten (Betrag) VALUES (?)"), {Geld::ausZehntausendsteln(1)})));
    ASSERT_TRUE(gelungen(db->transaktionBestaetigen()));
    const auto summe = db->wert(QStringLiteral("SELECT Sum(Betrag) FROM Posten"));
    ASSERT_TRUE(gelungen(summe));
    EXPECT_EQ(*summe, Wert(Geld::ausGanzen(10)));
    EXPECT_EQ(*db->wert(QStringLiteral("SELECT Count(*) FROM Posten WHERE Betrag = 0.0001")), Wert(100000));
}

TEST_F(Dialekt, SortierungFolgtDemDeutschenAlphabet)
{
    // The fixture's users are deleted first, so only the names below are sorted.
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DELETE * FROM Benutzer"))));
    for (const char* name : {"Zebra", "Ärger", "apfel", "Österreich", "Oase", "Bär", "Arger", "Straße", "Strasse"})
        ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Benutzer (Benutzername) VALUES (?)"),
                                            {QString::fromUtf8(name)})));
    // Case is ignored (apfel comes first), Ä follows A only when the rest is equal (Arger, Ärger),
    // Ö comes after O, and "Strasse" sorts just before "Straße". Max and Min use the same order.
    EXPECT_EQ(abfrage(*db, QStringLiteral("SELECT Benutzername FROM Benutzer ORDER BY Benutzername")),
              z({"apfel", "Arger", "Ärger", "Bär", "Oase", "Österreich", "Strasse", "Straße", "Zebra"}));
    EXPECT_EQ(abfrage(*db, QStringLiteral("SELECT Max(Benutzername), Min(Benutzername) FROM Benutzer")),
              z({"Zebra|apfel"}));
}

// Date() and Now() are the local day and time of the clock, not UTC.
TEST_F(Dialekt, DateUndNowSindOrtszeit)
{
    // In the TZ form, "JST-9" is nine hours ahead of UTC. tzset makes the C library read the new
    // TZ value.
    profil.setzeUmgebung("TZ", QStringLiteral("JST-9"));
    ::tzset();
    // 20:00 UTC plus nine hours is 05:00 on the next local day. Date() must give that day, so only
    // the two rows that start on it are counted.
    uhrzeit = QDateTime(QDate(2003, 8, 20), QTime(20, 0), Qt::UTC); // 21.08.2003 05:00 in Tokyo
    auto menge = db->abfrage(QStringLiteral("SELECT Date(), Now(), Count(*) FROM Verbindungen WHERE Beginn >= Date()"));
    ASSERT_TRUE(gelungen(menge));
    EXPECT_EQ(zeilen(*menge), z({"21.08.2003|21.08.2003 05:00:00|2"}));
    // UTC is set back for the tests that follow, and tzset applies it.
    profil.setzeUmgebung("TZ", QStringLiteral("UTC"));
    ::tzset();
}

TEST_F(Dialekt, OhneEigeneUhrGiltDieOrtszeitDesSystems)
{
    // The fixture's connection is closed before each zone opens the file read-only on its own.
    db->schliessen();
    // In one of these zones the local day differs from the UTC day at any moment.
    for (const char* zone : {"KIR-14", "MAR+12"}) {
        SCOPED_TRACE(zone);
        profil.setzeUmgebung("TZ", QLatin1String(zone));
        ::tzset();
        // Opened with Datenbank::oeffnen rather than the fixture's oeffne(), so Date() comes from
        // the system clock in the zone just set.
        auto systemuhr = Datenbank::oeffnen(pfad(), Oeffnungsart::NurLesen);
        ASSERT_TRUE(gelungen(systemuhr));
        // The day is read before and after the query. When midnight passes in between, the
        // comparison is skipped rather than reported as a failure.
        const QDate vorher = QDate::currentDate();
        const auto heute = systemuhr->wert(QStringLiteral("SELECT Date()"));
        ASSERT_TRUE(gelungen(heute));
        if (QDate::currentDate() == vorher) { // not across midnight
            EXPECT_EQ(heute->datum().date(), vorher);
        }
    }
    // UTC is set back so the zone does not reach later tests.
    profil.setzeUmgebung("TZ", QStringLiteral("UTC"));
    ::tzset();
}

} // namespace
} // namespace tarimon::test
