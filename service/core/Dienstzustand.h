// The members of the service window that other parts of the counter service
// read and write by name: the tariff selection for the coming recording, the
// watchers' flags, the user's rights, the handles of the application window
// and the automatic dialling state.
#pragma once

#include "service/tariffs/Tarifauswahl.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tarimon {

struct Dienstzustand {
    bool OnRun = false; // start-up is running; suppresses the day check

    // Carrier, Tarifzone, tagtarif, IsFeiertag and the tariff options.
    tarife::Tarifauswahl tarif;

    bool MBudgetOut = false;
    bool WBudgetOut = false;
    bool RASZonenAngabeNow = false;
    bool ISDNZonenAngabeNow = false;
    bool ShowRASConn = true;
    QString sISDNConnRufNr;
    bool fDialerÜberwachen = true;
    bool fDialerWindowVisible = false;
    bool IgnoreModemConn = false;
    QString ModemProvider;
    QString Modemzone;
    int manconns = 0;
    int RASConns = 0;
    QString sManuellerProvider;
    QDateTime dAdminAnmeldung;

    // Rights of the logged-in user; without login everything is allowed.
    bool fRechtNichtSpeichern = true;
    bool fRechtBudgetÄndern = true;
    bool fRechtBudgetTrennen = true;
    bool fRechtKennwortLöschen = true;
    bool fRechtBeenden = true;
    bool fRechtOptionenAnpassen = true;
    bool fRechtDBOrdnerÄndern = true;
    bool fRechtKennwortÄndern = true;

    int iOnlineErinnerungenAnzahl = 0;
    QDate dNaechsteProviderBewertung;
    qint64 hWndMessageLinkerApp = 0;
    qint64 hWndTRApp = 0;

    bool fAutoDial = false;
    long lAutoDialTimerInterval = 120;
    long lAutoDialTimerIntervalCurrent = 0;
};

} // namespace tarimon
