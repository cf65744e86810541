/*
 * Runs the service's shutdown steps in a fixed order through the subsystem hooks and the settings.
 * Setting writes there ignore failures, so a step that fails is simply tried again at the next
 * end. trennenBeimAbmelden is static and uses only its arguments, never the instance.
 */
#include "service/core/Dienstende.h"

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "service/core/Autostart.h"
#include "service/core/TaeglicheSicherung.h"

namespace tarimon {

Dienstende::Dienstende(Einstellungen& einstellungen, const Uhr& uhr, Dialoge& dialoge, const Dienstbausteine& bausteine,
                       Autostart& autostart)
    : m_einstellungen(einstellungen), m_uhr(uhr), m_dialoge(dialoge), m_bausteine(bausteine), m_autostart(autostart)
{
}

void Dienstende::ausfuehren(const Prozesskontext& kontext, const QString& programm, bool fragen)
{
    // The log-off time is written only when a user key is set.
    if (!kontext.benutzerschluessel.isEmpty())
        m_bausteine.benutzer.abmeldezeitSchreiben(kontext);
    taeglicheSicherung(kontext);
    // best effort: the next start selects the tariff it remembered before
    const QString tarif = m_bausteine.tarife.gewaehlterTarif();
    // An empty tariff leaves the stored selection as it was.
    if (!tarif.isEmpty())
        (void)m_einstellungen.schreibeText(Schluessel::SelectedTarif, tarif);
    m_bausteine.budgets.budgetsSichern();
    m_bausteine.erinnerungen.erinnerungenSchliessen();
    // Only the exact value 1 asks the ISDN monitor to close.
    if (kontext.isdnUeberwachen == 1)
        m_bausteine.erkennung.isdnMonitorBeenden();
    if (fragen)
        autostartAnbieten(kontext, programm);
}

void Dienstende::taeglicheSicherung(const Prozesskontext& kontext)
{
    Sicherungsauftrag auftrag;
    // Daily backups count as on when the setting cannot be read.
    auftrag.makeDailyBackup = m_einstellungen.leseSchalter(Schluessel::MakeDailyBackup).wertOder(true);
    auftrag.lastBackup = m_einstellungen.leseText(Schluessel::LastBackup);
    auftrag.backupPath = m_einstellungen.leseText(Schluessel::BackupPath);
    auftrag.benutzerschluessel = kontext.benutzerschluessel;
    const QDate heute = m_uhr.jetzt().date();
    // faellig decides from the order and today's date. LastBackup is written only after a
    // successful copy.
    if (!TaeglicheSicherung::faellig(auftrag, heute))
        return;
    // A failed copy is skipped silently; the date stays, so the next
    // shutdown tries again; so does a date that cannot be written.
    if (TaeglicheSicherung::kopieren(kontext.verbindungsdatenbank, kontext.datenbankkennwort,
                                     TaeglicheSicherung::zieldatei(auftrag)))
        (void)m_einstellungen.schreibeText(Schluessel::LastBackup, TaeglicheSicherung::datumstext(heute));
}

void Dienstende::autostartAnbieten(const Prozesskontext& kontext, const QString& programm)
{
    if (m_einstellungen.leseSchalter(Schluessel::AutoRunQuestion).wertOder(false))
        return;
    // best effort: the question comes once more at the next end
    (void)m_einstellungen.schreibeSchalter(Schluessel::AutoRunQuestion, true);
    if (m_autostart.vorhanden())
        return;
    const Antwort a =
        m_dialoge.frage(QStringLiteral("Möchten Sie, dass Vantor Tarimon in Zukunft beim Anmelden am Desktop\n"
                                       "automatisch gestartet wird, um Ihre Verbindungen aufzuzeichnen?"));
    if (a == Antwort::Ja) {
        // Only Ja creates the entry; a failure is shown with its description.
        if (auto e = m_autostart.anlegen(programm, kontext.programmordner); !e)
            m_dialoge.fehlermeldung(e.fehler().beschreibung);
    }
}

bool Dienstende::trennenBeimAbmelden(Dialoge& dialoge, bool fragenErlaubt, bool dfueVerbindung, const Rechte& rechte,
                                     const QString& ziel)
{
    // When any of the three conditions is missing, the answer is to hang up without asking.
    if (!fragenErlaubt || !dfueVerbindung || !rechte.darf(Recht::NichtSpeichern))
        return true;
    const QString text =
        QStringLiteral("Es besteht noch eine DFÜ-Verbindung mit %1.\n\nMöchten Sie, dass Vantor Tarimon diese "
                       "Verbindung jetzt trennt?\n\n(Sie sollten die Verbindung allerdings nicht trennen, wenn "
                       "zurzeit noch\nandere Benutzer am Computer angemeldet sind und diese die\nVerbindung "
                       "möglicherweise weiterhin nutzen möchten.)\n\nJa = Verbindung trennen\nNein = Verbindung "
                       "nicht trennen")
            .arg(ziel);
    // Ja is preselected, and any answer other than Nein hangs up.
    return dialoge.frage(text, Antwort::Ja, Meldungssymbol::Frage) != Antwort::Nein;
}

} // namespace tarimon
