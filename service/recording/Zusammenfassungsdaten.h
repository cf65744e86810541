// What the end of a recording hands to the summary window, and what the
// summary hands back when it closes: together they are everything the stored
// connection record is built from. The summary owns these values from the
// end of the recording until the record is written.
#pragma once

#include "common/Geld.h"
#include "service/core/bausteine/Budgetstand.h"
#include "service/recording/Verbindungsart.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tarimon {

struct Zusammenfassungsdaten {
    QString ueberschrift;
    Verbindungsart art = Verbindungsart::Dfue;
    QString symbol;
    QString verbindungsname; // empty: unnamed, the summary offers a name box
    QStringList conn;        // unnamed modem connection: the names used before
    QDateTime beginn;        // after the lead time
    QDateTime ende;
    std::int32_t dauer = 1; // seconds, at least 1
    QString sDauer;         // "2 Minuten,  5 Sekunden"

    Geld varVerbGebühren;
    Geld ProvGebühren;
    std::int32_t Verbindungseinheiten = 0;
    bool IsSekundengenau = false;

    QString provName;
    bool provEnthältTelgebühren = false;
    std::int32_t ProvFreiminutenRest = 0;
    std::int32_t provFreiminutenRestBeginn = 0;
    bool provFreiminutenSekundengenau = false;
    QDate provFreistundenAbschluß;

    bool datenGezaehlt = false;
    Geld cDatenEmpfangen;
    Geld cDatenGesendet;
    Geld cGesamtTrafficVerbindungAufgerundet;
    Geld cGesamtTrafficAbrechnungszeitraumBytes;
    Geld rundungsaufschlag; // bytes added by rounding up to the tariff's unit
    Geld cProvTrafficKontingent;
    std::int32_t lProvDatenvolumenBasis = 1024;

    QString sIPAdresse;
    QString Tarifzone;
    QString Carrier;
    QString sTarifverlauf;
    QString Modemzone;
    QString kommentar; // typed in the counter window during the connection

    Budgetstand wochenbudget;
    Budgetstand monatsbudget;

    bool DontSaveCategories = false;
    bool zeigen = true;          // false: the summary closes at once, unseen
    bool herunterfahren = false; // AutoTrennen with shutdown
    // The service itself ends (quit, log-off, end of the session): the record
    // is written, but nothing waits for TRApp and the service does not quit
    // or watch on its own account.
    bool dienstEndet = false;
};

struct Zusammenfassungseingaben {
    QStringList kategorien; // ticked, in the order of the list
    QString kommentar;
    QString verbindungsname; // typed into the name box of an unnamed connection
    bool speichern = true;   // "Verbindung speichern"
    bool kategorienreiterAktiv = false;
};

} // namespace tarimon
