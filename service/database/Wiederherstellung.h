// The restore of a connection whose recording was cut off (the logic of the
// dialog frmRestore): it offers to store the recovery record, lets the user
// give it categories, and turns it into a row of `Verbindungen`, then brings
// the Internet tariff's free time and period volume and the budget
// consumption up to the record. The record is deleted only once its row is
// committed (or found stored already), or when the user ignores it and
// confirms that it is to be thrown away; cancelling or closing the dialog
// keeps it, and the next start offers it again. A record that could not be
// stored (a failed write, a total that cannot be right) is kept as well,
// unless the user then throws it away: it is moved aside, never deleted, and
// no longer offered.
//
//   Fragen ─Wiederherstellen─► categories? ─yes─► KategorienWaehlen ─Speichern─┐
//     │                             └─no────────────────────────────────────┤
//     │                                                     row stored ◄────┘──► Fertig
//     │                                                     not stored ─────────► Fehlgeschlagen
//     ├─Ignorieren, throwing away confirmed ─► Geschlossen (record deleted)
//     └─Ignorieren unconfirmed / Abbrechen / any close ─► Geschlossen (record kept)
//   Fertig ─Schließen─► Geschlossen
//   Fehlgeschlagen ─Behalten / any close─► Geschlossen (record kept)
//                  ─Verwerfen─► Geschlossen (record moved to "TRRestore.beschaedigt")
//   The second tick of the 45-s timer (90 s after opening) presses
//   "Wiederherstellen" (and "Speichern" with the categories ticked so far);
//   the tick after such a restore closes the dialog, keeping a record that
//   was not stored, so that a start-up nobody attends goes on to watch for
//   connections.
#pragma once

#include "common/Geld.h"
#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"
#include "service/budgets/Kategorienauswahl.h"
#include "service/budgets/Kategorienquelle.h"
#include "service/recording/Verbindungsspeicher.h"
#include "service/recording/Wiederherstellungsdatei.h"
#include "service/recording/Wiederherstellungssatz.h"
#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Internettarifquelle.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tarimon::datenbank {

class Wiederherstellung {
public:
    static constexpr int TimerMs = 45000;
    // A total this high is no connection's cost but a broken counter.
    static Geld hoechstbetrag() { return Geld::ausGanzen(10000); }

    enum class Zustand { Fragen, KategorienWaehlen, Fertig, Fehlgeschlagen, Geschlossen };

    struct Umgebung {
        Wiederherstellungsdatei& datei;
        Verbindungsspeicher& speicher;
        Einstellungen& einstellungen;                // the user's settings (budget consumption)
        Kategorienquelle* kategorien;                // nothing: no connection database to ask
        tarife::Internettarifquelle* internettarife; // nothing: no tariff database
        Waehlverbindungen* waehl;                    // nothing: no dial-up networking here
        tarife::Anzeigeformat format;
        // The budgets the service keeps in memory take the consumption the
        // record carried (month, week; 0 where it carried none).
        std::function<void(Geld, Geld)> budgetverbrauchWiederhergestellt;
        // Asks before "Ignorieren" throws the record away; nothing: ignoring
        // keeps the record for the next start.
        Dialoge* dialoge = nullptr;
    };

    // What the dialog shows in its present state.
    struct Ansicht {
        QString ueberschrift;
        QStringList texte; // paragraphs under the heading
        bool kategorienSichtbar = false;
        QList<Kategorienauswahl::Eintrag> kategorien;
        QString knopf1; // the default button
        QString knopf2; // empty: not shown
        bool warnsymbol = true;
        bool fertigbild = false;
    };

    // Reads the record of `datei`. A damaged one is moved out of the way
    // (kept for a look by hand) and reported; nothing then, and nothing for
    // an empty or missing file.
    static std::optional<Wiederherstellungssatz> laden(Wiederherstellungsdatei& datei, Dialoge& dialoge);

    Wiederherstellung(Umgebung umgebung, Wiederherstellungssatz satz);

    Zustand zustand() const { return m_zustand; }
    Ansicht ansicht() const;

    // "Wiederherstellen", "Speichern", "Schließen", "Behalten" (closes; a
    // record that was not stored stays for the next start).
    void knopf1();
    // "Ignorieren": closes without writing; the record is thrown away only
    // when the user confirms that, else it stays for the next start.
    // "Abbrechen": closes without writing; the record stays.
    // "Verwerfen" after a record was not stored: moves it aside and closes;
    // when it cannot be moved, the dialog says why and stays open.
    void knopf2();
    void kategorieUmschalten(int index);
    // One tick of the 45-s timer.
    void zeitTick();
    // The dialog closes in any way (its close box, the end of the session):
    // nothing is written and nothing deleted that was not stored.
    void schliessen();
    bool geschlossen() const { return m_zustand == Zustand::Geschlossen; }

private:
    void wiederherstellen();
    void speichern();
    enum class Zeile { Gespeichert, SchonDa, Fehler };
    Zeile zeileSchreiben();
    bool internettarifFortschreiben();
    bool volumentestBestanden() const;
    void budgetsFortschreiben();
    void fehlgeschlagen(const QString& grund);
    void verwerfen();
    QString aufbewahrungspfad() const;

    Umgebung m_u;
    Wiederherstellungssatz m_satz;
    Zustand m_zustand = Zustand::Fragen;
    Kategorienauswahl m_auswahl;
    int m_ticks = 0;
    bool m_vonSelbst = false;
    bool m_schonGespeichert = false;
    bool m_freiminutenAktualisiert = false;
    QString m_grund; // why the record was not stored
};

} // namespace tarimon::datenbank
