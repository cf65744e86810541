// The reminders of the logged-in user (table Erinnerungen, kept by TRApp):
// the list of open reminders, keyed by TerminID, each shown once per run at
// its time (overdue ones at start), online reminders (without a time) at the
// start of each Internet connection. The answers of the windows are written
// here; TRApp hears "ONLINE_ERINNERUNGEN_AKTUALISIEREN" when the last window
// closes.
#pragma once

#include "common/Ergebnis.h"
#include "service/budgets/Erinnerung.h"
#include "service/core/bausteine/Erinnerungsbaustein.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tarimon {

class Dialoge;
class Einstellungen;
class Uhr;
struct Prozesskontext;

namespace budgets {

// The reminder windows: not modal, one per reminder.
class Erinnerungsanzeige {
public:
    virtual ~Erinnerungsanzeige() = default;
    // `obenauf`: on top of all windows (overdue and online reminders).
    virtual void zeigen(Erinnerung& erinnerung, bool obenauf) = 0;
    // Its logic changed (the recording ended).
    virtual void aktualisieren(Erinnerung& erinnerung) = 0;
    // Closes the window of `terminID` without asking its logic anything.
    virtual void schliessen(int terminID) = 0;
};

// Opens web pages, mail and telephone calls with the desktop's handlers;
// false when none took it.
class Adressoeffner {
public:
    virtual ~Adressoeffner() = default;
    virtual bool oeffnen(const QUrl& adresse) = 0;
};

// The table Erinnerungen of a connection database.
class Erinnerungsdaten {
public:
    Erinnerungsdaten(QString pfad, QString verbindung) : m_pfad(std::move(pfad)), m_verbindung(std::move(verbindung)) {}
    // The open reminders, by time (online reminders first).
    Ergebnis<std::vector<Erinnerungszeile>> offene() const;
    Ergebnis<std::optional<Erinnerungszeile>> zeile(int terminID) const;
    // Done; an online reminder also gets the time it was done.
    Erfolg erledigt(int terminID, const std::optional<QDateTime>& termin) const;
    Erfolg verschoben(int terminID, const QDateTime& termin) const;

private:
    QString m_pfad;
    QString m_verbindung;
};

class Erinnerungen final : public Erinnerungsbaustein {
public:
    struct Umgebung {
        std::function<Einstellungen&()> einstellungen;
        const Prozesskontext& kontext;
        const Uhr& uhr;
        Dialoge& dialoge;
        Erinnerungsanzeige& anzeige;
        Adressoeffner& oeffner;
        // A program by path, arguments as a list, never through a shell.
        std::function<bool(const QString&, const QStringList&)> programmStarten;
        std::function<void(const QString&)> anTRApp;
        // The counter window's "Verbindung trennen".
        std::function<void()> trennen;
    };

    // One entry of the list: its time (nothing for an online reminder) and
    // whether it was shown in this run.
    struct Eintrag {
        int TerminID = 0;
        std::optional<QDateTime> faellig;
        bool gezeigt = false;
    };

    explicit Erinnerungen(Umgebung umgebung);
    ~Erinnerungen() override;

    // Erinnerungsbaustein
    // OnlineErinnerungenAktualisieren: reloads the list; what is overdue is
    // shown at once. A reminder whose window is open keeps it.
    void erinnerungenAktualisieren() override;
    // Once a minute: what has come due is shown.
    void erinnerungenPruefen() override;
    // Log-off: the windows close and write nothing; the list is emptied.
    void erinnerungenSchliessen() override;

    // A recording starts: with a dial-up handle or an Internet tariff
    // (`internet`), the online reminders are shown.
    void aufzeichnungBeginnt(bool internet);
    // No recording any more: "Trennen" goes from the windows.
    void aufzeichnungEndet();

    // The answers of a window.
    void erledigen(int terminID);
    std::optional<QString> verschieben(int terminID, const QDateTime& termin);
    void aktionAusfuehren(int terminID);
    void trennen();

    // The web address of an Internet shortcut file ("URL=" in its
    // [InternetShortcut] section), or the value itself when it is one.
    static QUrl adresseAusVerknuepfung(const QString& wert);

    const std::vector<Eintrag>& liste() const { return m_liste; }
    int iOnlineErinnerungenAnzahl() const { return static_cast<int>(m_liste.size()); }
    bool fensterOffen(int terminID) const { return m_fenster.contains(terminID); }

private:
    Erinnerungsdaten daten() const;
    Ergebnis<std::vector<Erinnerungszeile>> lesen();
    Eintrag* eintrag(int terminID);
    // OnlineErinnerungReaktivieren: done (nothing) or postponed to `termin`.
    void reaktivieren(int terminID, const std::optional<QDateTime>& termin);
    void zeigen(int terminID, Erinnerungsanlass anlass);
    void fensterSchliessen(int terminID);

    Umgebung m_u;
    std::vector<Eintrag> m_liste;
    std::map<int, std::unique_ptr<Erinnerung>> m_fenster;
};

} // namespace budgets
} // namespace tarimon
