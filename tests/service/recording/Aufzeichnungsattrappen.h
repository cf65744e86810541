// Stand-ins for what surrounds a live recording in the service: a record
// store with real key checks, the service link, the other subsystems' hooks,
// the counter window and the auto-run processes. Each records what it was
// asked, so tests see what the user and the service would see.
#pragma once

#include "common/Datum.h"
#include "service/recording/Aufzeichnungsbausteine.h"
#include "service/recording/Aufzeichnungsdaten.h"
#include "service/recording/Aufzeichnungszustand.h"
#include "service/recording/Autostartprozesse.h"
#include "service/recording/Dienstanbindung.h"
#include "service/recording/Verbindungsspeicher.h"
#include "service/recording/Zaehleransicht.h"

#include <QStringList>

#include <array>

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace tarimon::test {

// In-memory record store. Each call to hinzufuegen runs in this order: count the attempt, run the
// hook, hand out a queued error, check for a duplicate Beginn, then append. A queued error
// therefore blocks even a new row, and `versuche` counts every attempt, whether it succeeded or
// not.
class SpeicherImTest : public Verbindungsspeicher {
public:
    std::vector<Verbindungsdatensatz> zeilen;
    std::deque<Fehler> naechsteFehler; // answered before any write
    // Counts every call to hinzufuegen, including those answered from naechsteFehler and those
    // rejected as duplicates, so tests can check how often the recording retried.
    int versuche = 0;
    // Called on every write, before it; a test may look at the disk there.
    std::function<void()> beimSchreiben;

    // Only one queued error is taken per call. Two queued errors make the first two writes fail
    // and let the third reach the duplicate check. A row is stored only once the queue is empty
    // and no stored Beginn has the same date number.
    Erfolg hinzufuegen(const Verbindungsdatensatz& satz) override
    {
        ++versuche;
        if (beimSchreiben)
            beimSchreiben();
        if (!naechsteFehler.empty()) {
            Fehler f = naechsteFehler.front();
            naechsteFehler.pop_front();
            return f;
        }
        for (const auto& z : zeilen) {
            // The key is the local date number, as the table stores it: the
            // repeated hour at the end of summer time gives the same key.
            if (datum::zuDatumszahl(z.Beginn) == datum::zuDatumszahl(satz.Beginn))
                return Fehler{fehlernr::DoppelterSchluessel, QStringLiteral("doppelter Beginn")};
        }
        zeilen.push_back(satz);
        return {};
    }

    // Finds the first stored row with the same date number as `beginn` and compares its connection
    // name. A row without Verbindung compares as an empty string, so it matches an empty
    // `verbindung`. With no matching row the answer is false, and this fake never reports an
    // error.
    Ergebnis<bool> gespeichert(const QDateTime& beginn, const QString& verbindung) override
    {
        for (const auto& z : zeilen) {
            if (datum::zuDatumszahl(z.Beginn) == datum::zuDatumszahl(beginn))
                return z.Verbindung.value_or(QString()) == verbindung;
        }
        return false;
    }
};

// Service link that only records. Each sent command is kept as text, each other request bumps a
// counter, and the flags set by the test decide the answers.
class AnbindungImTest : public Dienstanbindung {
public:
    QStringList gesendet; // "BEFEHL" or "BEFEHL:parameter"
    bool bereit = false;
    bool meldetSichNachStart = true;
    bool trAppInstalliert = true;
    int gestartet = 0;
    int nachVorn = 0;
    bool datenbankAnlegbar = false;
    int datenbankAngelegt = 0;
    int begonnen = 0;
    int fortgesetzt = 0;
    int beendet = 0;
    bool autoBeenden = false;
    QList<QStringList> programme; // each start: the program, then its arguments
    bool programmVorhanden = true;
    QString tarifknoten = QStringLiteral("Deutsche Telekom\\Inlandstarife\\City");

    void anTRAppSenden(const QString& befehl, const QString& parameter) override
    {
        // Command "A" with parameter "b" is recorded as "A:b". With an empty parameter it is
        // recorded as plain "A", so an empty parameter and a missing one look the same.
        gesendet << (parameter.isEmpty() ? befehl : befehl + u':' + parameter);
    }
    bool trAppBereit() override { return bereit; }
    void trAppNachVorn() override { ++nachVorn; }
    // Returns false without counting when the app is not installed. Otherwise it counts the start
    // and takes readiness from meldetSichNachStart, which lets a test play a start after which the
    // app never reports ready.
    bool trAppStarten() override
    {
        if (!trAppInstalliert)
            return false;
        ++gestartet;
        bereit = meldetSichNachStart;
        return true;
    }
    bool autoBeendenSchalter() override { return autoBeenden; }
    // The call is recorded even when programmVorhanden is false, so a test sees the attempt as
    // well as the failure.
    bool programmStarten(const QString& programm, const QStringList& argumente) override
    {
        programme << (QStringList{programm} + argumente);
        return programmVorhanden;
    }
    qint64 linkernummer() override { return 4711; }
    QString gewaehlterTarif() override { return tarifknoten; }
    // Counts each request and answers from datenbankAnlegbar; nothing is built here.
    bool datenbankNeuAnlegen() override
    {
        ++datenbankAngelegt;
        return datenbankAnlegbar;
    }
    void aufzeichnungBeginnt(const QString&) override { ++begonnen; }
    void ueberwachungFortsetzen() override { ++fortgesetzt; }
    void dienstBeenden() override { ++beendet; }
};

// The subsystems the recording calls into, in one object; it converts to the
// Aufzeichnungsbausteine the recording takes.
class BausteineImTest : public Budgetbaustein,
                        public Warnbaustein,
                        public Infobarbaustein,
                        public Onlinebaustein,
                        public Trennbaustein,
                        public Modembaustein {
public:
    // Every one of the six roles is served by this same object. Calls from any subsystem therefore
    // land in the shared `aufrufe` list in the order they were made.
    operator Aufzeichnungsbausteine() { return {*this, *this, *this, *this, *this, *this}; }

    Budgetstand woche, monat;
    bool bewertung = false; // the rating is due
    // One (week, month) pair per change notification, in the order they arrived.
    std::vector<std::pair<Budgetstand, Budgetstand>> budgetverbrauch;
    // Short labels of the calls made, across all six roles, so tests can check the order between
    // subsystems.
    QStringList aufrufe;
    // Answer to modemTraeger; empty until a test sets it.
    std::optional<bool> traeger;
    std::vector<int> echos;

    Budgetstand wochenbudget(const QDate&) override { return woche; }
    Budgetstand monatsbudget(const QDate&) override { return monat; }
    void budgetverbrauchGeaendert(const Budgetstand& w, const Budgetstand& m) override
    {
        budgetverbrauch.emplace_back(w, m);
    }
    void budgetperiodenAbschliessen(const QDate&) override { aufrufe << "budgetperioden"; }
    void budgetsLesen() override {}
    void budgetsAktualisieren() override {}
    void budgetverbrauchWiederhergestellt(Geld, Geld) override {}
    void budgetsSichern() override {}

    void einrichten(const Warnplan&, const Aufzeichnungszustand&, const tarife::Tarifzustand&) override
    {
        aufrufe << "warnungen eingerichtet";
    }
    std::optional<bool> einheitenwarnung(const Aufzeichnungszustand&, const tarife::Tarifzustand&) override
    {
        // Hands out the stored answer once and resets it to empty, so a signal set by a test
        // affects only the next query.
        return std::exchange(einheitensignal, std::nullopt);
    }
    void warnungen(const Aufzeichnungszustand&, const tarife::Tarifzustand&) override { ++warnungsticks; }
    void tarifwechselZeigen(const tarife::Tarifwechselmeldung&) override {}
    void freizeitAufgebraucht(const tarife::Tarifzustand&) override { aufrufe << "freizeit aufgebraucht"; }
    void freivolumenAufgebraucht(const tarife::Tarifzustand&) override { aufrufe << "freivolumen aufgebraucht"; }
    void maximalgebuehrErreicht(const tarife::Tarifzustand&) override { aufrufe << "maximalgebühr"; }
    void kontingentAufgefuellt(bool, bool, const tarife::Tarifzustand&) override { aufrufe << "aufgefüllt"; }
    void stundenhinweise(const Aufzeichnungszustand& z, const QDateTime&) override
    {
        // Records the hour hint together with the state's `t`, e.g. "stunde:3" when t is 3.
        aufrufe << QStringLiteral("stunde:%1").arg(z.t);
    }
    // Only the part after the last '/' is kept, so "/a/b/ton.wav" is recorded as "klang:ton.wav"
    // and the directory does not matter to tests.
    void klangAbspielen(const QString& datei) override { aufrufe << "klang:" + datei.section(u'/', -1); }
    void aufzeichnungEndet() override { aufrufe << "warnungen beendet"; }
    std::optional<bool> einheitensignal; // the next unit warning's answer
    int warnungsticks = 0;

    void infobarOeffnen() override { aufrufe << "infobar"; }
    void infobarSchliessen() override { aufrufe << "infobar zu"; }
    void infobarAktualisieren(const Aufzeichnungszustand&, const tarife::Tarifzustand&) override {}
    void infobarEinheitenbalkenLeeren() override {}

    void bewertungsterminSetzen(const QDate&) override {}
    bool bewertungFaellig(const QDate&) const override { return bewertung; }
    void minutenaufgaben(bool online) override { aufrufe << (online ? "minuten:online" : "minuten:offline"); }
    bool vonHandVerfuegbar() const override { return onlineVonHand; }
    void uhrStellen() override { aufrufe << "uhr stellen"; }
    void updatesPruefen() override { aufrufe << "updates"; }
    void bewerten() override { aufrufe << "bewerten"; }
    bool onlineVonHand = true;

    // Fails with error number 0 while echoGesperrt is set, and succeeds otherwise.
    Erfolg keepAliveMoeglich() override
    {
        if (echoGesperrt)
            return Fehler{0, QStringLiteral("Keine Ping-Pakete erlaubt.")};
        return {};
    }
    void keepAliveEcho(int ziel) override { echos.push_back(ziel); }
    bool autoTrennenVerfuegbar() override { return true; }
    // Stores both callbacks without calling them. The test plays the user's choice later by
    // invoking autoTrennenAktiviert with a value or autoTrennenGeschlossen.
    void autoTrennenWaehlen(std::function<void(int)> aktiviert, std::function<void()> geschlossen) override
    {
        aufrufe << "autotrennen waehlen";
        autoTrennenAktiviert = std::move(aktiviert);
        autoTrennenGeschlossen = std::move(geschlossen);
    }
    void autoTrennenAbschalten() override { aufrufe << "autotrennen aus"; }
    std::optional<bool> autoTrennenFensterDa() override { return fensterDa; }
    void autoTrennenBlinken(bool) override {}
    void herunterfahren() override { aufrufe << "herunterfahren"; }
    void autoTrennenBeenden() override { aufrufe << "autotrennen beendet"; }
    bool echoGesperrt = false;
    std::optional<bool> fensterDa;
    std::function<void(int)> autoTrennenAktiviert;
    std::function<void()> autoTrennenGeschlossen;

    int modemStatusport(const QString&) override { return 0; }
    std::optional<bool> modemTraeger() override { return traeger; }
    bool ueberwachungMoeglich() const override { return true; }
};

// Counter window that keeps the last value passed to each display call and counts the calls whose
// content does not matter.
class AnsichtImTest : public Zaehleransicht {
public:
    std::optional<Einrichtungsanzeige> einrichtung;
    std::optional<Zaehleranzeige> anzeige;
    // Number of anzeigen calls; `anzeige` holds only the latest one.
    int anzeigen_ = 0;
    QString trayTipp;
    QString ipAdresse;
    std::optional<bool> gezeigtMinimiert;
    int auflegen = 0;
    bool verborgen = false;
    std::optional<Zusammenfassungsdaten> zusammenfassung;

    void einrichten(const Einrichtungsanzeige& a) override { einrichtung = a; }
    void anzeigen(const Zaehleranzeige& a) override
    {
        anzeige = a;
        ++anzeigen_;
    }
    void trayTippSetzen(const QString& t) override { trayTipp = t; }
    // Stored in argument order: index 0 is the unit warning, 1 silent, 2 before the unit ends.
    void symboleZeigen(bool einheit, bool stumm, bool vorEnde) override { symbole = {einheit, stumm, vorEnde}; }
    std::array<bool, 3> symbole{}; // unit warning, silent, before the unit ends
    void trennzustandZeigen(bool autoTrennen, bool aufrechterhalten) override
    {
        trennzustand = {autoTrennen, aufrechterhalten};
    }
    std::array<bool, 2> trennzustand{}; // AutoTrennen, keep-alive
    void ipAdresseSetzen(const QString& a) override { ipAdresse = a; }
    void zeigen(bool minimiert) override { gezeigtMinimiert = minimiert; }
    void auflegenZeigen() override { ++auflegen; }
    void verbergen() override { verborgen = true; }
    void zusammenfassungOeffnen(const Zusammenfassungsdaten& d) override { zusammenfassung = d; }
    void zusammenfassungBestaetigen() override { ++bestaetigt; }
    void kategorienNeuLaden() override { ++kategorienGeladen; }
    void downloadrechnerZeigen() override { ++downloadrechner; }
    void infobarZustandZeigen() override { ++infobarZustand; }
    int downloadrechner = 0;
    int infobarZustand = 0;
    int bestaetigt = 0;
    int kategorienGeladen = 0;
};

// Every start succeeds and is kept in order; alleBeenden only counts.
class ProzesseImTest : public Autostartprozesse {
public:
    std::vector<Autostartprogramm> gestartet;
    int beendet = 0;

    bool starten(const Autostartprogramm& p) override
    {
        gestartet.push_back(p);
        return true;
    }
    void alleBeenden() override { ++beendet; }
};

// Fixed sums and auto-run rows. When `fehler` is set, every query returns that error instead.
class DatenImTest : public Aufzeichnungsdaten {
public:
    // One whole money unit today, with 300 as the day's duration.
    Tagessumme heute{Geld::ausGanzen(1), 300};
    Geld woche = Geld::ausGanzen(5);
    Geld monat = Geld::ausGanzen(20);
    QList<Autostartzeile> autostart;
    QString autostartFuer;
    std::optional<Fehler> fehler;

    Ergebnis<Tagessumme> summeHeute() override
    {
        if (fehler)
            return *fehler;
        return heute;
    }
    // The dates are ignored; any range answers with `woche`.
    Ergebnis<Geld> summeZwischen(const QDate&, const QDate&) override
    {
        if (fehler)
            return *fehler;
        return woche;
    }
    Ergebnis<Geld> summeImMonat(int, int) override
    {
        if (fehler)
            return *fehler;
        return monat;
    }
    Ergebnis<QList<Autostartzeile>> autostartzeilen(const QString& verbindung) override
    {
        // The asked connection is recorded before `fehler` is checked, so tests see the name even
        // when the query fails.
        autostartFuer = verbindung;
        if (fehler)
            return *fehler;
        return autostart;
    }
};

} // namespace tarimon::test
