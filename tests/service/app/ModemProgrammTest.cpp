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

class ModemProgrammTest : public test::Dienstprozess {};

} // namespace

TEST_F(ModemProgrammTest, TraegerAnUndAusSpeichertEineVerbindungZumStandardziel)
{
    // The first start writes CheckModem and ModemPort as "off"; the modem
    // settings go in after it, and the second start reads them.
    {
        QProcess& erster = dienstOhneZusammenfassung();
        erster.terminate();
        ASSERT_TRUE(erster.waitForFinished(10000));
    }
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("Options", "CheckModem", "1").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "ModemPort", "COM1").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "AskForModemDestination", "0").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "DefaultModemDestination", "Modemnetz").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "ConfirmModemZone", "1").ok());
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
