// The commands of tarimon-sim on the simulation's state file (entries, dial,
// hang up, traffic, states, LAN, demonstration). Exit codes: 0 done, 1 could
// not be carried out, 2 wrong command line.
#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace tarimon {

class SimulierteWaehlverbindungen;

class SimWerkzeug {
public:
    static constexpr int Erfolgreich = 0;
    static constexpr int Ausfuehrungsfehler = 1;
    static constexpr int Aufruffehler = 2;
    static constexpr int Abgebrochen = 130; // as a shell reports Ctrl+C

    // `warteEineSekunde` paces the demonstration; it returns false when the
    // user interrupted, and the demonstration then hangs up and stops.
    SimWerkzeug(QTextStream& aus, QTextStream& fehler, std::function<bool()> warteEineSekunde);

    // argumente without the program name.
    int ausfuehren(const QStringList& argumente);

    static QString hilfetext();

private:
    int eintraegeZeigen(SimulierteWaehlverbindungen& sim);
    int eintragAnlegen(SimulierteWaehlverbindungen& sim, const QStringList& argumente);
    int eintragLoeschen(SimulierteWaehlverbindungen& sim, const QStringList& argumente);
    int waehlen(SimulierteWaehlverbindungen& sim, const QStringList& argumente);
    int trennen(SimulierteWaehlverbindungen& sim, const QStringList& argumente);
    int daten(SimulierteWaehlverbindungen& sim, const QStringList& argumente);
    int status(SimulierteWaehlverbindungen& sim, const QStringList& argumente);
    int lan(SimulierteWaehlverbindungen& sim, const QStringList& argumente);
    int traeger(SimulierteWaehlverbindungen& sim, const QStringList& argumente);
    int zeigen(SimulierteWaehlverbindungen& sim);
    int demo(SimulierteWaehlverbindungen& sim, const QStringList& argumente);

    int aufruffehler(const QString& text);
    int ausfuehrungsfehler(const QString& text);

    QTextStream& m_aus;
    QTextStream& m_fehler;
    std::function<bool()> m_warteEineSekunde;
};

} // namespace tarimon
