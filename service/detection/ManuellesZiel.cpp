// The logic of the new manual target dialog.
#include "service/detection/ManuellesZiel.h"

#include "platform/ports/Dialoge.h"
#include "service/detection/Erkennungsdaten.h"
#include "service/detection/Verbindungsziele.h"

#include <algorithm>

namespace tarimon {

ManuellesZiel::ManuellesZiel(Zielumgebung& umgebung, const QString& dienstauswahl)
    : m_umgebung(umgebung), m_tarifwahl(umgebung, dienstauswahl)
{
    // The providers of the tree's country are sorted with QString's case-sensitive ordering before
    // filling the drop-down; a read error leaves only "(Keiner)".
    QStringList namen = m_umgebung.daten.providerDesLandes(m_umgebung.baumeinstellungen.land).wertOder({});
    std::sort(namen.begin(), namen.end());
    m_tarifwahl.internettarife().fuellen(namen);
}

QString ManuellesZiel::zuVieleZieleMeldung()
{
    return QStringLiteral("Ihre Verbindungsziele können nicht mehr als 30 manuell gestartete Verbindungen umfassen!\n\n"
                          "Entfernen Sie Verbindungsziele, die Sie nicht mehr benötigen, oder wählen Sie\n"
                          "(Unbekannt) im Menü, um eine Verbindung ohne Namen aufzuzeichnen.");
}

void ManuellesZiel::nameSetzen(const QString& name)
{
    // Cut to the store's maximum length, as in the ISDN dialog.
    m_name = name.left(Verbindungsziele::MaximaleNamenslaenge);
}

void ManuellesZiel::internettarifWaehlen(const QString& eintrag)
{
    Internettarifliste& liste = m_tarifwahl.internettarife();
    liste.waehlen(eintrag);
    // Only an empty name field takes the tariff's first word; a typed name stays.
    if (m_name.isEmpty() && liste.auswahl() != Internettarifliste::Keiner)
        nameSetzen(liste.auswahl().section(u' ', 0, 0));
}

ManuellesZiel::Schritt ManuellesZiel::starten()
{
    // The trimmed name is checked, stored and reported, so "  Home " becomes "Home".
    const QString name = m_name.trimmed();
    // A name is needed only for a target that is kept; an unsaved start may have none.
    if (m_speichern && name.isEmpty()) {
        m_umgebung.dialoge.warnung(QStringLiteral("Geben Sie einen Namen für das Verbindungsziel an."));
        return Schritt::NameFokussieren;
    }
    if (!m_tarifwahl.pruefen(tarife::Tarifbaum::Dialog::VerbindungszielNeu))
        return Schritt::BaumFokussieren;
    if (m_speichern) {
        // The duplicate test ignores case: "home" clashes with an existing "Home". The name is
        // then marked for retyping, not just focused.
        if (m_umgebung.ziele.namen(Zielart::Manuell).contains(name, Qt::CaseInsensitive)) {
            m_umgebung.dialoge.warnung(QStringLiteral("Ein Verbindungsziel mit dem Namen \"%1\" ist bereits "
                                                      "vorhanden!\nWählen Sie einen anderen Namen für dieses "
                                                      "Verbindungsziel.")
                                           .arg(name));
            return Schritt::NameMarkieren;
        }
        // The store's own name rules come next; their message is shown as the store words it.
        if (const Erfolg e = Verbindungsziele::pruefeName(name); !e) {
            m_umgebung.dialoge.warnung(e.fehler().beschreibung);
            return Schritt::NameMarkieren;
        }
    }
    ManuellesZielentscheidung e;
    e.name = name;
    e.baumAktiv = m_tarifwahl.baumAktiv();
    e.tarif = m_tarifwahl.telefontarif();
    e.internettarif = m_tarifwahl.internettarife().internettarif();
    if (m_speichern) {
        Verbindungsziel ziel;
        ziel.art = Zielart::Manuell;
        ziel.name = name;
        ziel.tarif = e.tarif;
        ziel.internettarif = e.internettarif;
        // All checks ran before this, so rejected input never reaches the store.
        if (const Erfolg gespeichert = m_umgebung.ziele.speichern(ziel); !gespeichert) {
            // The user asked to keep it: the dialog stays, and he may start
            // without saving instead.
            m_umgebung.dialoge.warnung(QStringLiteral("Das Verbindungsziel %1 konnte nicht gespeichert werden:\n%2")
                                           .arg(name, gespeichert.fehler().beschreibung));
            // No decision is set, so the dialog stays; clearing the save option lets the user
            // start without storing.
            return Schritt::Bleiben;
        }
        // Set only after a successful save, so the caller can trust it.
        e.gespeichert = true;
    }
    m_entscheidung = e;
    return Schritt::Schliessen;
}

} // namespace tarimon
