// The Tarifblick program run as scripts run it: the band list on a Tuesday
// and a Saturday, the SVG and PNG exports, a tariff that is gone, bad input,
// and Internet tariffs under the selector's "PROVIDER" key. Each run gets a
// temporary profile with a connection and a tariff database.
#include "tests/tariff-graph/Tarifblickprofil.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Result of one run. code stays -1 when the program times out or ends abnormally.
struct Lauf {
    int code = -1;
    QString ausgabe;
    QString fehler;
};

// Each test gets a fresh temporary profile from SetUp.
class TarifblickTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tarifgrafik::testprofilEinrichten(dateien)) << dateien.fehler.toStdString(); }

    // Runs the program built at TARIFBLICK with TARIMON_STARTZEIT as its start time, by default
    // 10:30 on Tuesday, 9 March 2004. The offscreen platform means no display is needed.
    Lauf starten(const QStringList& argumente, const QString& startzeit = "2004-03-09T10:30:00")
    {
        QProcess p;
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert("TARIMON_STARTZEIT", startzeit);
        u.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(u);
        p.start(QStringLiteral(TARIFBLICK), argumente);
        Lauf l;
        // After 60 seconds without an end, the run returns with code -1 and empty outputs.
        if (!p.waitForFinished(60000))
            return l;
        // An abnormal end also gives -1, but its outputs are still read.
        l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        l.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
        l.fehler = QString::fromUtf8(p.readAllStandardError());
        return l;
    }

    tarife::test::Tarifdateien dateien;
};

const QString City = "Deutsche Telekom\\Inlandstarife\\City";

} // namespace

TEST_F(TarifblickTest, ListeAmDienstagUndAmSamstag)
{
    // Five minutes on a Tuesday: Tag 300 / 90 begins 4 units, 4 × 0.06 = 0.24. Abend 300 / 240
    // begins 2 units, 2 × 0.06 = 0.12.
    const Lauf dienstag = starten({City, "/Benutzer", "", "--liste", "--dauer", "5"});
    EXPECT_EQ(dienstag.code, 0) << dienstag.fehler.toStdString();
    EXPECT_EQ(dienstag.ausgabe, "0-7 Uhr\tAbend\t240 sek\t0,0600 EUR\t0,12 EUR\n"
                                "7-18 Uhr\tTag\t90 sek\t0,0600 EUR\t0,24 EUR\n"
                                "18-24 Uhr\tAbend\t240 sek\t0,0600 EUR\t0,12 EUR\n");
    EXPECT_TRUE(dienstag.fehler.isEmpty()) << dienstag.fehler.toStdString();

    // 13 March 2004 is a Saturday, with one Abend band all day.
    const Lauf samstag = starten({City, "/Benutzer", "", "--liste", "--dauer", "5"}, "2004-03-13T10:30:00");
    EXPECT_EQ(samstag.code, 0);
    EXPECT_EQ(samstag.ausgabe, "0-24 Uhr\tAbend\t240 sek\t0,0600 EUR\t0,12 EUR\n");

    // The day type chosen by hand wins over the date.
    const Lauf gewaehlt = starten({City, "/Benutzer", "", "--liste", "--tagtyp", "2"});
    EXPECT_EQ(gewaehlt.ausgabe, "0-24 Uhr\tAbend\t240 sek\t0,0600 EUR\t0,12 EUR\n");
}

TEST_F(TarifblickTest, SvgUndPng)
{
    // The SVG must carry the band names, the currency, the marker time and the Tag cost as text
    // content.
    const QString svg = dateien.profil.pfad("c.svg");
    const Lauf l = starten({City, "/Benutzer", "", "--export", svg});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    QFile datei(svg);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(datei.readAll());
    for (const char* text : {">Tag<", ">Abend<", ">Euro<", ">10:30<", ">0,24 EUR<"})
        EXPECT_TRUE(inhalt.contains(QString::fromUtf8(text))) << text;

    const QString png = dateien.profil.pfad("e.png");
    // The PNG of the "E" view is scanned pixel by pixel, stopping at the first pixel in the
    // expected colour.
    const Lauf e = starten({City, "/Benutzer", "", "--export", png, "--ansicht", "E"});
    ASSERT_EQ(e.code, 0) << e.fehler.toStdString();
    const QImage bild(png);
    ASSERT_FALSE(bild.isNull());
    bool gefunden = false;
    for (int y = 0; y < bild.height() && !gefunden; ++y)
        for (int x = 0; x < bild.width() && !gefunden; ++x)
            gefunden = bild.pixelColor(x, y) == QColor(16, 84, 120);
    EXPECT_TRUE(gefunden) << "no bar in the colour of the unit view";
}

TEST_F(TarifblickTest, UnbekannterTarifSchreibtNichts)
{
    const QString png = dateien.profil.pfad("x.png");
    const Lauf l = starten({"Gibtsnicht\\Inlandstarife\\X", "/Benutzer", "", "--export", png});
    // An unknown tariff ends with code 1 and a message on stderr, and no export file is written.
    EXPECT_EQ(l.code, 1);
    EXPECT_TRUE(l.fehler.contains("Der Tarif Gibtsnicht (X)\nist nicht mehr in Ihrer Verbindungsdatenbank "
                                  "enthalten!\n\nMöglicherweise haben Sie diese Telefongesellschaft"))
        << l.fehler.toStdString();
    EXPECT_FALSE(QFile::exists(png));
}

TEST_F(TarifblickTest, FalscheAngabenEndenMitCode2)
{
    // Bad values end with code 2 and the "Tarifblick: " prefix: a duration of 301 minutes, and the
    // export name x.gif.
    for (const QStringList& argumente :
         {QStringList{City, "--liste", "--dauer", "301"}, QStringList{City, "--export", "x.gif"}}) {
        const Lauf l = starten(argumente);
        EXPECT_EQ(l.code, 2) << argumente.join(' ').toStdString();
        EXPECT_TRUE(l.fehler.startsWith("Tarifblick: ")) << l.fehler.toStdString();
    }
    // An unreadable start time also gives 2. An unknown user gives 1 with nothing on stdout.
    const Lauf zeit = starten({City, "--liste"}, "gestern");
    EXPECT_EQ(zeit.code, 2);
    const Lauf benutzer = starten({City, "/Benutzer", "Niemand", "--liste"});
    EXPECT_EQ(benutzer.code, 1);
    EXPECT_TRUE(benutzer.ausgabe.isEmpty());
}

TEST_F(TarifblickTest, InternettarifUnterSeinemProviderSchluessel)
{
    // A provider is named like the built-in carrier, with one band all day at 0.6 and Zeiteinheit
    // 1, which the list shows as 60 sek. Two minutes cost 2 × 0.6 = 1,20 EUR, and the name column
    // repeats the hours.
    tarife::Providerzeile p;
    p.Providername = "Deutsche Telekom";
    ASSERT_TRUE(dateien.providerEinfuegen(p).ok());
    tarife::Providerband b;
    b.Beginn = 0;
    b.Ende = 24;
    b.Gebühren = *Geld::ausText("0.6");
    b.Zeiteinheit = 1;
    ASSERT_TRUE(dateien.bandEinfuegen(tarife::Tariftage::Werktage, p.Providername, b).ok());
    const Lauf l = starten({"PROVIDERDeutsche Telekom", "/Benutzer", "", "--liste", "--dauer", "2"});
    EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
    EXPECT_EQ(l.ausgabe, "0-24 Uhr\t0-24 Uhr\t60 sek\t0,6000 EUR\t1,20 EUR\n");
}
