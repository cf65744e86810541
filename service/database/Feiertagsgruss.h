// What the holiday greeting frmFeiertagsgruß says: title, two texts and the
// picture for the country and the day, whether it may be shown today, and
// the "not again today" key it leaves when the user ticks the box.
#pragma once

#include "common/Ergebnis.h"
#include "common/hilfen/Land.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarimon {
class Einstellungen;
}

namespace tarimon::datenbank {

enum class Grussbild { Keins, FlaggeDeutschland, FlaggeOesterreich, FlaggeSchweiz, Weihnachten };

struct Grusstexte {
    QString titel;
    QString ersterText;
    QString zweiterText; // begins with a line break where there is one
    Grussbild bild = Grussbild::Keins;
    // The service's `IsFeiertag` after the greeting ("der Maifeiertag"),
    // where the greeting changes it.
    std::optional<QString> isFeiertag;

    bool operator==(const Grusstexte&) const = default;
};

class Feiertagsgruss {
public:
    // The window closes itself at the second tick of its 45-second timer.
    static constexpr int TimerMs = 45000;
    static constexpr int TicksBisZumSchliessen = 2;

    // `feiertag` is the name the lookup found for `heute`.
    static Grusstexte texte(Land land, const QDate& heute, const QString& feiertag);

    // False when the user asked not to see today's greeting again.
    static bool heuteZeigen(const Einstellungen& einstellungen, const QDate& heute);
    // "1" under "HolidayGreetings" & today's date text in {U}"DontShow".
    static Erfolg heuteNichtMehrZeigen(Einstellungen& einstellungen, const QDate& heute);
};

} // namespace tarimon::datenbank
