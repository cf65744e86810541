// The logic of the first-contact dialog for an ISDN number.
#include "service/detection/IsdnZielAbfrage.h"

#include "platform/ports/Dialoge.h"
#include "service/detection/Erkennungsdaten.h"
#include "service/detection/Verbindungsziele.h"

namespace tarimon {

IsdnZielAbfrage::IsdnZielAbfrage(Zielumgebung& umgebung, Angaben angaben)
    : m_umgebung(umgebung), m_angaben(std::move(angaben)), m_tarifwahl(umgebung, m_angaben.dienstauswahl)
{
    // The drop-down gets the providers of the tree's country in the order the database returns
    // them; a read error leaves only "(Keiner)".
    m_tarifwahl.internettarife().fuellen(
        m_umgebung.daten.providerDesLandes(m_umgebung.baumeinstellungen.land).wertOder({}));
}

void IsdnZielAbfrage::nameSetzen(const QString& name)
{
    // Longer input is cut rather than refused, so the stored name never exceeds the store's limit.
    m_name = name.left(Verbindungsziele::MaximaleNamenslaenge);
}

void IsdnZielAbfrage::internettarifWaehlen(const QString& eintrag)
{
    Internettarifliste& liste = m_tarifwahl.internettarife();
    liste.waehlen(eintrag);
    // Only an empty name field is filled, so a typed name is never overwritten: "Alpha Tarif 2"
    // gives "Alpha".
    if (m_name.isEmpty() && liste.auswahl() != Internettarifliste::Keiner)
        nameSetzen(liste.auswahl().section(u' ', 0, 0));
}

void IsdnZielAbfrage::speichern(const Verbindungsziel& ziel)
{
    // A failed save only warns. The decision is still made, so the running call is handled as
    // chosen, as the warning text tells the user.
    if (const Erfolg e = m_umgebung.ziele.speichern(ziel); !e)
        m_umgebung.dialoge.warnung(
            QStringLiteral("Die Einstellungen für die Rufnummer %1 konnten nicht gespeichert werden:\n%2\n\nVantor "
                           "Tarimon behandelt die laufende Verbindung wie gewählt und fragt beim nächsten Mal erneut.")
                .arg(ziel.name, e.fehler().beschreibung));
}

IsdnZielAbfrage::Schritt IsdnZielAbfrage::aufzeichnen()
{
    const bool unbekannt = m_angaben.nummer == UnbekannteNummer;
    // The placeholder number needs no name because it is never stored.
    if (m_name.trimmed().isEmpty() && !unbekannt) {
        m_umgebung.dialoge.warnung(
            QStringLiteral("Geben Sie das Verbindungsziel der Verbindung an (z. B. \"Power-Mailbox\")."));
        return Schritt::NameFokussieren;
    }
    // The tariffs are checked only after the name, so the user fixes one field at a time.
    if (!m_tarifwahl.pruefen(tarife::Tarifbaum::Dialog::IsdnZone))
        return Schritt::BaumFokussieren;
    IsdnZielentscheidung e;
    e.art = IsdnZielentscheidung::Art::Aufzeichnen;
    e.verbindungsname = m_name;
    e.baumAktiv = m_tarifwahl.baumAktiv();
    e.tarif = m_tarifwahl.telefontarif();
    e.internettarif = m_tarifwahl.internettarife().internettarif();
    // Stored under the number, so later calls on it are recorded with this name and tariff without
    // asking.
    if (!unbekannt) {
        Verbindungsziel ziel;
        ziel.art = Zielart::IsdnNummer;
        ziel.name = m_angaben.nummer;
        ziel.isdnZielname = m_name;
        ziel.tarif = e.tarif;
        ziel.internettarif = e.internettarif;
        speichern(ziel);
    }
    // The decision is set only after every check passed; each earlier return leaves it unset and
    // the dialog open.
    m_entscheidung = e;
    return Schritt::Schliessen;
}

IsdnZielAbfrage::Schritt IsdnZielAbfrage::nieAufzeichnen()
{
    if (m_angaben.nummer != UnbekannteNummer) {
        Verbindungsziel ziel;
        ziel.art = Zielart::IsdnNummer;
        ziel.name = m_angaben.nummer;
        // The number is stored even without a name, under a placeholder.
        ziel.isdnZielname = m_name.isEmpty() ? QStringLiteral("(Nicht angegeben)") : m_name;
        ziel.tarif = Verbindungsziele::NichtAufzeichnen;
        speichern(ziel);
    }
    IsdnZielentscheidung e;
    e.art = IsdnZielentscheidung::Art::NichtAufzeichnen;
    m_entscheidung = e;
    return Schritt::Schliessen;
}

IsdnZielAbfrage::Schritt IsdnZielAbfrage::abbrechen()
{
    // A decision made earlier is kept; otherwise the default one, whose art is Abgebrochen, tells
    // the caller the user cancelled.
    if (!m_entscheidung)
        m_entscheidung = IsdnZielentscheidung{};
    return Schritt::Schliessen;
}

} // namespace tarimon
