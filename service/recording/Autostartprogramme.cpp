/*
 * Turns stored auto-run rows into programs and releases them tick by tick. ausZeile splits the
 * switch text into parameters, the end-with-connection flag and a delay, and the constructor
 * converts every row once. Each tick() raises one shared counter and returns the entries whose
 * delay has been reached, marking them so no entry comes back twice.
 */
#include "service/recording/Autostartprogramme.h"

#include "common/hilfen/Zahlen.h"

#include <algorithm>
#include <cmath>

namespace tarimon {

namespace {
const QString MarkeBeenden = QStringLiteral(" *#+");
const QString MarkeVerzoegerung = QStringLiteral(" ++++");
} // namespace

Autostartprogramm Autostartprogramme::ausZeile(const Autostartzeile& zeile)
{
    Autostartprogramm p;
    p.programm = zeile.Programm;
    p.fenstermodus = zeile.Fenstermodus + 1;
    const QString& s = zeile.Startschalter;
    const qsizetype beenden = s.indexOf(MarkeBeenden);
    const qsizetype verzoegerung = s.indexOf(MarkeVerzoegerung);
    p.mitVerbindungBeenden = beenden >= 0;
    if (verzoegerung >= 0) {
        // The number after the delay marker is truncated and held between 0 and 86400 seconds, so
        // a parsed 2.7 gives 2 and a negative value gives 0.
        const double sekunden = zahl::val(s.mid(verzoegerung + MarkeVerzoegerung.size()));
        p.verzoegerung = static_cast<int>(std::clamp(std::trunc(sekunden), 0.0, 86400.0));
    }
    // Parameters end at whichever marker comes first: "x ++++5 *#+" has the delay marker at 1 and
    // the end marker at 7, so the parameters are "x".
    qsizetype ende = s.size();
    for (const qsizetype marke : {beenden, verzoegerung}) {
        if (marke >= 0)
            ende = std::min(ende, marke);
    }
    p.parameter = s.left(ende);
    return p;
}

Autostartprogramme::Autostartprogramme(const QList<Autostartzeile>& zeilen)
{
    for (const auto& z : zeilen)
        m_programme.append(ausZeile(z));
}

QList<Autostartprogramm> Autostartprogramme::tick()
{
    ++m_takte;
    QList<Autostartprogramm> jetzt;
    for (auto& p : m_programme) {
        // The delay is compared with the tick count, so a delay of 0 or 1 starts on the first
        // tick.
        if (!p.gestartet && p.verzoegerung <= m_takte) {
            p.gestartet = true;
            jetzt.append(p);
        }
    }
    return jetzt;
}

bool Autostartprogramme::alleGestartet() const
{
    return std::all_of(m_programme.begin(), m_programme.end(), [](const auto& p) { return p.gestartet; });
}

} // namespace tarimon
