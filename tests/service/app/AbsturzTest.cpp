// Kills the real Tarimon with SIGKILL at many moments of a recording on the
// simulated dial-up backend (while it counts, as a new recovery record appears,
// at once and a little after the hang-up; and while it counts with the line
// left up, as when only the service died), starts it again and checks that
// every connection is stored exactly once, at no less than the cost the
// recording last published before it died. What the recording publishes is
// what it writes to its recovery record in the state folder: the test reads
// that file from outside, as the restore does.
#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "service/recording/Wiederherstellungsdatei.h"
#include "tests/service/app/Dienstprozess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

using namespace tarimon;

namespace {

enum class Moment { Zaehlung, NeuerSatz, NachDemAuflegen, LeitungBleibt };

const char* name(Moment m)
{
    switch (m) {
    case Moment::Zaehlung:
        return "während der Zählung";
    case Moment::NeuerSatz:
        return "beim Schreiben eines Satzes";
    case Moment::NachDemAuflegen:
        return "nach dem Auflegen";
    case Moment::LeitungBleibt:
        return "während der Zählung, die Leitung bleibt";
    }
    return "";
}

struct Killpunkt {
    Moment moment;
    int verzoegerungMs; // after the hand-over, or after the hang-up
};

// Spread over the tick (700 ms) and over the end of the recording, where the
// last record, the row and the deletion of the record follow each other.
const Killpunkt Killpunkte[] = {
    {Moment::Zaehlung, 0},          {Moment::Zaehlung, 130},         {Moment::Zaehlung, 480},
    {Moment::Zaehlung, 1270},       {Moment::Zaehlung, 2350},        {Moment::NeuerSatz, 0},
    {Moment::NeuerSatz, 0},         {Moment::NeuerSatz, 0},          {Moment::NachDemAuflegen, 0},
    {Moment::NachDemAuflegen, 40},  {Moment::NachDemAuflegen, 120},  {Moment::NachDemAuflegen, 300},
    {Moment::NachDemAuflegen, 700}, {Moment::NachDemAuflegen, 1500}, {Moment::LeitungBleibt, 600},
    {Moment::LeitungBleibt, 1700},
};

class AbsturzTest : public test::Dienstprozess {
protected:
    QString zustandsordner = qEnvironmentVariable("XDG_STATE_HOME") + "/tarimon/";
    QProcess* dienst = nullptr;
    QString ausgabe; // everything the services wrote to stderr

    void SetUp() override
    {
        Dienstprozess::SetUp();
        Einstellungsspeicher speicher(einstellungsdatei());
        ASSERT_TRUE(speicher.schreiben("Phonebook", "RASConnection_Testnetz", "PTA\\Inlandstarife\\Online").ok());
        ASSERT_TRUE(speicher.schreiben("Phonebook", "RASProvider_Testnetz", "").ok());
    }

    // TRApp is started as the last step of the start-up: the stand-in on
    // PATH notes each start and so tells the test the start-up is through,
    // the restore included.
    int trAppStarts() const { return static_cast<int>(trAppAufrufe().size()); }

    void lesen()
    {
        if (dienst)
            ausgabe += QString::fromUtf8(dienst->readAllStandardError());
    }

    // Starts the service and waits until its start-up (with the restore) is through.
    void starten()
    {
        const int vorher = trAppStarts();
        dienst = &starte({}, true);
        const QDeadlineTimer frist(20000);
        while (trAppStarts() == vorher && !frist.hasExpired()) {
            dienst->waitForReadyRead(20);
            lesen();
        }
        ASSERT_GT(trAppStarts(), vorher) << ausgabe.toStdString();
    }

    void toeten()
    {
        lesen();
        dienst->kill(); // SIGKILL
        ASSERT_TRUE(dienst->waitForFinished(5000));
        lesen();
    }

    // Waits until the service's stderr holds `anzahl` lines with `teil`.
    bool warteAufZeilen(const QString& teil, int anzahl, int ms)
    {
        const QDeadlineTimer frist(ms);
        for (;;) {
            lesen();
            if (ausgabe.count(teil) >= anzahl)
                return true;
            if (frist.hasExpired())
                return false;
            dienst->waitForReadyRead(10);
        }
    }

    // The recovery record as it stands now: what the recording has published.
    std::optional<Wiederherstellungssatz> veroeffentlicht() const
    {
        QFile f(zustandsordner + "TRRestore.tmp");
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        auto s = Wiederherstellungssatz::dekodieren(f.readAll());
        return s.ok() ? std::optional(*s) : std::nullopt;
    }

    struct Zeile {
        QDateTime beginn;
        Geld gebuehren;
    };
    // Read only while the service is dead or idle: every look opens the file.
    std::vector<Zeile> zeilen() const
    {
        std::vector<Zeile> z;
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
        if (!db.ok())
            return z;
        auto rs = db->abfrage("SELECT Beginn, Gebühren FROM Verbindungen WHERE [Verbindung] = 'Testnetz' "
                              "ORDER BY Beginn");
        if (!rs.ok())
            return z;
        for (; !rs->eof(); (void)rs->naechsterDatensatz())
            z.push_back({rs->feld("Beginn")->datum(), rs->feld("Gebühren")->geld()});
        return z;
    }
};

} // namespace

TEST_F(AbsturzTest, KeineVerbindungGehtVerlorenOderWirdDoppeltGespeichert)
{
    sim({"eintrag-anlegen", "Testnetz", "--nummer", "0804001"});
    starten();
    // No summary: nobody could press its button here; the row is stored as
    // soon as the connection ends.
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("Options", "ShowZusammenfassung", "0").ok());

    std::map<QString, int> befunde;
    int mitten = 0;       // kills that found a write in progress
    int verbindungen = 0; // connections that must be stored
    for (const Killpunkt& k : Killpunkte) {
        SCOPED_TRACE(std::string(name(k.moment)) + " +" + std::to_string(k.verzoegerungMs) + " ms");
        const std::size_t vorher = zeilen().size();
        const int uebergaben = static_cast<int>(ausgabe.count("Aufzeichnung übergeben"));
        sim({"waehlen", "Testnetz"});
        sim({"daten", "4000", "90000"});
        ASSERT_TRUE(warteAufZeilen("Aufzeichnung übergeben", uebergaben + 1, 10000)) << ausgabe.toStdString();

        std::optional<Wiederherstellungssatz> letzter;
        const auto merken = [&] {
            if (auto s = veroeffentlicht(); s && (!letzter || s->gesamt >= letzter->gesamt))
                letzter = s;
        };
        bool aufgelegt = false;
        switch (k.moment) {
        case Moment::Zaehlung:
        case Moment::LeitungBleibt:
            QThread::msleep(static_cast<unsigned long>(k.verzoegerungMs));
            merken();
            break;
        case Moment::NeuerSatz: {
            // The recording writes its record to "TRRestore.tmp.neu" and
            // renames it: killed as soon as a write shows, or right after one.
            QThread::msleep(800);
            merken();
            const QFileInfo satz(zustandsordner + "TRRestore.tmp");
            const QDateTime stand = satz.exists() ? satz.lastModified() : QDateTime();
            const QDeadlineTimer frist(4000);
            bool gesehen = false;
            while (!frist.hasExpired() && !gesehen) {
                gesehen = QFileInfo::exists(zustandsordner + "TRRestore.tmp.neu");
                if (gesehen)
                    ++mitten;
                else
                    gesehen = QFileInfo(zustandsordner + "TRRestore.tmp").lastModified() != stand;
            }
            break;
        }
        case Moment::NachDemAuflegen:
            QThread::msleep(1200);
            merken();
            sim({"trennen", "Testnetz"});
            aufgelegt = true;
            QThread::msleep(static_cast<unsigned long>(k.verzoegerungMs));
            merken();
            break;
        }
        toeten();
        merken();
        const bool gespeichertVorDemTod = zeilen().size() > vorher;
        // The crash takes the line down with it, unless only the service died.
        const bool leitungBleibt = k.moment == Moment::LeitungBleibt;
        if (!aufgelegt && !leitungBleibt)
            sim({"trennen", "Testnetz"});

        const int wiederhergestellt = static_cast<int>(ausgabe.count("AutoSicherung wiederhergestellt!"));
        const int schonDa = static_cast<int>(ausgabe.count("AutoSicherung bereits gespeichert"));
        const int fortgesetzt = static_cast<int>(ausgabe.count("besteht noch; ihre Aufzeichnung wird"));
        starten();
        if (leitungBleibt) {
            // The line is still up: the new service goes on counting the same
            // connection from its start, and stores it once it ends.
            ASSERT_TRUE(warteAufZeilen("Aufzeichnung übergeben", uebergaben + 2, 10000)) << ausgabe.toStdString();
            QThread::msleep(1500);
            merken();
            sim({"trennen", "Testnetz"});
            const QDeadlineTimer frist(15000);
            while (zeilen().size() == vorher && !frist.hasExpired())
                QThread::msleep(300);
            lesen();
        }
        const std::vector<Zeile> nachher = zeilen();
        const bool musGespeichertSein = letzter.has_value() || gespeichertVorDemTod;
        if (musGespeichertSein)
            ++verbindungen;
        if (musGespeichertSein) {
            ASSERT_EQ(nachher.size(), vorher + 1) << ausgabe.toStdString();
        }
        ASSERT_LE(nachher.size(), vorher + 1) << ausgabe.toStdString();
        if (letzter && nachher.size() > vorher) {
            EXPECT_GE(nachher.back().gebuehren, letzter->gesamt);
            EXPECT_EQ(nachher.back().beginn, letzter->verbindungsbeginn);
        }
        EXPECT_FALSE(QFileInfo::exists(zustandsordner + "TRRestore.tmp"));
        EXPECT_FALSE(QFileInfo::exists(zustandsordner + "TRRestore.beschaedigt"));
        EXPECT_FALSE(ausgabe.contains("AutoSicherung nicht wiederhergestellt")) << ausgabe.toStdString();

        QString befund;
        if (ausgabe.count("besteht noch; ihre Aufzeichnung wird") > fortgesetzt)
            befund = "Leitung stand noch, Aufzeichnung fortgesetzt";
        else if (ausgabe.count("AutoSicherung wiederhergestellt!") > wiederhergestellt)
            befund = "wiederhergestellt";
        else if (ausgabe.count("AutoSicherung bereits gespeichert") > schonDa)
            befund = "Zeile war gespeichert, Satz noch da";
        else if (gespeichertVorDemTod)
            befund = "vor dem Tod gespeichert und aufgeräumt";
        else
            befund = "nichts veröffentlicht, nichts gespeichert";
        if (leitungBleibt && letzter) {
            EXPECT_EQ(befund, "Leitung stand noch, Aufzeichnung fortgesetzt") << ausgabe.toStdString();
        }
        ++befunde[QString::fromUtf8(name(k.moment)) + ": " + befund];
    }
    // Every row is a connection of its own.
    const std::vector<Zeile> alle = zeilen();
    for (std::size_t i = 1; i < alle.size(); ++i)
        EXPECT_LT(alle[i - 1].beginn, alle[i].beginn);

    std::cout << std::size(Killpunkte) << " Killpunkte, " << verbindungen << " veröffentlichte Verbindungen, " << mitten
              << " mitten im Schreiben getroffen\n";
    for (const auto& [text, anzahl] : befunde)
        std::cout << "  " << anzahl << " x " << text.toStdString() << '\n';

    dienst->terminate();
    ASSERT_TRUE(dienst->waitForFinished(15000));
}
