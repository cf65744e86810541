// Tariff files: the layout every installation reads, the import into a
// connection database in one transaction, and the export that never harms
// the file it replaces.
#include "Carrierfixture.h"

#include "carrier-tool/Rueckfragen.h"
#include "carrier-tool/Tarifexport.h"
#include "service/database/Datenbanklayouts.h"

#include <QDir>

namespace tarimon::carrier::test {
namespace {

using TarifdateiTest = Carrierfixture;

TEST_F(TarifdateiTest, dateiHatDasLayoutOhneIndizesUndDieVersion)
{
    // The file is written with the current version "6.00.02". Each table of the tariff-file layout
    // must then exist with the same field names in the same order and without indexes.
    const QString pfad = dateiSchreiben(beispiel(), "Beispiel.trt");
    auto db = Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(db->eigenschaft("TRVersion")->text(), "6.00.02");
    for (const auto& erwartet : datenbank::Datenbanklayouts::tarifdatei().tabellen) {
        const auto t = db->tabelle(erwartet.name);
        ASSERT_TRUE(t.ok()) << erwartet.name.toStdString();
        ASSERT_EQ(t->felder.size(), erwartet.felder.size()) << erwartet.name.toStdString();
        for (std::size_t i = 0; i < t->felder.size(); ++i)
            EXPECT_EQ(t->felder[i].name, erwartet.felder[i].name);
        EXPECT_TRUE(t->indizes.empty()) << erwartet.name.toStdString();
        // This fails only when a table other than Carrier has a Carriername field, so the carrier
        // is named once in the file.
        EXPECT_FALSE(t->feld("Carriername") && erwartet.name != "Carrier") << erwartet.name.toStdString();
    }
}

TEST_F(TarifdateiTest, exportUndImportGebenDieselbenTarife)
{
    ASSERT_TRUE(bestand.importieren(beispiel(), 1.0).ok());
    SkriptDialoge dialoge;
    Rueckfragen fragen(dialoge);
    const QString ziel = dateien.profil.pfad("export/");
    QDir().mkpath(ziel);
    // The scripted dialog answers the folder question with this path, and the export writes its
    // file there.
    dialoge.waehleOrdner(ziel);
    // The date given here becomes the Tarifstand of the exported file and replaces the sample's
    // date, as checked below.
    Exportumgebung xu{bestand, fragen, QDate(2004, 5, 1), QString(), {}};
    Carrierzeile allgemein = bestand.tarife("Beispiel")->carrier;
    // Only this copy of the carrier row gets the web address; the database keeps none. The address
    // shows up in the file, so the export takes the general data from its argument.
    allgemein.Webseite = "www.beispiel.de";
    ASSERT_TRUE(exportieren(xu, allgemein));
    ASSERT_EQ(dialoge.hinweise().size(), 1u);
    EXPECT_TRUE(dialoge.hinweise()[0].text.startsWith(
        "Eine Tarifdatei für Beispiel wurde unter dem Dateinamen 'Beispiel.trt' im Ordner " + ziel.chopped(1) +
        " erstellt."))
        << dialoge.hinweise()[0].text.toStdString();
    // Only the file itself is left, no temporary name.
    EXPECT_EQ(QDir(ziel).entryList(QDir::Files | QDir::Hidden), QStringList{"Beispiel.trt"});
    // The group and other read bits must be cleared on the new file.
    EXPECT_EQ(QFileInfo(ziel + "Beispiel.trt").permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

    const auto gelesen = Tarifdatei::lesen(ziel + "Beispiel.trt");
    ASSERT_TRUE(gelesen.ok());
    // The file was written in the current version, so its amounts count as Euro and need no
    // conversion on import.
    EXPECT_TRUE(gelesen->inEuro());
    const Carriertarife erwartet = beispiel();
    EXPECT_EQ(gelesen->tarife.carrier.Carriername, "Beispiel");
    EXPECT_EQ(gelesen->tarife.carrier.Netzkennzahl, "01099");
    EXPECT_EQ(gelesen->tarife.carrier.Webseite, "www.beispiel.de");
    EXPECT_EQ(gelesen->tarife.carrier.Beschreibung, "");
    EXPECT_EQ(gelesen->tarife.carrier.Tarifstand, QDate(2004, 5, 1));
    ASSERT_EQ(gelesen->tarife.zonen.size(), 1u);
    EXPECT_EQ(gelesen->tarife.zonen[0].name, "Standard");
    EXPECT_EQ(*gelesen->tarife.zonen[0].Verbindungsgrundgebuehr, Geld::ausZehntausendsteln(1000));
    ASSERT_EQ(gelesen->tarife.werktage.size(), 1u);
    EXPECT_EQ(gelesen->tarife.werktage[0].Gebuehren, Geld::ausZehntausendsteln(1200));
    EXPECT_EQ(gelesen->tarife.werktage[0].Tarifzeit, "Tag");
    EXPECT_EQ(gelesen->tarife.wochenenden[0].Gebuehren, Geld::ausZehntausendsteln(600));

    // Into a second installation: the same rows.
    tarife::test::Tarifdateien andere;
    ASSERT_TRUE(andere.bauen());
    Carrierbestand zweiter(andere.verbindungsdatenbank(), QString());
    // Importing the rows read back into a fresh database must give the amounts of the sample, the
    // band end of 24 and the CallByCall flag unchanged.
    ASSERT_TRUE(zweiter.importieren(gelesen->tarife, 1.0).ok());
    const auto dort = zweiter.tarife("Beispiel");
    ASSERT_TRUE(dort.ok());
    EXPECT_EQ(dort->werktage[0].Gebuehren, erwartet.werktage[0].Gebuehren);
    EXPECT_EQ(dort->werktage[0].Ende, 24);
    EXPECT_EQ(dort->zonen[0].CallByCall, 1);
}

TEST_F(TarifdateiTest, gescheiterterExportLaesstDieAlteDateiUnberuehrt)
{
    ASSERT_TRUE(bestand.importieren(beispiel(), 1.0).ok());
    const QString ziel = dateien.profil.pfad("export/");
    QDir().mkpath(ziel);
    // The old file holds a known text, so after each failure it can be compared byte for byte.
    QFile alt(ziel + "Beispiel.trt");
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("die alte Datei");
    alt.close();

    struct Fall {
        const char* name;
        // The Ersetzer is the step that moves the built file onto the old name. Injecting it lets
        // the test make exactly that step fail with KeinZugriff.
        Tarifdatei::Ersetzer ersetzer;
    };
    // The rename onto the old file fails as on a folder that refuses it; the
    // file built before must not be left behind either.
    const Fall faelle[] = {
        {"Umbenennen scheitert",
         [](const QString&, const QString&) {
             return Erfolg(Fehler{fehlernr::KeinZugriff, "Zugriff verweigert"});
         }},
    };
    for (const Fall& f : faelle) {
        SkriptDialoge dialoge;
        Rueckfragen fragen(dialoge);
        dialoge.waehleOrdner(ziel);
        // This answers Ja to the overwrite question, matched by a fragment of its text, so the
        // export goes as far as replacing the old file.
        dialoge.antworte(Antwort::Ja, "existiert bereits eine Tarifdatei für Beispiel");
        Exportumgebung xu{bestand, fragen, QDate(2004, 5, 1), QString(), f.ersetzer};
        EXPECT_FALSE(exportieren(xu, bestand.tarife("Beispiel")->carrier)) << f.name;
        EXPECT_EQ(inhalt(ziel + "Beispiel.trt"), QByteArray("die alte Datei")) << f.name;
        // Only the old file name may remain: after the failed replace, the export must have
        // removed the file it had built.
        EXPECT_EQ(QDir(ziel).entryList(QDir::Files | QDir::Hidden), QStringList{"Beispiel.trt"}) << f.name;
        ASSERT_EQ(dialoge.hinweise().size(), 1u);
        // The notice puts the error description after the fixed lead-in, followed by a period, two
        // CRLF line breaks and the closing sentence.
        EXPECT_EQ(dialoge.hinweise()[0].text,
                  "Folgender Fehler ist beim Erstellen der Tarifdatei aufgetreten: Zugriff verweigert.\r\n\r\nDie "
                  "Tarife der Telefongesellschaft konnten nicht exportiert werden!");
    }

    // "Nein" keeps the old file without building anything.
    SkriptDialoge dialoge;
    Rueckfragen fragen(dialoge);
    dialoge.waehleOrdner(ziel);
    dialoge.antworte(Antwort::Nein, "Möchten Sie diese Datei überschreiben?");
    Exportumgebung xu{bestand, fragen, QDate(2004, 5, 1), QString(), {}};
    // With Nein the export reports failure and the old file keeps its content.
    EXPECT_FALSE(exportieren(xu, bestand.tarife("Beispiel")->carrier));
    EXPECT_EQ(inhalt(ziel + "Beispiel.trt"), QByteArray("die alte Datei"));
}

TEST_F(TarifdateiTest, fremdeDateiIstUngueltig)
{
    const QString pfad = dateien.datenordner + "Fremd.trt";
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Dies ist keine Datenbank, sondern nur Text.\n");
    f.close();
    // A plain text file is not taken as an empty or broken tariff file; reading it gives the error
    // number UnbekanntesFormat.
    EXPECT_EQ(Tarifdatei::lesen(pfad).fehlernummer(), fehlernr::UnbekanntesFormat);
}

} // namespace
} // namespace tarimon::carrier::test
