// The programs a dial-up target starts with its connection (table
// `Ausführen`): parsing of their start switches and the schedule of the
// auto-run timer, which starts each program once its delay has passed.
// `Startschalter` holds the parameters, then optional markers: " *#+" ends
// the program with the connection, " ++++" and a number delays its start
// by that many seconds.
#pragma once

#include <QList>
#include <QString>

namespace tarimon {

// One row of `Ausführen` as stored.
struct Autostartzeile {
    QString Programm;
    QString Startschalter;
    int Fenstermodus = 0;
};

struct Autostartprogramm {
    QString programm;
    QString parameter;
    int fenstermodus = 1; // the show command: Fenstermodus + 1
    int verzoegerung = 0; // seconds after the start of the connection
    bool mitVerbindungBeenden = false;
    bool gestartet = false;

    bool operator==(const Autostartprogramm&) const = default;
};

class Autostartprogramme {
public:
    // The timer's first tick comes at once, the next ones after this interval.
    static constexpr int ErsterTakt = 10; // ms
    static constexpr int Takt = 990;      // ms

    static Autostartprogramm ausZeile(const Autostartzeile& zeile);

    explicit Autostartprogramme(const QList<Autostartzeile>& zeilen = {});

    bool leer() const { return m_programme.isEmpty(); }
    // One tick of the auto-run timer (the n-th, counted from 1): the entries
    // to start now, marked as started.
    QList<Autostartprogramm> tick();
    bool alleGestartet() const;
    const QList<Autostartprogramm>& programme() const { return m_programme; }

private:
    QList<Autostartprogramm> m_programme;
    int m_takte = 0;
};

} // namespace tarimon
