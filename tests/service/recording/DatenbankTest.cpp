// The recording against a real connection database built by the service's
// own builder: the stored row field by field, a Beginn taken already, a
// missing or locked database and the recovery record, the sums of earlier
// connections and the auto-run programs of a target.
#include "service/database/Datenbankbauer.h"
#include "service/recording/DatenbankAufzeichnungsdaten.h"
#include "service/recording/DatenbankVerbindungsspeicher.h"
#include "service/recording/Verbindungsabschluss.h"
#include "tests/service/database/Datenbanktesthilfen.h"
#include "tests/service/recording/Aufzeichnungsattrappen.h"

#include <QFile>

using namespace tarimon;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;

namespace {

// Turns a literal written with a point, such as "0.18", into money; only used with literals that
// parse.
Geld geld(const char* text)
{
    return *Geld::ausText(QString::fromLatin1(text));
}

// The service's answer to a missing database: build a new one.
class AnbindungMitBauer : public tarimon::test::AnbindungImTest {
public:
    explicit AnbindungMitBauer(Datenbankumgebung& u) : m_u(u) {}
    bool datenbankNeuAnlegen() override
    {
        ++datenbankAngelegt;
        QString pfad;
        return Datenbankbauer(m_u).BuildNewDB(pfad, true).ok();
    }

private:
    Datenbankumgebung& m_u;
};

// Each test starts from a freshly built connection database. The store, the recovery file and the
// link all work on that same profile.
class Verbindungsdatenbank : public DatenbankdienstTest {
protected:
    void SetUp() override
    {
        QString pfad;
        ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
    }

    // Holds the database path and options; the file itself is built in SetUp.
    DatenbankVerbindungsspeicher speicher{verbindungsdatenbank(), {}, optionen()};
    Wiederherstellungsdatei datei{profil.pfad(QStringLiteral("state/tarimon/"))};
    AnbindungMitBauer anbindung{umgebung};
    tarimon::test::BausteineImTest bausteine;
    Verbindungskontext verbindung;

    // A closing step over the fixture's store, recovery file, settings, scripted dialogs, link and
    // subsystem fakes.
    Verbindungsabschluss abschluss()
    {
        return Verbindungsabschluss({speicher, datei, einstellungen, dialoge, anbindung, bausteine, verbindung, nullptr,
                                     std::chrono::milliseconds(100)});
    }

    // One finished connection from 09:00:00 to 09:02:05. That is 125 seconds, matching `dauer` and
    // `sDauer`, with a fee of 0.18 over 3 units.
    static Zusammenfassungsdaten daten()
    {
        Zusammenfassungsdaten d;
        d.beginn = QDateTime(QDate(2004, 1, 5), QTime(9, 0));
        d.ende = QDateTime(QDate(2004, 1, 5), QTime(9, 2, 5));
        d.dauer = 125;
        d.sDauer = QStringLiteral("2 Minuten,  5 Sekunden");
        d.varVerbGebühren = geld("0.18");
        d.Verbindungseinheiten = 3;
        d.verbindungsname = QStringLiteral("Büro \"Nord\"");
        d.Tarifzone = QStringLiteral("City");
        d.Carrier = QStringLiteral("Deutsche Telekom");
        d.sTarifverlauf = QStringLiteral("Vormittag");
        return d;
    }

    // Writes a recovery record with the same Beginn as daten(). Tests check that a successful
    // store deletes it and a failed one leaves it.
    void wiederherstellungssatzAnlegen()
    {
        Wiederherstellungssatz s;
        s.verbindungsbeginn = QDateTime(QDate(2004, 1, 5), QTime(9, 0));
        s.geschrieben = s.verbindungsbeginn;
        ASSERT_TRUE(datei.schreiben(s).ok());
    }

    // Every stored row ordered by Beginn, with fields joined by '|' and NULL shown as "Null".
    QStringList verbindungen()
    {
        return zeilen(verbindungsdatenbank(),
                      QStringLiteral("SELECT Beginn, Ende, Gebühren, Telefongebühren, Providergebühren, Provider, "
                                     "DauerStr, Dauer, DatenEmpfangen, DatenGesendet, DatenGesamt, Kategorien, "
                                     "Einheiten, Tarifzone, Carriername, Verbindung, [IP-Adresse], Tarif, Kommentar "
                                     "FROM Verbindungen ORDER BY Beginn"));
    }
};

} // namespace

// The first row fills every optional field; the second clears them to show they become NULL.
// Telefongebühren is derived: 0,18 minus the provider fee 0,05 gives 0,13, and with no provider it
// is the full 0,18. An empty comment is stored as an empty string, not NULL.
TEST_F(Verbindungsdatenbank, DieZeileTraegtJedesFeldOderNull)
{
    Zusammenfassungsdaten d = daten();
    d.provName = QStringLiteral("Surf");
    d.ProvGebühren = geld("0.05");
    d.cDatenGesendet = Geld::ausGanzen(1000);
    // Five billion bytes are beyond a 32-bit range, and the row keeps the value whole.
    d.cDatenEmpfangen = Geld::ausGanzen(5000000000LL);
    d.cGesamtTrafficVerbindungAufgerundet = Geld::ausGanzen(5000001000LL);
    d.sIPAdresse = QStringLiteral("192.0.2.7");
    Zusammenfassungseingaben e;
    e.kategorien = {"Arbeit", "Privat"};
    e.kommentar = QStringLiteral("Rechnung");
    ASSERT_TRUE(speicher.hinzufuegen(Verbindungsdatensatz::erstellen(d, e)).ok());

    // Moving the start by an hour avoids the duplicate key; Ende stays 09:02:05.
    d.beginn = d.beginn.addSecs(3600);
    d.provName.clear();
    d.ProvGebühren = Geld();
    d.cDatenGesendet = d.cDatenEmpfangen = d.cGesamtTrafficVerbindungAufgerundet = Geld();
    d.Tarifzone.clear();
    d.verbindungsname.clear();
    d.sTarifverlauf.clear();
    ASSERT_TRUE(speicher.hinzufuegen(Verbindungsdatensatz::erstellen(d, {})).ok());

    EXPECT_EQ(verbindungen(),
              (QStringList{
                  "05.01.2004 09:00:00|05.01.2004 09:02:05|0,18|0,13|0,05|Surf|2 Minuten,  5 Sekunden|125|5000000000|"
                  "1000|5000001000|Arbeit, Privat|3|City|Deutsche Telekom|Büro \"Nord\"|192.0.2.7|Vormittag|Rechnung",
                  "05.01.2004 10:00:00|05.01.2004 09:02:05|0,18|0,18|Null|Null|2 Minuten,  5 Sekunden|125|Null|Null|"
                  "Null|Null|3|Null|Deutsche Telekom|Null|Null|Null|",
              }));
}

// Each text is cut to 50 characters: 60, 70 and 55 characters all come back as 50.
TEST_F(Verbindungsdatenbank, UeberlangeNamenWerdenAufIhrFeldGekuerzt)
{
    // Names of Internet tariffs, carriers and zones come from tariff files
    // and the user; one wider than its field must not cost the whole row.
    Zusammenfassungsdaten d = daten();
    d.provName = QString(60, u'p');
    d.ProvGebühren = geld("0.05");
    d.Carrier = QString(70, u'c');
    d.Tarifzone = QString(55, u'z');
    ASSERT_TRUE(speicher.hinzufuegen(Verbindungsdatensatz::erstellen(d, {})).ok());
    EXPECT_EQ(
        zeilen(verbindungsdatenbank(), QStringLiteral("SELECT Provider, Carriername, Tarifzone FROM Verbindungen")),
        QStringList{QString(50, u'p') + u'|' + QString(50, u'c') + u'|' + QString(50, u'z')});
}

// A direct second write with the same Beginn fails with DoppelterSchluessel. The closing step
// instead stores the row one second later, at 09:00:01, and deletes the recovery file, so both
// rows exist.
TEST_F(Verbindungsdatenbank, DoppelterBeginnBleibtErhalten)
{
    ASSERT_TRUE(speicher.hinzufuegen(Verbindungsdatensatz::erstellen(daten(), {})).ok());
    EXPECT_EQ(speicher.hinzufuegen(Verbindungsdatensatz::erstellen(daten(), {})).fehlernummer(),
              fehlernr::DoppelterSchluessel);

    wiederherstellungssatzAnlegen();
    const Abschlussergebnis r = abschluss().abschliessen(daten(), {}, false, QDate(2004, 1, 5));
    ASSERT_TRUE(r.gespeichert);
    EXPECT_EQ(r.gespeichert->Beginn, QDateTime(QDate(2004, 1, 5), QTime(9, 0, 1)));
    EXPECT_EQ(verbindungen().size(), 2);
    EXPECT_FALSE(datei.vorhanden());
}

// With the file gone, a direct write reports DatenbankNichtGefunden. The closing step asks the
// link exactly once to build a database, then stores the row there.
TEST_F(Verbindungsdatenbank, FehlendeDatenbankWirdNeuAngelegt)
{
    ASSERT_TRUE(QFile::remove(verbindungsdatenbank()));
    EXPECT_EQ(speicher.hinzufuegen(Verbindungsdatensatz::erstellen(daten(), {})).fehlernummer(),
              fehlernr::DatenbankNichtGefunden);
    wiederherstellungssatzAnlegen();
    ASSERT_TRUE(abschluss().abschliessen(daten(), {}, false, QDate(2004, 1, 5)).gespeichert);
    EXPECT_EQ(anbindung.datenbankAngelegt, 1);
    EXPECT_EQ(verbindungen().size(), 1);
    EXPECT_FALSE(datei.vorhanden());
}

// A second open connection holds the database while the store waits only 20 ms. The scripted
// dialog accepts the message carrying error 3045. Nothing is stored, the recovery file stays, and
// the table is still empty after the other connection closes.
TEST_F(Verbindungsdatenbank, GesperrteDatenbankLaesstDieAutoSicherungStehen)
{
    wiederherstellungssatzAnlegen();
    auto andere = tarimon::Datenbank::oeffnen(verbindungsdatenbank());
    ASSERT_TRUE(andere.ok());
    DatenbankVerbindungsspeicher kurz(verbindungsdatenbank(), {}, Datenbankoptionen{{}, std::chrono::milliseconds(20)});
    Verbindungsabschluss a({kurz, datei, einstellungen, dialoge, anbindung, bausteine, verbindung, nullptr,
                            std::chrono::milliseconds(100)});
    dialoge.antworte(Antwort::Ok, "(Fehlernummer: 3045)");
    EXPECT_FALSE(a.abschliessen(daten(), {}, false, QDate(2004, 1, 5)).gespeichert);
    EXPECT_TRUE(datei.vorhanden());
    andere->schliessen();
    EXPECT_TRUE(verbindungen().isEmpty());
}

// Today, 7 January 2004: 0.60 + 0.06 = 0.66 over 600 + 60 = 660 seconds. The unfinished 11:00 row
// is left out. Week 5 to 12 January: 0.66 + 1.00 = 1.66. January: 1.66 + 0.50 + 2.00 = 4.16, since
// the unfinished row counts here and 30 December does not.
TEST_F(Verbindungsdatenbank, SummenFruehererVerbindungen)
{
    const QString einfuegen =
        QStringLiteral("INSERT INTO Verbindungen (Beginn, Ende, Gebühren, Dauer) VALUES (?, ?, ?, ?)");
    const auto zeile = [&](QDateTime beginn, QDateTime ende, const char* gebuehren, int dauer) {
        ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), einfuegen,
                                        {Wert(beginn), Wert(ende), Wert(geld(gebuehren)), Wert(dauer)})));
    };
    const QDate heute(2004, 1, 7); // a Wednesday
    uhr.stellen(QDateTime(heute, QTime(12, 0)));
    zeile(QDateTime(heute, QTime(8, 0)), QDateTime(heute, QTime(8, 10)), "0.60", 600);
    zeile(QDateTime(heute, QTime(9, 0)), QDateTime(heute, QTime(9, 1)), "0.06", 60);
    zeile(QDateTime(heute, QTime(11, 0)), QDateTime(), "0.50", 0); // unfinished
    zeile(QDateTime(QDate(2004, 1, 5), QTime(9, 0)), QDateTime(QDate(2004, 1, 5), QTime(9, 1)), "1.00", 60); // Monday
    zeile(QDateTime(QDate(2004, 1, 2), QTime(9, 0)), QDateTime(QDate(2004, 1, 2), QTime(9, 1)), "2.00",
          60); // last week
    zeile(QDateTime(QDate(2003, 12, 30), QTime(9, 0)), QDateTime(QDate(2003, 12, 30), QTime(9, 1)), "4.00", 60);

    DatenbankAufzeichnungsdaten d(verbindungsdatenbank(), {}, optionen());
    const auto tag = d.summeHeute();
    ASSERT_TRUE(gelungen(tag));
    EXPECT_EQ(tag->gebuehren, geld("0.66"));
    EXPECT_EQ(tag->dauer, 660);
    const auto woche = d.summeZwischen(QDate(2004, 1, 5), QDate(2004, 1, 12));
    ASSERT_TRUE(gelungen(woche));
    EXPECT_EQ(*woche, geld("1.66"));
    const auto monat = d.summeImMonat(1, 2004);
    ASSERT_TRUE(gelungen(monat));
    EXPECT_EQ(*monat, geld("4.16")); // the unfinished row counts in the month

    // A month without rows sums to zero money rather than failing.
    const auto leer = d.summeImMonat(2, 2004);
    ASSERT_TRUE(gelungen(leer));
    EXPECT_EQ(*leer, Geld());
    ASSERT_TRUE(QFile::remove(verbindungsdatenbank()));
    EXPECT_EQ(d.summeHeute().fehlernummer(), fehlernr::DatenbankNichtGefunden);
}

// Only rows whose Verbindung equals the asked name exactly are returned, so the row for "Büro" is
// left out. Each field comes back as stored.
TEST_F(Verbindungsdatenbank, AutostartprogrammeDesZiels)
{
    const QString einfuegen = QStringLiteral(
        "INSERT INTO [Ausführen] (Programm, Startschalter, Fenstermodus, Verbindung) VALUES (?, ?, ?, ?)");
    ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), einfuegen,
                                    {"/usr/bin/mailer", "-x *#+ ++++30", Wert::byte(1), "Büro \"Nord\""})));
    ASSERT_TRUE(
        gelungen(ausfuehren(verbindungsdatenbank(), einfuegen, {"/usr/bin/andere", "", Wert::byte(0), "Büro"})));
    DatenbankAufzeichnungsdaten d(verbindungsdatenbank(), {}, optionen());
    const auto z = d.autostartzeilen(QStringLiteral("Büro \"Nord\""));
    ASSERT_TRUE(gelungen(z));
    ASSERT_EQ(z->size(), 1);
    EXPECT_EQ(z->at(0).Programm, "/usr/bin/mailer");
    EXPECT_EQ(z->at(0).Startschalter, "-x *#+ ++++30");
    EXPECT_EQ(z->at(0).Fenstermodus, 1);

    // A database without the table: the builder is asked once, and the
    // question repeated when it built something.
    ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), QStringLiteral("DROP TABLE [Ausführen]"))));
    // The builder answers false, so the query fails with EingabetabelleFehlt after one call.
    int gebaut = 0;
    DatenbankAufzeichnungsdaten ohneBauer(verbindungsdatenbank(), {}, optionen(), [&] {
        ++gebaut;
        return false;
    });
    EXPECT_EQ(ohneBauer.autostartzeilen(QStringLiteral("Büro")).fehlernummer(), fehlernr::EingabetabelleFehlt);
    EXPECT_EQ(gebaut, 1);
    // This builder replaces the file with a new database and answers true. The query is repeated
    // and finds an empty table, which makes two builder calls in all.
    DatenbankAufzeichnungsdaten mitBauer(verbindungsdatenbank(), {}, optionen(), [&] {
        ++gebaut;
        QString pfad;
        return QFile::remove(verbindungsdatenbank()) && Datenbankbauer(umgebung).BuildNewDB(pfad, true).ok();
    });
    const auto neu = mitBauer.autostartzeilen(QStringLiteral("Büro"));
    ASSERT_TRUE(gelungen(neu));
    EXPECT_TRUE(neu->isEmpty());
    EXPECT_EQ(gebaut, 2);
}
