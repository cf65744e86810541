// The Kostenrechner program: its exact output, the per-tick listing, Internet
// tariffs from a real tariff database with traffic, and the German messages
// and exit codes on bad input.
#include "tests/service/tariffs/Tarifdateien.h"

#include "common/datenbank/Datenbank.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;

// Result of one run. code stays -1 on a timeout or an abnormal end.
struct Lauf {
    int code = -1;
    QString ausgabe;
    QString fehler;
};

// Runs the program built at KOSTENRECHNER with an unchanged environment and waits up to 60
// seconds.
Lauf starten(const QStringList& argumente)
{
    QProcess p;
    p.start(QStringLiteral(KOSTENRECHNER), argumente);
    Lauf l;
    if (!p.waitForFinished(60000))
        return l;
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
    l.fehler = QString::fromUtf8(p.readAllStandardError());
    return l;
}

TEST(Kostenrechner, schreibtEinheitenGebuehrenUndTarifverlauf)
{
    // City at 17:59:10: the Tag unit runs out at 18:00:40, then Abend units of 240 s.
    const Lauf l = starten({u"--tarif"_s, u"Deutsche Telekom\\Inlandstarife\\City"_s, u"--beginn"_s,
                            u"2004-06-15T17:59:10"_s, u"--dauer"_s, u"331"_s});
    EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
    EXPECT_EQ(
        l.ausgabe,
        u"Einheiten: 3\nTelefongebühren: 0.1800\nProvidergebühren: 0.0000\nGebühren: 0.1800\nTarif: Tag, Abend\n"_s);
    // A successful run must write nothing to stderr.
    EXPECT_TRUE(l.fehler.isEmpty());
}

TEST(Kostenrechner, optionenUndLandWirkenWieImZaehler)
{
    struct Fall {
        QStringList argumente;
        QString ausgabe;
    };
    // USA with AktivPlus: 61 s begin two units, 0.092 in all. Chile GlobalCall: 7 s begin three
    // units of 0.06. 01802: a whole day costs one charge. E-Plus: 0 s still costs one unit. The
    // lowercase option name "userownstisdnxxl" is accepted.
    const Fall faelle[] = {
        {{u"--tarif"_s, u"Deutsche Telekom\\Auslandstarife\\USA"_s, u"--beginn"_s, u"2004-06-15T10:00:00"_s,
          u"--dauer"_s, u"61"_s, u"--option"_s, u"UserOwnsAktivPlus=1"_s},
         u"Einheiten: 2\nTelefongebühren: 0.0920\nProvidergebühren: 0.0000\nGebühren: 0.0920\nTarif: Spartarif (AktivPlus)\n"_s},
        {{u"--tarif"_s, u"Deutsche Telekom\\Auslandstarife\\GlobalCall (Chile)"_s, u"--beginn"_s,
          u"2004-06-15T10:00:00"_s, u"--dauer"_s, u"7"_s},
         u"Einheiten: 3\nTelefongebühren: 0.1800\nProvidergebühren: 0.0000\nGebühren: 0.1800\nTarif: Standardtarif\n"_s},
        {{u"--tarif"_s, u"Deutsche Telekom\\Servicetarife\\01802"_s, u"--beginn"_s, u"2004-06-15T10:00:00"_s,
          u"--dauer"_s, u"86400"_s},
         u"Einheiten: 1\nTelefongebühren: 0.0620\nProvidergebühren: 0.0000\nGebühren: 0.0620\nTarif: 0180-Service\n"_s},
        {{u"--tarif"_s, u"Deutsche Telekom\\Inlandstarife\\City"_s, u"--beginn"_s, u"2004-06-20T12:00:00"_s,
          u"--dauer"_s, u"600"_s, u"--option"_s, u"userownstisdnxxl=1"_s},
         u"Einheiten: 10\nTelefongebühren: 0.0000\nProvidergebühren: 0.0000\nGebühren: 0.0000\nTarif: xxl-Tarif\n"_s},
        // Austria takes the new tariff at once and charges the running unit again.
        {{u"--tarif"_s, u"PTA\\Inlandstarife\\Regionalzone"_s, u"--land"_s, u"at"_s, u"--beginn"_s,
          u"2004-06-15T17:59:00"_s, u"--dauer"_s, u"100"_s, u"--option"_s, u"Tarifmodel=3"_s},
         u"Einheiten: 1\nTelefongebühren: 0.1448\nProvidergebühren: 0.0000\nGebühren: 0.1448\nTarif: Geschäftszeit, Freizeit\n"_s},
        {{u"--tarif"_s, u"PTA\\Inlandstarife\\Regionalzone"_s, u"--land"_s, u"at"_s, u"--beginn"_s,
          u"2004-06-15T20:00:00"_s, u"--dauer"_s, u"100"_s, u"--option"_s, u"AustriaDigital=0"_s},
         u"Einheiten: 2\nTelefongebühren: 0.1535\nProvidergebühren: 0.0000\nGebühren: 0.1535\nTarif: Geschäftszeit\n"_s},
        {{u"--tarif"_s, u"swisscom\\Servicetarife\\Internet"_s, u"--land"_s, u"ch"_s, u"--beginn"_s,
          u"2004-06-15T15:59:00"_s, u"--dauer"_s, u"200"_s},
         u"Einheiten: 2\nTelefongebühren: 0.2000\nProvidergebühren: 0.0000\nGebühren: 0.2000\nTarif: Business-Surf, Evening-Surf\n"_s},
        // No tick: the first unit is charged all the same.
        {{u"--tarif"_s, u"Deutsche Telekom\\Mobiltarife\\E-Plus"_s, u"--beginn"_s, u"2004-06-15T10:00:00"_s,
          u"--dauer"_s, u"0"_s},
         u"Einheiten: 1\nTelefongebühren: 0.2770\nProvidergebühren: 0.0000\nGebühren: 0.2770\nTarif: Standardtarif\n"_s},
    };
    // Each case must end with code 0 and print exactly its summary. A failure names the case by
    // its arguments.
    for (const Fall& f : faelle) {
        const Lauf l = starten(f.argumente);
        EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
        EXPECT_EQ(l.ausgabe, f.ausgabe) << f.argumente.join(u' ').toStdString();
    }
}

TEST(Kostenrechner, verlaufZeigtJedenTick)
{
    // Chile for four seconds with --verlauf prints one row per second before the summary.
    const Lauf l = starten({u"--tarif"_s, u"Deutsche Telekom\\Auslandstarife\\Chile"_s, u"--beginn"_s,
                            u"2004-06-15T10:00:00"_s, u"--dauer"_s, u"4"_s, u"--verlauf"_s});
    EXPECT_EQ(l.code, 0);
    // The third column counts 3, 2, 1, and a second unit begins at second 3. The last three
    // columns match the summary's telephone, provider and total fees.
    EXPECT_EQ(
        l.ausgabe,
        u"0\t1\t3\t0.0600\t0.0000\t0.0600\n"
        "1\t1\t2\t0.0600\t0.0000\t0.0600\n"
        "2\t1\t1\t0.0600\t0.0000\t0.0600\n"
        "3\t2\t3\t0.1200\t0.0000\t0.1200\n"
        "Einheiten: 2\nTelefongebühren: 0.1200\nProvidergebühren: 0.0000\nGebühren: 0.1200\nTarif: Standardtarif\n"_s);
}

// Each case breaks one value of a valid line or adds a bad option. Every case must end with code
// 2, with its message on stderr and nothing on stdout.
TEST(Kostenrechner, falscheAngabenEndenMitCode2)
{
    struct Fall {
        QStringList argumente;
        QString meldung; // part of the message on stderr
    };
    const QStringList gut = {u"--tarif"_s,  u"Deutsche Telekom\\Inlandstarife\\City"_s,
                             u"--beginn"_s, u"2004-06-15T10:00:00"_s,
                             u"--dauer"_s,  u"60"_s};
    // Copies the good line with one element replaced: index 1 is the tariff key, 3 the start and 5
    // the duration.
    const auto mit = [&gut](int index, const QString& wert) {
        QStringList a = gut;
        a[index] = wert;
        return a;
    };
    // The PTA key fails without "--land at". --internettarif and --tarifdatenbank each fail
    // without the other, and gut.mid(0, 5) drops the duration's value.
    const Fall faelle[] = {
        {mit(1, u"Deutsche Telekom\\Inlandstarife\\Atlantis"_s), u"Tarifschlüssel"_s},
        {mit(1, u"Deutsche Telekom\\Inlandstarife"_s), u"Tarifschlüssel"_s},
        {mit(1, u"PTA\\Inlandstarife\\Online"_s), u"Tarifschlüssel"_s}, // not a tariff of Germany
        {mit(3, u"2004-02-30T10:00:00"_s), u"kein gültiger Zeitpunkt"_s},
        {mit(3, u"15.06.2004 10:00"_s), u"kein gültiger Zeitpunkt"_s},
        {mit(5, u"-1"_s), u"nicht negativ"_s},
        {mit(5, u"zehn"_s), u"keine ganze Zahl"_s},
        {gut + QStringList{u"--land"_s, u"fr"_s}, u"Land"_s},
        {gut + QStringList{u"--option"_s, u"UserOwnsFlatrate=1"_s}, u"unbekannt"_s},
        {gut + QStringList{u"--option"_s, u"Tarifmodel=6"_s}, u"ungültig"_s},
        {gut + QStringList{u"--option"_s, u"UserHasISDN"_s}, u"<Einstellung>=<Wert>"_s},
        {gut + QStringList{u"--datenbank"_s, u"/tmp/gibt-es-nicht/Tarimon530.mdb"_s}, u"konnte nicht gelesen werden"_s},
        {gut + QStringList{u"--schnell"_s}, u"Unbekannte Angabe"_s},
        {gut + QStringList{u"--internettarif"_s, u"Surfnet"_s}, u"fehlt die Tarifdatenbank"_s},
        {gut + QStringList{u"--tarifdatenbank"_s, u"/tmp/TRProvider.dat"_s}, u"braucht einen Internet-Tarif"_s},
        {gut + QStringList{u"--internettarif"_s, u" "_s}, u"ist leer"_s},
        {gut + QStringList{u"--gesendet"_s, u"-5"_s}, u"keine ganze, nicht negative Zahl"_s},
        {gut + QStringList{u"--empfangen"_s, u"1,5"_s}, u"keine ganze, nicht negative Zahl"_s},
        {QStringList{u"--tarif"_s, u"Deutsche Telekom\\Inlandstarife\\City"_s}, u"Beginn fehlt"_s},
        {gut.mid(0, 5), u"fehlt der Wert"_s},
    };
    for (const Fall& f : faelle) {
        const Lauf l = starten(f.argumente);
        EXPECT_EQ(l.code, 2) << f.argumente.join(u' ').toStdString();
        EXPECT_TRUE(l.fehler.contains(f.meldung)) << l.fehler.toStdString();
        EXPECT_TRUE(l.ausgabe.isEmpty()) << l.ausgabe.toStdString();
    }
}

// ---- Internet tariffs ------------------------------------------------------

using tarimon::Geld;
using namespace tarimon::tarife;
using tarimon::tarife::test::Tarifdateien;

// Builds a provider row with closing day 1 and next closing date 1 July 2004, after the June start
// dates the tests use.
Providerzeile internettarif(const QString& name)
{
    Providerzeile p;
    p.Providername = name;
    p.Abschlusstag = 1;
    p.NächsterAbschlusstermin = QDate(2004, 7, 1);
    return p;
}

class KostenrechnerInternet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // bauen creates the profile's files; the streamed text reports why it failed.
        ASSERT_TRUE(dateien.bauen()) << dateien.fehler.toStdString();
        Providerzeile minuten = internettarif(u"Surfnet"_s);
        minuten.Verbindungsentgelt = *Geld::ausText(u"0.05"_s);
        Providerzeile volumen = internettarif(u"Volumen"_s);
        volumen.Flatrate = true;
        volumen.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(1048576);
        volumen.DatenvolumenEinheitPreis = 0.01f;
        Providerzeile komplett = internettarif(u"Komplett"_s);
        komplett.EnthältTelefongebühren = 1;
        Providerzeile gedeckelt = internettarif(u"Gedeckelt"_s);
        gedeckelt.Maximalgebühr = *Geld::ausText(u"0.25"_s);
        for (const Providerzeile& p : {minuten, volumen, komplett, gedeckelt})
            ASSERT_TRUE(dateien.providerEinfuegen(p).ok());
        // Surfnet, Komplett and Gedeckelt each get one weekday band all day. The cases below work
        // out to 0.01 a 60-second step for the first two and 0.03 for Gedeckelt.
        for (const auto& [name, jeStunde] :
             {std::pair{"Surfnet", u"0.60"_s}, std::pair{"Komplett", u"0.60"_s}, std::pair{"Gedeckelt", u"1.80"_s}}) {
            ASSERT_TRUE(dateien
                            .bandEinfuegen(Tariftage::Werktage, QString::fromLatin1(name),
                                           {0, 24, *Geld::ausText(jeStunde), 60, 60.0f})
                            .ok());
        }
    }

    // Appends the fixture's tariff database. argumente is taken by value, so the caller's list
    // stays unchanged.
    QStringList mit(QStringList argumente) const
    {
        return argumente << u"--tarifdatenbank"_s << dateien.tarifdatenbank();
    }

    Tarifdateien dateien;
};

TEST_F(KostenrechnerInternet, providergebuehrenAusDerTarifdatenbank)
{
    struct Fall {
        QStringList argumente;
        QString ausgabe;
    };
    // Surfnet, 125 s: 3 × 0.01 + 0.05 = 0.08. Komplett, 61 s: 2 × 0.01 with no telephone fee.
    // Gedeckelt, 600 s: ten steps of 0.03 would make 0.30, but eight make 0.24, so the ninth adds
    // only 0.01 and later steps add nothing.
    const Fall faelle[] = {
        // Internet tariff alone: three steps begun and the per-connection fee.
        {{u"--internettarif"_s, u"Surfnet"_s, u"--beginn"_s, u"2004-06-15T10:00:00"_s, u"--dauer"_s, u"125"_s},
         u"Einheiten: 1\nTelefongebühren: 0.0000\nProvidergebühren: 0.0800\nGebühren: 0.0800\nTarif: \n"_s},
        // The Internet tariff includes the telephone charges.
        {{u"--tarif"_s, u"Deutsche Telekom\\Inlandstarife\\City"_s, u"--internettarif"_s, u"Komplett"_s, u"--beginn"_s,
          u"2004-06-15T10:00:00"_s, u"--dauer"_s, u"61"_s},
         u"Einheiten: 2\nTelefongebühren: 0.0000\nProvidergebühren: 0.0200\nGebühren: 0.0200\nTarif: Komplett\n"_s},
        // 0.03 a step up to the cap of 0.25: the ninth step is charged only up to it.
        {{u"--internettarif"_s, u"Gedeckelt"_s, u"--beginn"_s, u"2004-06-15T10:00:00"_s, u"--dauer"_s, u"600"_s},
         u"Einheiten: 1\nTelefongebühren: 0.0000\nProvidergebühren: 0.2500\nGebühren: 0.2500\nTarif: \n"_s},
    };
    for (const Fall& f : faelle) {
        const Lauf l = starten(mit(f.argumente));
        EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
        EXPECT_EQ(l.ausgabe, f.ausgabe) << f.argumente.join(u' ').toStdString();
    }
}

TEST_F(KostenrechnerInternet, datenmengeVerteiltSichUeberDieVerbindung)
{
    // 3 MB received over 4 s: 0.75 MB a second. The free megabyte is used up
    // in the second second; the half megabyte beyond it begins the first
    // paid one, and each begun megabyte costs 0.01.
    const Lauf l = starten(mit({u"--tarif"_s, u"Deutsche Telekom\\Inlandstarife\\City"_s, u"--internettarif"_s,
                                u"Volumen"_s, u"--beginn"_s, u"2004-06-15T10:00:00"_s, u"--dauer"_s, u"4"_s,
                                u"--empfangen"_s, u"3145728"_s, u"--verlauf"_s}));
    EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
    // The running totals at the end of the four seconds are 0.75, 1.5, 2.25 and 3 MB. Beyond the
    // free megabyte that begins 0, 1, 2 and 2 paid megabytes. The telephone stays at one 90-second
    // Tag unit, whose count falls from 90.
    EXPECT_EQ(l.ausgabe, u"0\t1\t90\t0.0600\t0.0000\t0.0600\n"
                         "1\t1\t89\t0.0600\t0.0100\t0.0700\n"
                         "2\t1\t88\t0.0600\t0.0200\t0.0800\n"
                         "3\t1\t87\t0.0600\t0.0200\t0.0800\n"
                         "Einheiten: 1\nTelefongebühren: 0.0600\nProvidergebühren: 0.0200\nGebühren: 0.0800\n"
                         "Tarif: Tag\n"_s);
}

TEST_F(KostenrechnerInternet, volumenUeberDemFreivolumenKostetGleichViel)
{
    // Received in one second or spread over five minutes: each begun
    // megabyte beyond the free one costs 0.01, the first byte over it too.
    struct Fall {
        const char* empfangen;
        QString providergebuehren;
    };
    // 1048577 is one byte over the free 1048576 and begins one paid megabyte. 2621440 is 2.5 MB,
    // 1.5 over the free one, so two megabytes are begun.
    for (const Fall& f : {Fall{"1048577", u"0.0100"_s}, Fall{"2621440", u"0.0200"_s}}) {
        // Each amount is tried over 1 s and over 300 s, and the provider fee must match.
        for (const char* dauer : {"1", "300"}) {
            const Lauf l =
                starten(mit({u"--internettarif"_s, u"Volumen"_s, u"--beginn"_s, u"2004-06-15T10:00:00"_s, u"--dauer"_s,
                             QString::fromLatin1(dauer), u"--empfangen"_s, QString::fromLatin1(f.empfangen)}));
            EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
            EXPECT_TRUE(l.ausgabe.contains(u"Providergebühren: "_s + f.providergebuehren + u'\n'))
                << f.empfangen << " Bytes in " << dauer << " s:\n"
                << l.ausgabe.toStdString();
        }
    }
}

TEST_F(KostenrechnerInternet, fehlenderTarifOderDatei)
{
    const QStringList beginn = {u"--beginn"_s, u"2004-06-15T10:00:00"_s, u"--dauer"_s, u"60"_s};
    // An Internet tariff missing from the database is bad input and ends with code 2.
    Lauf l = starten(mit(QStringList{u"--internettarif"_s, u"Unbekannt"_s} + beginn));
    EXPECT_EQ(l.code, 2);
    EXPECT_TRUE(l.fehler.contains(u"Der Internet-Tarif \"Unbekannt\" ist in der Tarifdatenbank nicht eingerichtet."_s))
        << l.fehler.toStdString();
    l = starten(QStringList{u"--internettarif"_s, u"Surfnet"_s, u"--tarifdatenbank"_s,
                            dateien.profil.pfad(u"fehlt/TRProvider.dat"_s)} +
                beginn);
    // An unreadable tariff database ends with code 1 instead, and nothing is written to stdout.
    EXPECT_EQ(l.code, 1);
    EXPECT_TRUE(l.fehler.contains(u"konnte nicht gelesen werden"_s)) << l.fehler.toStdString();
    EXPECT_TRUE(l.ausgabe.isEmpty());
}

} // namespace

TEST_F(KostenrechnerInternet, telefongesellschaftAusDerVerbindungsdatenbank)
{
    // A carrier of the user's own connection database, priced as the counter
    // prices it: 60-second units at 0.06 on weekdays.
    {
        // The rows go into the fixture's connection database, whose handle ends with the block
        // before the program runs.
        auto db = tarimon::Datenbank::oeffnen(dateien.verbindungsdatenbank());
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->ausfuehren(u"INSERT INTO Carrier ([Carriername]) VALUES (?);"_s, {u"Sparfon"_s}).ok());
        ASSERT_TRUE(
            db->ausfuehren(u"INSERT INTO Tarifzonen ([Tarifzone], [Tariftyp], [Carriername]) VALUES (?, 1, ?);"_s,
                           {u"Fern"_s, u"Sparfon"_s})
                .ok());
        ASSERT_TRUE(db->ausfuehren(u"INSERT INTO [Tarifzeiten Werktage] ([Tarifzeit], [Carriername], [Tarifzone], "
                                   "[Beginn], [Ende], [Gebühren], [Zeiteinheit]) VALUES (?, ?, ?, ?, ?, ?, ?);"_s,
                                   {u"Immer"_s, u"Sparfon"_s, u"Fern"_s, tarimon::Wert::byte(0),
                                    tarimon::Wert::byte(24), *Geld::ausText(u"0.06"_s), 60.0f})
                        .ok());
    }
    // 150 s on Monday, 8 March 2004 begin three 60-second units: 3 × 0.06 = 0.18.
    const Lauf l = starten({u"--tarif"_s, u"Sparfon\\Inlandstarife\\Fern"_s, u"--beginn"_s, u"2004-03-08T10:00:00"_s,
                            u"--dauer"_s, u"150"_s, u"--datenbank"_s, dateien.verbindungsdatenbank()});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    EXPECT_TRUE(l.ausgabe.contains(u"Einheiten: 3\n"_s)) << l.ausgabe.toStdString();
    EXPECT_TRUE(l.ausgabe.contains(u"Telefongebühren: 0.1800\n"_s)) << l.ausgabe.toStdString();

    // Without the database the carrier is unknown.
    const Lauf ohne = starten({u"--tarif"_s, u"Sparfon\\Inlandstarife\\Fern"_s, u"--beginn"_s, u"2004-03-08T10:00:00"_s,
                               u"--dauer"_s, u"150"_s});
    // Without --datenbank the key is rejected like any unknown tariff key, with code 2.
    EXPECT_EQ(ohne.code, 2);
}

TEST(Kostenrechner, feiertageSpaetererJahreKostenWieEinSonntag)
{
    // Holidays of years after the built-in list follow its rules: Good Friday
    // 2025 in Germany and Corpus Christi 2027 in Austria cost what a Sunday
    // costs, not what the working day before them costs.
    struct Fall {
        QStringList tarif;
        const char* feiertag;
        const char* sonntag;
        const char* werktag;
    };
    // Each case gives the holiday, the Sunday of the same week and the working day before the
    // holiday.
    for (const Fall& f :
         {Fall{{u"--tarif"_s, u"Deutsche Telekom\\Inlandstarife\\City"_s}, "2025-04-18", "2025-04-13", "2025-04-17"},
          Fall{{u"--tarif"_s, u"PTA\\Inlandstarife\\Regionalzone"_s, u"--land"_s, u"at"_s},
               "2027-05-27",
               "2027-05-30",
               "2027-05-26"}}) {
        // Failures are labelled with the holiday date.
        SCOPED_TRACE(f.feiertag);
        // Returns the stdout of a 600-second call at 10:00 on the given date.
        const auto preis = [&](const char* tag) {
            return starten(f.tarif + QStringList{u"--beginn"_s, QString::fromLatin1(tag) + u"T10:00:00"_s, u"--dauer"_s,
                                                 u"600"_s})
                .ausgabe;
        };
        const QString feiertag = preis(f.feiertag);
        // A non-empty holiday output keeps two failed runs from comparing equal.
        EXPECT_FALSE(feiertag.isEmpty());
        EXPECT_EQ(feiertag, preis(f.sonntag));
        EXPECT_NE(feiertag, preis(f.werktag));
    }
}
