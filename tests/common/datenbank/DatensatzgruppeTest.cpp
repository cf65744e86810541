// Result sets as the programs use them: a table read through an index by
// seek, a dynaset searched with find and changed, a read-only snapshot,
// typed field values and transactions.
#include "tests/common/datenbank/Testdatenbank.h"

namespace tarimon::test {
namespace {

// Fixture giving each test a new database with the tables Benutzer and Benutzerrechte, already
// filled. It keeps the open handle in db.
class Ergebnismenge : public DatenbankTest {
protected:
    void SetUp() override
    {
        auto neu = erstelle();
        ASSERT_TRUE(gelungen(neu));
        // db is an optional because the database can only be moved out of the creation result
        // after the ASSERT has confirmed success.
        db.emplace(std::move(neu).wert());
        Tabellendefinition b{QStringLiteral("Benutzer"), {}, {}};
        // Benutzername gets the primary index, Ursprungsbenutzername a unique one, Kennwort a
        // simple one, and Angelegt none. That is why indexSetzen("Angelegt") later fails with
        // ElementFehlt.
        b.mit(Felddefinition::text(QStringLiteral("Benutzername"), 50), Indexart::Primaer)
            .mit(Felddefinition::text(QStringLiteral("Ursprungsbenutzername"), 50), Indexart::Eindeutig)
            .mit(Felddefinition::text(QStringLiteral("Kennwort"), 14, true), Indexart::Einfach)
            .mit(Felddefinition::vom(QStringLiteral("Angelegt"), Feldtyp::Date));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(b)));
        Tabellendefinition r{QStringLiteral("Benutzerrechte"), {}, {}};
        r.mit(Felddefinition::text(QStringLiteral("Benutzername"), 50), Indexart::Einfach)
            .mit(Felddefinition::text(QStringLiteral("Rechtname"), 50), Indexart::Einfach)
            .mit(Felddefinition::text(QStringLiteral("Rechtwert"), 255), Indexart::Einfach);
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(r)));
        // Rows are inserted as Administrator, Carla, Bernd, Dora, out of alphabetical order, so a
        // sorted read proves the index is used. Ursprungsbenutzername is the lower-case name.
        for (const char* name : {"Administrator", "Carla", "Bernd", "Dora"})
            ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Benutzer (Benutzername, "
                                                               "Ursprungsbenutzername) VALUES (?, ?)"),
                                                {QString::fromUtf8(name), QString::fromUtf8(name).toLower()})));
        // Administrator has two rights, Carla and Bernd one 'Beenden' each with value "0", and
        // Dora has none.
        const char* const rechte[][3] = {{"Administrator", "AutoAnmelden", "1"},
                                         {"Administrator", "Beenden", "1"},
                                         {"Carla", "Beenden", "0"},
                                         {"Bernd", "Beenden", "0"}};
        for (const auto& recht : rechte)
            ASSERT_TRUE(
                gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Benutzerrechte VALUES (?, ?, ?)"),
                                        {QLatin1String(recht[0]), QLatin1String(recht[1]), QLatin1String(recht[2])})));
    }

    // Collects names from the current position up to eof without rewinding, so the set is left at
    // eof. The lower-case field name shows that field lookup ignores case.
    QStringList namenAb(Datensatzgruppe& menge)
    {
        QStringList namen;
        for (; !menge.eof(); (void)menge.naechsterDatensatz())
            namen << menge.feld(QStringLiteral("benutzername"))->text();
        return namen;
    }

    std::optional<Datenbank> db;
};

TEST_F(Ergebnismenge, TabelleInIndexreihenfolgeMitSuchen)
{
    auto t = db->tabelleOeffnen(QStringLiteral("Benutzer"));
    ASSERT_TRUE(gelungen(t));
    EXPECT_EQ(*t->anzahl(), 4);
    ASSERT_TRUE(gelungen(t->indexSetzen(QStringLiteral("Benutzername"))));
    EXPECT_EQ(namenAb(*t), (QStringList{QStringLiteral("Administrator"), QStringLiteral("Bernd"),
                                        QStringLiteral("Carla"), QStringLiteral("Dora")}));
    // Once eof is reached, a further step fails with KeinAktuellerDatensatz.
    EXPECT_EQ(t->naechsterDatensatz().fehlernummer(), fehlernr::KeinAktuellerDatensatz);

    struct Fall {
        const char* vergleich;
        Wert schluessel;
        const char* erwartet; // nullptr: no match
    };
    // "=" ignores case (CARLA finds Carla) but needs the whole key (Carl finds nothing). ">=" and
    // "<=" with Carl land on the neighbours Carla and Bernd. Nothing lies below Administrator or
    // above Dora.
    const Fall faelle[] = {
        {"=", QStringLiteral("CARLA"), "Carla"}, {"=", QStringLiteral("Carl"), nullptr},
        {">=", QStringLiteral("Carl"), "Carla"}, {">", QStringLiteral("Carla"), "Dora"},
        {"<=", QStringLiteral("Carl"), "Bernd"}, {"<", QStringLiteral("Administrator"), nullptr},
        {">", QStringLiteral("Dora"), nullptr},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.vergleich) + " " + fall.schluessel.text().toStdString());
        // suchen succeeds even without a match; a miss shows only through keinTreffer, and there
        // is then no current row.
        ASSERT_TRUE(gelungen(t->suchen(QLatin1String(fall.vergleich), fall.schluessel)));
        EXPECT_EQ(t->keinTreffer(), fall.erwartet == nullptr);
        if (fall.erwartet)
            EXPECT_EQ(t->feld(QStringLiteral("Benutzername"))->text(), QLatin1String(fall.erwartet));
        else
            EXPECT_EQ(t->feld(QStringLiteral("Benutzername")).fehlernummer(), fehlernr::KeinAktuellerDatensatz);
    }
    // From a found row the index order goes on.
    ASSERT_TRUE(gelungen(t->suchen(QStringLiteral("="), QStringLiteral("bernd"))));
    ASSERT_TRUE(gelungen(t->naechsterDatensatz()));
    EXPECT_EQ(t->feld(QStringLiteral("Benutzername"))->text(), QStringLiteral("Carla"));

    // Switching to the unique index on lower-case names lets the search with dora find Dora.
    ASSERT_TRUE(gelungen(t->indexSetzen(QStringLiteral("Ursprungsbenutzername"))));
    ASSERT_TRUE(gelungen(t->suchen(QStringLiteral("="), QStringLiteral("dora"))));
    EXPECT_EQ(t->feld(QStringLiteral("Benutzername"))->text(), QStringLiteral("Dora"));
    EXPECT_EQ(t->indexSetzen(QStringLiteral("Angelegt")).fehlernummer(), fehlernr::ElementFehlt);
}

TEST_F(Ergebnismenge, TabelleNeuerDatensatzBearbeitenLoeschen)
{
    auto t = db->tabelleOeffnen(QStringLiteral("Benutzer"));
    ASSERT_TRUE(gelungen(t));
    ASSERT_TRUE(gelungen(t->indexSetzen(QStringLiteral("Benutzername"))));
    ASSERT_TRUE(gelungen(t->suchen(QStringLiteral("="), QStringLiteral("Carla"))));
    // setzen and aktualisieren without a prior neu or bearbeiten both give OhneBearbeitung.
    EXPECT_EQ(t->setzen(QStringLiteral("Kennwort"), QStringLiteral("x")).fehlernummer(), fehlernr::OhneBearbeitung);
    EXPECT_EQ(t->aktualisieren().fehlernummer(), fehlernr::OhneBearbeitung);

    ASSERT_TRUE(gelungen(t->neu()));
    ASSERT_TRUE(gelungen(t->setzen(QStringLiteral("Benutzername"), QStringLiteral("Anton"))));
    ASSERT_TRUE(gelungen(t->setzen(QStringLiteral("Ursprungsbenutzername"), QStringLiteral("anton"))));
    // The upper-case field name works because lookup ignores case; uhrzeit is taken from the
    // fixture.
    ASSERT_TRUE(gelungen(t->setzen(QStringLiteral("ANGELEGT"), uhrzeit)));
    EXPECT_EQ(*t->feld(QStringLiteral("Benutzername")), Wert(QStringLiteral("Anton")));
    ASSERT_TRUE(gelungen(t->aktualisieren()));
    // The position stays where it was before the new row.
    EXPECT_EQ(t->feld(QStringLiteral("Benutzername"))->text(), QStringLiteral("Carla"));
    EXPECT_EQ(*t->anzahl(), 5);

    ASSERT_TRUE(gelungen(t->neu()));
    ASSERT_TRUE(gelungen(t->setzen(QStringLiteral("Benutzername"), QStringLiteral("anton"))));
    // "anton" collides with the stored "Anton" under the primary key, so the key comparison
    // ignores case.
    EXPECT_EQ(t->aktualisieren().fehlernummer(), fehlernr::DoppelterSchluessel);
    // abbrechen drops the pending new row, so the set is back on Carla for bearbeiten.
    t->abbrechen();

    ASSERT_TRUE(gelungen(t->bearbeiten()));
    ASSERT_TRUE(gelungen(t->setzen(QStringLiteral("Kennwort"), QStringLiteral("geheim"))));
    ASSERT_TRUE(gelungen(t->aktualisieren()));
    EXPECT_EQ(t->feld(QStringLiteral("Kennwort"))->text(), QStringLiteral("geheim"));

    // After loeschen there is no current row, yet the next step still moves on to Dora, the row
    // after the deleted Carla.
    ASSERT_TRUE(gelungen(t->loeschen()));
    EXPECT_EQ(t->feld(QStringLiteral("Benutzername")).fehlernummer(), fehlernr::KeinAktuellerDatensatz);
    ASSERT_TRUE(gelungen(t->naechsterDatensatz()));
    EXPECT_EQ(t->feld(QStringLiteral("Benutzername"))->text(), QStringLiteral("Dora"));
    ASSERT_TRUE(gelungen(t->ersterDatensatz()));
    EXPECT_EQ(namenAb(*t), (QStringList{QStringLiteral("Administrator"), QStringLiteral("Anton"),
                                        QStringLiteral("Bernd"), QStringLiteral("Dora")}));
    ASSERT_TRUE(gelungen(t->letzterDatensatz()));
    EXPECT_EQ(t->feld(QStringLiteral("Benutzername"))->text(), QStringLiteral("Dora"));
    ASSERT_TRUE(gelungen(t->vorherigerDatensatz()));
    EXPECT_EQ(t->feld(QStringLiteral("Benutzername"))->text(), QStringLiteral("Bernd"));
}

TEST_F(Ergebnismenge, DynasetFindenUndAendern)
{
    // The criteria quote the literal in double quotes; only the two Administrator rows qualify.
    auto d = db->dynaset(
        QStringLiteral("SELECT * FROM Benutzerrechte WHERE Benutzerrechte.Benutzername=\"Administrator\";"));
    ASSERT_TRUE(gelungen(d));
    EXPECT_EQ(*d->anzahl(), 2);
    ASSERT_TRUE(gelungen(d->findeErsten(QStringLiteral("Rechtname=\"Beenden\""))));
    ASSERT_FALSE(d->keinTreffer());
    EXPECT_EQ(d->feld(QStringLiteral("Rechtwert"))->text(), QStringLiteral("1"));
    // Criteria may take ? placeholders, filled from the list in order.
    ASSERT_TRUE(gelungen(
        d->findeErsten(QStringLiteral("Rechtname = ?"), {QStringLiteral("AnmeldenAlsNeuerBenutzerZulassen")})));
    EXPECT_TRUE(d->keinTreffer());
    // Without a match the position stays.
    EXPECT_EQ(d->feld(QStringLiteral("Rechtname"))->text(), QStringLiteral("Beenden"));

    ASSERT_TRUE(gelungen(d->bearbeiten()));
    ASSERT_TRUE(gelungen(d->setzen(QStringLiteral("Rechtwert"), QStringLiteral("0"))));
    ASSERT_TRUE(gelungen(d->aktualisieren()));
    EXPECT_EQ(d->feld(QStringLiteral("Rechtwert"))->text(), QStringLiteral("0"));

    // A new row joins the set even though it does not meet its criteria.
    ASSERT_TRUE(gelungen(d->neu()));
    ASSERT_TRUE(gelungen(d->setzen(QStringLiteral("Benutzername"), QStringLiteral("Dora"))));
    ASSERT_TRUE(gelungen(d->setzen(QStringLiteral("Rechtname"), QStringLiteral("Beenden"))));
    ASSERT_TRUE(gelungen(d->aktualisieren()));
    EXPECT_EQ(*d->anzahl(), 3);
    // zumZuletztGeaenderten moves to the row just added; its Rechtwert was never set and so is
    // Null.
    ASSERT_TRUE(gelungen(d->zumZuletztGeaenderten()));
    EXPECT_EQ(d->feld(QStringLiteral("Benutzername"))->text(), QStringLiteral("Dora"));
    EXPECT_EQ(*d->feld(QStringLiteral("Rechtwert")), Wert());

    ASSERT_TRUE(gelungen(d->ersterDatensatz()));
    ASSERT_TRUE(gelungen(d->loeschen()));
    // The * wildcard in Like finds nothing, which shows the deleted first row was AutoAnmelden.
    // The final listing confirms it and shows how the abfrage helper prints Null.
    ASSERT_TRUE(gelungen(d->findeErsten(QStringLiteral("Rechtname Like 'Auto*'"))));
    EXPECT_TRUE(d->keinTreffer());
    EXPECT_EQ(
        abfrage(*db,
                QStringLiteral(
                    "SELECT Benutzername, Rechtname, Rechtwert FROM Benutzerrechte ORDER BY Benutzername, Rechtname")),
        (QStringList{QStringLiteral("Administrator|Beenden|0"), QStringLiteral("Bernd|Beenden|0"),
                     QStringLiteral("Carla|Beenden|0"), QStringLiteral("Dora|Beenden|Null")}));
}

TEST_F(Ergebnismenge, FindeNaechstenUndVorherigen)
{
    auto d = db->dynaset(QStringLiteral(
        "SELECT Benutzername, Rechtwert FROM Benutzerrechte WHERE Rechtname = 'Beenden' ORDER BY Benutzername"));
    ASSERT_TRUE(gelungen(d));
    QStringList gefunden;
    // Loops until an error or a miss. Administrator's value is "1", so only Bernd and Carla match,
    // in ORDER BY order.
    for (auto e = d->findeErsten(QStringLiteral("Rechtwert = '0'")); e && !d->keinTreffer();
         e = d->findeNaechsten(QStringLiteral("Rechtwert = '0'")))
        gefunden << d->feld(QStringLiteral("Benutzername"))->text();
    EXPECT_EQ(gefunden, (QStringList{QStringLiteral("Bernd"), QStringLiteral("Carla")}));
    // The set holds Administrator, Bernd and Carla (Dora has no rights). Searching back from the
    // end skips Carla and finds Bernd, then Administrator before it.
    ASSERT_TRUE(gelungen(d->findeLetzten(QStringLiteral("Benutzername <> 'Carla'"))));
    EXPECT_EQ(d->feld(QStringLiteral("Benutzername"))->text(), QStringLiteral("Bernd"));
    ASSERT_TRUE(gelungen(d->findeVorherigen(QStringLiteral("Benutzername <> 'Carla'"))));
    EXPECT_EQ(d->feld(QStringLiteral("Benutzername"))->text(), QStringLiteral("Administrator"));
}

TEST_F(Ergebnismenge, SnapshotIstNurLesbar)
{
    // The snapshot names its column after the alias. It refuses bearbeiten as Schreibgeschuetzt
    // and refuses findeErsten as NichtUnterstuetzt.
    auto s = db->abfrage(QStringLiteral("SELECT COUNT(Benutzername) AS Benutzeranzahl FROM Benutzer;"));
    ASSERT_TRUE(gelungen(s));
    EXPECT_EQ(s->feldname(0), QStringLiteral("Benutzeranzahl"));
    EXPECT_EQ(*s->feld(QStringLiteral("benutzeranzahl")), Wert(4));
    EXPECT_EQ(s->bearbeiten().fehlernummer(), fehlernr::Schreibgeschuetzt);
    EXPECT_EQ(s->findeErsten(QStringLiteral("Benutzeranzahl = 4")).fehlernummer(), fehlernr::NichtUnterstuetzt);

    // An empty snapshot is at eof and bof at once. A known field gives KeinAktuellerDatensatz, but
    // an unknown name gives ElementFehlt first.
    auto leer = db->abfrage(QStringLiteral("SELECT * FROM Benutzer WHERE Benutzername = 'Niemand'"));
    ASSERT_TRUE(gelungen(leer));
    EXPECT_TRUE(leer->eof());
    EXPECT_TRUE(leer->bof());
    EXPECT_EQ(*leer->anzahl(), 0);
    EXPECT_EQ(leer->ersterDatensatz().fehlernummer(), fehlernr::KeinAktuellerDatensatz);
    EXPECT_EQ(leer->feld(QStringLiteral("Benutzername")).fehlernummer(), fehlernr::KeinAktuellerDatensatz);
    EXPECT_EQ(leer->feld(QStringLiteral("Gibtsnicht")).fehlernummer(), fehlernr::ElementFehlt);

    // A table name alone opens all its rows.
    auto alle = db->abfrage(QStringLiteral("[Benutzer]"));
    ASSERT_TRUE(gelungen(alle));
    EXPECT_EQ(alle->feldanzahl(), 4);
    EXPECT_EQ(*alle->anzahl(), 4);
}

// Every engine type comes back as itself: Single apart from Double,
// Currency as Geld, Date as a date.
TEST_F(Ergebnismenge, FeldwerteBehaltenIhrenTyp)
{
    Tabellendefinition t{QStringLiteral("Provider"), {}, {}};
    t.mit(Felddefinition::text(QStringLiteral("Providername"), 120), Indexart::Primaer)
        .mit(Felddefinition::vom(QStringLiteral("Flatrate"), Feldtyp::Boolean))
        .mit(Felddefinition::vom(QStringLiteral("Land"), Feldtyp::Byte))
        .mit(Felddefinition::vom(QStringLiteral("Mailaccounts"), Feldtyp::Integer))
        .mit(Felddefinition::vom(QStringLiteral("Freisekunden"), Feldtyp::Long))
        .mit(Felddefinition::vom(QStringLiteral("Grundgebühr"), Feldtyp::Currency))
        .mit(Felddefinition::vom(QStringLiteral("WertungService"), Feldtyp::Single))
        .mit(Felddefinition::vom(QStringLiteral("Faktor"), Feldtyp::Double))
        .mit(Felddefinition::vom(QStringLiteral("Tarifstand"), Feldtyp::Date))
        .mit(Felddefinition::memo(QStringLiteral("Beschreibung"), true))
        .mit(Felddefinition::vom(QStringLiteral("Logo"), Feldtyp::LongBinary));
    ASSERT_TRUE(gelungen(db->tabelleAnlegen(t)));
    // Grundgebühr is 49900 ten-thousandths, that is 4.99. The same 2.7 is stored as Single and as
    // Double. Logo holds a zero byte, so binary values must keep their full length.
    const std::pair<const char*, Wert> werte[] = {
        {"Providername", Wert(QStringLiteral("Übernet"))},
        {"Flatrate", Wert(true)},
        {"Land", Wert::byte(2)},
        {"Mailaccounts", Wert::integer(-5)},
        {"Freisekunden", Wert(3600)},
        {"Grundgebühr", Wert(Geld::ausZehntausendsteln(49900))},
        {"WertungService", Wert(2.7f)},
        {"Faktor", Wert(2.7)},
        {"Tarifstand", Wert(QDateTime(QDate(2003, 8, 21), QTime(23, 59, 59)))},
        {"Beschreibung", Wert(QString())},
        {"Logo", Wert(QByteArray("\x00\x01\xff", 3))},
    };
    auto tabelle = db->tabelleOeffnen(QStringLiteral("Provider"));
    ASSERT_TRUE(gelungen(tabelle->neu()));
    for (const auto& [feld, wert] : werte)
        ASSERT_TRUE(gelungen(tabelle->setzen(QString::fromUtf8(feld), wert)));
    ASSERT_TRUE(gelungen(tabelle->aktualisieren()));
    // Closing and reopening read-only makes the values come from the file; they are then checked
    // through both a snapshot and a table set.
    db->schliessen();

    auto wieder = oeffne(QStringLiteral("test.mdb"), Oeffnungsart::NurLesen);
    ASSERT_TRUE(gelungen(wieder));
    auto snapshot = wieder->abfrage(QStringLiteral("SELECT * FROM Provider"));
    auto tabelleWieder = wieder->tabelleOeffnen(QStringLiteral("Provider"));
    ASSERT_TRUE(gelungen(snapshot));
    ASSERT_TRUE(gelungen(tabelleWieder));
    for (const auto& [feld, wert] : werte) {
        SCOPED_TRACE(feld);
        EXPECT_EQ(*snapshot->feld(QString::fromUtf8(feld)), wert);
        EXPECT_EQ(*tabelleWieder->feld(QString::fromUtf8(feld)), wert);
    }
    EXPECT_EQ(snapshot->feld(QStringLiteral("WertungService"))->typ(), Feldtyp::Single);
    // Column 6 is WertungService, counting from Providername at 0.
    EXPECT_EQ(snapshot->feldtyp(6), Feldtyp::Single);
    // 49900 ten-thousandths plus 0.0001 gives 49901 ten-thousandths, and the result still compares
    // equal to a Geld value.
    EXPECT_EQ(*wieder->wert(QStringLiteral("SELECT Sum(Grundgebühr) + 0.0001 FROM Provider")),
              Wert(Geld::ausZehntausendsteln(49901)));
}

// Transactions nest: each transaktionVerwerfen undoes only the innermost open one.
TEST_F(Ergebnismenge, Transaktionen)
{
    ASSERT_TRUE(gelungen(db->transaktionBeginnen()));
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DELETE * FROM Benutzerrechte"))));
    ASSERT_TRUE(gelungen(db->transaktionBeginnen()));
    ASSERT_TRUE(
        gelungen(db->ausfuehren(QStringLiteral("DELETE * FROM Benutzer WHERE Benutzername <> 'Administrator'"))));
    ASSERT_TRUE(gelungen(db->transaktionVerwerfen())); // only the inner one
    // The inner rollback restores the deleted users, while the outer deletion of all rights is
    // still pending until the next rollback.
    EXPECT_EQ(*db->wert(QStringLiteral("SELECT Count(*) FROM Benutzer")), Wert(4));
    ASSERT_TRUE(gelungen(db->transaktionVerwerfen()));
    EXPECT_EQ(*db->wert(QStringLiteral("SELECT Count(*) FROM Benutzerrechte")), Wert(4));

    ASSERT_TRUE(gelungen(db->transaktionBeginnen()));
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DELETE * FROM Benutzerrechte WHERE Rechtwert = '0'"))));
    // The commit keeps the deletion of the two rights with value "0", leaving 2 rows. A further
    // commit with nothing open gives NichtUnterstuetzt.
    ASSERT_TRUE(gelungen(db->transaktionBestaetigen()));
    EXPECT_EQ(db->transaktionBestaetigen().fehlernummer(), fehlernr::NichtUnterstuetzt);

    // A transaction left open is rolled back when the file is closed.
    ASSERT_TRUE(gelungen(db->transaktionBeginnen()));
    ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DELETE * FROM Benutzerrechte"))));
    db->schliessen();
    // Reopening shows 2 rights, so the deletion left open at schliessen was not kept.
    auto wieder = oeffne();
    ASSERT_TRUE(gelungen(wieder));
    EXPECT_EQ(*wieder->wert(QStringLiteral("SELECT Count(*) FROM Benutzerrechte")), Wert(2));
}

} // namespace
} // namespace tarimon::test
