// The state of the counter service that its own parts share: the tariff
// selection for the coming recording, the watchers' flags, the rights of the
// logged-in user, the endpoints of the application window and the automatic
// dialling state. The composition root owns it; the subsystems keep their own
// state (budgets, reminders, ratings ...) and are asked through their hooks.
#pragma once

#include "service/core/Rechte.h"
#include "service/tariffs/Tarifauswahl.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tarimon {

struct Dienstzustand {
    bool OnRun = false; // start-up is running; suppresses the day check

    // Carrier, Tarifzone, tagtarif, IsFeiertag and the tariff options.
    tarife::Tarifauswahl tarif;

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
    // The modem and dialer flags above are shared by detection and the
    // recording until the modem watcher and the dialer warning own them.

    // Rights of the logged-in user; without login everything is allowed.
    Rechte rechte = Rechte::alle();

    qint64 hWndMessageLinkerApp = 0;
    qint64 hWndTRApp = 0;

    bool fAutoDial = false;
    long lAutoDialTimerInterval = 120;
    long lAutoDialTimerIntervalCurrent = 0;
};

} // namespace tarimon
