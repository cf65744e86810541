// The start-up sequence of the counter service, from the folders to the first
// watcher tick and the start of the application window, with its one error
// handler: a failing step is retried, skipped or ends the service, and the
// user sees the German message that belongs to the error.
//
//   folders, country, platform, login, data folder
//     └─ first start? ─yes─► first-start defaults ──────────────┐
//   upgrades of older versions, tariff options, budgets          │
//   reminders ◄──────────────────────────────────────────────────┘
//   database format, then the restore of an interrupted recording
//   compaction, watcher switches, day type and holiday greeting
//   tariff tree, detection, tray lists, day check
//   start watching, command line actions, automatic dialling, TRApp
//
// The steps keep fixed numbers in schritt(): the error handler continues
// after the first-start branch by number (WeiterBei20).
#pragma once

#include "common/Ergebnis.h"
#include "common/einstellungen/Einstellungen.h"
#include "service/core/Befehlszeile.h"
#include "service/core/Dienstbausteine.h"
#include "service/core/Dienstzustand.h"
#include "service/core/Prozesskontext.h"
#include "service/core/Tagespruefung.h"

#include <memory>
#include <optional>

namespace tarimon {

class Dialoge;
class Einstellungsspeicher;
class Gebietsschema;
class Ordner;
class Programmstarter;
class Uhr;
class Waehlverbindungen;

// What the window system says about the screen and fonts.
struct Bildschirmangaben {
    bool kleineSchriften = false; // below 100 dots per inch
    int breiteTwips = 0;
    int hoeheTwips = 0;
    bool tahomaVorhanden = false;
};

struct Dienstports {
    Einstellungsspeicher& speicher;
    const Ordner& ordner;
    const Gebietsschema& gebiet;
    const Uhr& uhr;
    Dialoge& dialoge;
    Programmstarter& starter;
    Waehlverbindungen* waehl;  // none: no dial-up networking on this system
    Dienstbausteine bausteine; // the subsystems, each through its own hooks
};

class Dienststart {
public:
    Dienststart(Dienstports ports, Dienstoberflaeche& oberflaeche, Prozesskontext& kontext, Dienstzustand& zustand);

    struct Ergebnis {
        bool beenden = false;          // the service must end (a cancelled upgrade, a repair hand-off, ...)
        bool manuellGestartet = false; // "/StartMan" started a target; TRApp stays closed
    };

    // `endpunktnummer` is the number of the service's message linker, passed
    // to TRApp as its "/hWnd".
    Ergebnis ausfuehren(const Befehlszeile& zeile, const Bildschirmangaben& bildschirm, qint64 endpunktnummer);

    // The settings of the logged-in user, valid after ausfuehren().
    Einstellungen& einstellungen() { return *m_einstellungen; }
    Tagespruefung& tagespruefung() { return *m_tagespruefung; }
    // The day check of the timer and of an announced connection, valid after
    // ausfuehren(): the first look at a new date classifies the day anew and
    // rolls over Internet tariffs whose billing period has ended. True when
    // the date was new.
    bool tagespruefen(const QDate& heute);

    // The first-start defaults with the ISDN question in Germany; also the
    // cure of invalid settings.
    void grundeinstellungen();

private:
    enum class Reaktion { Wiederholen, Ueberspringen, Beenden, WeiterBei20 };

    Erfolg schritt(int nummer, const Befehlszeile& zeile, const Bildschirmangaben& bildschirm, qint64 endpunktnummer,
                   int& naechster);
    Reaktion fehlerBehandeln(const Fehler& fehler, int schritt);
    Erfolg leseEinstellungen(int schritt);
    Erfolg ordnerPruefen();
    // A damaged settings file: asks, then puts it aside; false when the
    // service must end (declined, or it could not be moved).
    bool beschaedigteEinstellungenBeiseitelegen();
    void einstellungenFuerBenutzer();
    void wiederherstellungAnbieten();
    std::optional<QString> feiertagHeute();

    Dienstports m_ports;
    Dienstoberflaeche& m_oberflaeche;
    Prozesskontext& m_kontext;
    Dienstzustand& m_zustand;
    std::unique_ptr<Einstellungen> m_einstellungen;
    std::unique_ptr<Tagespruefung> m_tagespruefung;
    bool m_keineDatenbank = false; // the user declined a new connection database
    bool m_einstellungenZurueckgesetzt = false;
    bool m_einstellungenBeiseitegelegt = false; // a damaged settings file was put aside at this start
    bool m_datenordnerGespeichert = false;      // the data folder came from a stored DatabaseFolder
    bool m_ersterStart = false;                 // a first start: a missing database is built without asking
    bool m_programmordnerGemeldet = false;      // the program folder could not be made, and the user was told
    bool m_ergebnisBeenden = false;
    bool m_manuellGestartet = false;
};

} // namespace tarimon
