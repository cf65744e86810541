// The counter window as the recording logic sees it: what it shows once at
// set-up, what it shows after every tick, its tray tip, and the summary that
// follows the recording (hints go through the Dialoge port). The window implements it and decides
// nothing; tests implement it to see what a user would see.
#pragma once

#include "service/core/bausteine/Budgetstand.h"
#include "service/recording/Zaehleranzeige.h"
#include "service/recording/Zusammenfassungsdaten.h"

#include <QString>

#include <cstdint>

namespace tarimon {

// The window's fixed contents for this connection.
struct Einrichtungsanzeige {
    QString ziel;      // connection name or "(Unbekannt)"
    QString beginn;    // start of the connection, short time
    QString tariftext; // zone (carrier), tariff time; or the Internet tariff
    QString provName;  // not empty: tab "Internet-Tarif"
    QString symbol;
    bool datenreiter = false;
    bool zeitraumzeilen = false; // period lines of the data tab
    bool ipAdresse = false;
    bool autoTrennen = true;            // AutoTrennen in toolbar and tray menu
    bool aufrechterhalten = false;      // "Verbindung aufrechterhalten" (dial-up)
    bool vorEinheitsendeTrennen = true; // "Vor Einheitsende trennen"
    bool aufzeichnungBeenden = false;   // "Aufzeichn. beenden" / "Verbindungsaufzeichnung beenden"
    bool bewerten = false;
    QString einheitenBeschriftung;
    int fortschrittMaximum = 0;
    bool fortschrittVerborgen = false;
    bool einheitenVerborgen = false;
    QString preisAnzeige;
    bool preisAnzeigeVerborgen = false;
    QString tarifHinweis;
    Budgetstand wochenbudget;
    Budgetstand monatsbudget;
    Budgetkopf wochenbudgetKopf;
    Budgetkopf monatsbudgetKopf;

    // The Internet tariff's fixed lines (tab "Internet-Tarif", cost lines).
    QString provGebuehrenBeschriftung;                      // "Surf-Gebühren:", "Gebühren:"
    QString provPreisAnzeige;                               // "Aktuelle Kosten:" value; "-" for a flat rate
    QString freizeitAnzeige;                                // "Freiminuten:" value; empty: no free time
    std::int32_t freizeitGesamt = 0;                        // the free-time bar's maximum, seconds
    QString freivolumenBytes, freivolumenMB, freivolumenGB; // "Frei:"; empty: no free volume
    bool provEnthaeltTelefon = false;                       // the Internet tariff replaces the telephone tariff
    bool kostenVerborgen = false;                           // a free minute without any fee: no cost line
    bool downloadrechner = false;     // the tariff-graph command opens the download cost calculator
    float volumenpreis = 0;           // price of a volume unit for the calculator
    bool onlineVonHand = false;       // update check, clock and rating can be asked for
    bool minimierenBeimStart = false; // the check box below the tabs
};

class Zaehleransicht {
public:
    virtual ~Zaehleransicht() = default;

    virtual void einrichten(const Einrichtungsanzeige& anzeige) = 0;
    virtual void anzeigen(const Zaehleranzeige& anzeige) = 0;
    virtual void trayTippSetzen(const QString& tipp) = 0;
    // The pictures of window and tray icon follow these three states: the
    // unit warning's red telephone, silent mode, "Vor Einheitsende trennen".
    virtual void symboleZeigen(bool einheitenwarnung, bool stumm, bool vorEinheitsende) = 0;
    // The ticks of "AutoTrennen..." and "Verbindung aufrechterhalten".
    virtual void trennzustandZeigen(bool autoTrennen, bool aufrechterhalten) = 0;
    virtual void ipAdresseSetzen(const QString& adresse) = 0;
    // The window appears, or goes to the tray when minimised.
    virtual void zeigen(bool minimiert) = 0;
    // "Auflegen..." while a dial-up connection is being hung up.
    virtual void auflegenZeigen() = 0;
    // The recording ended: the window and its tray icon go.
    virtual void verbergen() = 0;
    // Opens the summary; when it closes it hands its inputs back to the
    // recording (Aufzeichnung::zusammenfassungGeschlossen).
    virtual void zusammenfassungOeffnen(const Zusammenfassungsdaten& daten) = 0;
    // Closes the open summary as its own time-out would (its inputs as they
    // stand); nothing when none is open.
    virtual void zusammenfassungBestaetigen() = 0;
    // The categories were edited elsewhere: an open summary reloads them.
    virtual void kategorienNeuLaden() = 0;
    // "Downloadkosten-Rechner": its window, one at a time.
    virtual void downloadrechnerZeigen() = 0;
    // The InfoBar opened or closed other than by the window's own command
    // (a window in full screen, its own close button): button and tray item
    // follow.
    virtual void infobarZustandZeigen() = 0;
};

} // namespace tarimon
