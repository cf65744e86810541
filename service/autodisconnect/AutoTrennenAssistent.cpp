/*
 * Holds the state of the AutoTrennen window apart from its widgets. It moves through the phases
 * Erklaerung, Warten, Kandidat and Fertig as the window calls weiter, pruefen and aktivieren in
 * that order, and it reads or writes three switches in Einstellungen. pruefen is the only step
 * that looks at the desktop, through Fensterwelt, and it records the chosen window and its title
 * for kandidat and kandidatTitel. A switch that cannot be read counts as false, and failed writes
 * are ignored.
 */
#include "service/autodisconnect/AutoTrennenAssistent.h"

#include "common/einstellungen/Einstellungen.h"

namespace tarimon {

// These are the texts the window shows per phase: Erklaerung at the start, WartenText and
// WartenZeile while waiting, KandidatText and AktivierenText once a window is chosen, and
// AbschaltenHinweis in the power-off hint.
const QString AutoTrennenAssistent::Erklaerung = QStringLiteral(
    "\"AutoTrennen\" ermöglicht es, Verbindungen automatisch nach Abschluss eines Downloads zu trennen. Dadurch "
    "kann z. B. ein größerer Download unbeaufsichtigt durchgeführt werden, und Vantor Tarimon trennt die "
    "Verbindung nach Ende des Downloads vollkommen automatisch und selbständig. Auf Wunsch kann danach der "
    "Computer auch automatisch heruntergefahren werden.");
const QString AutoTrennenAssistent::WartenText = QStringLiteral(
    "Klicken Sie jetzt mit der Maus auf das Fenster (z. B. in der Taskleiste), in dem der Download durchgeführt "
    "wird. Sobald dieses Fenster geschlossen wird, wird die Verbindung automatisch getrennt.");
const QString AutoTrennenAssistent::WartenZeile = QStringLiteral("Vantor Tarimon wartet auf Ihren Mausklick...");
const QString AutoTrennenAssistent::KandidatText =
    QStringLiteral("Sie haben das Fenster mit folgendem Titel für AutoTrennen ausgewählt:");
const QString AutoTrennenAssistent::AktivierenText = QStringLiteral(
    "Klicken Sie auf \"Aktivieren\", um AutoTrennen für dieses Fenster einzuschalten. Vantor Tarimon wird dann die "
    "Verbindung selbständig trennen, sobald das Fenster geschlossen wird.");
const QString AutoTrennenAssistent::AbschaltenHinweis = QStringLiteral(
    "Sie haben eben die Option \"Computer nach dem Herunterfahren abschalten\" aktiviert.\n\nBeachten Sie: Das "
    "automatische Abschalten des Computers beim Herunterfahren wird von älteren Computermodellen nicht unterstützt! "
    "Wird in diesem Fall die Option trotzdem aktiviert, wird sich der Computer nach dem Herunterfahren nicht "
    "abschalten, sondern neu starten!\n\nWenn Sie nicht sicher sind, ob Ihr Computer das automatische Abschalten "
    "nach dem Herunterfahren bereits unterstützt, lassen Sie die Option testweise aktiviert. Startet Ihr Computer "
    "nach dem Herunterfahren neu, wissen Sie, dass Ihr Computer das automatische Abschalten noch nicht unterstützt. "
    "Diese Option sollte dann nicht mehr verwendet werden.");

// Both are kept as references, so the Fensterwelt and the Einstellungen have to outlive the
// assistant.
AutoTrennenAssistent::AutoTrennenAssistent(Fensterwelt& welt, Einstellungen& einstellungen)
    : m_welt(welt), m_einstellungen(einstellungen)
{
}

bool AutoTrennenAssistent::erklaerungUeberspringen() const
{
    // An unset switch reads as false, so the explanation is shown until the user has turned it
    // off.
    return m_einstellungen.leseSchalter(Schluessel::NoAutoTrennenTip).wertOder(false);
}

bool AutoTrennenAssistent::abschaltenVorbelegt() const
{
    return m_einstellungen.leseSchalter(Schluessel::PowerOffOnShutdown).wertOder(false);
}

bool AutoTrennenAssistent::abschaltenHinweisZeigen() const
{
    // Negated: the hint is shown until NoPowerOffTip has been stored as true.
    return !m_einstellungen.leseSchalter(Schluessel::NoPowerOffTip).wertOder(false);
}

void AutoTrennenAssistent::weiter(bool nichtMehrAnzeigen)
{
    // A setting that cannot be written shows the explanation once more next time.
    if (nichtMehrAnzeigen)
        (void)m_einstellungen.schreibeSchalter(Schluessel::NoAutoTrennenTip, true);
    // From here on pruefen starts looking at the active window on each timer tick.
    m_phase = Phase::Warten;
}

bool AutoTrennenAssistent::pruefen()
{
    // Only the waiting phase looks. Once a candidate is found or activated, later ticks return
    // false and the first candidate stays.
    if (m_phase != Phase::Warten)
        return false;
    const auto aktiv = m_welt.aktivesFenster();
    // No active window, or one of this program's or the desktop's, leaves the phase at Warten, so
    // the next tick looks again.
    if (!aktiv || m_welt.eigenesOderDesktop(*aktiv))
        return false;
    QString titel = m_welt.titel(*aktiv);
    // These titles are compared in full, before any cost suffix is cut off.
    if (titel.isEmpty() || titel == QStringLiteral("Program Manager") || titel == QStringLiteral("Vantor Tarimon"))
        return false;
    // A window that shows our cost in its title is named without it.
    if (const qsizetype kosten = titel.indexOf(QStringLiteral(" - Gebühren:")); kosten >= 0)
        titel.truncate(kosten);
    // By here the title has lost everything from the first " - Gebühren:" on, so "Datei -
    // Gebühren: 0,12" becomes "Datei". This window id and this title are what kandidat and
    // kandidatTitel return.
    m_kandidat = *aktiv;
    m_titel = titel;
    m_phase = Phase::Kandidat;
    return true;
}

int AutoTrennenAssistent::aktivieren(bool herunterfahren)
{
    // Fertig ends the polling for good. The returned mode is what the window passes on to its
    // aktiviert callback.
    m_phase = Phase::Fertig;
    return herunterfahren ? 2 : 1;
}

// Writes NoPowerOffTip as true, after which abschaltenHinweisZeigen returns false.
void AutoTrennenAssistent::abschaltenHinweisAbbestellen()
{
    // Not stored: the hint comes once more next time.
    (void)m_einstellungen.schreibeSchalter(Schluessel::NoPowerOffTip, true);
}

// Called from the window's close handling whichever way it closes, so the power-off box's state is
// written even after Abbrechen.
void AutoTrennenAssistent::schliessen(bool abschalten)
{
    // Only a preference for the next time; it stays as it was if it cannot be written.
    (void)m_einstellungen.schreibeSchalter(Schluessel::PowerOffOnShutdown, abschalten);
}

} // namespace tarimon
