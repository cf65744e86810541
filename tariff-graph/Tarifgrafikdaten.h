// Where the tariff graph gets its bands: the built-in tables for the national
// carriers, the zones of the connection database ("Tarimon530.mdb") for the
// others, and the Internet tariffs of the tariff database ("TRProvider.dat").
// Everything is read only; names go into the statements as bound parameters.
// Bands that cannot be drawn (end not after start, end past 24, a unit of 0
// seconds or none) are left out, as the counter never uses them either.
#pragma once

#include "common/Ergebnis.h"
#include "common/hilfen/Land.h"
#include "service/tariffs/Tarifdatenquelle.h"
#include "tariff-graph/EingebauteTarifgrafik.h"
#include "tariff-graph/Grafikband.h"
#include "tariff-graph/Tarifwahl.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tarimon::tarifgrafik {

enum class Bandstatus { Gefunden, NichtEnthalten, Lesefehler };

struct Bandergebnis {
    Bandstatus status = Bandstatus::Gefunden;
    Bandliste liste;
    Fehler fehler; // for Lesefehler
};

struct Tagtypergebnis {
    int tagtyp = 1;
    bool kalenderFehlt = false; // the holiday table could not be read
};

// One Internet tariff of the selector.
struct Providereintrag {
    QString Providername;
    QString KennzeichnungBenutzernamen;
};

class Tarifgrafikdaten {
public:
    // `verbindungsdaten`: the tables of the user's connection database;
    // `tarifdatenbank`: the path of "TRProvider.dat".
    Tarifgrafikdaten(tarife::Tarifdatenquelle& verbindungsdaten, QString tarifdatenbank);

    // The bands of the tariff on the day type; `heute` decides, on a
    // holiday, whether a Saturday or Sunday takes the weekend bands.
    Bandergebnis baender(const Tarifwahl& wahl, int tagtyp, const QDate& heute, const Tarifoptionen& optionen);

    // 3 when the holiday table names the day, else 2 on Saturday and Sunday
    // and 1 otherwise; without a readable table by the day of the week.
    Tagtypergebnis tagtyp(const QDate& heute);

    // The Internet tariffs of the country, ordered by name.
    Ergebnis<QList<Providereintrag>> providerliste(Land land);

    static bool istEingebaut(const QString& carrier);

private:
    Bandergebnis zoneLesen(const Tarifwahl& wahl, int tagtyp, const QDate& heute);
    Bandergebnis internettarifLesen(const Tarifwahl& wahl, int tagtyp, const QDate& heute);

    tarife::Tarifdatenquelle& m_verbindungsdaten;
    QString m_tarifdatenbank;
};

} // namespace tarimon::tarifgrafik
