// The Internet tariffs over real database files built by the service's
// builders: rows read with their Nulls, bands by table and hour, the billing
// period written back, period sums from the connection records, base-fee
// rows, missing files; and a recording and a rollover that work on the files.
#include "TarifTesthilfen.h"
#include "Tarifdateien.h"

#include "common/datenbank/Datenbank.h"
#include "service/tariffs/InternettarifdatenDatenbank.h"
#include "service/tariffs/Providerliste.h"

#include <gtest/gtest.h>

namespace tarimon::tarife::test {
namespace {

const QString Surfnet = u"Surfnet"_s;

// Every test gets freshly built database files. The assertion in SetUp ends the test with the
// builder's error text if building fails, before any row is inserted.
class InternettarifDatenbank : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dateien.bauen()) << dateien.fehler.toStdString(); }

    // Builds a new database-backed source over both files on each call. Tests call it only after
    // inserting their rows through dateien.
    InternettarifdatenDatenbank quelle() const
    {
        return InternettarifdatenDatenbank(dateien.tarifdatenbank(), dateien.verbindungsdatenbank());
    }

    // The rows of a SELECT, fields joined by "|", amounts with four decimals.
    QStringList zeilen(const QString& datei, const QString& sql)
    {
        // Opens the file read-only. On an open or query failure it returns the single entry
        // "Fehler", so a comparison fails visibly instead of reading from an invalid set. A
        // currency field of 4.95 comes out as "4.9500", as the base-fee row below expects.
        QStringList ergebnis;
        auto db = Datenbank::oeffnen(datei, Oeffnungsart::NurLesen);
        if (!db.ok())
            return {u"Fehler"_s};
        auto satz = db->abfrage(sql);
        if (!satz.ok())
            return {u"Fehler"_s};
        while (!satz->eof()) {
            QStringList felder;
            for (int i = 0; i < satz->feldanzahl(); ++i) {
                const Wert w = *satz->feld(i);
                felder << (w.typ() == Feldtyp::Currency ? w.geld().toText(4) : w.text());
            }
            ergebnis << felder.join(u'|');
            (void)satz->naechsterDatensatz();
        }
        return ergebnis;
    }

    // Sets every column except Maximalgebühr, Flatrate and DatenvolumenZeitraumAngefallenBytes,
    // which the read test then expects back as Null or false. The byte amounts go through
    // Geld::ausGanzen because 5000000000 does not fit in 32 bits.
    static Providerzeile surfnet()
    {
        Providerzeile p;
        p.Providername = Surfnet;
        p.Freisekunden = 3600;
        p.Übrig = 1200;
        p.FreisekundenSekundengenau = true;
        p.Abschlusstag = 15;
        p.NächsterAbschlusstermin = QDate(2004, 7, 15);
        p.Verbindungsentgelt = geld("0.05");
        p.Grundgebühr = geld("4.95");
        p.EnthältTelefongebühren = 1;
        p.FeiertageWieWochenenden = 1;
        p.DatenvolumenZeitraumKontingentBytes = Geld::ausGanzen(5000000000);
        p.DatenvolumenEinheitPreis = 0.0125f;
        p.DatenvolumenEinheitBytes = Geld::ausGanzen(1000000);
        p.DatenvolumenUmfang = 2;
        p.DatenvolumenBasis = 1000;
        p.DatenvolumenAufrunden = Geld::ausGanzen(1);
        p.Nutzbarkeit = 1;
        return p;
    }

    // Puts the same amount into Providergebühren and Gebühren. Dauer is set here, so dauersumme
    // has durations to add. The provider defaults to Surfnet.
    static Verbindungszeile verbindung(const char* beginn, std::int32_t dauer, const char* gebuehren,
                                       std::int64_t gesendet, std::int64_t empfangen, const QString& provider = Surfnet)
    {
        Verbindungszeile v;
        v.Beginn = zeit(beginn);
        v.Dauer = dauer;
        v.Provider = provider;
        v.Providergebühren = geld(gebuehren);
        v.Gebühren = geld(gebuehren);
        v.DatenGesendet = Geld::ausGanzen(gesendet);
        v.DatenEmpfangen = Geld::ausGanzen(empfangen);
        return v;
    }

    Tarifdateien dateien;
};

TEST_F(InternettarifDatenbank, liestDieZeileMitIhrenNullwerten)
{
    const Providerzeile p = surfnet();
    ASSERT_TRUE(dateien.providerEinfuegen(p).ok());
    // A row holding only a name, to check that Null columns stay without a value instead of
    // turning into zeros.
    Providerzeile leer;
    leer.Providername = u"Leer"_s;
    ASSERT_TRUE(dateien.providerEinfuegen(leer).ok());
    InternettarifdatenDatenbank q = quelle();

    const auto gelesen = q.provider(u"surfnet"_s); // names match without regard to case
    ASSERT_TRUE(gelesen.ok()) << gelesen.fehler().beschreibung.toStdString();
    // ok() separates a read error from a successful read; has_value() then separates a found row
    // from an absent one.
    ASSERT_TRUE(gelesen->has_value());
    const Providerzeile& g = **gelesen;
    EXPECT_EQ(g.Providername, Surfnet);
    EXPECT_EQ(g.Freisekunden, 3600);
    EXPECT_EQ(g.Übrig, 1200);
    EXPECT_TRUE(g.FreisekundenSekundengenau);
    EXPECT_EQ(g.Abschlusstag, 15);
    EXPECT_EQ(g.NächsterAbschlusstermin, QDate(2004, 7, 15));
    EXPECT_EQ(g.Verbindungsentgelt, geld("0.05"));
    EXPECT_FALSE(g.Maximalgebühr.has_value());
    EXPECT_EQ(g.Grundgebühr, geld("4.95"));
    EXPECT_EQ(g.EnthältTelefongebühren, 1);
    EXPECT_FALSE(g.Flatrate);
    EXPECT_EQ(g.FeiertageWieWochenenden, 1);
    EXPECT_EQ(g.DatenvolumenZeitraumKontingentBytes, Geld::ausGanzen(5000000000));
    EXPECT_FALSE(g.DatenvolumenZeitraumAngefallenBytes.has_value());
    EXPECT_EQ(g.DatenvolumenEinheitPreis, 0.0125f);
    EXPECT_EQ(g.DatenvolumenEinheitBytes, Geld::ausGanzen(1000000));
    EXPECT_EQ(g.DatenvolumenUmfang, 2);
    EXPECT_EQ(g.DatenvolumenBasis, 1000);
    EXPECT_EQ(g.DatenvolumenAufrunden, Geld::ausGanzen(1));
    EXPECT_EQ(g.Nutzbarkeit, 1);

    const auto ohne = q.provider(u"Leer"_s);
    ASSERT_TRUE(ohne.ok());
    EXPECT_FALSE((*ohne)->Freisekunden.has_value());
    EXPECT_FALSE((*ohne)->Abschlusstag.has_value());
    EXPECT_FALSE((*ohne)->NächsterAbschlusstermin.has_value());
    EXPECT_FALSE((*ohne)->DatenvolumenEinheitPreis.has_value());
    // An unknown name is no error: the read succeeds and holds no row.
    EXPECT_FALSE(q.provider(u"Unbekannt"_s)->has_value());

    // Only tariffs with free time or a billing date take part in the rollover.
    const auto liste = q.providerMitAbrechnungszeitraum();
    ASSERT_TRUE(liste.ok());
    // Leer has neither free time nor a billing date, so exactly one row remains.
    ASSERT_EQ(liste->size(), 1);
    EXPECT_EQ((*liste)[0].Providername, Surfnet);
}

TEST_F(InternettarifDatenbank, baenderNachTabelleUndStunde)
{
    // The band fields are the start hour, end hour, fee, Zeiteinheit and Abrechnungstakt. Hour 8
    // falls in 0–9, but hour 9 already falls in 9–24, so the end hour is exclusive.
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Werktage, Surfnet, {0, 9, geld("0.60"), 60, 60.0f}).ok());
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Werktage, Surfnet, {9, 24, geld("0.90"), 60, std::nullopt}).ok());
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Wochenenden, Surfnet, {0, 24, geld("0.30"), 60, 3600.0f}).ok());
    InternettarifdatenDatenbank q = quelle();
    const struct {
        Tariftage tage;
        int stunde;
        const char* gebuehren;
        // A Null Abrechnungstakt is read back as nullopt here; the source does not substitute 60
        // for it.
        std::optional<float> takt;
    } faelle[] = {{Tariftage::Werktage, 8, "0.60", 60.0f},
                  {Tariftage::Werktage, 9, "0.90", std::nullopt},
                  {Tariftage::Werktage, 23, "0.90", std::nullopt},
                  {Tariftage::Wochenenden, 9, "0.30", 3600.0f}};
    for (const auto& f : faelle) {
        const auto band = q.providerband(f.tage, Surfnet, f.stunde);
        ASSERT_TRUE(band.ok());
        ASSERT_TRUE(band->has_value()) << f.stunde;
        EXPECT_EQ((*band)->Gebühren, geld(f.gebuehren)) << f.stunde;
        EXPECT_EQ((*band)->Abrechnungstakt, f.takt) << f.stunde;
        EXPECT_EQ((*band)->Zeiteinheit, 60);
    }
    // A provider without bands gives an empty result, not an error.
    EXPECT_FALSE(q.providerband(Tariftage::Werktage, u"Anderer"_s, 10)->has_value());
}

TEST_F(InternettarifDatenbank, zeitraumSchreibenUndSummieren)
{
    ASSERT_TRUE(dateien.providerEinfuegen(surfnet()).ok());
    ASSERT_TRUE(dateien.verbindungEinfuegen(verbindung("2004-06-14T23:59:00", 100, "7.00", 5, 5)).ok());
    ASSERT_TRUE(dateien.verbindungEinfuegen(verbindung("2004-06-15T00:00:00", 600, "0.40", 1000, 2000)).ok());
    ASSERT_TRUE(dateien.verbindungEinfuegen(verbindung("2004-07-01T18:00:00", 1200, "0.35", 100, 200)).ok());
    ASSERT_TRUE(dateien.verbindungEinfuegen(verbindung("2004-07-01T19:00:00", 60, "3.00", 9, 9, u"Anderer"_s)).ok());
    InternettarifdatenDatenbank q = quelle();

    // The sums start at 15 June 00:00 inclusive, so the midnight connection counts and the 23:59
    // one on 14 June does not. Fees: 0.40 + 0.35 = 0.75; volume: 1000+2000+100+200 = 3300,
    // received 2000+200 = 2200, sent 1000+100 = 1100. The other provider's 3.00 is left out.
    const QDate ab(2004, 6, 15);
    EXPECT_EQ(*q.providergebuehrenSeit(Surfnet, ab), geld("0.75"));
    EXPECT_EQ(*q.datenvolumenSeit(Surfnet, ab, Volumenumfang::GesendetUndEmpfangen), Geld::ausGanzen(3300));
    EXPECT_EQ(*q.datenvolumenSeit(Surfnet, ab, Volumenumfang::Empfangen), Geld::ausGanzen(2200));
    EXPECT_EQ(*q.datenvolumenSeit(Surfnet, ab, Volumenumfang::Gesendet), Geld::ausGanzen(1100));
    // A provider with no connections gets a zero amount, whereas dauersumme gives an empty
    // optional for it.
    EXPECT_EQ(*q.providergebuehrenSeit(u"Niemand"_s, ab), Geld());
    // The duration sum is not bounded by the period: 100 + 600 + 1200 = 1900 includes the 14 June
    // connection.
    EXPECT_EQ(*q.dauersumme(Surfnet), std::optional<std::int64_t>(1900));
    EXPECT_FALSE(q.dauersumme(u"Niemand"_s)->has_value());

    // Only the fields set in the update are written. An explicit zero for the volume is read back
    // as zero, not as Null.
    Providerfortschreibung a;
    a.NächsterAbschlusstermin = QDate(2004, 8, 15);
    a.DatenvolumenZeitraumAngefallenBytes = Geld();
    ASSERT_TRUE(q.providerFortschreiben(Surfnet, a).ok());
    const Providerzeile neu = **q.provider(Surfnet);
    EXPECT_EQ(neu.NächsterAbschlusstermin, QDate(2004, 8, 15));
    EXPECT_EQ(neu.DatenvolumenZeitraumAngefallenBytes, Geld());
    EXPECT_EQ(neu.Übrig, 1200); // not named, not touched
    EXPECT_EQ(neu.Abschlusstag, 15);
    // Updating a provider that has no row fails with KeinAktuellerDatensatz.
    EXPECT_EQ(q.providerFortschreiben(u"Niemand"_s, a).fehlernummer(), fehlernr::KeinAktuellerDatensatz);

    Grundgebuehrzeile g;
    g.Beginn = zeit("2004-07-15T00:00:01");
    g.Provider = Surfnet;
    g.Providergebühren = g.Gebühren = geld("4.95");
    g.Tarif = u"Monatsgrundgebühr"_s;
    ASSERT_TRUE(q.grundgebuehrEintragen(g).ok());
    // Booking the identical row a second time is refused with DoppelterSchluessel, and the query
    // below finds exactly one row.
    EXPECT_EQ(q.grundgebuehrEintragen(g).fehlernummer(), fehlernr::DoppelterSchluessel);
    // The date literal is in month/day order, so it selects 15 July.
    EXPECT_EQ(zeilen(dateien.verbindungsdatenbank(),
                     u"SELECT [Provider], [Providergebühren], [Gebühren], [Tarif] FROM [Verbindungen] "
                     "WHERE [Beginn] = #07/15/2004 00:00:01#;"_s),
              QStringList{u"Surfnet|4.9500|4.9500|Monatsgrundgebühr"_s});
}

TEST_F(InternettarifDatenbank, fehlendeDateienMeldenSich)
{
    // Both paths point into a folder that does not exist, so every read reports
    // DatenbankNichtGefunden.
    InternettarifdatenDatenbank ohneDateien(dateien.profil.pfad(u"fehlt/TRProvider.dat"_s),
                                            dateien.profil.pfad(u"fehlt/Tarimon530.mdb"_s));
    EXPECT_EQ(ohneDateien.provider(Surfnet).fehlernummer(), fehlernr::DatenbankNichtGefunden);
    EXPECT_EQ(ohneDateien.providergebuehrenSeit(Surfnet, QDate(2004, 6, 1)).fehlernummer(),
              fehlernr::DatenbankNichtGefunden);

    // Without a connection database: empty sums, and no base fee to book.
    ASSERT_TRUE(dateien.providerEinfuegen(surfnet()).ok());
    // Built over the tariff file alone: tariff rows still read, period sums give zero, the
    // duration sum is empty, and booking even an empty fee row fails with DatenbankNichtGefunden.
    InternettarifdatenDatenbank nurTarife(dateien.tarifdatenbank());
    EXPECT_TRUE(nurTarife.provider(Surfnet)->has_value());
    EXPECT_EQ(*nurTarife.providergebuehrenSeit(Surfnet, QDate(2004, 6, 1)), Geld());
    EXPECT_FALSE(nurTarife.dauersumme(Surfnet)->has_value());
    EXPECT_EQ(nurTarife.grundgebuehrEintragen({}).fehlernummer(), fehlernr::DatenbankNichtGefunden);
}

// Environment for Providerliste: every provider counts as assigned, and each booked base fee is
// collected in gebucht so the test can check its time and count.
struct Zuordnung : Providerumgebung {
    QList<Grundgebuehrzeile> gebucht;
    bool istZugeordnet(const QString&) override { return true; }
    void grundgebuehrGebucht(const Grundgebuehrzeile& g) override { gebucht.append(g); }
};

TEST_F(InternettarifDatenbank, grundgebuehrWeichtVerbindungenInIhrerSekundeAus)
{
    // Alpha's fee belongs at 00:00:01 and Beta's at 00:00:02 of 1 July, but
    // connections began in those seconds - one of them Alpha's own. Each fee
    // takes the next free second; a fee already there is Alpha's, not Beta's.
    for (const auto& [name, gebuehr] : {std::pair{u"Alpha"_s, "4.95"}, std::pair{u"Beta"_s, "9.90"}}) {
        Providerzeile p;
        p.Providername = name;
        p.Abschlusstag = 1;
        p.NächsterAbschlusstermin = QDate(2004, 7, 1);
        p.Grundgebühr = geld(gebuehr);
        ASSERT_TRUE(dateien.providerEinfuegen(p).ok());
    }
    Verbindungszeile alpha = verbindung("2004-07-01T00:00:01", 300, "0.12", 10, 20, u"Alpha"_s);
    alpha.Tarif = u"Alpha"_s;
    ASSERT_TRUE(dateien.verbindungEinfuegen(alpha).ok());
    // This connection has no Tarif, so the count of non-fee rows also covers the Is Null branch.
    ASSERT_TRUE(dateien.verbindungEinfuegen(verbindung("2004-07-01T00:00:02", 60, "0.06", 0, 0, u"Anderer"_s)).ok());

    InternettarifdatenDatenbank q = quelle();
    Zuordnung zuordnung;
    Providerliste liste(q, &zuordnung);
    // Lists only base-fee rows, ordered by Beginn, with Beginn formatted as day.month.year time.
    const auto gebuehren = [this] {
        return zeilen(dateien.verbindungsdatenbank(),
                      u"SELECT [Beginn], [Provider], [Providergebühren] FROM [Verbindungen] "
                      "WHERE [Tarif] = 'Monatsgrundgebühr' ORDER BY [Beginn];"_s);
    };
    // Alpha wants :01, which is taken, and :02, which is also taken, so it gets :03. Beta wants
    // :02 (taken) and then :03, which Alpha now holds, so it gets :04.
    const QStringList erwartet = {u"01.07.2004 00:00:03|Alpha|4.9500"_s, u"01.07.2004 00:00:04|Beta|9.9000"_s};

    // On 1 July both providers are due, so the run reports two changes.
    const Providerlistenlauf lauf = liste.ProviderlisteAktualisieren(QDate(2004, 7, 1));
    EXPECT_FALSE(lauf.fehler.has_value());
    EXPECT_EQ(lauf.wechsel.size(), 2);
    EXPECT_EQ(gebuehren(), erwartet);
    ASSERT_EQ(zuordnung.gebucht.size(), 2);
    EXPECT_EQ(zuordnung.gebucht[0].Beginn, zeit("2004-07-01T00:00:03"));
    EXPECT_EQ(zuordnung.gebucht[1].Beginn, zeit("2004-07-01T00:00:04"));
    // The connections keep their rows.
    EXPECT_EQ(zeilen(dateien.verbindungsdatenbank(),
                     u"SELECT Count(*) FROM [Verbindungen] WHERE [Tarif] Is Null OR [Tarif] <> 'Monatsgrundgebühr';"_s),
              QStringList{u"2"_s});

    // As after a pass that booked the fees but could not write the tariff
    // rows: the next pass finds the fees it booked and books nothing twice.
    Providerfortschreibung zurueck;
    // Setting the date back to 1 July makes both providers due again. The fees already at :03 and
    // :04 must be recognised, so neither the rows nor gebucht grow, while Beta's date still moves
    // on to 1 August.
    zurueck.NächsterAbschlusstermin = QDate(2004, 7, 1);
    ASSERT_TRUE(q.providerFortschreiben(u"Alpha"_s, zurueck).ok());
    ASSERT_TRUE(q.providerFortschreiben(u"Beta"_s, zurueck).ok());
    const Providerlistenlauf nochmal = liste.ProviderlisteAktualisieren(QDate(2004, 7, 1));
    EXPECT_FALSE(nochmal.fehler.has_value());
    EXPECT_EQ(nochmal.wechsel.size(), 2);
    EXPECT_EQ(gebuehren(), erwartet);
    EXPECT_EQ(zuordnung.gebucht.size(), 2);
    EXPECT_EQ((*q.provider(u"Beta"_s))->NächsterAbschlusstermin, QDate(2004, 8, 1));
}

TEST_F(InternettarifDatenbank, aufzeichnungWechseltDenZeitraumInDenDateien)
{
    // The billing date has come: the recording start books the base fee,
    // refills the free time and starts its sums at 15 June.
    Providerzeile p = surfnet();
    // The stored date equals the recording day, so loading starts a new period. Übrig 0 shows
    // whether the free time is refilled, and the 120 free seconds are not second-exact.
    p.NächsterAbschlusstermin = QDate(2004, 6, 15);
    p.EnthältTelefongebühren = 0;
    p.Übrig = 0;
    p.FreisekundenSekundengenau = false;
    p.Freisekunden = 120;
    p.Maximalgebühr = geld("20.00");
    ASSERT_TRUE(dateien.providerEinfuegen(p).ok());
    ASSERT_TRUE(dateien.bandEinfuegen(Tariftage::Werktage, Surfnet, {0, 24, geld("0.60"), 60, 60.0f}).ok());
    // The 9.00 connection on 14 June lies before the period and is not summed. The 0.30 connection
    // with 700 received bytes counts, so the fees come to 4.95 + 0.30 = 5.25 and the volume to
    // 700.
    ASSERT_TRUE(dateien.verbindungEinfuegen(verbindung("2004-06-14T20:00:00", 100, "9.00", 0, 0)).ok());
    ASSERT_TRUE(dateien.verbindungEinfuegen(verbindung("2004-06-15T08:00:00", 100, "0.30", 0, 700)).ok());

    InternettarifdatenDatenbank q = quelle();
    Zuordnung zuordnung;
    Providerliste pflege(q, &zuordnung);
    TarifdatenImSpeicher telefon;
    // The counter uses in-memory telephone data and this database source. The list passed to
    // InternettarifLaden lets the rollover be written back to the files.
    Kostenzaehler zaehler(telefon, q);
    Tarifauswahl auswahl;
    const QDateTime beginn = zeit("2004-06-15T10:00:00");
    ASSERT_TRUE(zaehler.InternettarifLaden(Surfnet, beginn, &pflege).ok());
    ASSERT_TRUE(zaehler.AufzeichnungEinrichten(auswahl, beginn).ok());

    const Internettarifzustand& i = zaehler.zustand().internet;
    EXPECT_EQ(i.provNächsterAbrechnungstermin, QDate(2004, 7, 15));
    EXPECT_EQ(i.ProvFreiminutenRest, 120);
    EXPECT_EQ(i.cProvGebührenZeitraum, geld("5.25")); // the new base fee and the morning's connection
    EXPECT_EQ(i.cTrafficAngefallenVorher, Geld::ausGanzen(700));
    ASSERT_EQ(zuordnung.gebucht.size(), 1);
    // The fee lands at 00:00:01 of the billing day because no connection began in that second.
    EXPECT_EQ(zuordnung.gebucht[0].Beginn, zeit("2004-06-15T00:00:01"));
    const Providerzeile gespeichert = **q.provider(Surfnet);
    EXPECT_EQ(gespeichert.Übrig, 120);
    EXPECT_EQ(gespeichert.NächsterAbschlusstermin, QDate(2004, 7, 15));
    EXPECT_EQ(gespeichert.DatenvolumenZeitraumAngefallenBytes, Geld());

    // Two free minutes, then the step price from the band.
    for (std::int32_t t = 0; t <= 120; ++t)
        zaehler.KostenBerechnen(t, beginn.addSecs(t), auswahl);
    EXPECT_EQ(zaehler.zustand().internet.ProvFreiminutenRest, -60);
    EXPECT_EQ(zaehler.zustand().ProvGebühren, geld("0.06"));
}

} // namespace
} // namespace tarimon::tarife::test
