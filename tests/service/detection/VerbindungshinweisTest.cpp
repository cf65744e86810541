// The lines of the connection-detected notice.
#include "tests/service/detection/ErkennungTesthilfen.h"

using namespace tarimon;
using namespace tarimon::test;

// The minute counts sit on each switch point of the text. 3060 is 2880 plus 180 minutes, so it
// gives "2 Tagen und 3 h". 2881 has less than an hour left over, so only the days show. Exactly
// 2880 stays in hours ("48 h"). 60 stays in minutes, and 61 switches to "1 h, 1 min". 0 still
// reads "vor 1 min". A negative count gives an empty line.
TEST(VerbindungshinweisTest, LetzteVerbindung)
{
    const struct {
        std::int64_t minuten;
        const char* text;
    } faelle[] = {
        {3060, "Letzte Verbindung:  vor 2 Tagen und 3 h"},
        {2881, "Letzte Verbindung:  vor 2 Tagen"},
        {2880, "Letzte Verbindung:  vor 48 h"},
        {1470, "Letzte Verbindung:  vor 24 h, 30 min"},
        {90, "Letzte Verbindung:  vor 1 h, 30 min"},
        {61, "Letzte Verbindung:  vor 1 h, 1 min"},
        {60, "Letzte Verbindung:  vor 60 min"},
        {0, "Letzte Verbindung:  vor 1 min"},
        {-1, ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Verbindungshinweis::letzteVerbindungText(f.minuten), QString::fromUtf8(f.text)) << f.minuten;
}

// The second field is traced as the seconds left: 2·3600+5·60+30 = 7530 shows as "2 h, 5 min",
// with the 30 seconds dropped, and a single second rounds to nothing. A missing first field leaves
// the time line empty. For volume, 300 MB minus (100 MB + 1 byte) truncates to 199 with no base
// given. A base of 1000 divides decimally. Once a volume is set, it wins over the time: a used-up
// volume gives an empty line even with time left.
TEST(VerbindungshinweisTest, Kontingent)
{
    const std::int64_t mb = 1048576;
    const struct {
        const char* titel;
        Freikontingent k;
        const char* text;
    } faelle[] = {
        {"Freizeit übrig", {3600, 2 * 3600 + 5 * 60 + 30, {}, {}, {}}, "Übrige Freiminuten: 2 h, 5 min"},
        {"eine Sekunde ist nichts", {3600, 1, {}, {}, {}}, ""},
        {"keine Freizeit", {{}, 500, {}, {}, {}}, ""},
        {"Volumen binär", {{}, 0, 300 * mb, 0, 1024}, "Übriges Freivolumen: 300 MB"},
        {"Volumen ohne Basis", {{}, 0, 300 * mb, 100 * mb + 1, {}}, "Übriges Freivolumen: 199 MB"},
        {"Volumen dezimal", {{}, 0, 300'000'000, 0, 1000}, "Übriges Freivolumen: 300 MB"},
        {"Volumen verbraucht", {3600, 600, 300 * mb, 300 * mb, {}}, ""},
        {"Volumen geht der Zeit vor", {3600, 600, 10 * mb, {}, {}}, "Übriges Freivolumen: 10 MB"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Verbindungshinweis::kontingenttext(f.k), QString::fromUtf8(f.text)) << f.titel;
}

TEST(VerbindungshinweisTest, ZeilenFuerEinZiel)
{
    Testdaten daten;
    Testdaten::Provider aol;
    aol.mitTelefon = true;
    // 3000 seconds left shows below as "0 h, 50 min".
    aol.kontingent = Freikontingent{7200, 3000, {}, {}, {}};
    daten.providerHinzufuegen("AOL", aol);
    const QDateTime jetzt(QDate(2004, 1, 5), QTime(10, 0));
    // 90 minutes and 20 seconds ago: the 20 seconds are dropped, giving "1 h, 30 min".
    daten.letzteEnden["Arcor"] = jetzt.addSecs(-90 * 60 - 20);

    const auto mitTarif =
        Verbindungshinweis::erstellen("Arcor", "Deutsche Telekom\\Inlandstarife\\City", "AOL", daten, jetzt);
    EXPECT_EQ(mitTarif.txtConn, "Arcor");
    EXPECT_EQ(mitTarif.txtZone, "Deutsche Telekom  (City)");
    EXPECT_EQ(mitTarif.txtLetzteVerbindung, "Letzte Verbindung:  vor 1 h, 30 min");
    EXPECT_EQ(mitTarif.Label1, "Vantor Tarimon zeichnet die Verbindung auf...");

    // A tariff that includes the telephone charges leaves the tariff empty:
    // the free time shows instead.
    const auto ohneTarif = Verbindungshinweis::erstellen("AOL über die AOL-Software", "", "AOL", daten, jetzt);
    EXPECT_EQ(ohneTarif.txtZone, "Übrige Freiminuten: 0 h, 50 min");
    EXPECT_TRUE(ohneTarif.txtLetzteVerbindung.isEmpty());

    // With the database error set, only the connection name survives. The zone and last-connection
    // lines come back empty.
    daten.fehler = Fehler{fehlernr::DatenbankNichtGefunden, "fehlt"};
    const auto ohneDatenbank = Verbindungshinweis::erstellen("Arcor", "", "AOL", daten, jetzt);
    EXPECT_EQ(ohneDatenbank.txtConn, "Arcor");
    EXPECT_TRUE(ohneDatenbank.txtZone.isEmpty());
    EXPECT_TRUE(ohneDatenbank.txtLetzteVerbindung.isEmpty());
}
