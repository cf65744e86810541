/*
 * Checks the service start-up Dienststart. It receives a bundle of ports (settings store, folders,
 * locale, clock, dialogs, program starter, dialer and subsystem hooks), a UI surface, the process
 * context and the shared service state. ausfuehren runs a start from a parsed command line, screen
 * data and a window value that TRApp receives after /hWnd. The tests read the path taken from the
 * call names that the recording hooks and UI log, from the settings store and from the programs
 * started. Covered are first starts, day-bound tasks, dial options, database and folder errors,
 * damaged settings, restore records and sound files.
 */
#include "service/core/Dienststart.h"

#include "common/einstellungen/Einstellungsspeicher.h"
#include "platform/ports/Ordner.h"
#include "tests/service/core/Bausteinattrappen.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/FestesGebietsschema.h"
#include "tests/support/ports/SkriptDialoge.h"
#include "tests/support/ports/SkriptProgrammstarter.h"
#include "tests/support/waehlverbindungen/FalscheWaehlverbindungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace tarimon;

namespace {

// Records which subsystem hooks the start-up called.
class Bausteinprotokoll : public test::LeereBausteine {
public:
    // Names of the hooks called, in call order; tests compare positions as well as presence.
    QStringList aufrufe;
    // Outcome of the next format check, set by a test before a start.
    Ergebnis<Datenbankstand> formatErgebnis = Datenbankstand{};
    bool neueDatenbank = false;
    std::optional<QString> feiertag;

    void budgetsLesen() override { aufrufe << "budgetsLesen"; }
    void budgetsAktualisieren() override { aufrufe << "budgetsAktualisieren"; }
    void erinnerungenAktualisieren() override { aufrufe << "erinnerungen"; }
    // Returns the scripted outcome once and success after that, which is why a rebuilt database
    // shows two format checks.
    Ergebnis<Datenbankstand> datenbankformatPruefen(const Prozesskontext&) override
    {
        aufrufe << "formatPruefen";
        auto e = formatErgebnis;
        formatErgebnis = Datenbankstand{}; // a second try finds the database in order
        return e;
    }
    bool datenbankNeuAnlegen(const Prozesskontext&, bool nachfragen) override
    {
        // Records whether start-up asked before building the database, the distinction the
        // missing-database tests check.
        aufrufe << (nachfragen ? "neuAnlegen" : "neuAnlegenOhneFrage");
        return neueDatenbank;
    }
    Erfolg datenbankKomprimieren(const Prozesskontext&) override
    {
        aufrufe << "komprimieren";
        return {};
    }
    std::optional<QString> feiertagAm(const Prozesskontext&, const QDate&) override
    {
        aufrufe << "feiertagAm";
        return feiertag;
    }
    void manuelleVerbindungStarten(const QString& ziel) override { aufrufe << "manuell:" + ziel; }
    // Unset means nobody logs in; a test sets it to make the start run for that user.
    std::optional<Anmeldung> anmeldung;
    std::optional<Anmeldung> anmelden(const Befehlszeile&) override { return anmeldung; }
    void wiederherstellen(const QString& datei) override { aufrufe << "wiederherstellen:" + datei; }
    void providerlisteAktualisieren() override { aufrufe << "providerliste"; }
};

// Records UI calls with their flag written as 0 or 1, e.g. autowaehl:1 when the auto-dial timer is
// armed.
class Oberflaechenprotokoll : public Dienstoberflaeche {
public:
    QStringList aufrufe;
    void erinnerungstimerStarten() override { aufrufe << "erinnerungstimer"; }
    void tagestimerSetzen(bool an) override { aufrufe << QStringLiteral("tagestimer:%1").arg(an); }
    void autoWaehlTimerSetzen(bool an) override { aufrufe << QStringLiteral("autowaehl:%1").arg(an); }
    void ueberwachungStarten() override { aufrufe << "ueberwachung"; }
    void modemMenueeintragZeigen(bool s) override { aufrufe << QStringLiteral("modemmenue:%1").arg(s); }
    void abmeldeMenueeintrag(const QString& b, bool) override { aufrufe << "abmelden:" + b; }
    void beendenMenueeintragZeigen(bool s) override { aufrufe << QStringLiteral("beendenmenue:%1").arg(s); }
    void autoVerbindenMenueeintragHaken(bool an) override { aufrufe << QStringLiteral("autohaken:%1").arg(an); }
};

class DienststartTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungsspeicher speicher{profil.pfad("config/tarimon/einstellungen.db")};
    // Folders come from the real environment, with the bin folder inside the temporary profile.
    Ordner ordner{QProcessEnvironment::systemEnvironment(), profil.pfad("bin")};
    test::FestesGebietsschema gebiet;
    // 9:00 on Saturday 13 March 2004; tests move it with stellen.
    test::FalscheUhr uhr{QDateTime(QDate(2004, 3, 13), QTime(9, 0))};
    test::SkriptDialoge dialoge;
    test::SkriptProgrammstarter starter;
    test::FalscheWaehlverbindungen waehl;
    Bausteinprotokoll bausteine;
    Oberflaechenprotokoll oberflaeche;
    Prozesskontext kontext;
    Dienstzustand zustand;

    // Builds a new Dienststart for each call over the same fixture members, so store, context and
    // state carry over from one start to the next within a test; 4711 is the window value that
    // TRApp receives.
    Dienststart::Ergebnis starten(const QStringList& argumente = {})
    {
        Dienststart start({speicher, ordner, gebiet, uhr, dialoge, starter, &waehl, bausteine}, oberflaeche, kontext,
                          zustand);
        return start.ausfuehren(Befehlszeile::auswerten(argumente), Bildschirmangaben{}, 4711);
    }

    // A user who has run Tarimon before: the first-start defaults are in place.
    void eingerichtet()
    {
        // No answers the first start's ISDN question and /UEW keeps TRApp from starting; the logs
        // are then cleared so a test sees only its own starts.
        dialoge.antworte(Antwort::Nein, "ISDN");
        starten({"/UEW"});
        bausteine.aufrufe.clear();
        oberflaeche.aufrufe.clear();
    }

    QString einstellung(const QString& abschnitt, const QString& schluessel)
    {
        // The <fehlt> fallback keeps a key that was never written apart from an empty value.
        return speicher.lesen(abschnitt, schluessel, "<fehlt>");
    }
};

} // namespace

TEST_F(DienststartTest, ErsterStartSchreibtGrundeinstellungenUndStartetDieUeberwachung)
{
    dialoge.antworte(Antwort::Ja, "Haben Sie einen ISDN-Anschluss?");
    // With no /UEW and no login, TRApp is started once with an empty /Usr and the window value
    // 4711.
    const auto ergebnis = starten();
    EXPECT_FALSE(ergebnis.beenden);
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    // The ISDN question defaults to No.
    EXPECT_EQ(dialoge.meldungen()[0].vorgabe, Antwort::Nein);
    EXPECT_EQ(einstellung("Options", "UserHasISDN"), "1");
    EXPECT_EQ(einstellung("Global", "Version"), "7.00");
    EXPECT_EQ(einstellung("Global", "AppPath"), ordner.datenordner());
    EXPECT_TRUE(zustand.tarif.UserHasISDN);
    EXPECT_EQ(zustand.tarif.Tarifzone, "1");
    // The first start skips budgets and tariff options but starts everything else.
    EXPECT_FALSE(bausteine.aufrufe.contains("budgetsLesen"));
    EXPECT_TRUE(bausteine.aufrufe.contains("formatPruefen"));
    EXPECT_TRUE(oberflaeche.aufrufe.contains("ueberwachung"));
    EXPECT_FALSE(zustand.OnRun);
    ASSERT_EQ(starter.aufrufe().size(), 1u);
    EXPECT_EQ(starter.aufrufe()[0].programm, "TRApp");
    EXPECT_EQ(starter.aufrufe()[0].argumente, (QStringList{"/Usr", "", "/hWnd", "4711"}));
}

// An Austrian locale skips the ISDN question and writes no UserHasISDN key; the country is taken
// from the locale port and brings Tarifmodel 2.
TEST_F(DienststartTest, ErsterStartInOesterreichFragtNichtNachIsdn)
{
    gebiet.setze(test::FestesGebietsschema::oesterreich());
    starten({"/UEW"});
    EXPECT_TRUE(dialoge.meldungen().empty());
    EXPECT_EQ(einstellung("Options", "UserHasISDN"), "<fehlt>");
    EXPECT_EQ(kontext.land, Land::Oesterreich);
    EXPECT_EQ(zustand.tarif.Tarifmodel, 2);
    EXPECT_TRUE(starter.aufrufe().empty());
}

// Trace per row: on the 12th both compacting and the budget update run; on the 13th neither does;
// on the 13th with /budgetsaktualisieren only the update runs. Budgets are read every time, since
// eingerichtet has done the first start.
TEST_F(DienststartTest, AmZwoelftenWirdKomprimiertUndDasBudgetAktualisiertAmDreizehntenNicht)
{
    eingerichtet();
    struct Fall {
        QDate tag;
        QStringList argumente;
        bool komprimieren;
        bool budgets;
    };
    const Fall faelle[] = {
        {QDate(2004, 3, 12), {"/UEW"}, true, true},
        {QDate(2004, 3, 13), {"/UEW"}, false, false},
        {QDate(2004, 3, 13), {"/UEW", "/budgetsaktualisieren"}, false, true},
    };
    for (const auto& f : faelle) {
        bausteine.aufrufe.clear();
        uhr.stellen(QDateTime(f.tag, QTime(8, 0)));
        starten(f.argumente);
        EXPECT_EQ(bausteine.aufrufe.contains("komprimieren"), f.komprimieren) << f.tag.day();
        EXPECT_EQ(bausteine.aufrufe.contains("budgetsAktualisieren"), f.budgets) << f.tag.day();
        EXPECT_TRUE(bausteine.aufrufe.contains("budgetsLesen"));
    }
}

TEST_F(DienststartTest, StartRasWaehltUndSchaltetAutoVerbindenNichtScharf)
{
    eingerichtet();
    // AutoConnect on in the store arms the auto-dial timer on a plain start, as the last step
    // shows.
    ASSERT_TRUE(speicher.schreiben("Options", "AutoConnect", "1").ok());
    // An entry the system does not know cannot be dialled: the user is told.
    dialoge.antworte(Antwort::Ok, "Die DFÜ-Netzwerkverbindung konnte nicht gestartet werden.");
    // /StartRas for an entry the dialer does not know shows the error, and auto-dial stays
    // unarmed.
    starten({"/StartRas", "Gibt es nicht*#+", "/UEW"});
    EXPECT_FALSE(oberflaeche.aufrufe.contains("autowaehl:1"));

    waehl.eintragHinzufuegen("T-Online DSL");
    // The name is joined from both arguments and dialled; auto-dial stays unarmed here too.
    starten({"/StartRas", "T-Online", "DSL*#+", "/UEW"});
    EXPECT_EQ(waehl.gewaehlt().last(), "T-Online DSL");
    EXPECT_FALSE(oberflaeche.aufrufe.contains("autowaehl:1"));

    oberflaeche.aufrufe.clear();
    // A start without /StartRas arms the timer and ticks the menu entry.
    starten({"/UEW"});
    EXPECT_TRUE(oberflaeche.aufrufe.contains("autowaehl:1"));
    EXPECT_TRUE(oberflaeche.aufrufe.contains("autohaken:1"));
}

TEST_F(DienststartTest, StartManStartetDasZielOhneTRApp)
{
    eingerichtet();
    // No /UEW here, yet TRApp is not started, and start-up reports the manual start.
    const auto ergebnis = starten({"/StartMan", "Büro*#+"});
    EXPECT_TRUE(ergebnis.manuellGestartet);
    EXPECT_TRUE(bausteine.aufrufe.contains("manuell:Büro"));
    EXPECT_TRUE(starter.aufrufe().empty());
}

TEST_F(DienststartTest, UngueltigeEinstellungenWerdenEinmalZurueckgesetzt)
{
    eingerichtet();
    // An unreadable CheckRAS value makes start-up report the settings invalid and reset them. The
    // start then counts as a first start again, hence the second ISDN question and CheckRAS back
    // at 1.
    ASSERT_TRUE(speicher.schreiben("Options", "CheckRAS", "kaputt").ok());
    dialoge.antworte(Antwort::Ok, "Die Registrierungs-Einstellungen für Vantor Tarimon sind ungültig!");
    dialoge.antworte(Antwort::Nein, "Haben Sie einen ISDN-Anschluss?");
    const auto ergebnis = starten({"/UEW"});
    EXPECT_FALSE(ergebnis.beenden);
    EXPECT_EQ(einstellung("Options", "CheckRAS"), "1");
    EXPECT_TRUE(oberflaeche.aufrufe.contains("ueberwachung"));
    EXPECT_EQ(dialoge.meldungen().at(1).symbol, Meldungssymbol::Fehler); // after the first start's question
}

TEST_F(DienststartTest, FehlendeDatenbankOhneNeubauUeberspringtDieFeiertagssuche)
{
    eingerichtet();
    // The database is missing and the rebuild is declined: the holiday lookup is skipped and the
    // day type comes from the weekday alone.
    bausteine.formatErgebnis = Fehler{fehlernr::DatenbankNichtGefunden, "Tarimon530.mdb"};
    bausteine.neueDatenbank = false;
    starten({"/UEW"});
    EXPECT_TRUE(bausteine.aufrufe.contains("neuAnlegen"));
    EXPECT_FALSE(bausteine.aufrufe.contains("feiertagAm"));
    EXPECT_EQ(zustand.tarif.tagtarif, 2); // 13 March 2004 is a Saturday: weekday rule alone

    // A database that was built is checked again, and the day looked up.
    bausteine.aufrufe.clear();
    bausteine.formatErgebnis = Fehler{fehlernr::DatenbankNichtGefunden, "Tarimon530.mdb"};
    bausteine.neueDatenbank = true;
    starten({"/UEW"});
    // Two checks: the scripted failure, then success after the rebuild, which lets the holiday
    // lookup run.
    EXPECT_EQ(bausteine.aufrufe.count("formatPruefen"), 2);
    EXPECT_TRUE(bausteine.aufrufe.contains("feiertagAm"));
}

TEST_F(DienststartTest, FremdesDatenbankformatUebergibtAnDenNotdienst)
{
    eingerichtet();
    // An unknown format hands over to Notdienst with /RepairDBs, ends the service and never starts
    // monitoring.
    bausteine.formatErgebnis = Fehler{fehlernr::UnbekanntesFormat, "?"};
    dialoge.antworte(Antwort::Ok, "anderes Format als eine gewöhnliche Verbindungsdatenbank");
    const auto ergebnis = starten({"/UEW"});
    EXPECT_TRUE(ergebnis.beenden);
    ASSERT_EQ(starter.aufrufe().size(), 1u);
    EXPECT_EQ(starter.aufrufe()[0].programm, "Notdienst");
    EXPECT_EQ(starter.aufrufe()[0].argumente, QStringList{"/RepairDBs"});
    EXPECT_FALSE(oberflaeche.aufrufe.contains("ueberwachung"));
}

TEST_F(DienststartTest, UnerreichbarerDatenordnerWirdBenanntUndBietetEinenAusweg)
{
    eingerichtet();
    ASSERT_TRUE(speicher.schreiben("Global", "DatabaseFolder", "/mnt/netz/tarimon/").ok());
    // Cancel on the unreachable-folder box ends the service; Ok with a chosen folder moves the
    // database path there and stores the folder.
    dialoge.antworte(Antwort::Abbrechen, "\"/mnt/netz/tarimon/\" ist nicht erreichbar");
    EXPECT_TRUE(starten({"/UEW"}).beenden);

    const QString neu = profil.pfad("daten/");
    QDir().mkpath(neu);
    // waehleOrdner scripts the folder that is picked after the Ok.
    dialoge.antworte(Antwort::Ok, "ist nicht erreichbar").waehleOrdner(neu);
    EXPECT_FALSE(starten({"/UEW"}).beenden);
    EXPECT_EQ(kontext.verbindungsdatenbank, neu + "Tarimon530.mdb");
    EXPECT_EQ(einstellung("Global", "DatabaseFolder"), neu);
}

TEST_F(DienststartTest, EinProgrammordnerDerSichNichtAnlegenLaesstWirdEinmalGenannt)
{
    // The data home lies below a file: the folder cannot be made, and the
    // user hears why once instead of the steps being skipped in silence.
    {
        // A plain file named datei makes any folder below it impossible to create.
        QFile datei(profil.pfad("datei"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    }
    profil.setzeUmgebung("TARIMON_HOME", profil.pfad("datei/tarimon"));
    // Built from the changed environment, so its data folder lies below that file.
    const Ordner unmoeglich{QProcessEnvironment::systemEnvironment(), profil.pfad("bin")};
    dialoge.antworte(Antwort::Ok);
    dialoge.antworte(Antwort::Nein, "ISDN");
    Dienststart start({speicher, unmoeglich, gebiet, uhr, dialoge, starter, &waehl, bausteine}, oberflaeche, kontext,
                      zustand);
    start.ausfuehren(Befehlszeile::auswerten({"/UEW"}), Bildschirmangaben{}, 4711);
    // Two boxes: the folder error first, then the ISDN question of the first start.
    ASSERT_EQ(dialoge.meldungen().size(), 2u);
    EXPECT_TRUE(dialoge.meldungen()[0].text.startsWith(
        QStringLiteral("Der Ordner „%1/tarimon/“ konnte nicht angelegt werden: ").arg(profil.pfad("datei"))))
        << dialoge.meldungen()[0].text.toStdString();
    EXPECT_EQ(dialoge.meldungen()[0].symbol, Meldungssymbol::Fehler);
}

TEST_F(DienststartTest, StartAmWeihnachtssamstagSetztDenFeiertagstyp)
{
    eingerichtet();
    // 27 December 2003 is a Saturday. The holiday hook reports no holiday, so tagtarif 3 and the
    // Christmas-weekend text come from start-up's own date rules.
    uhr.stellen(QDateTime(QDate(2003, 12, 27), QTime(10, 0)));
    starten({"/UEW"});
    EXPECT_EQ(zustand.tarif.tagtarif, 3);
    EXPECT_EQ(zustand.tarif.IsFeiertag, "Wochenende in der Weihnachtszeit");
}

// A format check that reports an unfinished conversion ends the service before monitoring starts.
TEST_F(DienststartTest, AbgebrocheneEuroUmrechnungBeendetDenDienst)
{
    eingerichtet();
    bausteine.formatErgebnis = Datenbankstand{false, {}}; // the conversion was cancelled and said so
    EXPECT_TRUE(starten({"/UEW"}).beenden);
    EXPECT_FALSE(oberflaeche.aufrufe.contains("ueberwachung"));
}

TEST_F(DienststartTest, DieWiederherstellungFolgtDerFormatpruefungUndGehoertDemBenutzer)
{
    eingerichtet();
    // Adds a trailing slash when the state folder lacks one, so file names can be appended.
    const QString zustandsordner = ordner.zustandsordner() + (ordner.zustandsordner().endsWith('/') ? "" : "/");
    const auto satzAnlegen = [](const QString& pfad, const QByteArray& inhalt) {
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    };
    const QString einzel = zustandsordner + "TRRestore.tmp";

    // Single user: offered once the database has its format, and only then.
    satzAnlegen(einzel, "Satz");
    starten({"/UEW"});
    // The restore call has to come after both the format check and the budget read.
    const auto pruefung = bausteine.aufrufe.indexOf("formatPruefen");
    const auto wiederherstellung = bausteine.aufrufe.indexOf("wiederherstellen:" + einzel);
    ASSERT_GE(pruefung, 0);
    EXPECT_GT(wiederherstellung, pruefung) << bausteine.aufrufe.join(", ").toStdString();
    EXPECT_GT(wiederherstellung, bausteine.aufrufe.indexOf("budgetsLesen"));

    // A database that could not be brought to its format takes no row: the
    // record waits for the next start.
    bausteine.aufrufe.clear();
    // After a failed format check the record is neither offered nor removed.
    bausteine.formatErgebnis = Fehler{fehlernr::EinAusgabefehler, "Lesefehler"};
    dialoge.antworte(Antwort::Ok, "Lesefehler");
    starten({"/UEW"});
    EXPECT_TRUE(bausteine.aufrufe.filter("wiederherstellen").isEmpty()) << bausteine.aufrufe.join(", ").toStdString();
    EXPECT_TRUE(QFile::exists(einzel));

    // An empty record is removed without a dialog.
    bausteine.aufrufe.clear();
    // An empty record is removed without any restore call.
    satzAnlegen(einzel, "");
    starten({"/UEW"});
    EXPECT_TRUE(bausteine.aufrufe.filter("wiederherstellen").isEmpty());
    EXPECT_FALSE(QFile::exists(einzel));

    // A logged-in user records into a folder of his own, named so that his
    // key cannot lead out of the state folder; another user's record, or the
    // single user's, is not offered to him.
    satzAnlegen(einzel, "Satz des Einzelbenutzers");
    const QString daten = profil.pfad("daten/anna/");
    QDir().mkpath(daten);
    // A logged-in user whose key contains ../ followed by the name.
    bausteine.anmeldung = Anmeldung{true, "../Anna", "Anna", daten, {}};
    bausteine.aufrufe.clear();
    dialoge.antworte(Antwort::Nein, "ISDN"); // her first start
    starten({"/UEW"});
    // The key ../Anna becomes %2E%2E%2FAnna: dots and slash are percent-encoded, so the folder
    // stays below Benutzer/.
    const QString eigener = zustandsordner + "Benutzer/%2E%2E%2FAnna/";
    EXPECT_EQ(kontext.tempordner, eigener);
    EXPECT_TRUE(QFileInfo(eigener).isDir());
    // Her first start finds no record of her own, and the single-user record beside it is not
    // offered to her.
    EXPECT_TRUE(bausteine.aufrufe.filter("wiederherstellen").isEmpty());
    satzAnlegen(eigener + "TRRestore.tmp", "Annas Satz");
    bausteine.aufrufe.clear();
    starten({"/UEW"});
    EXPECT_TRUE(bausteine.aufrufe.contains("wiederherstellen:" + eigener + "TRRestore.tmp"))
        << bausteine.aufrufe.join(", ").toStdString();
    // The single-user record is left where it was.
    EXPECT_TRUE(QFile::exists(einzel));
}

TEST_F(DienststartTest, DieTagespruefungEinesNeuenTagesSchliesstAbrechnungszeitraeumeAb)
{
    eingerichtet();
    // Kept in a variable, so tagespruefen can be called on the same object that ran the start.
    Dienststart start({speicher, ordner, gebiet, uhr, dialoge, starter, &waehl, bausteine}, oberflaeche, kontext,
                      zustand);
    ASSERT_FALSE(start.ausfuehren(Befehlszeile::auswerten({"/UEW"}), Bildschirmangaben{}, 4711).beenden);
    const QDate heute = uhr.jetzt().date(); // a Saturday
    bausteine.aufrufe.clear();
    // The day the start ran on brings nothing new: false, and no provider list refresh.
    EXPECT_FALSE(start.tagespruefen(heute));
    EXPECT_FALSE(bausteine.aufrufe.contains("providerliste"));

    // Past midnight: a Sunday, and a billing date may have come.
    EXPECT_TRUE(start.tagespruefen(heute.addDays(1)));
    // The first call for Sunday returns true, refreshes the provider list once and sets tagtarif
    // 2; a repeat for the same day returns false and refreshes nothing.
    EXPECT_EQ(bausteine.aufrufe.count("providerliste"), 1);
    EXPECT_EQ(zustand.tarif.tagtarif, 2);
    EXPECT_FALSE(start.tagespruefen(heute.addDays(1)));
    EXPECT_EQ(bausteine.aufrufe.count("providerliste"), 1);
}

TEST_F(DienststartTest, BeschaedigteEinstellungsdateiWirdBeiseitegelegtUndDerErsteStartFolgt)
{
    eingerichtet();
    const QString datei = speicher.dateipfad();
    // 5000 copies of one byte, content the store cannot read as settings.
    const QByteArray muell(5000, '\x17');
    const auto beschaedigen = [&] {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(muell);
    };
    const auto inhalt = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // Declined: the service ends and nothing is touched.
    beschaedigen();
    dialoge.antworte(Antwort::Nein, "ist beschädigt oder keine Einstellungsdatei");
    EXPECT_TRUE(starten({"/UEW"}).beenden);
    EXPECT_EQ(inhalt(datei), muell);
    EXPECT_FALSE(QFileInfo::exists(datei + ".beschaedigt"));
    // Declining stops before any hook, UI call or program start.
    EXPECT_TRUE(bausteine.aufrufe.isEmpty()) << bausteine.aufrufe.join(", ").toStdString();
    EXPECT_TRUE(oberflaeche.aufrufe.isEmpty());
    EXPECT_TRUE(starter.aufrufe().empty());
    const Meldung& frage = dialoge.meldungen().back();
    EXPECT_TRUE(frage.text.contains(datei)) << frage.text.toStdString();
    EXPECT_TRUE(frage.text.contains(datei + ".beschaedigt")) << frage.text.toStdString();
    // The question defaults to Ja and carries a warning symbol.
    EXPECT_EQ(frage.vorgabe, Antwort::Ja);
    EXPECT_EQ(frage.symbol, Meldungssymbol::Warnung);

    // Agreed (the default), twice: each damaged file is kept under a name of
    // its own, and the start goes on as a first start with the defaults,
    // never to the repair of the connection database.
    for (const QString& aufbewahrt : {datei + ".beschaedigt", datei + ".beschaedigt-2"}) {
        bausteine.aufrufe.clear();
        beschaedigen();
        dialoge.antworte(Antwort::Ja, "„" + aufbewahrt + "“ beiseite");
        dialoge.antworte(Antwort::Nein, "Haben Sie einen ISDN-Anschluss?");
        const auto ergebnis = starten({"/UEW"});
        EXPECT_FALSE(ergebnis.beenden);
        // Each pass keeps its damaged copy under the next free name.
        EXPECT_EQ(inhalt(aufbewahrt), muell);
        EXPECT_EQ(einstellung("Global", "Version"), "7.00");
        EXPECT_TRUE(bausteine.aufrufe.contains("formatPruefen"));
        EXPECT_TRUE(starter.aufrufe().empty());
        EXPECT_TRUE(oberflaeche.aufrufe.contains("ueberwachung"));
    }
    // The first aside copy still holds the damaged bytes after the second pass.
    EXPECT_EQ(inhalt(datei + ".beschaedigt"), muell);
}

TEST_F(DienststartTest, NurEineVerschwundeneDatenbankWirdErfragtNieDieDesErstenStarts)
{
    // Puts a damaged settings file in place and scripts agreement to setting it aside.
    const auto beschaedigteEinstellungen = [&] {
        QDir().mkpath(QFileInfo(speicher.dateipfad()).path());
        QFile f(speicher.dateipfad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(5000, '\x17'));
        dialoge.antworte(Antwort::Ja, "ist beschädigt");
    };
    struct Fall {
        const char* name;
        std::function<void()> vorher;
        bool ersterStart; // the ISDN question of the first start comes
        QString aufruf;
    };
    // A plain first start builds without asking, with or without a login. A later start asks. A
    // first start whose settings already name a data folder asks as well, and so does one that
    // follows setting damaged settings aside.
    const Fall faelle[] = {
        {"erster Start", [] {}, true, "neuAnlegenOhneFrage"},
        {"erster Start eines angemeldeten Benutzers",
         [&] {
             const QString daten = profil.pfad("daten/anna/");
             QDir().mkpath(daten);
             bausteine.anmeldung = Anmeldung{true, "Anna", "Anna", daten, {}};
         },
         true, "neuAnlegenOhneFrage"},
        {"späterer Start", [&] { eingerichtet(); }, false, "neuAnlegen"},
        {"erster Start, aber die Einstellungen nennen den Datenordner",
         [&] {
             QDir().mkpath(profil.pfad("daten/"));
             ASSERT_TRUE(speicher.schreiben("Global", "DatabaseFolder", profil.pfad("daten/")).ok());
         },
         true, "neuAnlegen"},
        {"Einstellungen beschädigt und beiseitegelegt", beschaedigteEinstellungen, true, "neuAnlegen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case begins without a settings file and without a login, so it is a first start
        // unless its setup says otherwise.
        QFile::remove(speicher.dateipfad());
        bausteine.anmeldung.reset();
        f.vorher();
        bausteine.aufrufe.clear();
        if (f.ersterStart)
            dialoge.antworte(Antwort::Nein, "Haben Sie einen ISDN-Anschluss?");
        // Every case meets a missing database and agrees to build it.
        bausteine.formatErgebnis = Fehler{fehlernr::DatenbankNichtGefunden, "Tarimon530.mdb"};
        bausteine.neueDatenbank = true;
        EXPECT_FALSE(starten({"/UEW"}).beenden);
        EXPECT_TRUE(bausteine.aufrufe.contains(f.aufruf)) << bausteine.aufrufe.join(", ").toStdString();
        EXPECT_EQ(bausteine.aufrufe.count("formatPruefen"), 2); // built, then checked again
    }
}

TEST_F(DienststartTest, KlangdateienKommenInDenDatenordnerOhneEigeneZuUeberschreiben)
{
    // The sounds shipped with the programs lie in share/tarimon/klaenge next
    // to bin/; the user's own "Zeitwarnton.wav" stays as he left it.
    const QString installiert = ordner.installationsordner() + QStringLiteral("klaenge/");
    ASSERT_TRUE(QDir().mkpath(installiert));
    // Both shipped sounds, with one name shared with the user's own file.
    for (const char* name : {"Zeitwarnton.wav", "Budgetwarnung.wav"}) {
        QFile f(installiert + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF mitgeliefert");
    }
    // Before the first start programmordner is still empty, so the data folder from Ordner is
    // used; the checks below read from programmordner after the start, so both must name the same
    // folder.
    const QString daten = kontext.programmordner.isEmpty() ? ordner.datenordner() : kontext.programmordner;
    ASSERT_TRUE(QDir().mkpath(daten));
    QFile eigene(daten + QStringLiteral("Zeitwarnton.wav"));
    ASSERT_TRUE(eigene.open(QIODevice::WriteOnly));
    eigene.write("RIFF eigener Ton");
    eigene.close();

    eingerichtet();
    const auto inhalt = [&](const QString& name) {
        QFile f(kontext.programmordner + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The user's own file keeps its content; only the missing sound is copied in.
    EXPECT_EQ(inhalt("Zeitwarnton.wav"), "RIFF eigener Ton");
    EXPECT_EQ(inhalt("Budgetwarnung.wav"), "RIFF mitgeliefert");
}
