// The connection database as the start-up and the message linker reach it:
// its format, upgrades of older installations, new databases, compaction and
// the holiday list.
#pragma once

#include "common/Ergebnis.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarimon {

struct Prozesskontext;

// What the format check found out besides the format.
struct Datenbankstand {
    // False: the user cancelled a required conversion; the message was
    // shown and the service ends.
    bool weiter = true;
    // When the user is next asked to rate his Internet tariffs.
    QDate naechsteProviderBewertung;
};

class Datenbankbaustein {
public:
    virtual ~Datenbankbaustein() = default;

    // Upgrade chain of an installation of the old generation; an error ends
    // the service when the user cancelled.
    virtual Erfolg alteVersionUpgraden(const QString& version) = 0;
    // Brings the connection database to the current format. Its errors go
    // to the start-up's error handler (3024 missing file, 3343 foreign file,
    // 3078 for an old database without `Provider` ...).
    virtual Ergebnis<Datenbankstand> datenbankformatPruefen(const Prozesskontext& kontext) = 0;
    // Builds a new empty connection database; true when one was built. With
    // `nachfragen` the user is asked first (a database that existed has
    // gone); without (a first start: there never was one) it is built as an
    // installation would have.
    virtual bool datenbankNeuAnlegen(const Prozesskontext& kontext, bool nachfragen) = 0;
    // "BUILD_NEW_DATABASE": a new database at `pfad`, budgets kept.
    virtual bool neueDatenbankAnlegen(const QString& pfad) = 0;
    // Renames an old-format connection database so the upgrade chain runs.
    virtual Erfolg altesFormatUebernehmen(const Prozesskontext& kontext) = 0;
    virtual Erfolg datenbankKomprimieren(const Prozesskontext& kontext) = 0;
    // Today's holiday in the connection database; nothing when none or when
    // there is no database.
    virtual std::optional<QString> feiertagAm(const Prozesskontext& kontext, const QDate& tag) = 0;
    // The holiday greeting (shown when the settings allow it). The user may
    // name the day anew (or clear it): the day's name then, nothing when he
    // left it as it was.
    virtual std::optional<QString> feiertagsgrussZeigen(const Prozesskontext& kontext, const QString& feiertag,
                                                        const QDate& tag) = 0;
    // Rebuilds the holiday list of a connection database (the installer
    // marker at start, "FEIERTAGE_ZURÜCKSETZEN").
    virtual void feiertagslisteNeuAufbauen(const QString& datenbank) = 0;
};

} // namespace tarimon
