// The process-wide context of the counter service and the connection context
// of the connection about to be counted. The service window owns both; the
// watchers fill the connection context, the live recording reads and clears
// it. Plain records: whoever needs them gets them handed in.
#pragma once

#include "common/hilfen/Land.h"
#include "common/hilfen/Waehrungsformat.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QDateTime>
#include <QString>

namespace tarimon {

struct Prozesskontext {
    QString programmordner;       // shared data folder, trailing "/"; saved as `AppPath`
    QString benutzerdatenbank;    // programmordner + "TRBenutzer.dat"
    QString tempordner;           // state folder, trailing "/" ("TRRestore.tmp")
    QString datenordner;          // folder of the connection database, trailing "/"
    QString verbindungsdatenbank; // datenordner + "Tarimon530.mdb"
    // Connect-string suffix of the connection database (";pwd=..." or empty).
    // A secret: never logged or shown.
    QString datenbankkennwort;
    QString benutzerschluessel; // `Ursprungsbenutzername`; empty for the administrator
    QString benutzername;
    QString benutzerpraefix; // benutzerschluessel + "_" or empty
    QString waehrungssymbol;
    Waehrungsformat waehrung; // the locale's money conventions, symbol included
    Land land = Land::Deutschland;
    bool ntFamilie = true;
    int betriebssystemCode = 5;
    bool kleineSchriften = false;
    int bildschirmBreite = 0; // twips
    bool tahomaVorhanden = false;
    int bildschirmHoehe = 0; // twips
    int waehrungsstellen = 2;
    bool tippsZeigen = true;
    bool dfueUeberwachen = false;
    bool modemUeberwachen = false;
    int isdnUeberwachen = 99; // 1 on, 0 off, 99 not yet decided
    int modemStatusport = 0;
    bool aufzeichnungAktiv = false;

    // Money texts in the user's currency with its configured decimals.
    tarife::Anzeigeformat anzeigeformat() const { return {waehrung, waehrungsstellen}; }
};

struct Verbindungskontext {
    QDateTime verbindungsbeginn;
    bool modemverbindung = false;
    bool isdnverbindung = false;
    bool manuelleVerbindung = false;
    Verbindungshandle waehlhandle = 0;
    QString verbindungsname;

    void leeren() { *this = Verbindungskontext{}; }
};

} // namespace tarimon
