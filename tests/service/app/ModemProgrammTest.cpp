// The modem line watcher in the real Tarimon on the simulated modem: a
// carrier switched on with tarimon-sim is recorded under the default modem
// destination and stored when the carrier drops.
#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "tests/service/app/Dienstprozess.h"

#include <QThread>

using namespace tarimon;

namespace {

const QString Mobilfunk = QStringLiteral("PTA\\Mobiltarife\\Mobilfunk 1");

class ModemProgrammTest : public test::Dienstprozess {
protected:
    // The first start writes CheckModem and ModemPort as "off"; the modem
    // settings go in after it, and the next start reads them.
    Einstellungsspeicher modemEinschalten(bool zielErfragen, bool tarifBestaetigen)
    {
        QProcess& erster = dienstOhneZusammenfassung();
        erster.terminate();
        EXPECT_TRUE(erster.waitForFinished(10000));
        Einstellungsspeicher speicher(einstellungsdatei());
        EXPECT_TRUE(speicher.schreiben("Options", "CheckModem", "1").ok());
        EXPECT_TRUE(speicher.schreiben("Options", "ModemPort", "COM1").ok());
        EXPECT_TRUE(speicher.schreiben("Options", "AskForModemDestination", zielErfragen ? "1" : "0").ok());
        EXPECT_TRUE(speicher.schreiben("Options", "ConfirmModemZone", tarifBestaetigen ? "1" : "0").ok());
        return speicher;
    }
};

} // namespace

TEST_F(ModemProgrammTest, TraegerAnUndAusSpeichertEineVerbindungZumStandardziel)
{
    Einstellungsspeicher speicher = modemEinschalten(false, true);
    ASSERT_TRUE(speicher.schreiben("Options", "DefaultModemDestination", "Modemnetz").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ModemConnections", "Modemnetz*#+").ok());
    ASSERT_TRUE(speicher.schreiben("Phonebook", "ModemConnection_Modemnetz", Mobilfunk).ok());

    QProcess& dienst = starte({"/UEW"}, true);
    QString ausgabe;
    sim({"traeger", "an"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 15000), 1) << ausgabe.toStdString();
    QThread::msleep(3000);
    sim({"traeger", "aus"});
    ASSERT_TRUE(verbindungenGespeichert("Modemnetz", 1)) << ausgabe.toStdString();
    {
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
        ASSERT_TRUE(db.ok());
        auto satz = db->abfrage("SELECT [Tarifzone] FROM Verbindungen WHERE [Verbindung] = ?;", {"Modemnetz"});
        ASSERT_TRUE(satz.ok() && !satz->eof());
        EXPECT_EQ(satz->feld("Tarifzone")->text(), "Mobilfunk 1"); // the default destination's tariff
    }

    // The carrier is gone: no second recording.
    QThread::msleep(3000);
    EXPECT_EQ(gespeicherteVerbindungen("Modemnetz"), 1);

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}

// Asking for the destination without a screen: the dialog prints its texts
// and takes its preset (no stored destination: the tariff selected in the
// service's tree), and the connection is counted; the hint about unconfirmed
// modem connections comes once at the start of watching.
TEST_F(ModemProgrammTest, OhneBildschirmNimmtDerZieldialogSeineVorgabe)
{
    modemEinschalten(true, false);

    QProcess& dienst = starte({"/UEW"}, true);
    QString ausgabe;
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Bei der nächsten erkannten Modemverbindung", 1, 15000), 1)
        << ausgabe.toStdString();
    sim({"traeger", "an"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 15000), 1) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("Tarife für Modemverbindung festlegen")) << ausgabe.toStdString();
    QThread::msleep(2000);
    sim({"traeger", "aus"});
    // Without a destination the connection has no name until the user gives
    // it one in the summary.
    const auto ohneNamen = [&]() -> long long {
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
        if (!db)
            return -1;
        auto n = db->wert("SELECT Count(*) FROM Verbindungen WHERE [Verbindung] Is Null;");
        return n ? static_cast<long long>(n->ganzzahl()) : -1;
    };
    ASSERT_TRUE(test::warteBis([&] { return ohneNamen() == 1; }, 20000)) << ausgabe.toStdString();
    EXPECT_EQ(ausgabe.count("Bei der nächsten erkannten Modemverbindung"), 1);

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}
