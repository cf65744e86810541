// End to end: the real Carrierwerk beside the real Tarimon in a temporary
// profile, run from a script through the answer file as a person would. A
// tariff file is imported, the service hears of it, the Kostenrechner prices
// a call with the new carrier; the same import again is refused; an export
// replaces an old file only when it can, and leaves it as it was otherwise.
#include "carrier-tool/Tarifdatei.h"
#include "common/datenbank/Datenbank.h"
#include "tests/service/app/Dienstprozess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace tarimon::carrier {
namespace {

using tarimon::test::Dienstprozess;
using Lauf = tarimon::test::Programmlauf;

class CarrierwerkProgrammTest : public Dienstprozess {
protected:
    QString datenordner() const { return QFileInfo(verbindungsdatenbank()).path() + "/"; }

    Lauf starten(const QString& programm, const QStringList& argumente, const QString& antworten = {},
                 const QString& land = {})
    {
        QProcessEnvironment env = umgebung;
        if (!land.isEmpty())
            env.insert("TARIMON_LAND", land);
        if (!antworten.isEmpty()) {
            const QString datei = profil.pfad("antworten.txt");
            QFile f(datei);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(antworten.toUtf8());
            f.close();
            env.insert("TARIMON_ANTWORTDATEI", datei);
        }
        return programmLaufen(programm, argumente, env);
    }

    long long carrierzeilen()
    {
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
        if (!db)
            return -1;
        auto n = db->wert("SELECT Count(*) FROM Carrier WHERE Carriername = 'Beispiel';");
        return n ? static_cast<long long>(n->ganzzahl()) : -1;
    }

    // The service runs and has made its connection database; "Beispiel.trt"
    // lies in the shared data folder, an old file with amounts in DM
    // (0.12 per minute) that names no Euro version.
    void einrichten()
    {
        dienstOhneZusammenfassung();
        ASSERT_TRUE(tarimon::test::warteBis([&] { return QFileInfo::exists(verbindungsdatenbank()); }, 30000));
        Carriertarife t;
        t.carrier.Carriername = "Beispiel";
        t.carrier.Tarifstand = QDate(2004, 3, 1);
        Tarifzone z;
        z.name = "Standard";
        z.Tariftyp = 1;
        z.CallByCall = 1;
        t.zonen.push_back(z);
        t.werktage.push_back({"", "Standard", 0, 24, Geld::ausZehntausendsteln(1200), 60});
        t.wochenenden.push_back({"", "Standard", 0, 24, Geld::ausZehntausendsteln(1200), 60});
        const QString datei = datenordner() + "Beispiel.trt";
        ASSERT_TRUE(Tarifdatei::schreiben(t, datei).ok());
        auto db = Datenbank::oeffnen(datei);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->eigenschaftSetzen("TRVersion", QString()).ok());
    }

    // In Germany, with the old amounts converted to Euro.
    Lauf importieren(const QString& hWnd = "0")
    {
        return starten(CARRIERWERK, {"/New", "/Usr", "/hWnd", hWnd},
                       "Assistent.Telefongesellschaft=Beispiel\nAssistent.Euro=Ja\n", "de_DE");
    }
};

TEST_F(CarrierwerkProgrammTest, ohneBefehlszeileNurDerHinweis)
{
    const Lauf l = starten(CARRIERWERK, {});
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(l.fehler.contains("Carrierwerk: Dieses Programm ist ein Modul von Vantor Tarimon\nund kann nicht "
                                  "selbständig ausgeführt werden!"))
        << l.fehler.toStdString();
}

TEST_F(CarrierwerkProgrammTest, importAusSkriptBenachrichtigtDenDienstUndWirdBerechnet)
{
    einrichten();
    const Lauf l = importieren();
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    EXPECT_TRUE(l.fehler.contains("enthält noch Tarife auf DM-Basis. Sollen die Tarife bei der Übernahme in Vantor "
                                  "Tarimon 2004 automatisch in Euro umgerechnet werden?\n-> Ja"))
        << l.fehler.toStdString();
    EXPECT_TRUE(l.fehler.contains("Die Telefontarife von Beispiel wurden erfolgreich in Vantor Tarimon eingerichtet!"))
        << l.fehler.toStdString();
    // The service's own endpoint took the text and answered it ("/hWnd 0").
    EXPECT_TRUE(l.fehler.contains("TELEFONTARIFE_AKTUALISIEREN an xxxx2 gesendet")) << l.fehler.toStdString();
    EXPECT_EQ(carrierzeilen(), 1);

    const Lauf preis =
        starten(KOSTENRECHNER, {"--datenbank", verbindungsdatenbank(), "--tarif", "Beispiel\\Inlandstarife\\Standard",
                                "--land", "de", "--beginn", "2004-03-09T10:00:00", "--dauer", "30"});
    ASSERT_EQ(preis.code, 0) << preis.fehler.toStdString();
    EXPECT_TRUE(preis.ausgabe.contains("Telefongebühren: 0.0614")) << preis.ausgabe.toStdString();

    // The same import again: refused, still one row.
    const Lauf nochmal = importieren();
    EXPECT_EQ(nochmal.code, 1);
    EXPECT_TRUE(nochmal.fehler.contains("Die Telefontarife von Beispiel sind bereits in Vantor Tarimon eingerichtet!"))
        << nochmal.fehler.toStdString();
    EXPECT_EQ(carrierzeilen(), 1);
}

// A folder that nobody may change, not even root: the immutable attribute
// of the file system (chattr +i). Lifted again when the test ends.
class UnveraenderlicherOrdner {
public:
    explicit UnveraenderlicherOrdner(QString pfad) : m_pfad(std::move(pfad))
    {
        m_an = QProcess::execute("chattr", {"+i", m_pfad}) == 0;
    }
    ~UnveraenderlicherOrdner()
    {
        if (m_an)
            QProcess::execute("chattr", {"-i", m_pfad});
    }
    bool an() const { return m_an; }

private:
    QString m_pfad;
    bool m_an = false;
};

TEST_F(CarrierwerkProgrammTest, exportErsetztDieAlteDateiNurWennErKann)
{
    einrichten();
    // A caller's endpoint that has gone: the service hears of it by its own.
    const Lauf import = importieren("987654");
    ASSERT_EQ(import.code, 0) << import.fehler.toStdString();
    EXPECT_TRUE(import.fehler.contains("TELEFONTARIFE_AKTUALISIEREN an xxxx2 gesendet")) << import.fehler.toStdString();
    const QString ordner = profil.pfad("ausgabe/");
    QDir().mkpath(ordner);
    const QString antworten = "Eigenschaften.Exportieren=" + ordner + "\nEigenschaften.Ueberschreiben=Ja\n";

    const Lauf l = starten(CARRIERWERK, {"/Prop", "Beispiel", "/Usr", "/hWnd", "0"}, antworten);
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    EXPECT_TRUE(l.fehler.contains("Eine Tarifdatei für Beispiel wurde unter dem Dateinamen 'Beispiel.trt' im Ordner " +
                                  ordner.chopped(1)))
        << l.fehler.toStdString();
    const QString datei = ordner + "Beispiel.trt";
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{"Beispiel.trt"});
    EXPECT_EQ(QFileInfo(datei).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    const auto gelesen = Tarifdatei::lesen(datei);
    ASSERT_TRUE(gelesen.ok());
    EXPECT_EQ(gelesen->trVersion, "6.00.02");
    EXPECT_EQ(gelesen->tarife.carrier.Carriername, "Beispiel");

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray vorher = f.readAll();
    f.close();
    const UnveraenderlicherOrdner sperre(ordner);
    if (!sperre.an())
        GTEST_SKIP() << "chattr +i geht auf diesem Dateisystem nicht";
    const Lauf gesperrt = starten(CARRIERWERK, {"/Prop", "Beispiel", "/Usr", "/hWnd", "0"}, antworten);
    EXPECT_EQ(gesperrt.code, 1);
    EXPECT_TRUE(gesperrt.fehler.contains("Folgender Fehler ist beim Erstellen der Tarifdatei aufgetreten: "))
        << gesperrt.fehler.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{"Beispiel.trt"});
}

} // namespace
} // namespace tarimon::carrier
