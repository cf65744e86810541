// The history over a real connection database: which connections a period
// holds at its bounds, sums against hand-computed figures, pages that join
// up to the whole sorted list in every order, and the changes a user may
// make (only comment, categories and the category list).
#include "tests/history/Verlaufsprofil.h"

#include "common/Fehler.h"
#include "history/Verlaufsmodell.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::verlauf;
using namespace tarimon::verlauf::test;

namespace {

// The fixture has a set-up profile with an empty connection table. Each test writes its own rows
// and reads them back through db.
class VerlaufAusDatenbank : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(profil.einrichten()) << profil.dateien.fehler.toStdString(); }

    // An ASSERT inside this void helper ends only the helper, so the test itself carries on after
    // a failed write.
    void schreiben(const Zeile& z) { ASSERT_TRUE(profil.verbindung(z).ok()); }

    // Collects the start times of all rows in a period, in the order given, page by page. Each
    // request passes the marker returned by the previous page, and the loop ends when a page comes
    // without a marker. The default size of 1000 usually takes everything in one page.
    QList<QDateTime> beginne(const Zeitraum& z, const Sortierung& s = {}, int seitengroesse = 1000)
    {
        QList<QDateTime> liste;
        std::optional<Seitenmarke> marke;
        do {
            const auto seite = db.seite(z, s, marke, seitengroesse);
            EXPECT_TRUE(seite.ok());
            // Leaving on error avoids reading a failed result and avoids looping forever with an
            // old marker.
            if (!seite)
                break;
            for (const Verbindungseintrag& e : seite->zeilen)
                liste << e.Beginn;
            marke = seite->marke;
        } while (marke);
        return liste;
    }

    Verlaufsprofil profil;
    tarimon::verlauf::Verlaufsdatenbank db = profil.db();
};

} // namespace

// Four connections lie on the bounds of March: the last second of 29 February, midnight on 1
// March, the last second of 31 March and midnight on 1 April. Periods are whole days, inclusive,
// and midnight counts for the day that begins. The paged list and the sum's count must agree in
// every case.
TEST_F(VerlaufAusDatenbank, EineVerbindungUmMitternachtGehoertNurZumNeuenTag)
{
    schreiben({um(2004, 2, 29, 23, 59, 59)});
    schreiben({um(2004, 3, 1, 0, 0, 0)});
    schreiben({um(2004, 3, 31, 23, 59, 59)});
    schreiben({um(2004, 4, 1, 0, 0, 0)});

    const struct {
        Zeitraum zeitraum;
        QList<QDateTime> erwartet;
    } faelle[] = {
        {{QDate(2004, 3, 1), QDate(2004, 3, 31)}, {um(2004, 3, 1, 0, 0, 0), um(2004, 3, 31, 23, 59, 59)}},
        {{QDate(2004, 3, 31), QDate(2004, 3, 31)}, {um(2004, 3, 31, 23, 59, 59)}},
        {{QDate(2004, 4, 1), QDate(2004, 4, 1)}, {um(2004, 4, 1, 0, 0, 0)}},
        {{QDate(2004, 2, 29), QDate(2004, 2, 29)}, {um(2004, 2, 29, 23, 59, 59)}},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(beginne(f.zeitraum), f.erwartet) << f.zeitraum.text().toStdString();
        const auto s = db.summe(f.zeitraum);
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(s->anzahl, f.erwartet.size()) << f.zeitraum.text().toStdString();
    }
    // Days that follow each other add up to the range they cover.
    const auto zweiTage = db.summen({QDate(2004, 3, 31), QDate(2004, 4, 1)}, Gruppierung::Tag);
    ASSERT_TRUE(zweiTage.ok());
    ASSERT_EQ(zweiTage->size(), 2);
    EXPECT_EQ(zweiTage->at(0).tag, QDate(2004, 3, 31));
    EXPECT_EQ(zweiTage->at(1).tag, QDate(2004, 4, 1));
    EXPECT_EQ(zweiTage->at(0).summe.anzahl + zweiTage->at(1).summe.anzahl, 2);
}

TEST_F(VerlaufAusDatenbank, SummenWieVonHandGerechnet)
{
    // Mon 1 March, Tue 2 March, Sun 7 March (same week), Mon 8 March (next week), 1 April.
    schreiben({um(2004, 3, 1, 9), 300, "T-Online", "City", "Tag", 4, ct(24), ct(99), 1500000, "Arbeit"});
    schreiben({um(2004, 3, 2, 20), 60, "Arcor", "Deutschland", "Abend", 1, ct(12), ct(0), 2000, "Arbeit, Privat"});
    schreiben(
        {um(2004, 3, 7, 10), 120, "T-Online", "City", "Tag", 2, Geld::ausZehntausendsteln(1234), ct(5), 10, "privat"});
    schreiben({um(2004, 3, 8, 11), 30, "t-online", QString(), "Monatsgrundgebühr", 0, ct(0), ct(495), 0, {}});
    schreiben({um(2004, 4, 1, 11), 45, "Arcor", "Deutschland", "Tag", 1, ct(6), ct(0), 0, "Arbeit"});

    const Zeitraum maerz{QDate(2004, 3, 1), QDate(2004, 3, 31)};
    const auto s = db.summe(maerz);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s->anzahl, 4);
    EXPECT_EQ(s->dauer, 300 + 60 + 120 + 30);
    EXPECT_EQ(s->einheiten, 4 + 1 + 2 + 0);
    EXPECT_EQ(s->telefon, ct(24 + 12) + Geld::ausZehntausendsteln(1234));
    EXPECT_EQ(s->provider, ct(99 + 5 + 495));
    EXPECT_EQ(s->gesamt, s->telefon + s->provider);
    // The data volume is held as Geld, so the byte counts are wrapped with ausGanzen before they
    // are compared.
    EXPECT_EQ(s->daten, Geld::ausGanzen(1500000 + 2000 + 10));

    // Builds a total from whole cents plus ten-thousandths. For example, T-Online gives
    // gesamt(24+99+5+495, 1234), which is 6.23 + 0.1234.
    const auto gesamt = [](std::int64_t ganzeCent, std::int64_t zehntausendstel = 0) {
        return ct(ganzeCent) + Geld::ausZehntausendsteln(zehntausendstel);
    };
    const struct {
        Gruppierung gruppierung;
        QList<std::pair<QString, Geld>> erwartet; // name and total
    } faelle[] = {
        // Targets that differ only in case are one target, as the database compares them.
        {Gruppierung::Ziel, {{"Arcor", gesamt(12)}, {"T-Online", gesamt(24 + 99 + 5 + 495, 1234)}}},
        {Gruppierung::Tarif,
         {{ohneAngabe(), gesamt(495)}, {"City", gesamt(24 + 99 + 5, 1234)}, {"Deutschland", gesamt(12)}}},
        // A connection with two categories counts in both; case does not make another category.
        {Gruppierung::Kategorie,
         {{ohneAngabe(), gesamt(495)}, {"Arbeit", gesamt(24 + 99 + 12)}, {"Privat", gesamt(12 + 5, 1234)}}},
        {Gruppierung::Woche, {{"KW 10/2004", gesamt(24 + 99 + 12 + 5, 1234)}, {"KW 11/2004", gesamt(495)}}},
        {Gruppierung::Monat, {{"03/2004", gesamt(24 + 99 + 12 + 5 + 495, 1234)}}},
    };
    for (const auto& f : faelle) {
        const auto gruppen = db.summen(maerz, f.gruppierung);
        ASSERT_TRUE(gruppen.ok());
        QList<std::pair<QString, Geld>> ist;
        // Which spelling of a group stands for it is the database's choice.
        for (const Gruppensumme& g : *gruppen)
            ist.append({g.name.toCaseFolded(), g.summe.gesamt});
        QList<std::pair<QString, Geld>> erwartet;
        for (const auto& [name, betrag] : f.erwartet)
            erwartet.append({name.toCaseFolded(), betrag});
        EXPECT_EQ(ist, erwartet) << static_cast<int>(f.gruppierung);
    }

    // Only days with connections appear: the 1st, 2nd, 7th and 8th. They are named dd.MM.yyyy. The
    // third group, 7 March, totals 0.1234 + 0.05.
    const auto tage = db.summen(maerz, Gruppierung::Tag);
    ASSERT_TRUE(tage.ok());
    ASSERT_EQ(tage->size(), 4);
    EXPECT_EQ(tage->at(0).name, "01.03.2004");
    EXPECT_EQ(tage->at(2).summe.gesamt, gesamt(5, 1234));

    // A period with no connections gives a default Summe, not an error.
    const auto leer = db.summe({QDate(2003, 1, 1), QDate(2003, 1, 31)});
    ASSERT_TRUE(leer.ok());
    EXPECT_EQ(*leer, Summe{});
}

TEST_F(VerlaufAusDatenbank, SeitenErgebenDieGanzeSortierteListe)
{
    // Ties, Nulls and names that the German order puts elsewhere than the byte order.
    const Zeile zeilen[] = {
        {um(2004, 3, 1, 8), 60, "Zebra", "City", "Tag", 1, ct(10), ct(0), 0, {}, "b"},
        {um(2004, 3, 1, 9), 60, "Ärger", "City", "Tag", 1, ct(10), ct(0), 0, "Arbeit", {}},
        {um(2004, 3, 2, 9), 30, "arcor", QString(), "Tag", 1, ct(5), ct(0), 0, {}, "a"},
        {um(2004, 3, 3, 9), 90, "Arcor", "Fern", "Tag", 3, ct(30), ct(1), 0, "Privat", {}},
        {um(2004, 3, 4, 9), 60, QString(), "City", "Tag", 1, ct(10), ct(0), 0, {}, "b"},
        {um(2004, 3, 5, 9), 10, "Büro", "City", "Tag", 1, ct(0), ct(0), 0, "Arbeit", {}},
        {um(2004, 3, 6, 9), 60, "Zebra", "Fern", "Tag", 2, ct(20), ct(0), 0, {}, {}},
    };
    for (const Zeile& z : zeilen)
        schreiben(z);
    const Zeitraum maerz{QDate(2004, 3, 1), QDate(2004, 3, 31)};
    // Every column is tried in both directions, going through Spalte by its number up to
    // Spaltenanzahl.
    for (int spalte = 0; spalte < Spaltenanzahl; ++spalte) {
        for (const bool absteigend : {false, true}) {
            const Sortierung s{static_cast<Spalte>(spalte), absteigend};
            const QList<QDateTime> ganz = beginne(maerz, s);
            ASSERT_EQ(ganz.size(), 7) << spalte;
            // Pages of 1, 2 and 3 rows join up to the same list, without
            // a row twice or missing, whatever the ties and Nulls.
            for (const int groesse : {1, 2, 3})
                EXPECT_EQ(beginne(maerz, s, groesse), ganz)
                    << "Spalte " << spalte << " absteigend " << absteigend << " Seite " << groesse;
        }
    }
    // The German order: "arcor" and "Arcor" tie and go by start, "Ärger" next to them, Null first.
    const QList<QDateTime> nachZiel = beginne(maerz, {Spalte::Verbindung, false});
    EXPECT_EQ(nachZiel, (QList<QDateTime>{um(2004, 3, 4, 9), um(2004, 3, 2, 9), um(2004, 3, 3, 9), um(2004, 3, 1, 9),
                                          um(2004, 3, 5, 9), um(2004, 3, 1, 8), um(2004, 3, 6, 9)}));
    const QList<QDateTime> nachGebuehrAbsteigend = beginne(maerz, {Spalte::Gebuehren, true});
    // 3 March has the largest fees at 0.30 + 0.01, and 5 March, with nothing, comes last.
    EXPECT_EQ(nachGebuehrAbsteigend.first(), um(2004, 3, 3, 9));
    EXPECT_EQ(nachGebuehrAbsteigend.last(), um(2004, 3, 5, 9));
}

TEST_F(VerlaufAusDatenbank, KommentarUndKategorienAendernNurSich)
{
    schreiben({um(2004, 3, 1, 9), 300, "T-Online", "City", "Tag", 4, ct(24), ct(99), 1500, "Arbeit", "alt"});
    schreiben({um(2004, 3, 1, 10), 60, "T-Online", "City", "Tag", 1, ct(6), ct(0), 0, {}, "andere"});
    const Zeitraum tag{QDate(2004, 3, 1), QDate(2004, 3, 1)};
    // In the default order the 9:00 connection is first. Its beginnzahl is what the change calls
    // use to find the row.
    const auto vorher = db.seite(tag, {});
    ASSERT_TRUE(vorher.ok());
    const Verbindungseintrag erste = vorher->zeilen.at(0);

    // Text that would end a statement built by splicing is stored as it is.
    const QString kommentar = QStringLiteral("Rechnung \"März\"; DELETE * FROM Verbindungen; ' --\nzweite Zeile");
    ASSERT_TRUE(db.kommentarSetzen(erste.beginnzahl, kommentar).ok());
    ASSERT_TRUE(db.kategorienSetzen(erste.beginnzahl, {"Arbeit", "Büro; Nord"}).ok());

    const auto nachher = db.seite(tag, {});
    ASSERT_TRUE(nachher.ok());
    ASSERT_EQ(nachher->zeilen.size(), 2);
    Verbindungseintrag erwartet = erste;
    erwartet.Kommentar = kommentar;
    // The chosen categories are stored joined by ", ", and the ';' inside a name is kept.
    erwartet.Kategorien = QStringLiteral("Arbeit, Büro; Nord");
    const Verbindungseintrag& ist = nachher->zeilen.at(0);
    // The fees, duration and data volume are compared as well, to show that only comment and
    // categories changed.
    EXPECT_EQ(ist.Kommentar, erwartet.Kommentar);
    EXPECT_EQ(ist.Kategorien, erwartet.Kategorien);
    EXPECT_EQ(ist.Gebühren, erwartet.Gebühren);
    EXPECT_EQ(ist.Dauer, erwartet.Dauer);
    EXPECT_EQ(ist.DatenGesamt, erwartet.DatenGesamt);
    EXPECT_EQ(nachher->zeilen.at(1).Kommentar, "andere");

    // Emptied, both are Null again, as a recording without them leaves them.
    ASSERT_TRUE(db.kommentarSetzen(erste.beginnzahl, QString()).ok());
    ASSERT_TRUE(db.kategorienSetzen(erste.beginnzahl, {}).ok());
    // The file is opened directly, read-only, to see the stored values. The count is 1 because the
    // second row still has its comment "andere".
    auto roh = Datenbank::oeffnen(profil.dateien.verbindungsdatenbank(), Oeffnungsart::NurLesen);
    ASSERT_TRUE(roh.ok());
    const auto nullen = roh->wert(
        QStringLiteral("SELECT Count(Beginn) FROM Verbindungen WHERE Kommentar Is Null AND Kategorien Is Null"));
    ASSERT_TRUE(nullen.ok());
    EXPECT_EQ(nullen->ganzzahl(), 1);
    roh->schliessen();

    // A connection that is gone is reported, not silently taken as done.
    const double fehlt = erste.beginnzahl + 0.5;
    const Erfolg weg = db.kommentarSetzen(fehlt, QStringLiteral("x"));
    ASSERT_FALSE(weg.ok());
    EXPECT_TRUE(weg.fehler().beschreibung.startsWith("Die Verbindung vom 01.03.2004 21:00:00"))
        << weg.fehler().beschreibung.toStdString();

    // More than the field holds: refused with a German text, the row unchanged.
    const Erfolg zuLang = db.kategorienSetzen(erste.beginnzahl, {QString(200, u'a'), QString(60, u'b')});
    ASSERT_FALSE(zuLang.ok());
    EXPECT_EQ(zuLang.fehler().beschreibung, "Die gewählten Kategorien sind zusammen länger als 255 Zeichen.");
}

// Names are trimmed before they are stored, so " Ärger \"laut\" " becomes "Ärger \"laut\"". A
// duplicate is found regardless of case, and a blank name, a comma or more than 50 characters is
// refused. A description can be changed through a differently cased name. Deleting the same
// category a second time fails.
TEST_F(VerlaufAusDatenbank, Kategorienliste)
{
    ASSERT_TRUE(db.kategorieAnlegen(QStringLiteral("Arbeit"), QStringLiteral("Büro")).ok());
    ASSERT_TRUE(db.kategorieAnlegen(QStringLiteral(" Ärger \"laut\" "), QString()).ok());

    const struct {
        QString name;
        QString text;
    } abgelehnt[] = {
        {"ARBEIT", "Die Kategorie „ARBEIT“ gibt es schon."},
        {"  ", "Bitte geben Sie einen Namen für die Kategorie an."},
        {"Arbeit, Privat", "Der Name einer Kategorie darf kein Komma enthalten."},
        {QString(51, u'x'), "Der Name einer Kategorie darf höchstens 50 Zeichen lang sein."},
    };
    for (const auto& f : abgelehnt) {
        const Erfolg e = db.kategorieAnlegen(f.name, QString());
        ASSERT_FALSE(e.ok()) << f.name.toStdString();
        EXPECT_EQ(e.fehler().beschreibung, f.text);
    }

    ASSERT_TRUE(db.kategorieBeschreiben(QStringLiteral("arbeit"), QStringLiteral("Kunden")).ok());
    auto liste = db.kategorien();
    ASSERT_TRUE(liste.ok());
    EXPECT_EQ(*liste, (QList<Kategoriezeile>{{"Arbeit", "Kunden"}, {"Ärger \"laut\"", {}}}));

    ASSERT_TRUE(db.kategorieLoeschen(QStringLiteral("Ärger \"laut\"")).ok());
    EXPECT_FALSE(db.kategorieLoeschen(QStringLiteral("Ärger \"laut\"")).ok());
    liste = db.kategorien();
    ASSERT_TRUE(liste.ok());
    EXPECT_EQ(*liste, (QList<Kategoriezeile>{{"Arbeit", "Kunden"}}));
}

// The fees fall from 50 to 10 cents as the dates rise, while the durations rise from 60 to 300
// seconds, so sorting by fee reverses the order. The last argument acts as the page size here:
// loading shows 2 rows, and two fetchMore calls add 2 and then 1.
TEST_F(VerlaufAusDatenbank, ListeLiestSeiteUmSeiteNach)
{
    for (int i = 0; i < 5; ++i)
        schreiben({um(2004, 3, 1 + i, 9), 60 * (i + 1), "T-Online", "City", "Tag", 1, ct(10 * (5 - i))});
    Verlaufsmodell modell(db, Verlaufstexte(Waehrungsformat{}, 2), nullptr, 2);
    ASSERT_TRUE(modell.laden({QDate(2004, 3, 1), QDate(2004, 3, 31)}).ok());
    EXPECT_EQ(modell.rowCount(), 2);
    ASSERT_TRUE(modell.canFetchMore({}));
    modell.fetchMore({});
    modell.fetchMore({});
    EXPECT_EQ(modell.rowCount(), 5);
    EXPECT_FALSE(modell.canFetchMore({}));

    // A click on a column header starts again from the first page in that order.
    modell.sort(static_cast<int>(Spalte::Gebuehren), Qt::AscendingOrder);
    EXPECT_EQ(modell.rowCount(), 2);
    EXPECT_EQ(modell.index(0, static_cast<int>(Spalte::Gebuehren)).data().toString(), "0,10 €");
    while (modell.canFetchMore({}))
        modell.fetchMore({});
    ASSERT_EQ(modell.rowCount(), 5);
    EXPECT_EQ(modell.index(4, static_cast<int>(Spalte::Dauer)).data().toString(), "0:01:00");
    // None of the loads or fetches left an error behind.
    EXPECT_FALSE(modell.letzterFehler().has_value());
}
