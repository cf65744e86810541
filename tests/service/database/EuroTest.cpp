// The one-time Euro conversion: the arithmetic (each amount rounded to four
// decimals once), all or nothing per database with the marker in the same
// transaction, the backup before anything changes, "Nicht umrechnen", the
// cancel, and the start-up path of a database still in the old currency.
#include "service/database/EuroKonvertierung.h"
#include "service/database/Euroumrechnung.h"
#include "service/database/Formatpruefung.h"
#include "service/database/Fortschrittsanzeige.h"
#include "tests/service/database/Datenbanktesthilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

using namespace tarimon;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;
using namespace Qt::StringLiterals;

namespace {

// The success message after a complete conversion; tests match dialogs against this text.
const QString Erfolgsmeldung =
    u"Sämtliche aufgezeichneten Verbindungen und Budgets wurden erfolgreich in Euro-Beträge umgerechnet!"_s;

// Starts each test with a connection database whose amounts are still in the old currency, one
// amount in every table the conversion touches, and a monthly budget of 100 in the settings.
class Euro : public DatenbankdienstTest {
protected:
    // A connection database of "6.00.01" (amounts still in DM) with one
    // amount in every converted table, and a tariff database at `tarif`.
    void SetUp() override
    {
        // The file is created at the connection database's path itself, not at the generation's
        // default name.
        generation(Generation::Format60001, verbindungsdatenbank());
        ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), u"INSERT INTO Verbindungen (Beginn, Gebühren, "
                                                                u"Telefongebühren, Providergebühren) VALUES "
                                                                u"(#03/01/2001 20:00:00#, 1, 0.12, 100)"_s)));
        // The amounts are chosen to show the rounding: 1.95583 is stored at four decimals and read
        // back as 1,9558, and 0.0001 stays 0.0001.
        ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(),
                                        u"INSERT INTO Budgets (BudgetZeitraum, BudgetDM, BudgetAbschluss, BudgetSaldo) "
                                        u"VALUES ('Januar', 1.95583, 0.0001, -3)"_s)));
        for (const char* t : {"[Tarifzeiten Werktage]", "[Tarifzeiten Wochenenden]"})
            ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), u"INSERT INTO "_s + QLatin1String(t) +
                                                                        u" (Carriername, Tarifzone, Gebühren) "
                                                                        u"VALUES ('Telekom', 'City', 0.121)"_s)));
        // The monthly budget 100 becomes 51.1 at one decimal; the weekly budget is zero.
        ASSERT_TRUE(einstellungen.schreibeBruch(Schluessel::MBudgetDM, Geld::ausGanzen(100)).ok());
        ASSERT_TRUE(einstellungen.schreibeBruch(Schluessel::WBudgetDM, Geld()).ok());
    }

    // A tariff database with a single TRVersion property set to `version`; that marker decides
    // whether its amounts are divided.
    void tarifdatenbank(const QString& version)
    {
        Datenbanklayout l = Datenbanklayouts::tarifdatenbank();
        l.eigenschaften = {{u"TRVersion"_s, Feldtyp::Text, Wert(version), true}};
        ASSERT_TRUE(gelungen(anlegen(DatenbankdienstTest::tarifdatenbank(), l)));
        // Every provider amount is 1, so a converted row reads 0,5113 in each field.
        ASSERT_TRUE(gelungen(ausfuehren(DatenbankdienstTest::tarifdatenbank(),
                                        u"INSERT INTO Provider (Providername, Grundgebühr, Verbindungsentgelt, "
                                        u"Einrichtungsgebühr, Mindestumsatz, Maximalgebühr, AktuelleMinutengebühr) "
                                        u"VALUES ('Freenet', 1, 1, 1, 1, 1, 1)"_s)));
        // 0.0195583 is chosen so that the converted tariff amount reads exactly 0,01.
        for (const char* t : {"[Providertarife Werktage]", "[Providertarife Wochenenden]"})
            ASSERT_TRUE(gelungen(ausfuehren(DatenbankdienstTest::tarifdatenbank(),
                                            u"INSERT INTO "_s + QLatin1String(t) +
                                                u" (Providername, Gebühren) VALUES ('Freenet', 0.0195583)"_s)));
    }

    // Rows of the four tables in a fixed order: Verbindungen, Budgets, then the two Tarifzeiten
    // tables; InDM and InEuro list them in the same order.
    QStringList betraege()
    {
        return zeilen(verbindungsdatenbank(),
                      u"SELECT Gebühren, Telefongebühren, Providergebühren FROM Verbindungen"_s) +
               zeilen(verbindungsdatenbank(), u"SELECT BudgetDM, BudgetAbschluss, Budgetsaldo FROM Budgets"_s) +
               zeilen(verbindungsdatenbank(), u"SELECT Gebühren FROM [Tarifzeiten Werktage]"_s) +
               zeilen(verbindungsdatenbank(), u"SELECT Gebühren FROM [Tarifzeiten Wochenenden]"_s);
    }
    QStringList tarifbetraege()
    {
        const QString t = DatenbankdienstTest::tarifdatenbank();
        return zeilen(t, u"SELECT Grundgebühr, Verbindungsentgelt, Einrichtungsgebühr, Mindestumsatz, "
                         u"Maximalgebühr, AktuelleMinutengebühr FROM Provider"_s) +
               zeilen(t, u"SELECT Gebühren FROM [Providertarife Werktage]"_s) +
               zeilen(t, u"SELECT Gebühren FROM [Providertarife Wochenenden]"_s);
    }
    // Shows "(keine)" when the property is missing or cannot be read.
    QString marke(const QString& pfad) { return eigenschaft(pfad, u"TRVersion"_s).wertOder(Wert(u"(keine)"_s)).text(); }
};

// Each value is divided once and rounded once to four decimals: 100 becomes 51,1292, 0,12 becomes
// 0,0614, -3 becomes -1,5339 and 0,121 becomes 0,0619; 1,9558 comes out as 1.
const QStringList InDM = {u"1|0,12|100"_s, u"1,9558|0,0001|-3"_s, u"0,121"_s, u"0,121"_s};
// 1.00 DM -> 0.5113 EUR: each amount divided once and rounded once.
const QStringList InEuro = {u"0,5113|0,0614|51,1292"_s, u"1|0,0001|-1,5339"_s, u"0,0619"_s, u"0,0619"_s};

// A complete run for Germany: both databases are converted and marked, the settings follow,
// backups of both are made, and a second press changes nothing.
TEST_F(Euro, JederBetragWirdEinmalGeteiltUndEinmalGerundet)
{
    tarifdatenbank(u"6.00"_s);
    EuroKonvertierung k(umgebung, {});
    // The preselected currency depends on the country of the environment.
    EXPECT_EQ(k.auswahl(), 0); // Germany: Deutsche Mark
    dialoge.antworte(Antwort::Ok, Erfolgsmeldung);
    ASSERT_TRUE(k.umrechnen());
    EXPECT_EQ(k.ausgang(), EuroKonvertierung::Ausgang::Umgerechnet);
    EXPECT_EQ(betraege(), InEuro);
    // The tariff database is divided too, because its marker is 6.00.
    EXPECT_EQ(tarifbetraege(), (QStringList{u"0,5113|0,5113|0,5113|0,5113|0,5113|0,5113"_s, u"0,01"_s, u"0,01"_s}));
    EXPECT_EQ(marke(verbindungsdatenbank()), u"6.00.02"_s);
    EXPECT_EQ(marke(DatenbankdienstTest::tarifdatenbank()), u"6.00.02"_s);
    // Budget amounts to one decimal, the warnings to Euro defaults.
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"MBudgetDM"_s), u"51.1"_s);
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"WBudgetDM"_s), u"0"_s);
    EXPECT_EQ(speicher.lesen(u"CurrentSettings"_s, u"MoneyBreakDM"_s), u"4"_s);
    EXPECT_EQ(speicher.lesen(u"CurrentSettings"_s, u"MoneyWarningDM"_s), u"2"_s);
    // The budgets callback runs once after a successful conversion.
    EXPECT_EQ(budgetsAktualisiert, 1);
    // The copies of the old data.
    EXPECT_EQ(zeilen(datenordner + EuroKonvertierung::sicherungVerbindungsdatenbank(),
                     u"SELECT Gebühren FROM Verbindungen"_s),
              QStringList{u"1"_s});
    // The backup of the tariff database goes to the program folder, the backup of the connection
    // database to the data folder.
    EXPECT_TRUE(QFileInfo::exists(programmordner + EuroKonvertierung::sicherungTarifdatenbank()));
    EXPECT_TRUE(dialoge.meldungen().back().text.contains(datenordner));

    // Done is done: pressing again changes nothing.
    EXPECT_TRUE(k.umrechnen());
    EXPECT_EQ(betraege(), InEuro);
}

// Entries other than the country's default convert with their own rate; only the 1.00 in
// Verbindungen is checked.
TEST_F(Euro, AndereWaehrungenMitIhremKurs)
{
    struct Fall {
        int index;
        QString gebuehren; // of the 1.00 in Verbindungen
    };
    const Fall faelle[] = {{1, u"0,0727"_s}, {5, u"0,0005"_s}, {11, u"1,2697"_s}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.index);
        // Deletes the converted file and runs SetUp again, so each case starts from the amounts in
        // the old currency.
        QFile::remove(verbindungsdatenbank());
        SetUp();
        EuroKonvertierung k(umgebung, {});
        k.waehlen(fall.index);
        // No backup here, so a leftover backup from the previous case cannot get in the way.
        k.sicherungskopieSetzen(false);
        dialoge.antworte(Antwort::Ok, Erfolgsmeldung);
        ASSERT_TRUE(k.umrechnen());
        EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Gebühren FROM Verbindungen"_s), QStringList{fall.gebuehren});
    }
    // The list has 13 entries; index 1 is the one checked by name below.
    EXPECT_EQ(EuroKonvertierung::eintraege().size(), 13);
    EXPECT_EQ(EuroKonvertierung::eintraege()[1], u"Umrechnen von Österreichische Schilling in Euro"_s);
}

// A conversion that fails in its last statement changes nothing, and after the cause is removed
// the start-up check converts exactly once, with no amount divided twice.
TEST_F(Euro, FehlerMittendrinLaesstAllesUnveraendertUndDerNaechsteLaufRechnetEinmal)
{
    tarifdatenbank(u"6.00"_s);
    // The last of the four statements meets a missing table: the first three
    // had already divided their amounts.
    ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), u"DROP TABLE [Tarifzeiten Wochenenden]"_s)));
    // Only the Verbindungen row is compared, since the dropped table has no rows to read.
    const QStringList vorher = betraege().mid(0, 3);
    {
        EuroKonvertierung k(umgebung, {});
        dialoge.antworte(Antwort::Ok, u"Die Euro-Umrechnung der Verbindungsdatenbank ist fehlgeschlagen."_s);
        EXPECT_FALSE(k.umrechnen());
        EXPECT_EQ(k.ausgang(), EuroKonvertierung::Ausgang::Offen);
        // The message states that no amounts were changed: the statements run together, so the
        // first three are undone as well.
        EXPECT_TRUE(dialoge.meldungen().back().text.contains(u"Es wurden keine Beträge verändert."_s));
    }
    EXPECT_EQ(betraege().mid(0, 3), vorher);
    EXPECT_EQ(marke(verbindungsdatenbank()), u"6.00.01"_s);
    // The tariff database was not touched either.
    EXPECT_EQ(tarifbetraege().first(), u"1|1|1|1|1|1"_s);
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"MBudgetDM"_s), u"100"_s);
    // No budget callback when the conversion fails.
    EXPECT_EQ(budgetsAktualisiert, 0);

    // Repaired, the next start converts exactly once.
    ASSERT_TRUE(gelungen(ausfuehren(
        verbindungsdatenbank(), u"CREATE TABLE [Tarifzeiten Wochenenden] (Carriername TEXT(50), Tarifzone TEXT(50), "
                                u"Gebühren CURRENCY)"_s)));
    ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(),
                                    u"INSERT INTO [Tarifzeiten Wochenenden] VALUES ('Telekom', 'City', 0.121)"_s)));
    SkriptEurofenster fenster;
    // The window's script presses convert as soon as it is shown.
    fenster.ablauf = [](EuroKonvertierung& k) { k.umrechnen(); };
    // A plain Fortschrittsanzeige shows no progress.
    Fortschrittsanzeige ohneAnzeige;
    dialoge.antworte(Antwort::Ok, Erfolgsmeldung);
    // The start-up check finds the old currency, shows the window and goes on to the newest
    // format.
    const auto ergebnis = Formatpruefung(umgebung, fenster, ohneAnzeige).DBVersionPruefen();
    ASSERT_TRUE(gelungen(ergebnis));
    EXPECT_FALSE(ergebnis->beenden);
    EXPECT_EQ(fenster.gezeigt, 1);
    // Exactly InEuro: the three amounts divided in the failed run were divided only once.
    EXPECT_EQ(betraege(), InEuro);
    EXPECT_EQ(marke(verbindungsdatenbank()), u"6.00.04"_s);
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"MBudgetDM"_s), u"51.1"_s);
}

// The conversion of the databases succeeds while the settings cannot be written; the budgets stay
// in the old currency and both messages say so.
TEST_F(Euro, BudgetsDieNichtGeschriebenWerdenKoennenWerdenGemeldet)
{
    // Another program holds the settings file while the connections are
    // converted: the budgets stay in the old currency, and the user hears so
    // instead of being told everything was converted.
    sqlite3* fremd = nullptr;
    // A second connection of its own to the settings file, outside the code under test.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(speicher.dateipfad()).constData(), &fremd), SQLITE_OK);
    // BEGIN IMMEDIATE takes the file's write lock at once, so any other write to it has to wait.
    ASSERT_EQ(sqlite3_exec(fremd, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EuroKonvertierung k(umgebung, {});
    dialoge.antworte(Antwort::Ok, u"Die Budgets in den Einstellungen konnten nicht in Euro umgerechnet werden."_s);
    dialoge.antworte(Antwort::Ok, u"Sämtliche aufgezeichneten Verbindungen wurden erfolgreich"_s);
    const bool umgerechnet = k.umrechnen();
    // The lock is released before any assertion can end the test early and leave it held.
    sqlite3_exec(fremd, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(fremd);

    ASSERT_TRUE(umgerechnet);
    EXPECT_EQ(betraege(), InEuro);
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"MBudgetDM"_s), u"100"_s);
    ASSERT_EQ(dialoge.meldungen().size(), 2u);
    EXPECT_EQ(dialoge.meldungen()[0].symbol, Meldungssymbol::Fehler);
    EXPECT_TRUE(dialoge.meldungen()[0].text.contains(u"von einem anderen Programm gesperrt"_s))
        << dialoge.meldungen()[0].text.toStdString();
    // The closing message leaves out the budgets, since they were not converted.
    EXPECT_FALSE(dialoge.meldungen()[1].text.contains(u"Budgets"_s));
}

TEST_F(Euro, OhneSicherungskopieKeineUmrechnung)
{
    // Where the copy should go stands a folder: the copy cannot be made.
    QDir().mkpath(datenordner + EuroKonvertierung::sicherungVerbindungsdatenbank());
    EuroKonvertierung k(umgebung, {});
    dialoge.antworte(Antwort::Ok, u"Die Sicherungskopie der Verbindungsdatenbank konnte nicht angelegt werden."_s);
    // Without the backup nothing is converted and the marker stays at 6.00.01.
    EXPECT_FALSE(k.umrechnen());
    EXPECT_EQ(betraege(), InDM);
    EXPECT_EQ(marke(verbindungsdatenbank()), u"6.00.01"_s);
}

// "Nicht umrechnen" marks both databases as done while every amount, in the databases and in the
// settings, stays as it was.
TEST_F(Euro, NichtUmrechnenMarkiertBeideDatenbankenOhneBetraegeZuAendern)
{
    tarifdatenbank(u"6.00"_s);
    EuroKonvertierung k(umgebung, {});
    k.waehlen(Euroumrechnung::NichtUmrechnen);
    k.sicherungskopieSetzen(false);
    // In Germany only after the warning; its default is to go back.
    dialoge.antworte(Antwort::Abbrechen, u"WICHTIG: Sie haben angegeben, dass Vantor Tarimon die Beträge NICHT in "
                                         u"Euro umrechnen soll."_s);
    // The warning was cancelled, so nothing is marked and the choice stays open.
    EXPECT_FALSE(k.umrechnen());
    EXPECT_EQ(dialoge.meldungen().back().vorgabe, Antwort::Abbrechen);
    EXPECT_EQ(dialoge.meldungen().back().knoepfe, Knoepfe::OkAbbrechen);
    EXPECT_EQ(marke(verbindungsdatenbank()), u"6.00.01"_s);

    // The same object is used again; the warning is confirmed this time.
    dialoge.antworte(Antwort::Ok, u"WICHTIG"_s);
    dialoge.antworte(Antwort::Ok, Erfolgsmeldung);
    ASSERT_TRUE(k.umrechnen());
    EXPECT_EQ(betraege(), InDM);
    EXPECT_EQ(tarifbetraege().first(), u"1|1|1|1|1|1"_s);
    EXPECT_EQ(marke(verbindungsdatenbank()), u"6.00.02"_s);
    EXPECT_EQ(marke(DatenbankdienstTest::tarifdatenbank()), u"6.00.02"_s);
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"MBudgetDM"_s), u"100"_s);
}

// A tariff database marked 6.00.02, 6.00.03 or 6.01 is neither divided nor re-marked, while the
// connection database is still converted.
TEST_F(Euro, TarifeInEuroOderNeuererVersionWerdenNichtNochmalGeteilt)
{
    for (const QString& version : {u"6.00.03"_s, u"6.00.02"_s, u"6.01"_s}) {
        SCOPED_TRACE(version.toStdString());
        // Both files are removed so SetUp and tarifdatenbank create them fresh for each version.
        QFile::remove(verbindungsdatenbank());
        QFile::remove(DatenbankdienstTest::tarifdatenbank());
        SetUp();
        tarifdatenbank(version);
        EuroKonvertierung k(umgebung, {});
        k.sicherungskopieSetzen(false);
        dialoge.antworte(Antwort::Ok, Erfolgsmeldung);
        ASSERT_TRUE(k.umrechnen());
        EXPECT_EQ(betraege(), InEuro);
        EXPECT_EQ(tarifbetraege().first(), u"1|1|1|1|1|1"_s);
        EXPECT_EQ(marke(DatenbankdienstTest::tarifdatenbank()), version);
    }
}

// The cancel needs a confirmation: no keeps the window open, yes closes it as cancelled with all
// amounts unchanged.
TEST_F(Euro, AbbrechenNurNachBestaetigung)
{
    land(Land::Oesterreich);
    EuroKonvertierung k(umgebung, {});
    // For Austria the Schilling entry is preselected.
    EXPECT_EQ(k.auswahl(), 1); // Austria: Schilling
    dialoge.antworte(Antwort::Nein, u"Möchten Sie wirklich abbrechen?"_s);
    EXPECT_FALSE(k.schliessenAnfragen());
    // The confirmation defaults to no, so Enter keeps the window open.
    EXPECT_EQ(dialoge.meldungen().back().vorgabe, Antwort::Nein);
    EXPECT_EQ(k.ausgang(), EuroKonvertierung::Ausgang::Offen);
    dialoge.antworte(Antwort::Ja, u"Wenn Sie abbrechen, können Sie Vantor Tarimon 2004 solange\nnicht verwenden"_s);
    EXPECT_TRUE(k.schliessenAnfragen());
    EXPECT_EQ(k.ausgang(), EuroKonvertierung::Ausgang::Abgebrochen);
    EXPECT_EQ(betraege(), InDM);
}

// A connection database of format 6.00 with one row, found by the start-up check before any
// conversion.
class EuroBeimStart : public DatenbankdienstTest {
protected:
    SkriptEurofenster fenster;
    Fortschrittsanzeige ohneAnzeige;

    void SetUp() override
    {
        generation(Generation::Format600, verbindungsdatenbank());
        ASSERT_TRUE(gelungen(
            ausfuehren(verbindungsdatenbank(), u"INSERT INTO Verbindungen (Beginn, Gebühren) VALUES (Now(), 1)"_s)));
    }
};

// A cancelled conversion ends the program and leaves the file in the old format, so the next start
// shows the window again; after a conversion the start-up check moves on to the newest format, and
// a third start does nothing.
TEST_F(EuroBeimStart, AbgebrocheneUmrechnungBeendetUndBleibtOffen)
{
    // The window's script asks to close; the confirmation below answers yes.
    fenster.ablauf = [](EuroKonvertierung& k) { k.schliessenAnfragen(); };
    dialoge.antworte(Antwort::Ja, u"Möchten Sie wirklich abbrechen?"_s);
    dialoge.antworte(Antwort::Ok, u"Vantor Tarimon 2004 wurde beendet, da die Euro-Umstellung nicht abgeschlossen "
                                  u"wurde."_s);
    const auto ergebnis = Formatpruefung(umgebung, fenster, ohneAnzeige).DBVersionPruefen();
    ASSERT_TRUE(gelungen(ergebnis));
    EXPECT_TRUE(ergebnis->beenden);
    EXPECT_EQ(dialoge.meldungen().back().symbol, Meldungssymbol::Fehler);
    // Still the old format: the next start asks again.
    EXPECT_EQ(eigenschaft(verbindungsdatenbank(), u"TRVersion"_s).wertOder(Wert()), Wert(u"6.00"_s));
    EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Gebühren FROM Verbindungen"_s), QStringList{u"1"_s});
    // The later format steps did not run: Verbindungen still has no Kommentar field.
    EXPECT_FALSE(lesen(verbindungsdatenbank()).tabelle(u"Verbindungen"_s)->feld(u"Kommentar"_s));

    fenster.ablauf = [](EuroKonvertierung& k) {
        // No backup, so the second start needs no backup files.
        k.sicherungskopieSetzen(false);
        k.umrechnen();
    };
    dialoge.antworte(Antwort::Ok, Erfolgsmeldung);
    const auto zweiter = Formatpruefung(umgebung, fenster, ohneAnzeige).DBVersionPruefen();
    ASSERT_TRUE(gelungen(zweiter));
    EXPECT_FALSE(zweiter->beenden);
    EXPECT_EQ(fenster.gezeigt, 2);
    EXPECT_EQ(eigenschaft(verbindungsdatenbank(), u"TRVersion"_s).wertOder(Wert()), Wert(u"6.00.04"_s));
    // The new fields exist after the chain and are empty in the row that was already there.
    EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Gebühren, Kommentar, DatenGesamt FROM Verbindungen"_s),
              QStringList{u"0,5113|Null|Null"_s});

    // The next start finds nothing more to do.
    const auto dritter = Formatpruefung(umgebung, fenster, ohneAnzeige).DBVersionPruefen();
    ASSERT_TRUE(gelungen(dritter));
    // The count stays at 2: the window was not shown on the third start.
    EXPECT_EQ(fenster.gezeigt, 2);
    EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Gebühren FROM Verbindungen"_s), QStringList{u"0,5113"_s});
}

} // namespace
