// The upgrade of the old generation: from each file format to
// "Tarimon530.mdb" with the connections intact, the questions on the way,
// the settings it adjusts, and the ways out when a file is missing or cannot
// be converted, which never lose the old file.
#include "service/database/AlteVersion.h"
#include "service/database/Fortschrittsanzeige.h"
#include "tests/service/database/Datenbanktesthilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tarimon;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;
using namespace Qt::StringLiterals;

namespace {

// Sorts by name so the comparison ignores the order in which a file reports its indexes; takes the
// vector by value and sorts that copy.
std::vector<Indexdefinition> sortiert(std::vector<Indexdefinition> v)
{
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return v;
}

// Records every percentage in the order it arrives, so a test can count how often a given value
// was reported.
class Fortschrittsprotokoll final : public Fortschrittsanzeige {
public:
    std::vector<int> werte;
    void prozent(int wert) override { werte.push_back(wert); }
};

class AlteVersionTest : public DatenbankdienstTest {
protected:
    Fortschrittsprotokoll fortschritt;

    // Each call builds a fresh AlteVersion; the "7.00" it is given is what ends up as
    // LastUpgradeCheckVersionFound in the settings.
    Erfolg upgraden(const QString& version)
    {
        return AlteVersion(umgebung, fortschritt, u"7.00"_s).AlteVersionUpgraden(version);
    }
    // A file of the generation with one connection of that time.
    QString alteDatei(Generation g, const QString& ordner = {})
    {
        // An empty ordner means the data folder; the file name always comes from the generation,
        // so only the folder varies.
        const QString pfad = generation(g, (ordner.isEmpty() ? datenordner : ordner) + Datenbanklayouts::dateiname(g));
        EXPECT_TRUE(gelungen(ausfuehren(pfad, u"INSERT INTO Verbindungen (Beginn, Ende, Dauer, Gebühren, Tarifzone, "
                                              u"Einheiten) VALUES (#11/20/1998 21:00:00#, #11/20/1998 21:10:00#, "
                                              u"600, 1.5, 'City', 5)"_s)));
        // The Tarimon300 layout is filled without these two columns, yet ergebnisPruefen still
        // expects Telefongebühren 1,5 after the upgrade, so the chain must supply that value
        // itself.
        if (g != Generation::Tarimon300) {
            EXPECT_TRUE(
                gelungen(ausfuehren(pfad, u"UPDATE Verbindungen SET Telefongebühren = 1.5, Providergebühren = 0"_s)));
        }
        return pfad;
    }
    // Hidden files are listed too, so any leftover temporary file makes the one-file check in
    // ergebnisPruefen fail.
    QStringList dateien() const { return QDir(datenordner).entryList(QDir::Files | QDir::Hidden); }

    // The chain's result: the layout of its generation and the connection.
    void ergebnisPruefen()
    {
        // Tables are looked up by name, so their order in the file does not matter; fields are
        // compared in order.
        const Datenbanklayout ist = lesen(verbindungsdatenbank());
        const Datenbanklayout soll = Datenbanklayouts::generation(Generation::NachKette);
        ASSERT_EQ(ist.tabellen.size(), soll.tabellen.size());
        for (const auto& s : soll.tabellen) {
            SCOPED_TRACE(s.name.toStdString());
            const Tabellendefinition* t = ist.tabelle(s.name);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->felder, s.felder);
            EXPECT_EQ(sortiert(t->indizes), sortiert(s.indizes));
        }
        // The upgraded file carries no database properties at all, while a newly created one
        // carries TRVersion, as OhneDateiEntscheidetDerBenutzer shows.
        EXPECT_TRUE(ist.eigenschaften.empty());
        // The row comes back in its text form: the date reordered to day.month.year and decimal
        // commas, from a row inserted with the month first and decimal points.
        EXPECT_EQ(zeilen(verbindungsdatenbank(),
                         u"SELECT Beginn, Dauer, Gebühren, Telefongebühren, Tarifzone, Einheiten FROM Verbindungen"_s),
                  QStringList{u"20.11.1998 21:00:00|600|1,5|1,5|City|5"_s});
        // The German holidays of 2003 to two years after the test clock's 2004.
        EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Count(*) FROM Feiertage"_s), QStringList{u"52"_s});
        // Only the new file remains: the old generation's file is gone from the data folder.
        EXPECT_EQ(dateien(), QStringList{u"Tarimon530.mdb"_s});
        EXPECT_EQ(speicher.lesen(u"Global"_s, u"Version"_s), u"6.00"_s);
        // The callback given to the environment must run exactly once per successful upgrade.
        EXPECT_EQ(budgetsAktualisiert, 1);
    }
};

// The full chain from the oldest format, with a stored version of 3.00 and ISDN answered with yes.
TEST_F(AlteVersionTest, VonTarimon97Version300DurchAlleSchritte)
{
    alteDatei(Generation::Tarimon300);
    ASSERT_TRUE(speicher.schreiben(u"Global"_s, u"Version"_s, u"3.00"_s).ok());
    // The first answer has no text to match, so it goes to whichever message comes first: the
    // welcome box.
    dialoge.antworte(Antwort::Ok);
    dialoge.antworte(Antwort::Ja, u"Verwenden Sie ISDN?"_s);
    ASSERT_TRUE(gelungen(upgraden(u"3.00"_s)));
    ergebnisPruefen();

    ASSERT_EQ(dialoge.meldungen().size(), 2u);
    EXPECT_EQ(dialoge.meldungen()[0].text,
              u"Willkommen bei Vantor Tarimon 2004!\n\nSie upgraden von Tarimon 97, Version 3.00 auf\nVantor Tarimon "
              u"2004, Version 2.5.\n\nVantor Tarimon wird Ihre bisherige Verbindungsdatenbank\nin ein neues Format "
              u"umwandeln."_s);
    EXPECT_EQ(dialoge.meldungen()[0].knoepfe, Knoepfe::OkAbbrechen);
    // The ISDN question defaults to no, so pressing Enter there would turn ISDN off.
    EXPECT_EQ(dialoge.meldungen()[1].vorgabe, Antwort::Nein);
    // Step B shows how far it is.
    EXPECT_EQ(std::count(fortschritt.werte.begin(), fortschritt.werte.end(), 82), 1);
    // The settings of version 3.00 and of every version before 5.0.
    EXPECT_EQ(speicher.lesen(u"Options"_s, u"UnitWarnSymbol"_s), u"1"_s);
    EXPECT_EQ(speicher.lesen(u"Options"_s, u"UnitWarnSound"_s), u"0"_s);
    EXPECT_EQ(speicher.lesen(u"Options"_s, u"UnitWarnAudio"_s), programmordner + u"Einheitenwarnton.wav"_s);
    EXPECT_EQ(speicher.lesen(u"Options"_s, u"ConnTimeShow"_s), u"1"_s);
    EXPECT_EQ(speicher.lesen(u"Options"_s, u"ModemHandshakeTime"_s), u"0"_s);
    // Follows the Ja given to the ISDN question above.
    EXPECT_EQ(speicher.lesen(u"Options"_s, u"UserHasISDN"_s), u"1"_s);
    // Both check dates come from the fake clock, not from the real date.
    EXPECT_EQ(einstellungen.leseDatum(Schluessel::LastTarifCheck).wertOder(std::nullopt), QDate(2003, 12, 26));
    EXPECT_EQ(einstellungen.leseDatum(Schluessel::LastUpgradeCheck).wertOder(std::nullopt), QDate(2003, 12, 26));
    EXPECT_EQ(speicher.lesen(u"Global"_s, u"LastUpgradeCheckVersionFound"_s), u"7.00"_s);
}

// Each older version starts the chain at the format of its own generation, with its own welcome
// text and, before 5.0, the ISDN question.
TEST_F(AlteVersionTest, JedeVersionBeginntBeiIhremFormat)
{
    struct Fall {
        QString version;
        Generation datei;
        QString hinweis; // the information box
        bool isdnFrage;
    };
    const Fall faelle[] = {
        {u"4.0"_s, Generation::Tarimon400, u"Sie upgraden von Tarimon 97, Version 4.0 auf\n"_s, true},
        {u"5.0"_s, Generation::Tarimon500,
         u"Sie updaten von Tarimon 98, Version 5.0\nauf Vantor Tarimon 2004, Version 2.5.\n\nVantor Tarimon 2004 wird "
         u"Ihre bisherige Verbindungsdatenbank\nin ein neues Format umwandeln."_s,
         false},
        {u"5.20"_s, Generation::Tarimon510, u"Sie updaten von Tarimon 98,\nVersion 5.20 auf Vantor Tarimon 2004"_s,
         false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.version.toStdString());
        // Clears the data folder so each case starts with only its own file.
        for (const auto& d : dateien())
            QFile::remove(datenordner + d);
        // ergebnisPruefen expects exactly one budget update, so the counter is reset for each
        // case.
        budgetsAktualisiert = 0;
        alteDatei(fall.datei);
        dialoge.antworte(Antwort::Ok, fall.hinweis);
        if (fall.isdnFrage)
            dialoge.antworte(Antwort::Nein, u"Verwenden Sie ISDN?"_s);
        ASSERT_TRUE(gelungen(upgraden(fall.version)));
        ergebnisPruefen();
        // Every scripted answer was used up: no expected dialog was skipped.
        EXPECT_FALSE(dialoge.offen());
    }
}

// A provider name is renamed by the upgrade everywhere it appears: in the provider table, in both
// tariff tables and in the phonebook settings keyed by connection.
TEST_F(AlteVersionTest, TOnlineHeisstDanachTOnlineEco)
{
    const QString pfad = alteDatei(Generation::Tarimon510);
    for (const char* sql : {"INSERT INTO Provider (Providername) VALUES ('T-Online')",
                            "INSERT INTO Provider (Providername) VALUES ('Arcor')",
                            "INSERT INTO [Providertarife Werktage] (Providername, Beginn) VALUES ('T-Online', 0)",
                            "INSERT INTO [Providertarife Wochenenden] (Providername, Beginn) VALUES ('T-Online', 0)"})
        ASSERT_TRUE(gelungen(ausfuehren(pfad, QString::fromUtf8(sql))));
    // Two connections in the settings, each mapped to a provider, so the check can show that only
    // the one using the renamed provider changes.
    ASSERT_TRUE(einstellungen.schreibeListe(Schluessel::RASConnections, {u"T-Online-Zugang"_s, u"Büro"_s}).ok());
    ASSERT_TRUE(einstellungen.schreibeText({Schluessel::RASProvider_, u"T-Online-Zugang"_s}, u"T-Online"_s).ok());
    ASSERT_TRUE(einstellungen.schreibeText({Schluessel::RASProvider_, u"Büro"_s}, u"Arcor"_s).ok());
    dialoge.antworte(Antwort::Ok);
    ASSERT_TRUE(gelungen(upgraden(u"5.10"_s)));
    EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Providername FROM Provider ORDER BY Providername"_s),
              (QStringList{u"Arcor"_s, u"T-Online eco"_s}));
    EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Providername FROM [Providertarife Werktage]"_s),
              QStringList{u"T-Online eco"_s});
    EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Providername FROM [Providertarife Wochenenden]"_s),
              QStringList{u"T-Online eco"_s});
    EXPECT_EQ(speicher.lesen(u"Phonebook"_s, u"RASProvider_T-Online-Zugang"_s), u"T-Online eco"_s);
    // The connection mapped to the other provider keeps its value.
    EXPECT_EQ(speicher.lesen(u"Phonebook"_s, u"RASProvider_Büro"_s), u"Arcor"_s);
}

// The old file is not in the data folder; the user is asked for a folder, first picks an empty
// one, is told so and asked again, then picks the right one.
TEST_F(AlteVersionTest, FehlendeDateiWirdInEinemGewaehltenOrdnerGesucht)
{
    const QString woanders = profil.pfad(u"sicherung/"_s);
    const QString leer = profil.pfad(u"leer/"_s);
    QDir().mkpath(woanders);
    QDir().mkpath(leer);
    const QString quelle = alteDatei(Generation::Tarimon510, woanders);
    dialoge.antworte(Antwort::Ok, u"Version 5.10"_s);
    dialoge.antworte(Antwort::Ok, u"Vantor Tarimon konnte Ihre bisherige Verbindungsdatenbank mit dem Dateinamen "
                                  u"\"Tarimon510.mdb\" nicht im Vantor Tarimon-Programmordner finden!"_s);
    // The first choice is a folder without the file, which leads to the not-found message and a
    // second folder dialog.
    dialoge.waehleOrdner(leer);
    dialoge.antworte(Antwort::Ok,
                     u"Im gewählten Ordner "_s + leer + u" wurde keine Datei mit dem Namen Tarimon510.mdb gefunden!"_s);
    // The path is accepted without a trailing separator.
    dialoge.waehleOrdner(woanders.chopped(1)); // without the trailing "/"
    ASSERT_TRUE(gelungen(upgraden(u"5.10"_s)));
    ergebnisPruefen();
    EXPECT_EQ(dialoge.ordnerTitel().front(),
              u"Wählen Sie den Ordner, in dem sich Ihre bisherige Verbindungsdatenbank \"Tarimon510.mdb\" befindet."_s);
    // Two folder dialogs in total, one per choice.
    EXPECT_EQ(dialoge.ordnerTitel().size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(quelle)); // copied, not taken away
}

// With no file found and the folder dialog cancelled, the user decides between stopping and
// starting with an empty database.
TEST_F(AlteVersionTest, OhneDateiEntscheidetDerBenutzer)
{
    struct Fall {
        const char* name;
        Antwort antwort;
    };
    // Nein runs first and leaves no files and no stored version, so the Ja case starts from the
    // same state.
    for (const Fall& fall : {Fall{"aufhören", Antwort::Nein}, Fall{"neue Datenbank", Antwort::Ja}}) {
        SCOPED_TRACE(fall.name);
        dialoge.antworte(Antwort::Ok, u"Sie updaten von Tarimon 98"_s);
        dialoge.antworte(Antwort::Ok, u"\"Tarimon510.mdb\" nicht im Vantor Tarimon-Programmordner finden!"_s);
        // std::nullopt stands for a cancelled folder dialog.
        dialoge.waehleOrdner(std::nullopt);
        dialoge.antworte(fall.antwort, u"Möchten Sie wirklich mit einer neuen, leeren Verbindungsdatenbank "
                                       u"fortsetzen?"_s);
        if (fall.antwort == Antwort::Nein) {
            // After Nein a final message follows; its answer is scripted without text, so it
            // matches whatever comes.
            dialoge.antworte(Antwort::Ok);
            EXPECT_FALSE(upgraden(u"5.10"_s).ok());
            EXPECT_EQ(dialoge.meldungen().back().text,
                      u"Das Update auf Vantor Tarimon 2004 konnte nicht korrekt abgeschlossen werden!"_s);
            EXPECT_TRUE(dateien().isEmpty());
            EXPECT_EQ(speicher.lesen(u"Global"_s, u"Version"_s), QString());
        } else {
            ASSERT_TRUE(gelungen(upgraden(u"5.10"_s)));
            // A newly created database carries the newest marker rather than passing through the
            // chain.
            EXPECT_EQ(eigenschaft(verbindungsdatenbank(), u"TRVersion"_s).wertOder(Wert()), Wert(u"6.00.04"_s));
            // The German holidays of 2003 to two years after the test clock's 2004.
            EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Count(*) FROM Feiertage"_s), QStringList{u"52"_s});
            EXPECT_EQ(speicher.lesen(u"Global"_s, u"Version"_s), u"6.00"_s);
        }
        // The question whether to go on with an empty database defaults to no.
        EXPECT_EQ(dialoge.meldungen()[2].vorgabe, Antwort::Nein);
    }
}

// A file with the right name but contents that cannot be read as a database: the user can stop or
// go on with a new database, and in both cases the old file stays untouched.
TEST_F(AlteVersionTest, UnlesbareAlteDateiBleibtErhalten)
{
    const QString alt = datenordner + u"Tarimon510.mdb"_s;
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Any bytes that are not a database will do; the error text expected below comes from the
        // database layer.
        f.write("Tarimon 98 Verbindungen, kaputt");
    }
    const QByteArray vorher = inhalt(alt);
    // Nein runs first; it creates no connection database, so the Ja run again finds only the
    // broken file.
    for (Antwort antwort : {Antwort::Nein, Antwort::Ja}) {
        SCOPED_TRACE(antwort == Antwort::Ja ? "neue Datenbank" : "aufhören");
        dialoge.antworte(Antwort::Ok, u"Sie updaten von Tarimon 98"_s);
        dialoge.antworte(Antwort::Ok, u"Es ist folgender Fehler beim Anlegen der erweiterten Tabellen für Provider "
                                      u"aufgetreten:\nUnrecognized database format"_s);
        dialoge.antworte(antwort, u"nicht korrekt ins das neue Format umgewandelt werden konnte."_s);
        if (antwort == Antwort::Nein) {
            dialoge.antworte(Antwort::Ok, u"Das Update konnte nicht korrekt abgeschlossen werden!"_s);
            EXPECT_FALSE(upgraden(u"5.10"_s).ok());
            EXPECT_FALSE(QFileInfo::exists(verbindungsdatenbank()));
        } else {
            ASSERT_TRUE(gelungen(upgraden(u"5.10"_s)));
            EXPECT_EQ(eigenschaft(verbindungsdatenbank(), u"TRVersion"_s).wertOder(Wert()), Wert(u"6.00.04"_s));
        }
        // Whichever way: the old file stays where it was, as it was.
        EXPECT_EQ(inhalt(alt), vorher);
    }
}

// Cancelling the welcome box leaves the old file, the folder and the settings as they were; a
// second run then resets the monthly budget, as 3.10 requires.
TEST_F(AlteVersionTest, AbbruchAmAnfangAendertNichts)
{
    const QString alt = alteDatei(Generation::Tarimon300);
    ASSERT_TRUE(einstellungen.schreibeBruch(Schluessel::MBudgetDM, Geld::ausGanzen(50)).ok());
    const QByteArray vorher = inhalt(alt);
    dialoge.antworte(Antwort::Abbrechen, u"Willkommen bei Vantor Tarimon 2004!"_s);
    // The stored version is not consulted here: the version passed in is 3.10.
    EXPECT_FALSE(upgraden(u"3.10"_s).ok());
    EXPECT_EQ(inhalt(alt), vorher);
    EXPECT_EQ(dateien(), QStringList{u"Tarimon300.mdb"_s});
    // The budget written above is still there after the cancel.
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"MBudgetDM"_s), u"50"_s);

    // Going on, the monthly budget of 3.10 is reset.
    dialoge.antworte(Antwort::Ok, u"Willkommen bei Vantor Tarimon 2004!"_s);
    // Only the upgrade from 3.10 shows this notice about the reset budget.
    dialoge.antworte(Antwort::Ok, u"Wegen der Umstellung auf das neue Format wurde Ihr aktuelles Monatsbudget "
                                  u"gelöscht."_s);
    dialoge.antworte(Antwort::Nein, u"Verwenden Sie ISDN?"_s);
    ASSERT_TRUE(gelungen(upgraden(u"3.10"_s)));
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"MBudgetDM"_s), u"0"_s);
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"MBudgetStart"_s), u"0"_s);
    EXPECT_EQ(speicher.lesen(u"Budget"_s, u"MBudgetTyp"_s), u"0"_s);
}

// A file of the oldest format under the new file name is first moved back to its own name and then
// upgraded without any dialog.
TEST_F(AlteVersionTest, AlteDateiUnterDemNeuenNamenWirdOhneRueckfrageUmgewandelt)
{
    alteDatei(Generation::Tarimon300, datenordner);
    // Renames the old file so it sits under the connection database's name.
    ASSERT_TRUE(QFile::rename(datenordner + u"Tarimon300.mdb"_s, verbindungsdatenbank()));
    ASSERT_TRUE(speicher.schreiben(u"Global"_s, u"Version"_s, u"7.00"_s).ok());
    // Takes the file back to its generation's name, leaving only that file in the data folder.
    ASSERT_TRUE(gelungen(AlteVersion::altesFormatUebernehmen(umgebung)));
    EXPECT_EQ(dateien(), QStringList{u"Tarimon300.mdb"_s});
    // A version text that is not a plain number still runs the upgrade, and shows no message at
    // all.
    ASSERT_TRUE(gelungen(upgraden(u"Upgrade from Version 3.x"_s)));
    EXPECT_TRUE(dialoge.meldungen().empty());
    EXPECT_EQ(dateien(), QStringList{u"Tarimon530.mdb"_s});
    EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Gebühren, Telefongebühren FROM Verbindungen"_s),
              QStringList{u"1,5|1,5"_s});
    // The installation's own version stays.
    EXPECT_EQ(speicher.lesen(u"Global"_s, u"Version"_s), u"7.00"_s);
}

} // namespace
