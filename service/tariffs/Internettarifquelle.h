// Where the Internet tariffs come from and where their billing periods are
// kept: the tables Provider and Providertarife Werktage/Wochenenden of the
// tariff database "TRProvider.dat", and the connection records (Verbindungen)
// of the user's connection database, which feed the period sums and receive
// the monthly base fees. Each question is answered with the rows the tables
// hold or with the error of the database; the engine then keeps its state.
#pragma once

#include "common/Ergebnis.h"
#include "common/Geld.h"
#include "service/tariffs/Tarifdatenquelle.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tarimon::tarife {

// One row of Provider, the fields the engine reads. Null stays told apart
// wherever a Null has a meaning of its own.
struct Providerzeile {
    QString Providername;
    std::optional<std::int32_t> Freisekunden; // Null: no free time
    std::optional<std::int32_t> Übrig;
    bool FreisekundenSekundengenau = false;
    std::optional<int> Abschlusstag;
    std::optional<QDate> NächsterAbschlusstermin;
    std::optional<Geld> Verbindungsentgelt;
    std::optional<Geld> Maximalgebühr; // Null: no cap
    std::optional<Geld> Grundgebühr;   // Null: no base fee
    int EnthältTelefongebühren = 0;
    bool Flatrate = false;
    int FeiertageWieWochenenden = 0;
    std::optional<Geld> DatenvolumenZeitraumKontingentBytes; // Null: no free volume
    std::optional<Geld> DatenvolumenZeitraumAngefallenBytes;
    std::optional<float> DatenvolumenEinheitPreis; // Null: no volume fee
    std::optional<Geld> DatenvolumenEinheitBytes;
    std::optional<int> DatenvolumenUmfang;
    std::optional<int> DatenvolumenBasis;
    std::optional<Geld> DatenvolumenAufrunden;
    int Nutzbarkeit = 0;
};

// One row of Providertarife Werktage or Providertarife Wochenenden.
struct Providerband {
    int Beginn = 0; // covers every hour H with Beginn <= H < Ende
    int Ende = 0;
    Geld Gebühren;                           // price per Zeiteinheit
    std::optional<std::int32_t> Zeiteinheit; // minutes
    std::optional<float> Abrechnungstakt;    // seconds; Null or 0 counts as 60
};

// What a change of the billing period writes into a Provider row; fields
// left empty stay as they are.
struct Providerfortschreibung {
    std::optional<int> Abschlusstag;
    std::optional<QDate> NächsterAbschlusstermin;
    std::optional<std::int32_t> Übrig;
    std::optional<Geld> DatenvolumenZeitraumAngefallenBytes;
};

// The row of Verbindungen that books a monthly base fee.
struct Grundgebuehrzeile {
    QDateTime Beginn;
    QString Provider;
    Geld Providergebühren;
    Geld Gebühren;
    QString Tarif;
};

// Which bytes of a connection count for the data volume (DatenvolumenUmfang).
enum class Volumenumfang { GesendetUndEmpfangen = 1, Empfangen = 2, Gesendet = 3 };

class Internettarifquelle {
public:
    virtual ~Internettarifquelle() = default;

    // ---- tariff database ----
    // The row of the tariff, or nothing when there is none.
    virtual Ergebnis<std::optional<Providerzeile>> provider(const QString& name) = 0;
    // The first band of the tariff in the given table with Beginn <= stunde < Ende.
    virtual Ergebnis<std::optional<Providerband>> providerband(Tariftage tage, const QString& name, int stunde) = 0;
    // Every tariff with Freisekunden or NächsterAbschlusstermin set, ordered by name.
    virtual Ergebnis<QList<Providerzeile>> providerMitAbrechnungszeitraum() = 0;
    virtual Erfolg providerFortschreiben(const QString& name, const Providerfortschreibung& aenderung) = 0;

    // ---- connection database ----
    // Sum of Providergebühren of the tariff's connections begun on the day
    // `ab` (from its midnight) or later; 0 for none.
    virtual Ergebnis<Geld> providergebuehrenSeit(const QString& name, const QDate& ab) = 0;
    // Sum of the counted bytes (DatenGesamt, DatenEmpfangen or DatenGesendet)
    // of the tariff's connections begun on the day `ab` or later; 0 for none.
    virtual Ergebnis<Geld> datenvolumenSeit(const QString& name, const QDate& ab, Volumenumfang umfang) = 0;
    // Sum of Dauer over all connections of the tariff; nothing when there are none.
    virtual Ergebnis<std::optional<std::int64_t>> dauersumme(const QString& name) = 0;
    // Adds the row; 3022 when a connection with that Beginn exists.
    virtual Erfolg grundgebuehrEintragen(const Grundgebuehrzeile& zeile) = 0;
    // The row of Verbindungen that begins at `beginn` (the fields a base-fee
    // row carries), or nothing when there is none.
    virtual Ergebnis<std::optional<Grundgebuehrzeile>> verbindungMitBeginn(const QDateTime& beginn) = 0;
};

} // namespace tarimon::tarife
