// tarimon-bericht as a script runs it: the connection database the service
// would use (or the one named), the three output forms, and exit code 2 with
// a German text on bad input; Tarimon-Verlauf refuses bad input the same way.
#include "tests/history/Verlaufsprofil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::verlauf::test;

namespace {

// Code stays -1 when the program did not finish in time or did not exit normally. Both texts are
// decoded as UTF-8.
struct Lauf {
    int code = -1;
    QString ausgabe;
    QString fehler;
};

// Starts the program with the system environment plus two settings. It waits up to 60 s; on
// timeout it kills the process and returns code -1 with empty texts.
Lauf starten(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    // A fixed start time: the current month is March 2004 and the day is 17 March, as the JSON
    // case below shows.
    u.insert("TARIMON_STARTZEIT", "2004-03-17T12:00:00");
    u.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(u);
    p.start(programm, argumente);
    Lauf l;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return l;
    }
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
    l.fehler = QString::fromUtf8(p.readAllStandardError());
    return l;
}

// Three connections: 1 March midnight at 12 ct, and 16 March to "Müller; Söhne" at 24 + 99 ct. The
// semicolon and umlaut test output quoting. The third is 1 April at 7,00 €, outside March.
class Bericht : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profil.einrichten()) << profil.dateien.fehler.toStdString();
        ASSERT_TRUE(profil.verbindung({um(2004, 3, 1, 0, 0, 0), 60, "Arcor", "Deutschland", "Abend", 1, ct(12)}).ok());
        ASSERT_TRUE(
            profil.verbindung({um(2004, 3, 16, 9), 300, "Müller; Söhne", "City", "Tag", 4, ct(24), ct(99), 0, "Arbeit"})
                .ok());
        ASSERT_TRUE(profil.verbindung({um(2004, 4, 1, 0, 0, 0), 60, "Arcor", "Deutschland", "Abend", 1, ct(700)}).ok());
    }

    Verlaufsprofil profil;
};

} // namespace

// Text output for March: a header, two rows and the sum. 60 + 300 = 360 s gives 0:06:00; telephone
// 0.12 + 0.24 = 0.36; Internet 0.99; total 1.35.
TEST_F(Bericht, DieDatenbankDesDienstesInDreiFormen)
{
    // Without dates: the current month, from the service's connection database.
    const Lauf text = starten(BERICHT, {});
    ASSERT_EQ(text.code, 0) << text.fehler.toStdString();
    const QStringList zeilen = text.ausgabe.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen.at(1).startsWith("01.03.2004 00:00:00\t0:01:00\tArcor\t"));
    EXPECT_EQ(zeilen.at(3), "Summe\t2 Verbindungen, Dauer 0:06:00, Telefon 0,36 €, Internet 0,99 €, gesamt 1,35 €");

    // The end date is inclusive, so 1 April is counted. Day sums use four decimals with a dot. The
    // total is 3 connections, 420 s, 6 units and 7.36 + 0.99 = 8.35.
    const Lauf csv = starten(BERICHT, {"--von", "2004-03-01", "--bis", "2004-04-01", "--summen", "tag", "--csv"});
    ASSERT_EQ(csv.code, 0) << csv.fehler.toStdString();
    EXPECT_EQ(csv.ausgabe, "Tag,Verbindungen,Dauer,Einheiten,Telefongebühren,Providergebühren,Gesamt,Datenvolumen\r\n"
                           "01.03.2004,1,60,1,0.1200,0.0000,0.1200,0\r\n"
                           "16.03.2004,1,300,4,0.2400,0.9900,1.2300,0\r\n"
                           "01.04.2004,1,60,1,7.0000,0.0000,7.0000,0\r\n"
                           "Summe,3,420,6,7.3600,0.9900,8.3500,0\r\n");

    // Without --bis the period ends on the start day, 17 March, leaving only the 16 March
    // connection.
    const Lauf json = starten(BERICHT, {"--von", "2004-03-02", "--json"});
    ASSERT_EQ(json.code, 0) << json.fehler.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(json.ausgabe.toUtf8()).object();
    EXPECT_EQ(o.value("bis").toString(), "2004-03-17");
    const QJsonArray verbindungen = o.value("verbindungen").toArray();
    ASSERT_EQ(verbindungen.size(), 1);
    EXPECT_EQ(verbindungen.at(0).toObject().value("verbindung").toString(), "Müller; Söhne");
    EXPECT_EQ(verbindungen.at(0).toObject().value("gesamt").toDouble(), 1.23);

    // --datenbank names another file; one that is not there is exit code 1.
    const Lauf andere = starten(BERICHT, {"--datenbank", profil.dateien.profil.pfad("fehlt/Tarimon530.mdb")});
    EXPECT_EQ(andere.code, 1);
    EXPECT_TRUE(andere.fehler.contains("gibt es nicht")) << andere.fehler.toStdString();
    EXPECT_TRUE(andere.ausgabe.isEmpty());
}

// Each case must end with exit code 2, name the problem on stderr and print nothing. 2004-02-30
// has the right form but is no real date.
TEST_F(Bericht, SchlechteEingabeIstExitcodeZwei)
{
    const struct {
        QString programm;
        QStringList argumente;
        const char* text;
    } faelle[] = {
        {BERICHT, {"--von", "17.03.2004"}, "„17.03.2004“ ist kein Datum der Form JJJJ-MM-TT."},
        {BERICHT, {"--summen", "jahr"}, "nicht „jahr“"},
        {BERICHT, {"--von", "2004-03-02", "--bis", "2004-03-01"}, "Der Zeitraum endet vor seinem Beginn"},
        {BERICHT, {"--csv", "--json"}, "Bitte nur eine Ausgabeform angeben"},
        {BERICHT, {"--datenbank"}, "Nach --datenbank fehlt der Wert."},
        {VERLAUF, {"--von", "2004-02-30", "--bis", "2004-03-01"}, "„2004-02-30“ ist kein Datum der Form JJJJ-MM-TT."},
        {VERLAUF, {"--von", "2004-03-01"}, "--von und --bis gehören zusammen"},
        {VERLAUF, {"--farbe"}, "Unbekannte Angabe „--farbe“."},
    };
    for (const auto& f : faelle) {
        const Lauf l = starten(f.programm, f.argumente);
        EXPECT_EQ(l.code, 2) << f.argumente.join(' ').toStdString();
        // The expected texts hold German quotation marks, so they are decoded as UTF-8 before the
        // search.
        EXPECT_TRUE(l.fehler.contains(QString::fromUtf8(f.text))) << l.fehler.toStdString();
        EXPECT_TRUE(l.ausgabe.isEmpty());
    }
}
