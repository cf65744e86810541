// The subsystems the start-up and shutdown of the counter service call into,
// as one interface with a default that does nothing. Each entry is a hook
// point that the subsystem fills when it exists (login, database format
// checks, budgets, reminders, tariff tree, ISDN monitor, recovery, watchers);
// until then the start-up runs past it and claims nothing.
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"
#include "service/core/Befehlszeile.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarimon {

struct Prozesskontext;
struct Verbindungskontext;
struct Dienstzustand;

struct Anmeldung {
    bool angemeldet = false; // a user other than the administrator logged in
    QString benutzerschluessel;
    QString benutzername;
    QString datenordner; // the user's data folder, trailing "/"
    QString datenbankkennwort;
};

class Dienstbausteine {
public:
    virtual ~Dienstbausteine() = default;

    // Users and login: builds the user database when missing, counts the
    // users and shows the login when needed. Nothing: no login (single user).
    virtual std::optional<Anmeldung> anmelden(const Befehlszeile&, Dienstzustand&) { return std::nullopt; }
    // Upgrade chain of an installation of the old generation; an error ends
    // the service when the user cancelled.
    virtual Erfolg alteVersionUpgraden(const QString& /*version*/) { return {}; }
    // The restore dialog for an interrupted recording ("TRRestore.tmp" in the
    // user's state folder); runs once the connection database has its format.
    virtual void wiederherstellen(const QString& /*wiederherstellungsdatei*/) {}
    // A restored connection carried its week's and month's budget
    // consumption (0 where none): the budgets read at start take it over.
    virtual void budgetverbrauchWiederhergestellt(Geld /*monat*/, Geld /*woche*/) {}
    // Budget periods at start and their refresh.
    virtual void budgetsLesen(Dienstzustand&) {}
    virtual void budgetsAktualisieren() {}
    // Online reminders: reload; the service then runs their timer.
    virtual void erinnerungenAktualisieren(Dienstzustand&) {}
    // Brings the connection database to the current format. Its errors go
    // to the start-up's error handler (3024 missing file, 3343 foreign file,
    // 3078 for an old database without `Provider` ...); false: the user
    // cancelled a required conversion, the message was shown, the service ends.
    virtual Ergebnis<bool> datenbankformatPruefen(const Prozesskontext&, Dienstzustand&) { return true; }
    // Builds a new empty connection database; true when one was built. With
    // `nachfragen` the user is asked first (a database that existed has
    // gone); without (a first start: there never was one) it is built as an
    // installation would have.
    virtual bool datenbankNeuAnlegen(const Prozesskontext&, bool /*nachfragen*/) { return false; }
    // Renames an old-format connection database so the upgrade chain runs.
    virtual Erfolg altesFormatUebernehmen(const Prozesskontext&) { return {}; }
    virtual Erfolg datenbankKomprimieren(const Prozesskontext&) { return {}; }
    // Today's holiday in the connection database; nothing when none or when
    // there is no database.
    virtual std::optional<QString> feiertagAm(const Prozesskontext&, const QDate&) { return std::nullopt; }
    // The holiday greeting (shown when the settings allow it).
    virtual void feiertagsgrussZeigen(const Prozesskontext&, const QString& /*feiertag*/, const QDate&) {}
    // ISDN monitor: start it (and with 99 probe whether CAPI answers);
    // returns the decided watch switch.
    virtual int isdnMonitorStarten(int checkIsdnCapi) { return checkIsdnCapi == 99 ? 99 : checkIsdnCapi; }
    virtual void isdnMonitorBeenden() {}
    virtual void tarifbaumFuellen() {}
    virtual QString gewaehlterTarif() const { return {}; }
    virtual void providerlisteAktualisieren() {}
    virtual void telefonbuchAuslesen(Dienstzustand&) {}
    // Modem status port from `ModemPort`.
    virtual int modemStatusport(const QString& /*modemPort*/) { return 0; }
    // Starts a stored manual target ("/StartMan", "MANUELLE_VERBINDUNGSAUFZEICHNUNG").
    virtual void manuelleVerbindungStarten(const QString& /*ziel*/) {}
    // One tick of the dial-up and modem watchers (every 1000/500/1200 ms while
    // the service watches); the watchers decide when a recording opens.
    virtual void ueberwachungsTick(Prozesskontext&, Verbindungskontext&, Dienstzustand&) {}
    // Reminders that are due, checked once a minute.
    virtual void erinnerungenPruefen(Dienstzustand&) {}
    // A text of the ISDN monitor in the CAPI message linker.
    virtual void isdnText(const QString& /*text*/) {}
    // The detection is in the middle of a call that waits in an event loop
    // (an ISDN call's one-second claim): it must not be rebuilt meanwhile.
    virtual bool erkennungBeschaeftigt() const { return false; }
    // Whether the tariff tree has nodes: the restore request of a second
    // instance opens TRApp only then. The built-in carriers are always there.
    virtual bool tarifbaumHatKnoten() const { return true; }
    // Message linker commands that belong to later subsystems.
    virtual void tarifbaumNeuAufbauen() {}                                       // "TELEFONTARIFE_AKTUALISIEREN"
    virtual bool neueDatenbankAnlegen(const QString& /*pfad*/) { return false; } // "BUILD_NEW_DATABASE", budgets kept
    // Rebuilds the holiday list of a connection database (the installer
    // marker at start, "FEIERTAGE_ZURÜCKSETZEN").
    virtual void feiertagslisteNeuAufbauen(const QString& /*datenbank*/) {}
    virtual void kategorienBearbeitet() {}    // "KATEGORIEN_BEARBEITET"
    virtual void dialerwarnungSimulieren() {} // "DIALERWARNUNG_SIMULIEREN"
    // The service ends (quit, log-off, end of the desktop session) while a
    // connection is counted or its summary is still open: the recording ends
    // and stores its record before the service goes. `fragenErlaubt`: the
    // session manager lets the service ask whether to hang a dial-up
    // connection up; otherwise it is hung up without a question.
    virtual void aufzeichnungBeiSitzungsende(bool /*fragenErlaubt*/) {}
    // The counter window of the last recording still exists (it goes on the
    // turn of the event loop after its record was stored). A log-off waits
    // for it: the start-up rebuilds what that window works with.
    virtual bool aufzeichnungsfensterOffen() const { return false; }
    // Saves the running budget sums at shutdown.
    virtual void budgetsSichern() {}
    // Writes the log-off time of the logged-in user.
    virtual void abmeldezeitSchreiben(const Prozesskontext&) {}
};

// What the start-up asks of the service window itself.
class Dienstoberflaeche {
public:
    virtual ~Dienstoberflaeche() = default;

    virtual void erinnerungstimerStarten() = 0;
    virtual void tagestimerSetzen(bool an) = 0; // Timer1
    virtual void autoWaehlTimerSetzen(bool an) = 0;
    // Tray icon "Überwachen" with the watcher tooltip, watcher timer on and
    // one watcher tick at once.
    virtual void ueberwachungStarten() = 0;
    virtual void modemMenueeintragZeigen(bool sichtbar) = 0;
    virtual void abmeldeMenueeintrag(const QString& beschriftung, bool sichtbar) = 0;
    virtual void beendenMenueeintragZeigen(bool sichtbar) = 0;
    virtual void autoVerbindenMenueeintragHaken(bool an) = 0;
};

} // namespace tarimon
