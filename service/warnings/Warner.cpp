/*
 * Passes each step of a live recording to a Warnwerk that decides what is due, then turns its
 * results into windows through Warnanzeige and sounds through Klang. Nothing is checked until
 * einrichten has built the Warnwerk. Before that, the threshold calls return early or empty, while
 * the tariff-event and sound calls work without it. The disconnect command given at construction
 * is handed to every break suggestion and consumption alarm.
 */
#include "service/warnings/Warner.h"

namespace tarimon {

Warner::Warner(Warnanzeige& anzeige, Klang& klang, tarife::Anzeigeformat format, std::function<void()> trennen)
    : m_anzeige(anzeige), m_klang(klang), m_format(std::move(format)), m_trennen(std::move(trennen))
{
}

void Warner::einrichten(const Warnplan& plan, const Aufzeichnungszustand& z, const tarife::Tarifzustand& t)
{
    // emplace replaces any earlier Warnwerk, so calling einrichten again restarts every threshold
    // from the state passed in.
    m_werk.emplace(plan, m_format);
    m_werk->einrichten(z, t);
}

std::optional<bool> Warner::einheitenwarnung(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t)
{
    // nullopt tells the caller that no unit decision exists yet, which is distinct from false,
    // meaning the telephone is not red.
    if (!m_werk)
        return std::nullopt;
    const Einheitensignal s = m_werk->einheit(z, t);
    if (!s.klang.isEmpty())
        m_klang.abspielen(s.klang);
    return s.rot;
}

void Warner::warnungen(const Aufzeichnungszustand& z, const tarife::Tarifzustand& t)
{
    if (!m_werk)
        return;
    const Warnergebnis e = m_werk->pruefen(z, t);
    for (const Warnung& w : e.warnungen) {
        if (w.fenster)
            m_anzeige.warnungZeigen(w, m_werk->plan().alarme.warnungenSchliessenMs, [this, art = w.art] {
                if (m_werk)
                    m_werk->abschalten(art);
            });
        if (!w.klang.isEmpty())
            m_klang.abspielen(w.klang);
    }
    for (const Pausenvorschlag& p : e.pausen) {
        // Each break suggestion first clears open pop-ups and notices, so the suggestion stands
        // alone on screen.
        m_anzeige.popupsSchliessen();
        m_anzeige.pauseVorschlagen(p, m_trennen);
    }
    for (const Verbrauchsalarm& a : e.alarme) {
        m_anzeige.alarmZeigen(a, m_trennen);
        if (!a.klang.isEmpty())
            m_klang.abspielen(a.klang);
    }
}

void Warner::tarifwechselZeigen(const tarife::Tarifwechselmeldung& meldung)
{
    m_anzeige.tarifwechselZeigen(meldung);
}

void Warner::alarmklang()
{
    if (const QString klang = m_werk ? m_werk->alarmklang() : QString(); !klang.isEmpty())
        m_klang.abspielen(klang);
}

void Warner::freizeitAufgebraucht(const tarife::Tarifzustand& t)
{
    m_anzeige.kontingentZeigen(warntexte::freizeitAufgebraucht(t));
    alarmklang();
}

void Warner::freivolumenAufgebraucht(const tarife::Tarifzustand& t)
{
    m_anzeige.kontingentZeigen(warntexte::freivolumenAufgebraucht(t, m_format));
}

void Warner::maximalgebuehrErreicht(const tarife::Tarifzustand& t)
{
    m_anzeige.kontingentZeigen(
        warntexte::maximalgebuehr(t.internet.provName, t.internet.provNächsterAbrechnungstermin));
}

void Warner::kontingentAufgefuellt(bool freizeit, bool freivolumen, const tarife::Tarifzustand& t)
{
    const auto& i = t.internet;
    if (freizeit)
        m_anzeige.kontingentZeigen(warntexte::freizeitAufgefuellt(i.provName, i.ProvFreiminutenGesamt));
    if (freivolumen)
        m_anzeige.kontingentZeigen(
            warntexte::freivolumenAufgefuellt(i.provName, i.cProvTrafficKontingent, i.lProvDatenvolumenBasis));
    if (m_werk)
        m_werk->kontingentAufgefuellt(freizeit, freivolumen, t);
}

void Warner::stundenhinweise(const Aufzeichnungszustand& z, const QDateTime& jetzt)
{
    // Muted recordings get no hour or day notices at all.
    if (!m_werk || z.Stummschaltung)
        return;
    const Benachrichtigungen& b = m_werk->plan().benachrichtigungen;
    const int schliessen = m_werk->plan().alarme.hinweiseSchliessenMs;
    const int stunde = jetzt.time().hour();
    // Example: at 14:00 only the hour notice shows, and only if enabled. At 0:00 the day notice
    // shows if either hour or day notices are enabled.
    if (stunde != 0) {
        if (b.Hourchange)
            m_anzeige.zeitwechselZeigen({}, warntexte::stundenhinweis(stunde), schliessen);
        return;
    }
    // Midnight: the day notice stands for the hour notice.
    if (b.Hourchange || b.Daychange)
        m_anzeige.zeitwechselZeigen(warntexte::TageshinweisUeberschrift, warntexte::tageshinweis(jetzt.date()),
                                    schliessen);
}

void Warner::klangAbspielen(const QString& datei)
{
    m_klang.abspielen(datei);
}

void Warner::aufzeichnungEndet()
{
    m_anzeige.alleSchliessen();
}

} // namespace tarimon
