// The texts of the connection-detected notice (frmFoundRNAConn): the
// connection name, the target's tariff or what is left of its Internet
// tariff's free allowance, and how long ago the last connection to the
// target ended. Pure functions of their inputs; the window only shows them.
#pragma once

#include "service/detection/Erkennungsdaten.h"

#include <QString>

#include <optional>

namespace tarimon {

struct Verbindungshinweis {
    QString txtConn;
    QString txtZone;
    QString txtLetzteVerbindung;
    QString Label1 = QStringLiteral("Vantor Tarimon zeichnet die Verbindung auf...");

    // "Deutsche Telekom\Inlandstarife\City" -> "Deutsche Telekom  (City)".
    static QString zonentext(const QString& tarifpfad);
    // "Übrige Freiminuten: 2 h, 5 min" or "Übriges Freivolumen: 300 MB";
    // empty when neither applies.
    static QString kontingenttext(const Freikontingent& kontingent);
    // "Letzte Verbindung:  vor 2 Tagen und 3 h" for 3060 minutes; empty for a
    // negative count (a clock set back).
    static QString letzteVerbindungText(std::int64_t minuten);

    // All lines for a target. Database errors leave their line empty.
    static Verbindungshinweis erstellen(const QString& verbindungsname, const QString& zieltarif,
                                        const QString& internettarif, Erkennungsdaten& daten, const QDateTime& jetzt);
};

} // namespace tarimon
