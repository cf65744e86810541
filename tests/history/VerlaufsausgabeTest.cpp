// The history written out: CSV fields quoted where a spreadsheet would
// otherwise split or join them, the export of a period in both number
// formats, the report in its three forms, and its command line.
#include "tests/history/Verlaufsprofil.h"

#include "history/Berichtsbefehl.h"
#include "history/Verlaufsausgabe.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::verlauf;
using namespace tarimon::verlauf::test;

namespace {

// These are shared report text settings built with the default currency format, and every report
// in this file uses them.
const Verlaufstexte Texte{Waehrungsformat{}, 2};

// Runs a writer into an in-memory buffer and marks the test as failed, without stopping it, when
// the result is not ok. It returns the written bytes decoded as UTF-8.
template <typename Schreiben> QString ausgabe(Schreiben schreiben)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    const auto e = schreiben(puffer);
    // The error description is read only when the result failed, because a successful result
    // carries no error.
    EXPECT_TRUE(e.ok()) << (e.ok() ? std::string() : e.fehler().beschreibung.toStdString());
    return QString::fromUtf8(puffer.data());
}

// The fixture sets up a profile with three connections. The first has a target with ';',
// categories with ',', and a comment with quotes and a line break, so it exercises every quoting
// rule. The second is a plain March connection. The third, on 1 April, lies outside the March
// period and must never show up in a March output.
class Ausgabe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profil.einrichten()) << profil.dateien.fehler.toStdString();
        ASSERT_TRUE(
            profil
                .verbindung({um(2004, 3, 1, 9, 5, 7), 300, "Büro; Nord", "City", "Tag", 4, ct(24),
                             Geld::ausZehntausendsteln(9912), 1500000, "Arbeit, Privat", "sagte \"hallo\"\nund ging"})
                .ok());
        ASSERT_TRUE(
            profil.verbindung({um(2004, 3, 2, 20), 60, "Arcor", "Deutschland", "Abend", 1, ct(12), ct(0), 0, {}, {}})
                .ok());
        // The trailing fields are left out here, so this row takes the defaults of Zeile for them.
        ASSERT_TRUE(profil.verbindung({um(2004, 4, 1, 0), 60, "Arcor", "Deutschland", "Abend", 1, ct(12), ct(0)}).ok());
    }

    Verlaufsprofil profil;
    // db is built from profil during member initialisation, so profil must stay declared above it.
    const Verlaufsdatenbank db = profil.db();
    // Both ends are inclusive, so 1 April is not part of it.
    const Zeitraum maerz{QDate(2004, 3, 1), QDate(2004, 3, 31)};
};

} // namespace

// The German format separates with ';', so a ';' forces quotes and a ',' does not. The simple
// format separates with ',', so it is the other way round. Both formats double inner quotes and
// quote line breaks and a leading blank. Umlauts need no quotes, and a null value stays empty.
TEST(Csv, FelderMitTrennernAnfuehrungszeichenUndUmlauten)
{
    const struct {
        QString wert;
        QString deutsch;
        QString einfach;
    } faelle[] = {
        {"Büro; Nord", "\"Büro; Nord\"", "Büro; Nord"},
        {"Müller, Söhne", "Müller, Söhne", "\"Müller, Söhne\""},
        {"sagte \"hallo\"", "\"sagte \"\"hallo\"\"\"", "\"sagte \"\"hallo\"\"\""},
        {"zwei\nZeilen", "\"zwei\nZeilen\"", "\"zwei\nZeilen\""},
        {" Rand", "\" Rand\"", "\" Rand\""},
        {"Straße", "Straße", "Straße"},
        {QString(), QString(), QString()},
    };
    const Csvschreiber deutsch(Zahlenformat::Deutsch);
    const Csvschreiber einfach(Zahlenformat::Einfach);
    for (const auto& f : faelle) {
        EXPECT_EQ(deutsch.feld(f.wert), f.deutsch) << f.wert.toStdString();
        EXPECT_EQ(einfach.feld(f.wert), f.einfach) << f.wert.toStdString();
    }
    // zeile quotes each field, joins the fields with the separator, and ends the line with CRLF.
    EXPECT_EQ(deutsch.zeile({"a;b", "c"}), "\"a;b\";c\r\n");
}

TEST_F(Ausgabe, CsvDesZeitraumsInBeidenZahlenformaten)
{
    // The German form uses dd.MM.yyyy hh:mm:ss, decimal commas with four places, and the default
    // order. This puts 1 March first, with a total of 0.24 + 0.9912 = 1.2312.
    const QString deutsch =
        ausgabe([&](QIODevice& d) { return csvSchreiben(db, maerz, {}, Zahlenformat::Deutsch, d); });
    const QStringList zeilenDeutsch = deutsch.split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilenDeutsch.size(), 4); // head, two connections, nothing after the last line break
    EXPECT_EQ(zeilenDeutsch.at(0), QStringLiteral("Beginn;Dauer;Verbindung;Tarifzone;Tarif;Einheiten;Telefongebühren;"
                                                  "Providergebühren;Gesamt;Datenvolumen;Kategorien;Kommentar"));
    EXPECT_EQ(zeilenDeutsch.at(1), QStringLiteral("01.03.2004 09:05:07;300;\"Büro; Nord\";City;Tag;4;0,2400;0,9912;"
                                                  "1,2312;1500000;Arbeit, Privat;\"sagte \"\"hallo\"\"\nund ging\""));
    EXPECT_EQ(zeilenDeutsch.at(2),
              QStringLiteral("02.03.2004 20:00:00;60;Arcor;Deutschland;Abend;1;0,1200;0,0000;0,1200;0;;"));
    EXPECT_TRUE(zeilenDeutsch.at(3).isEmpty());
    // The byte order mark, which the UTF-8 reading above drops.
    QBuffer roh;
    roh.open(QIODevice::WriteOnly);
    ASSERT_TRUE(csvSchreiben(db, maerz, {}, Zahlenformat::Deutsch, roh).ok());
    EXPECT_TRUE(roh.data().startsWith("\xEF\xBB\xBF"
                                      "Beginn;"));

    const QString einfach = ausgabe([&](QIODevice& d) {
        // The sort is by the Gebuehren column, ascending. The simple form uses ISO dates and
        // decimal points, and quotes the categories because of their comma.
        return csvSchreiben(db, maerz, {Spalte::Gebuehren, false}, Zahlenformat::Einfach, d);
    });
    const QStringList zeilenEinfach = einfach.split(QStringLiteral("\r\n"));
    // A second export in the default order is read raw, to check its first bytes.
    QBuffer ohne;
    ohne.open(QIODevice::WriteOnly);
    ASSERT_TRUE(csvSchreiben(db, maerz, {}, Zahlenformat::Einfach, ohne).ok());
    EXPECT_TRUE(ohne.data().startsWith("Beginn,")); // no byte order mark for scripts
    ASSERT_EQ(zeilenEinfach.size(), 4);
    EXPECT_TRUE(zeilenEinfach.at(0).startsWith("Beginn,Dauer,"));
    // In the order shown: the cheaper connection first.
    EXPECT_EQ(zeilenEinfach.at(1), QStringLiteral("2004-03-02 20:00:00,60,Arcor,Deutschland,Abend,1,0.1200,0.0000,"
                                                  "0.1200,0,,"));
    EXPECT_EQ(zeilenEinfach.at(2),
              QStringLiteral("2004-03-01 09:05:07,300,Büro; Nord,City,Tag,4,0.2400,0.9912,"
                             "1.2312,1500000,\"Arbeit, Privat\",\"sagte \"\"hallo\"\"\nund ging\""));
}

// csvDateiSchreiben is expected to replace the target only when the whole export succeeds. First
// an old file is written. A failing database must leave it untouched. A working database must then
// report 2 written rows and leave the new content in the file.
TEST_F(Ausgabe, ExportdateiEntstehtErstWennSieGanzIst)
{
    const QString pfad = profil.dateien.profil.pfad("export.csv");
    QFile alt(pfad);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alte Datei");
    alt.close();
    // A database that cannot be read leaves the old file as it was.
    const Verlaufsdatenbank fehlt(profil.dateien.profil.pfad("gibtsnicht.mdb"), QString());
    EXPECT_FALSE(csvDateiSchreiben(fehlt, maerz, {}, Zahlenformat::Deutsch, pfad).ok());
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), "alte Datei");
    alt.close();

    const auto anzahl = csvDateiSchreiben(db, maerz, {}, Zahlenformat::Deutsch, pfad);
    ASSERT_TRUE(anzahl.ok());
    EXPECT_EQ(*anzahl, 2);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(alt.readAll()).contains("\"Büro; Nord\""));
}

TEST_F(Ausgabe, BerichtAlsTextCsvUndJson)
{
    // The text report is tab-separated and has four non-empty lines: a head, two connections and a
    // sum line. In the sum line, 300 s + 60 s = 360 s gives 0:06:00, and the phone fees give 0.24
    // + 0.12 = 0,36 €. Internet 0.9912 is shown as 0,99 €, and the total 1.3512 is shown as 1,35
    // €. Amounts are rounded to two places, so column 8 shows 1.2312 as "1,23 €".
    const QString text =
        ausgabe([&](QIODevice& d) { return berichtSchreiben(db, maerz, std::nullopt, Berichtsform::Text, Texte, d); });
    const QStringList zeilen = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 4);
    // One line per connection: the comment's line break becomes a blank.
    EXPECT_EQ(zeilen.at(1).split(u'\t').last(), "sagte \"hallo\" und ging");
    EXPECT_EQ(zeilen.at(1).split(u'\t').at(8), "1,23 €");
    EXPECT_EQ(zeilen.at(3), "Summe\t2 Verbindungen, Dauer 0:06:00, Telefon 0,36 €, Internet 0,99 €, gesamt 1,35 €");

    // JSON keeps amounts at full precision, such as 0.9912 and a total of 1.3512. It splits the
    // categories into an array and keeps the comment's line break.
    const QString json =
        ausgabe([&](QIODevice& d) { return berichtSchreiben(db, maerz, std::nullopt, Berichtsform::Json, Texte, d); });
    QJsonParseError fehler;
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8(), &fehler).object();
    ASSERT_EQ(fehler.error, QJsonParseError::NoError) << json.toStdString();
    EXPECT_EQ(o.value("von").toString(), "2004-03-01");
    const QJsonArray verbindungen = o.value("verbindungen").toArray();
    ASSERT_EQ(verbindungen.size(), 2);
    const QJsonObject erste = verbindungen.at(0).toObject();
    EXPECT_EQ(erste.value("verbindung").toString(), "Büro; Nord");
    EXPECT_EQ(erste.value("providergebuehren").toDouble(), 0.9912);
    EXPECT_EQ(erste.value("kategorien").toArray(), QJsonArray({"Arbeit", "Privat"}));
    EXPECT_EQ(erste.value("kommentar").toString(), "sagte \"hallo\"\nund ging");
    EXPECT_EQ(o.value("summe").toObject().value("gesamt").toDouble(), 1.3512);
    EXPECT_EQ(o.value("summe").toObject().value("verbindungen").toInt(), 2);

    // Sums grouped by target in CSV use ',' and decimal points. "Büro; Nord" therefore needs no
    // quotes, and the sum row adds 60 + 300 = 360 s and 0.12 + 1.2312 = 1.3512.
    const QString ziele = ausgabe(
        [&](QIODevice& d) { return berichtSchreiben(db, maerz, Gruppierung::Ziel, Berichtsform::Csv, Texte, d); });
    EXPECT_EQ(ziele, "Ziel,Verbindungen,Dauer,Einheiten,Telefongebühren,Providergebühren,Gesamt,Datenvolumen\r\n"
                     "Arcor,1,60,1,0.1200,0.0000,0.1200,0\r\n"
                     "Büro; Nord,1,300,4,0.2400,0.9912,1.2312,1500000\r\n"
                     "Summe,2,360,5,0.3600,0.9912,1.3512,1500000\r\n");

    // Over the whole year, grouped by month, only March and April hold connections, so there are
    // exactly two groups. They are named as MM/yyyy, "ab" is the first day of the group, and the
    // April total is its single 0.12.
    const QString monate = ausgabe([&](QIODevice& d) {
        return berichtSchreiben(db, {QDate(2004, 1, 1), QDate(2004, 12, 31)}, Gruppierung::Monat, Berichtsform::Json,
                                Texte, d);
    });
    const QJsonArray gruppen = QJsonDocument::fromJson(monate.toUtf8()).object().value("gruppen").toArray();
    ASSERT_EQ(gruppen.size(), 2);
    EXPECT_EQ(gruppen.at(0).toObject().value("name").toString(), "03/2004");
    EXPECT_EQ(gruppen.at(1).toObject().value("ab").toString(), "2004-04-01");
    EXPECT_EQ(gruppen.at(1).toObject().value("gesamt").toDouble(), 0.12);
}

// Berichtsbefehl::lesen is tested with a fixed today of 17 March 2004. With no arguments the
// period is the current month. With only --von it runs to today. With only --bis it starts on the
// first of that month. --summen picks the grouping, and --csv or --json picks the form.
TEST(Berichtsbefehl, Befehlszeile)
{
    const QDate heute(2004, 3, 17);
    const struct {
        QStringList argumente;
        Zeitraum zeitraum;
        std::optional<Gruppierung> summen;
        Berichtsform form;
    } gut[] = {
        {{}, {QDate(2004, 3, 1), QDate(2004, 3, 31)}, std::nullopt, Berichtsform::Text},
        {{"--von", "2004-03-10"}, {QDate(2004, 3, 10), heute}, std::nullopt, Berichtsform::Text},
        {{"--bis", "2004-02-10"}, {QDate(2004, 2, 1), QDate(2004, 2, 10)}, std::nullopt, Berichtsform::Text},
        {{"--von", "2004-01-01", "--bis", "2004-01-01", "--summen", "woche", "--json"},
         {QDate(2004, 1, 1), QDate(2004, 1, 1)},
         Gruppierung::Woche,
         Berichtsform::Json},
        {{"--csv", "--summen", "tarif"},
         {QDate(2004, 3, 1), QDate(2004, 3, 31)},
         Gruppierung::Tarif,
         Berichtsform::Csv},
    };
    for (const auto& f : gut) {
        const auto b = Berichtsbefehl::lesen(f.argumente, heute);
        ASSERT_TRUE(b.ok()) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b->zeitraum, f.zeitraum) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b->summen, f.summen) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b->form, f.form) << f.argumente.join(' ').toStdString();
    }
    // The value after --datenbank is taken as it stands, including the blank.
    const auto datei = Berichtsbefehl::lesen({"--datenbank", "/tmp/a b.mdb"}, heute);
    ASSERT_TRUE(datei.ok());
    EXPECT_EQ(datei->datenbank, "/tmp/a b.mdb");

    // A date must be exactly yyyy-MM-dd and must exist. The end must not come before the start,
    // and the grouping must be one of the listed six. Only one form may be given, and an unknown
    // option is refused. Each message is compared word for word.
    const struct {
        QStringList argumente;
        const char* text;
    } schlecht[] = {
        {{"--von", "2004-3-1"}, "„2004-3-1“ ist kein Datum der Form JJJJ-MM-TT."},
        {{"--von", "2004-02-30"}, "„2004-02-30“ ist kein Datum der Form JJJJ-MM-TT."},
        {{"--bis"}, "Nach --bis fehlt der Wert."},
        {{"--von", "2004-03-02", "--bis", "2004-03-01"},
         "Der Zeitraum endet vor seinem Beginn (2004-03-02 bis 2004-03-01)."},
        {{"--summen", "jahr"}, "--summen kennt tag, woche, monat, ziel, tarif und kategorie, nicht „jahr“."},
        {{"--csv", "--json"}, "Bitte nur eine Ausgabeform angeben: --csv oder --json."},
        {{"--xml"}, "Unbekannte Angabe „--xml“."},
    };
    for (const auto& f : schlecht) {
        const auto b = Berichtsbefehl::lesen(f.argumente, heute);
        ASSERT_FALSE(b.ok()) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b.fehler().beschreibung, QString::fromUtf8(f.text));
    }
}
