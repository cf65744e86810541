// Connection detection of the counter service.
#include "service/detection/Erkennung.h"

#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"
#include "service/core/Trayanzeige.h"
#include "service/detection/Dienstfenster.h"
#include "service/detection/Erkennungsfenster.h"
#include "service/detection/ManuellesZiel.h"
#include "service/detection/Uebergabe.h"

namespace tarimon {

// m_zielumgebung binds references to m_ziele and to the member copy m_umgebung, not to the
// parameter. The member order m_umgebung, m_ziele, m_zielumgebung, m_ueberwachung must therefore
// stay as declared. The watcher gets a callback that rebuilds the tray lists.
Erkennung::Erkennung(Erkennungsumgebung umgebung)
    : m_umgebung(umgebung),
      m_ziele(m_umgebung.einstellungen), m_zielumgebung{m_ziele, m_umgebung.daten, m_umgebung.dialoge,
                                                        m_umgebung.tarifdaten, m_umgebung.baumeinstellungen},
      m_ueberwachung(m_umgebung, m_zielumgebung, [this] { TelefonbuchAuslesen(); })
{
}

void Erkennung::TelefonbuchAuslesen()
{
    const QStringList manuell = m_ziele.namen(Zielart::Manuell);
    // The manual count is always updated, even when the list is empty.
    m_umgebung.zustand.manconns = static_cast<int>(manuell.size());
    std::optional<QStringList> dfue;
    // The dial-up list is set only when a port exists and it returns at least one entry. Otherwise
    // the empty optional hides "Verbinden mit" and RASConns becomes 0.
    if (m_umgebung.waehl) {
        if (const auto eintraege = m_umgebung.waehl->eintraege(); eintraege.ok() && !eintraege->isEmpty())
            dfue = trayanzeige::dfueEintraegeFuerMenue(*eintraege);
    }
    m_umgebung.zustand.RASConns = dfue ? static_cast<int>(dfue->size()) : 0;
    m_umgebung.fenster.traylistenZeigen(manuell, dfue);
}

void Erkennung::neueVerbindungStarten(const QString& name, const QString& internettarif)
{
    // The tray lists and the day check run first. Then the manual flag and the name are set before
    // the handover opens the recording with the current wall-clock time and monotonic
    // milliseconds.
    TelefonbuchAuslesen();
    m_umgebung.fenster.tagespruefungAusfuehren();
    m_umgebung.verbindung.manuelleVerbindung = true;
    m_umgebung.verbindung.verbindungsname = name;
    uebergabe::oeffnen(m_umgebung, internettarif, m_umgebung.uhr.jetzt(), m_umgebung.uhr.monotonMs());
}

bool Erkennung::aufzeichnungLaeuftSchon()
{
    // A second recording would take over the connection context and the
    // tariff selection of the one that is counted.
    if (!m_umgebung.kontext.aufzeichnungAktiv)
        return false;
    // Returns true only after the user has been told, so callers just return.
    m_umgebung.dialoge.hinweis(LaufendeAufzeichnungMeldung, Meldungssymbol::Information);
    return true;
}

void Erkennung::manuelleVerbindungStarten(const QString& name)
{
    if (aufzeichnungLaeuftSchon())
        return;
    // No read default: a name without stored tariff selects nothing new.
    const QString tarif = m_ziele.tarif(Zielart::Manuell, name).wertOder(QString());
    // An empty tariff is passed when nothing is stored.
    uebergabe::tarifWaehlen(m_umgebung, tarif);
    neueVerbindungStarten(name, m_ziele.internettarif(Zielart::Manuell, name));
}

void Erkennung::neuesZielStarten()
{
    if (aufzeichnungLaeuftSchon())
        return;
    // At MaximaleManuelleZiele stored targets or more, only a warning appears and the dialog does
    // not open.
    if (m_ziele.namen(Zielart::Manuell).size() >= Verbindungsziele::MaximaleManuelleZiele) {
        m_umgebung.dialoge.warnung(ManuellesZiel::zuVieleZieleMeldung());
        return;
    }
    Dienstzustand& z = m_umgebung.zustand;
    // The flag is set only while the modal dialog is open and is cleared right after it returns.
    z.RASZonenAngabeNow = true;
    ManuellesZiel dialog(m_zielumgebung, m_umgebung.dienstbaum.ausgewaehlterSchluessel());
    m_umgebung.erkennungsfenster.manuellesZielErfragen(dialog);
    z.RASZonenAngabeNow = false;
    const auto& e = dialog.entscheidung();
    // No decision means the dialog was cancelled, so no recording starts.
    if (!e)
        return;
    // The tree's selection changes only when the chosen tariff uses the tree.
    if (e->baumAktiv)
        uebergabe::tarifWaehlen(m_umgebung, e->tarif);
    // An unsaved target carries its Internet tariff for this recording only.
    z.sManuellerProvider = e->gespeichert ? QString() : e->internettarif;
    neueVerbindungStarten(e->name, e->internettarif);
    // TRApp is told to refresh its manual targets only when the new target was stored.
    if (e->gespeichert)
        m_umgebung.fenster.anTRAppSenden(QStringLiteral("VERBINDUNGSZIELE_MANUELL_AKTUALISIEREN"));
}

void Erkennung::dfueEintragWaehlen(const QString& eintrag)
{
    // A message is shown only when dialling returns one.
    if (const auto meldung = waehlenOderMeldung(m_umgebung.waehl, eintrag))
        m_umgebung.dialoge.fehlermeldung(*meldung);
}

IsdnZielentscheidung Erkennung::isdnZielErfragen(const QString& nummer, const QString& hilfetext)
{
    Dienstzustand& z = m_umgebung.zustand;
    z.ISDNZonenAngabeNow = true;
    IsdnZielAbfrage abfrage(m_zielumgebung, {nummer, hilfetext, m_umgebung.dienstbaum.ausgewaehlterSchluessel()});
    m_umgebung.erkennungsfenster.isdnZielErfragen(abfrage);
    z.ISDNZonenAngabeNow = false;
    // A dialog closed without a decision is handled like a default-constructed
    // IsdnZielentscheidung.
    const IsdnZielentscheidung e = abfrage.entscheidung().value_or(IsdnZielentscheidung{});
    if (e.art == IsdnZielentscheidung::Art::Aufzeichnen) {
        if (e.baumAktiv)
            uebergabe::tarifWaehlen(m_umgebung, e.tarif);
        m_umgebung.verbindung.verbindungsname = e.verbindungsname;
    } else {
        m_umgebung.verbindung.isdnverbindung = false; // never recorded, or cancelled
    }
    return e;
}

} // namespace tarimon
