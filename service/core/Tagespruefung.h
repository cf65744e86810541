// The day check of the counter service: classifies a day as weekday (1),
// weekend (2), holiday (3) or weekday of the Christmas period (5) and names it.
// It runs at start-up, every few seconds on its timer and before a
// connection is counted, but does its work only once per calendar day.
#pragma once

#include "common/hilfen/Land.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace tarimon {

struct Tagesart {
    int tagtarif = 1;   // 1 weekday, 2 Saturday/Sunday, 3 holiday, 5 weekday 27-30 December (Germany)
    QString IsFeiertag; // name of the day, empty for an ordinary day

    bool operator==(const Tagesart&) const = default;
};

// Looks a date up in the holiday table of the connection database: the stored
// name, or nothing when the day is no holiday or the database cannot be read.
using Feiertagsabfrage = std::function<std::optional<QString>(const QDate&)>;

class Tagespruefung {
public:
    Tagespruefung(Land land, Feiertagsabfrage abfrage);

    // The rules of the day check for one date, without the once-a-day guard.
    Tagesart bestimmen(const QDate& tag) const;

    // The timer's check: nothing while start-up runs or when `heute` was
    // already checked; otherwise classifies `heute` into `art`, remembers the
    // date and returns true (the caller then closes ended budget periods).
    bool pruefen(const QDate& heute, bool startLaeuft, Tagesart& art);

    // Start-up classifies the day for real and only then remembers it; before
    // this, the check at start found the date already remembered and did
    // nothing, so a start on a Christmas-period Saturday kept the wrong type.
    void beimStartPruefen(const QDate& heute, Tagesart& art);

    QDate gemerkterTag() const { return m_gemerkt; }

private:
    Land m_land;
    Feiertagsabfrage m_abfrage;
    QDate m_gemerkt;
};

} // namespace tarimon
