// A whole connection through the real Tarimon on the simulated backend:
// detected (through the first-contact wizard when the entry is new), counted
// with a faster clock across a tariff hour, hung up and stored; the stored
// row must be what the Kostenrechner computes for the same tariff, start and
// duration, since both run the same tariff engine.
#include "common/datenbank/Datenbank.h"
#include "tests/service/app/Dienstprozess.h"

#include <QFile>
#include <QThread>

#include <cstdlib>

using namespace tarimon;

namespace {

const QString Online = QStringLiteral("PTA\\Inlandstarife\\Online");
// Units of 22.71 s in business time and 27.27 s after six in the evening.
const QString Mobilfunk = QStringLiteral("PTA\\Mobiltarife\\Mobilfunk 1");
// Minutes at 0.122 on working days until six in the evening, then at 0.061.
const QString Deutschland = QStringLiteral("Deutsche Telekom\\Inlandstarife\\Deutschland");

class AufzeichnungProgrammTest : public test::Dienstprozess {
protected:
    QStringList kostenrechner(const QStringList& argumente)
    {
        QProcess p;
        p.start(KOSTENRECHNER, argumente);
        EXPECT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // The stored row of the connection carries the figures of the
    // recording's last tick, which lies at most one tick (0.7 s, here 2.8 s
    // on the fast clock) before the end: the Kostenrechner must give exactly
    // these figures for a call that lasts until one of the seconds of that
    // last stretch.
    void stimmtMitDemKostenrechnerUeberein(const QString& verbindung, const QString& tarif, const QString& land)
    {
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
        ASSERT_TRUE(db.ok());
        auto satz = db->abfrage("SELECT [Beginn], [Dauer], [Gebühren], [Telefongebühren], [Einheiten], [Tarif] "
                                "FROM Verbindungen WHERE [Verbindung] = ?;",
                                {verbindung});
        ASSERT_TRUE(satz.ok() && !satz->eof());
        const auto feld = [&](const char* name) { return *satz->feld(QString::fromUtf8(name)); };
        const qint64 dauer = feld("Dauer").ganzzahl();
        const QString zeile =
            QStringLiteral("Einheiten: %1|Telefongebühren: %2|Providergebühren: 0.0000|"
                           "Gebühren: %3|Tarif: %4")
                .arg(feld("Einheiten").ganzzahl())
                .arg(feld("Telefongebühren").geld().toText(4), feld("Gebühren").geld().toText(4), feld("Tarif").text());
        QStringList gerechnet;
        for (qint64 bis = dauer - 3; bis <= dauer + 1; ++bis) {
            gerechnet << kostenrechner({"--tarif", tarif, "--land", land, "--beginn",
                                        feld("Beginn").datum().toString(Qt::ISODate), "--dauer", QString::number(bis)})
                             .join('|');
        }
        EXPECT_TRUE(gerechnet.contains(zeile)) << "gespeichert: " << zeile.toStdString() << "\nKostenrechner:\n"
                                               << gerechnet.join('\n').toStdString();
        EXPECT_GT(feld("Gebühren").geld(), Geld());
    }
};

} // namespace

TEST_F(AufzeichnungProgrammTest, GespeicherteVerbindungStimmtMitDemKostenrechnerUeberein)
{
    // Four times as fast, from shortly before six in the evening of a
    // Thursday: the connection runs into the next tariff hour.
    umgebung.insert("TARIMON_ZEITRAFFER", "4");
    umgebung.insert("TARIMON_STARTZEIT", "2004-07-01T17:59:00");
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Testnetz", Mobilfunk).ok());
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});

    QProcess& dienst = dienstOhneZusammenfassung();
    QString ausgabe;
    sim({"waehlen", "Testnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 15000), 1) << ausgabe.toStdString();
    QThread::msleep(8000);
    sim({"daten", "123456", "7890123", "--eintrag", "Testnetz"});
    QThread::msleep(10000);
    sim({"trennen", "Testnetz"});
    ASSERT_TRUE(verbindungenGespeichert("Testnetz", 1)) << ausgabe.toStdString();

    {
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
        ASSERT_TRUE(db.ok());
        auto satz = db->abfrage("SELECT [Beginn], [Ende], [Dauer], [DatenGesendet], [DatenEmpfangen], [DatenGesamt], "
                                "[Carriername], [Tarifzone] FROM Verbindungen WHERE [Verbindung] = ?;",
                                {"Testnetz"});
        ASSERT_TRUE(satz.ok() && !satz->eof());
        const auto feld = [&](const char* name) { return *satz->feld(QString::fromUtf8(name)); };
        const QDateTime beginn = feld("Beginn").datum();
        const QDateTime ende = feld("Ende").datum();
        const qint64 dauer = feld("Dauer").ganzzahl();
        // Counted on the service's fast clock: about 72 s of connection in 18 s.
        EXPECT_GE(beginn, QDateTime(QDate(2004, 7, 1), QTime(17, 59, 0)));
        EXPECT_GE(dauer, 50);
        EXPECT_LE(dauer, 150);
        // Whole seconds between the two instants, which the row keeps cut to seconds.
        EXPECT_LE(std::abs(beginn.secsTo(ende) - dauer), 1);
        EXPECT_EQ(feld("Carriername").text(), "PTA");
        EXPECT_EQ(feld("Tarifzone").text(), "Mobilfunk 1");
        // The byte counters of the connection, as the dial-up port reported them.
        EXPECT_EQ(feld("DatenGesendet").geld(), Geld::ausGanzen(123456));
        EXPECT_EQ(feld("DatenEmpfangen").geld(), Geld::ausGanzen(7890123));
        EXPECT_EQ(feld("DatenGesamt").geld(), Geld::ausGanzen(123456 + 7890123));
    }
    stimmtMitDemKostenrechnerUeberein("Testnetz", Mobilfunk, "at");

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}

TEST_F(AufzeichnungProgrammTest, StundenwechselAuchWennKeinTickAufDieEinheitsgrenzeFaellt)
{
    // Four times as fast, one tick covers 2.8 s of the clock and mostly
    // skips the second in which the first minute after six in the evening
    // ends: the cheaper "Freizeit" begins with that minute all the same.
    umgebung.insert("TARIMON_LAND", "de_DE");
    umgebung.insert("TARIMON_ZEITRAFFER", "4");
    umgebung.insert("TARIMON_STARTZEIT", "2004-06-15T17:59:00"); // a Tuesday
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Fernnetz", Deutschland).ok());
    sim({"eintrag-anlegen", "Fernnetz", "--nummer", "030123456"});

    QProcess& dienst = dienstOhneZusammenfassung();
    QString ausgabe;
    sim({"waehlen", "Fernnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 15000), 1) << ausgabe.toStdString();
    QThread::msleep(28000);
    sim({"trennen", "Fernnetz"});
    ASSERT_TRUE(verbindungenGespeichert("Fernnetz", 1)) << ausgabe.toStdString();

    {
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
        ASSERT_TRUE(db.ok());
        auto satz = db->abfrage("SELECT [Beginn], [Tarif] FROM Verbindungen WHERE [Verbindung] = ?;", {"Fernnetz"});
        ASSERT_TRUE(satz.ok() && !satz->eof());
        // Begun before six; about 110 s of connection in 28 s reach well
        // beyond the end of the minute running at six.
        EXPECT_LT(satz->feld("Beginn")->datum(), QDateTime(QDate(2004, 6, 15), QTime(18, 0, 0)));
        EXPECT_EQ(satz->feld("Tarif")->text(), "Tag, Freizeit");
    }
    stimmtMitDemKostenrechnerUeberein("Fernnetz", Deutschland, "de");

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}

TEST_F(AufzeichnungProgrammTest, NeuerEintragWirdUeberDenAssistentenEingerichtet)
{
    // Nobody sits at the screen: the wizard takes its answers from the file.
    QFile antworten(profil.pfad("antworten.txt"));
    ASSERT_TRUE(antworten.open(QIODevice::WriteOnly));
    antworten.write(QStringLiteral("# Testnetz wird mit dem Online-Tarif aufgezeichnet\n"
                                   "DfueZiel.Aufzeichnen=Ja\nDfueZiel.Tarif=%1\n")
                        .arg(Online)
                        .toUtf8());
    antworten.close();
    umgebung.insert("TARIMON_ANTWORTDATEI", antworten.fileName());
    sim({"eintrag-anlegen", "Neuland", "--nummer", "0804001"});

    QProcess& dienst = dienstOhneZusammenfassung();
    QString ausgabe;
    const QString uebergabe = QStringLiteral("Aufzeichnung übergeben: Verbindung „Neuland“, Tarif „%1“").arg(Online);
    sim({"waehlen", "Neuland"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, uebergabe, 1, 15000), 1) << ausgabe.toStdString();
    // The answers are stored as the wizard stores them: the next connection
    // is recognised without asking.
    Einstellungsspeicher speicher(einstellungsdatei());
    EXPECT_EQ(speicher.lesen("Phonebook", "RASConnection_Neuland"), Online);

    sim({"trennen", "Neuland"});
    ASSERT_TRUE(verbindungenGespeichert("Neuland", 1)) << ausgabe.toStdString();
    QThread::msleep(1500);
    sim({"waehlen", "Neuland"});
    EXPECT_EQ(zeilenMit(dienst, ausgabe, uebergabe, 2, 15000), 2) << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains("Antwortdatei passt nicht")) << ausgabe.toStdString();

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}
