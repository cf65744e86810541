// The connection summary of the real Tarimon without a screen: it prints its
// texts in the user's currency with the configured decimals and stores the
// connection at once, as its default button would.
#include "tests/service/app/Dienstprozess.h"

#include <QRegularExpression>
#include <QThread>

using namespace tarimon;

namespace {

class ZusammenfassungProgrammTest : public test::Dienstprozess {};

} // namespace

TEST_F(ZusammenfassungProgrammTest, ZeigtDieWaehrungMitDenEingestelltenStellenUndSpeichertSofort)
{
    // The first start writes the defaults; the user then asks for four
    // decimals, which the next start reads.
    QProcess& erster = dienstOhneZusammenfassung();
    erster.terminate();
    ASSERT_TRUE(erster.waitForFinished(10000));
    Einstellungsspeicher speicher(einstellungsdatei());
    ASSERT_TRUE(speicher.schreiben("Options", "ShowZusammenfassung", "1").ok());
    ASSERT_TRUE(speicher.schreiben("Options", "CurrencyDecimals", "4").ok());
    testnetzAnlegen();

    QProcess& dienst = dienstBereit();
    QString ausgabe;
    sim({"waehlen", "Testnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 10000), 1) << ausgabe.toStdString();
    QThread::msleep(1500);
    sim({"trennen", "Testnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Telefongebühren:", 1, 10000), 1) << ausgabe.toStdString();
    const QString kosten = ausgabe.split('\n').filter("Telefongebühren:").first();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Telefongebühren: \\d+,\\d{4} €$")).match(kosten).hasMatch())
        << kosten.toStdString();
    EXPECT_TRUE(verbindungenGespeichert("Testnetz", 1, 5000));

    dienst.terminate();
    ASSERT_TRUE(dienst.waitForFinished(10000));
}
