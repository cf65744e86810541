// A temporary profile with a connection database built by the service's own
// builder, found by the history as the service finds it (Global/
// DatabaseFolder), and recorded connections written into it as the
// recording leaves them.
#pragma once

#include "common/datenbank/Datenbank.h"
#include "history/Verlaufsdatenbank.h"
#include "tests/tariff-graph/Tarifblickprofil.h"

#include <QDateTime>

namespace tarimon::verlauf::test {

// Whole cents as money.
inline Geld ct(std::int64_t cent)
{
    // Money is counted in ten-thousandths here, so one cent is 100 of them: ct(24) gives 2400
    // ten-thousandths, which is 0,24 €.
    return Geld::ausZehntausendsteln(cent * 100);
}

// One connection row as a test writes it. The defaults make a one-minute connection to "T-Online",
// zone "City", tariff "Tag", with one unit and no data. Both charges start as a default Geld.
struct Zeile {
    QDateTime beginn;
    int dauer = 60;
    QString ziel = QStringLiteral("T-Online");
    QString zone = QStringLiteral("City");
    QString tarif = QStringLiteral("Tag");
    int einheiten = 1;
    Geld telefon;
    Geld provider;
    std::int64_t bytes = 0;
    QString kategorien; // empty: Null
    QString kommentar;  // empty: Null
};

class Verlaufsprofil {
public:
    // Fills `dateien` with the temporary profile. The fixtures call this first in SetUp, before
    // writing any rows through verbindung or kategorie.
    bool einrichten() { return tarifgrafik::testprofilEinrichten(dateien); }

    // Opens the database afresh on each call and inserts one row. Ende is beginn plus dauer
    // seconds, DauerStr is the duration as text, and Gebühren is telefon plus provider. Example:
    // 09:00 with dauer 300 gives Ende 09:05:00 and "300 s". Returns the failure of the open or of
    // the insert, or an empty Erfolg.
    Erfolg verbindung(const Zeile& z) const
    {
        auto db = Datenbank::oeffnen(dateien.verbindungsdatenbank());
        if (!db)
            return db.fehler();
        const auto oderNull = [](const QString& t) { return t.isEmpty() ? Wert() : Wert(t); };
        const auto n = db->ausfuehren(
            QStringLiteral("INSERT INTO Verbindungen (Beginn, Ende, Dauer, DauerStr, [Gebühren], Verbindung, "
                           "Tarifzone, Tarif, Einheiten, [Telefongebühren], [Providergebühren], Kategorien, "
                           "Kommentar, DatenGesamt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            {z.beginn, z.beginn.addSecs(z.dauer), z.dauer, QStringLiteral("%1 s").arg(z.dauer), z.telefon + z.provider,
             oderNull(z.ziel), oderNull(z.zone), oderNull(z.tarif),
             Wert::integer(static_cast<std::int16_t>(z.einheiten)), z.telefon, z.provider, oderNull(z.kategorien),
             oderNull(z.kommentar), Geld::ausGanzen(z.bytes)});
        if (!n)
            return n.fehler();
        return {};
    }

    // Adds one name to Kategorien. Any refusal by the database comes back as the failure.
    Erfolg kategorie(const QString& name) const
    {
        auto db = Datenbank::oeffnen(dateien.verbindungsdatenbank());
        if (!db)
            return db.fehler();
        const auto n = db->ausfuehren(QStringLiteral("INSERT INTO Kategorien (Kategorie) VALUES (?);"), {name});
        if (!n)
            return n.fehler();
        return {};
    }

    // A history database over the same file the rows were written to. The second argument is
    // passed empty.
    Verlaufsdatenbank db() const { return {dateien.verbindungsdatenbank(), QString()}; }

    // Filled by einrichten. Tests also read its `fehler` text and build paths with `profil.pfad`.
    tarife::test::Tarifdateien dateien;
};

// Builds a local date and time; the time defaults to noon. For example, um(2004, 3, 1, 9) is 1
// March 2004, 09:00:00.
inline QDateTime um(int jahr, int monat, int tag, int stunde = 12, int minute = 0, int sekunde = 0)
{
    return {QDate(jahr, monat, tag), QTime(stunde, minute, sekunde)};
}

} // namespace tarimon::verlauf::test
