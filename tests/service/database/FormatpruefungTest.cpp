// The start-up's format check from each older format, with the data of the
// file intact; files it must not touch (foreign, damaged, newer); the tariff
// database's check; the compaction that replaces the file only whole.
#include "service/database/Formatpruefung.h"
#include "service/database/Datenbankbauer.h"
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

// Progress display that only records each text it is given and ignores the flag, so the tests can
// read which step messages were shown and in what order.
class Fortschrittsprotokoll final : public Fortschrittsanzeige {
public:
    // Texts in the order zeigen received them; the list is never cleared, so it collects the texts
    // of every check run on this fixture.
    QStringList texte;
    void zeigen(const QString& text, bool) override { texte << text; }
};

// Fixture whose Euro window and progress log are shared by every check it runs, so their counters
// and texts build up across the loops of one test unless a test resets them.
class Formatpruefungstest : public DatenbankdienstTest {
protected:
    // Scripted Euro window: tests set ablauf to decide what happens inside it and read gezeigt to
    // see how often the conversion was offered.
    SkriptEurofenster eurofenster;
    Fortschrittsprotokoll fortschritt;

    // Runs the start-up check with this fixture's environment, Euro window and progress log, so
    // their state afterwards reflects the run.
    Ergebnis<Formatpruefung::Startergebnis> pruefen()
    {
        return Formatpruefung(umgebung, eurofenster, fortschritt).DBVersionPruefen();
    }
    // Field names of one table of the connection database in stored order; the tests depend on
    // this order to check which fields come last.
    QStringList feldnamen(const QString& tabelle)
    {
        QStringList n;
        const Datenbanklayout l = lesen(verbindungsdatenbank());
        for (const auto& f : l.tabelle(tabelle)->felder)
            n << f.name;
        return n;
    }
    Feldtyp typ(const QString& tabelle, const QString& feld)
    {
        return lesen(verbindungsdatenbank()).tabelle(tabelle)->feld(feld)->typ;
    }
    // A tariff database as it was before the data-volume step.
    void alteTarifdatenbank(const std::optional<QString>& trVersion)
    {
        // Takes the current tariff layout and cuts Provider to its first 44 fields, so a count of
        // 54 afterwards shows that the extension step ran.
        Datenbanklayout l = Datenbanklayouts::tarifdatenbank();
        l.tabelle(u"Provider"_s)->felder.resize(44);
        // Replaces every property with the old DBVersion and a data date; TRVersion is added only
        // when a version is passed, so the case without a version has no TRVersion at all.
        l.eigenschaften = {{u"DBVersion"_s, Feldtyp::Text, Wert(u"6.00"_s), true},
                           {u"Gesamtdatenstand"_s, Feldtyp::Date, Wert(QDate(2004, 1, 1)), true}};
        if (trVersion)
            l.eigenschaften.push_back({u"TRVersion"_s, Feldtyp::Text, Wert(*trVersion), true});
        // An ASSERT in this void helper returns only from the helper, and the calling test carries
        // on after it.
        ASSERT_TRUE(gelungen(anlegen(tarifdatenbank(), l)));
        // All three providers get the basic fee 9.9; the conversion case expects 5,0618, which is
        // 9.9 divided by 1.95583 and rounded to four places.
        for (const char* name : {"T-DSL flat", "Arcor-DSL", "Freenet Super"}) {
            ASSERT_TRUE(gelungen(ausfuehren(
                tarifdatenbank(), u"INSERT INTO Provider (Providername, Grundgebühr, Land) VALUES (?, 9.9, 0)"_s,
                {Wert(QString::fromUtf8(name))})));
        }
        // Only one provider gets a tariff row, and it is the one the expected results show with
        // Nutzbarkeit Null after the extension.
        ASSERT_TRUE(
            gelungen(ausfuehren(tarifdatenbank(), u"INSERT INTO [Providertarife Werktage] (Providername, Gebühren) "
                                                  u"VALUES ('Freenet Super', 0.0195583)"_s)));
    }
};

// One connection with every amount and data-volume field filled.
void verbindungEintragen(const QString& pfad, bool mitDatenvolumen)
{
    // The amounts have five decimals and are expected back as 1,9558 and 0,9558, rounded to four
    // places.
    ASSERT_TRUE(gelungen(ausfuehren(pfad, u"INSERT INTO Verbindungen (Beginn, Dauer, Gebühren, Tarifzone, "
                                          u"Telefongebühren, Providergebühren) VALUES "
                                          u"(#03/01/2004 20:15:00#, 600, 1.95583, 'City', 1, 0.95583)"_s)));
    // The cases that pass false expect Kommentar and the three volume fields to read Null after
    // the upgrade.
    if (mitDatenvolumen) {
        ASSERT_TRUE(gelungen(ausfuehren(pfad, u"UPDATE Verbindungen SET Kommentar = 'Notiz', DatenGesamt = 30000, "
                                              u"DatenGesendet = 10000, DatenEmpfangen = 20000"_s)));
    }
}

TEST_F(Formatpruefungstest, JedesAlteFormatWirdMitUnveraendertenDatenAktuell)
{
    // Starting format, the country set before the check, and whether the row carries a comment and
    // volume data.
    struct Fall {
        const char* name;
        Generation generation;
        Land land;
        bool mitDatenvolumen;
    };
    // Switzerland never had a currency to convert, so these runs show the
    // format steps alone; the Euro conversion has tests of its own.
    const Fall faelle[] = {
        {"6.00", Generation::Format600, Land::Schweiz, false},
        {"6.00.01", Generation::Format60001, Land::Schweiz, true},
        {"6.00.02", Generation::Format60002, Land::Deutschland, true},
        {"6.00.03", Generation::Format60003, Land::Oesterreich, true},
        {"nach dem Upgrade der alten Generation", Generation::NachKette, Land::Schweiz, false},
    };
    // Each case deletes both files first, so the tariff database is rebuilt every time and its
    // version check holds for each case on its own.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(verbindungsdatenbank());
        QFile::remove(tarifdatenbank());
        land(fall.land);
        // Writes the connection database in the case's old format, and the one connection row is
        // added to it afterwards.
        generation(fall.generation, verbindungsdatenbank());
        verbindungEintragen(verbindungsdatenbank(), fall.mitDatenvolumen);

        const auto ergebnis = pruefen();
        ASSERT_TRUE(gelungen(ergebnis));
        EXPECT_FALSE(ergebnis->beenden);
        // gezeigt is not reset inside the loop, so 0 here means the Euro window stayed closed in
        // every case run so far.
        EXPECT_EQ(eurofenster.gezeigt, 0);
        // Every starting format ends at 6.00.04, the same version a newly built connection
        // database gets.
        EXPECT_EQ(eigenschaft(verbindungsdatenbank(), u"TRVersion"_s).wertOder(Wert()), Wert(u"6.00.04"_s));
        // The three volume fields must be the last three fields and in this order, whether the
        // upgrade added them or converted them.
        const QStringList felder = feldnamen(u"Verbindungen"_s);
        EXPECT_EQ(felder.mid(felder.size() - 3),
                  (QStringList{u"DatenGesamt"_s, u"DatenGesendet"_s, u"DatenEmpfangen"_s}));
        for (const auto& f : {u"DatenGesamt"_s, u"DatenGesendet"_s, u"DatenEmpfangen"_s})
            EXPECT_EQ(typ(u"Verbindungen"_s, f), Feldtyp::Currency) << f.toStdString();
        EXPECT_TRUE(felder.contains(u"Gekennzeichnet"_s));
        EXPECT_TRUE(felder.contains(u"IP-Adresse"_s));
        EXPECT_TRUE(lesen(verbindungsdatenbank()).tabelle(u"Erinnerungen"_s));
        // zeilen joins the columns of a row with '|', writes decimals with a comma and writes
        // empty fields as Null, so the whole row compares as one string.
        EXPECT_EQ(zeilen(verbindungsdatenbank(), u"SELECT Dauer, Gebühren, Tarifzone, Telefongebühren, "
                                                 u"Providergebühren, Kommentar, DatenGesamt, DatenGesendet, "
                                                 u"DatenEmpfangen FROM Verbindungen"_s),
                  QStringList{fall.mitDatenvolumen ? u"600|1,9558|City|1|0,9558|Notiz|30000|10000|20000"_s
                                                   : u"600|1,9558|City|1|0,9558|Null|Null|Null|Null"_s});
        // Because the log keeps the texts of earlier cases, last() only shows that this case's
        // final step was the conversion message.
        EXPECT_EQ(fortschritt.texte.last(), u"Verbindungsdatenbank umwandeln..."_s);
        // The next rating is due in six days, and the file remembers it.
        EXPECT_EQ(ergebnis->naechsteProviderBewertung, QDate(2004, 1, 11));
        // The date returned by the check must also be stored in the file, so that a later start
        // reads it instead of working it out again.
        EXPECT_EQ(eigenschaft(verbindungsdatenbank(), u"NextProviderVote"_s).wertOder(Wert()),
                  Wert(QDate(2004, 1, 11)));
        // A missing tariff database is rebuilt in its current format.
        EXPECT_EQ(eigenschaft(tarifdatenbank(), u"TRVersion"_s).wertOder(Wert()), Wert(u"6.00.03"_s));
        // The rebuilt tariff file must carry its data date as well as its version.
        EXPECT_TRUE(gelungen(eigenschaft(tarifdatenbank(), u"Gesamtdatenstand"_s)));
    }
    // No step of these formats had to ask or complain.
    EXPECT_TRUE(dialoge.meldungen().empty());
}

TEST_F(Formatpruefungstest, AktuelleDateiBleibtUnveraendertUndDerTerminWirdGelesen)
{
    QString pfad;
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
    ASSERT_TRUE(gelungen(pruefen())); // writes NextProviderVote, builds the tariff database
    // The snapshot is taken after the first check, so the comparison is made against a file that
    // already holds that check's writes.
    const QByteArray vorher = inhalt(pfad);
    // Three days later is still before the stored rating day, so the second check only reads the
    // date and leaves every byte of the file as it was.
    uhr.vorstellenSekunden(3 * 86400);
    const auto ergebnis = pruefen();
    ASSERT_TRUE(gelungen(ergebnis));
    EXPECT_EQ(ergebnis->naechsteProviderBewertung, QDate(2004, 1, 11));
    EXPECT_EQ(inhalt(pfad), vorher);
    // The log covers both checks, so an empty log means neither of them ran a conversion step.
    EXPECT_TRUE(fortschritt.texte.isEmpty());
}

TEST_F(Formatpruefungstest, DateiEinerNeuerenVersionWirdNichtAngefasst)
{
    // A 6.00.03 file that is then marked 6.01, a format newer than the check knows.
    generation(Generation::Format60003, verbindungsdatenbank());
    ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), u"INSERT INTO Verbindungen (Beginn) VALUES (Now())"_s)));
    {
        // The inner scope closes the database before the byte snapshot, so no open handle can
        // change the file afterwards.
        auto db = Datenbank::oeffnen(verbindungsdatenbank());
        ASSERT_TRUE(gelungen(db->eigenschaftSetzen(u"TRVersion"_s, Wert(u"6.01"_s))));
    }
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildProviderDB2000()));
    const QByteArray vorher = inhalt(verbindungsdatenbank());
    // Queues the answer for the warning whose text names the newer format; after the warning the
    // check goes on and does not ask to quit.
    dialoge.antworte(Antwort::Ok, u"wurde von einer neueren Version von Vantor Tarimon angelegt (Format 6.01)"_s);
    const auto ergebnis = pruefen();
    ASSERT_TRUE(gelungen(ergebnis));
    EXPECT_FALSE(ergebnis->beenden);
    EXPECT_EQ(dialoge.meldungen().back().symbol, Meldungssymbol::Warnung);
    // The check must not write to the newer file at all, not even its version property.
    EXPECT_EQ(inhalt(verbindungsdatenbank()), vorher);
}

TEST_F(Formatpruefungstest, FremdeKaputteUndAlteDateienGehenAnDenStartZurueck)
{
    // A valid file is built once only to supply the bytes for the truncated case.
    QString vorlage = datenordner + u"vorlage.mdb"_s;
    QString leer;
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(vorlage, true)));
    const QByteArray gut = inhalt(vorlage);
    struct Fall {
        const char* name;
        QByteArray inhalt;
        long nummer;
    };
    // None of the three contents opens as a database, and each must be reported as an unknown
    // format.
    const Fall faelle[] = {
        {"Textdatei", "Dies ist keine Datenbank.\n", fehlernr::UnbekanntesFormat},
        {"leere Datei", "", fehlernr::UnbekanntesFormat},
        {"abgeschnitten", gut.left(gut.size() / 3), fehlernr::UnbekanntesFormat},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        {
            QFile f(verbindungsdatenbank());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(fall.inhalt);
        }
        const auto ergebnis = pruefen();
        EXPECT_EQ(ergebnis.fehlernummer(), fall.nummer);
        // A file the check cannot read is left byte for byte as it was.
        EXPECT_EQ(inhalt(verbindungsdatenbank()), fall.inhalt);
    }
    // A file of the oldest generation has no Internet tariffs: the start-up
    // upgrades it on this error.
    QFile::remove(verbindungsdatenbank());
    generation(Generation::Tarimon300, verbindungsdatenbank());
    const auto alt = pruefen();
    // The error names the missing Provider table, which the start-up uses to tell this old
    // generation from a damaged file.
    EXPECT_EQ(alt.fehlernummer(), fehlernr::EingabetabelleFehlt);
    EXPECT_TRUE(alt.fehler().beschreibung.contains(u"'Provider'"_s));
    QFile::remove(verbindungsdatenbank());
    // With no file at all the result is DatabaseNichtGefunden rather than an unknown format.
    EXPECT_EQ(pruefen().fehlernummer(), fehlernr::DatenbankNichtGefunden);
    // None of these errors shows a message; they are only returned to the caller.
    EXPECT_TRUE(dialoge.meldungen().empty());
    // When the connection file fails the check, the tariff database is not built either.
    EXPECT_FALSE(QFileInfo::exists(tarifdatenbank()));
}

TEST_F(Formatpruefungstest, KomprimierenErsetztDieDateiNurDurchEineVollstaendigeKopie)
{
    QString pfad;
    ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
    {
        auto db = Datenbank::oeffnen(pfad);
        // The 200 rows go in inside one transaction, one second apart starting at midnight.
        ASSERT_TRUE(gelungen(db->transaktionBeginnen()));
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(gelungen(db->ausfuehren(u"INSERT INTO Verbindungen (Beginn, Gebühren) VALUES (?, 0.12)"_s,
                                                {Wert(QDateTime(QDate(2004, 1, 1), QTime(0, 0)).addSecs(i))})));
        ASSERT_TRUE(gelungen(db->transaktionBestaetigen()));
    }
    // The rows kept are those with Beginn at most 00:01:00, so i runs from 0 to 60: 61 rows whose
    // fees add up to 61 × 0.12 = 7.32.
    ASSERT_TRUE(gelungen(ausfuehren(pfad, u"DELETE * FROM Verbindungen WHERE Beginn > #01/01/2004 00:01:00#"_s)));
    // A copy left by an interrupted compaction is not mistaken for a target.
    {
        // A four-byte leftover under the compaction copy's name; compaction must not treat it as
        // valid.
        QFile rest(datenordner + u"VerbindungenKompr.MDB"_s);
        ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
        rest.write("halb");
    }
    const qint64 vorher = QFileInfo(pfad).size();
    Formatpruefung pruefung(umgebung, eurofenster, fortschritt);
    ASSERT_TRUE(gelungen(pruefung.VerbindungsdatenbankKomprimieren()));
    // The file shrinks because the rows deleted earlier no longer take up space.
    EXPECT_LT(QFileInfo(pfad).size(), vorher);
    EXPECT_EQ(zeilen(pfad, u"SELECT Count(*), Sum(Gebühren) FROM Verbindungen"_s), QStringList{u"61|7,32"_s});
    // Only the database is left in the folder, so the leftover copy was removed and no new
    // temporary file stays behind.
    EXPECT_EQ(QDir(datenordner).entryList(QDir::Files | QDir::Hidden), QStringList{u"Tarimon530.mdb"_s});

    // Without a source nothing is made.
    QFile::remove(pfad);
    EXPECT_EQ(pruefung.VerbindungsdatenbankKomprimieren().fehlernummer(), fehlernr::DatenbankNichtGefunden);
    // When the source is missing, the failed compaction leaves no copy behind.
    EXPECT_TRUE(QDir(datenordner).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Formatpruefungstest, TarifdatenbankWirdEinmalUmgerechnetUndErweitert)
{
    struct Fall {
        const char* name;
        std::optional<QString> version;
        Land land;
        bool dialog;          // the Euro conversion is offered
        QString grundgebuehr; // of every tariff afterwards
        QString trVersion;
    };
    const Fall faelle[] = {
        {"ohne Kennung", std::nullopt, Land::Deutschland, true, u"9,9"_s, u"6.00.03"_s},
        {"vor dem Euro", u"6.00"_s, Land::Deutschland, true, u"5,0618"_s, u"6.00.03"_s},
        {"vor dem Euro, Schweiz", u"6.00"_s, Land::Schweiz, false, u"9,9"_s, u"6.00.03"_s},
        {"in Euro", u"6.00.02"_s, Land::Deutschland, false, u"9,9"_s, u"6.00.03"_s},
        {"neuere Version", u"6.01"_s, Land::Deutschland, false, u"9,9"_s, u"6.01"_s},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(tarifdatenbank());
        land(fall.land);
        // The window is shared across the cases, so its counter is reset each time to count only
        // this case.
        eurofenster.gezeigt = 0;
        // Inside the window the backup copy is switched off and the tariffs are converted, which
        // is why only the tariff file should be left in the program folder.
        eurofenster.ablauf = [](EuroKonvertierung& k) {
            k.sicherungskopieSetzen(false);
            k.umrechnen();
        };
        alteTarifdatenbank(fall.version);
        // The success message is queued only for cases that expect the conversion to run.
        if (fall.dialog)
            dialoge.antworte(Antwort::Ok, u"Sämtliche Internet-Tarife wurden erfolgreich in Euro umgerechnet!"_s);
        const auto ergebnis = Formatpruefung(umgebung, eurofenster, fortschritt).TarifdatenbankPruefen();
        ASSERT_TRUE(gelungen(ergebnis));
        EXPECT_EQ(*ergebnis, Formatpruefung::Tarifergebnis::InOrdnung);
        // Only files with no version or 6.00 are offered the conversion, and only when the country
        // is not Switzerland; 6.00.02 counts as already converted.
        EXPECT_EQ(eurofenster.gezeigt, fall.dialog ? 1 : 0);
        if (fall.dialog) {
            EXPECT_TRUE(eurofenster.nurTarifdatenbank);
        }
        EXPECT_EQ(zeilen(tarifdatenbank(), u"SELECT DISTINCT Grundgebühr FROM Provider"_s),
                  QStringList{fall.grundgebuehr});
        EXPECT_EQ(eigenschaft(tarifdatenbank(), u"TRVersion"_s).wertOder(Wert()), Wert(fall.trVersion));
        // Only files that end at 6.00.03 were extended; the file marked 6.01 keeps its 44 Provider
        // fields and its version.
        const bool erweitert = fall.trVersion == u"6.00.03"_s;
        EXPECT_EQ(lesen(tarifdatenbank()).tabelle(u"Provider"_s)->felder.size(), erweitert ? 54u : 44u);
        if (erweitert) {
            EXPECT_EQ(
                zeilen(tarifdatenbank(), u"SELECT Providername, Nutzbarkeit FROM Provider ORDER BY Providername"_s),
                (QStringList{u"Arcor-DSL|1"_s, u"Freenet Super|Null"_s, u"T-DSL flat|1"_s}));
            EXPECT_EQ(eigenschaft(tarifdatenbank(), u"Gesamtdatenstand"_s).wertOder(Wert()), Wert(QDate(2003, 8, 21)));
        }
        // The program folder holds only the tariff file, so neither a backup nor a temporary copy
        // was left.
        EXPECT_EQ(QDir(programmordner).entryList(QDir::Files | QDir::Hidden), QStringList{u"TRProvider.dat"_s});
    }
}

TEST_F(Formatpruefungstest, AbgebrocheneTarifumrechnungMeldetSichUndAendertNichts)
{
    alteTarifdatenbank(u"6.00"_s);
    const QByteArray vorher = inhalt(tarifdatenbank());
    // The window asks to close instead of converting, and the queued Yes confirms the cancel
    // question.
    eurofenster.ablauf = [](EuroKonvertierung& k) { k.schliessenAnfragen(); };
    dialoge.antworte(Antwort::Ja, u"Möchten Sie wirklich abbrechen?"_s);
    const auto ergebnis = Formatpruefung(umgebung, eurofenster, fortschritt).TarifdatenbankPruefen();
    ASSERT_TRUE(gelungen(ergebnis));
    EXPECT_EQ(*ergebnis, Formatpruefung::Tarifergebnis::EuroAbgebrochen);
    // A cancelled conversion returns EuroAbgebrochen as a normal result and leaves the file
    // untouched.
    EXPECT_EQ(inhalt(tarifdatenbank()), vorher);
}

} // namespace
