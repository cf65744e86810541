// The logic of the first-contact wizard for a dial-up entry.
#include "service/detection/DfueZielAssistent.h"

#include "platform/ports/Dialoge.h"
#include "service/detection/Erkennungsdaten.h"
#include "service/detection/Verbindungsziele.h"
#include "service/detection/Waehlnummer.h"

namespace tarimon {

namespace {

// Picks the start page's heading from the operating-system code in Angaben: codes 3 and 5 get the
// shorter wording, and every other code gets the longer one.
QString startkopf(int betriebssystemCode)
{
    // Windows 2000 and XP called it "DFÜ-Verbindung"; this platform counts as XP.
    return betriebssystemCode == 3 || betriebssystemCode == 5 ? QStringLiteral("Neue DFÜ-Verbindung erkannt")
                                                              : QStringLiteral("Neue DFÜ-Netzwerkverbindung erkannt");
}

} // namespace

// m_tarifwahl reads m_angaben.dienstauswahl rather than the moved-from parameter. This works only
// because m_angaben is declared before m_tarifwahl, so the two must keep that order.
DfueZielAssistent::DfueZielAssistent(Zielumgebung& umgebung, Waehlverbindungen* waehl, Angaben angaben)
    : m_umgebung(umgebung), m_waehl(waehl), m_angaben(std::move(angaben)),
      m_tarifwahl(umgebung, m_angaben.dienstauswahl)
{
    // Stays default-constructed when there is no dial-up port or the entry's properties cannot be
    // read. The dialled number is then derived from the name and these defaults.
    Eintragseigenschaften eigenschaften;
    if (m_waehl) {
        if (auto e = m_waehl->eintragseigenschaften(m_angaben.eintrag))
            eigenschaften = *e;
    }
    m_waehlnummer = waehlnummer::fuerEintrag(m_angaben.name, eigenschaften);

    // Tariffs that are dialled with this number come first, the first of
    // them preselected; then the tariffs without any dial-in number.
    QStringList namen;
    QString vorauswahl;
    // An empty number skips the lookup, so only the tariffs without dial-in numbers are offered
    // and nothing is preselected by number.
    if (!m_waehlnummer.isEmpty()) {
        // A failed query and an empty match are treated alike: no tariffs are added and there is
        // no preselection.
        if (auto mit = m_umgebung.daten.providerMitEinwahlnummer(m_waehlnummer); mit.ok() && !mit->isEmpty()) {
            namen << *mit;
            vorauswahl = mit->first();
        }
    }
    // If this query fails, nothing is added; the list may then hold only what fuellen adds on its
    // own.
    if (auto ohne = m_umgebung.daten.providerOhneEinwahlnummern())
        namen << *ohne;
    Internettarifliste& liste = m_tarifwahl.internettarife();
    liste.fuellen(namen);
    // A list entry whose name equals the connection name, ignoring case, replaces the number-based
    // preselection, and the last such match wins. For example, with entries "Alpha" and "netz" and
    // the name "Netz", "netz" is selected. The "(Keiner)" entry is never picked this way.
    for (const QString& eintrag : liste.eintraege()) {
        if (eintrag != Internettarifliste::Keiner && eintrag.compare(m_angaben.name, Qt::CaseInsensitive) == 0)
            vorauswahl = eintrag;
    }
    // With no preselection, the list keeps whatever selection fuellen left.
    if (!vorauswahl.isEmpty())
        liste.waehlen(vorauswahl);

    // The warning page comes first only for a premium number when no dialer warning is already
    // open. Otherwise the dialog opens on the start page, which is m_seite's initial value.
    if (waehlnummer::istTeuer(m_waehlnummer) && !m_angaben.warnseiteUeberspringen) {
        m_seite = Seite::Warnung;
        m_kopf = QStringLiteral("Vorsicht! Teuere Verbindung erkannt!");
    } else {
        m_kopf = startkopf(m_angaben.betriebssystemCode);
    }
}

QString DfueZielAssistent::text() const
{
    const QString& name = m_angaben.name;
    switch (m_seite) {
    // The full dialled number is shown so the user can check it before choosing between "Weiter"
    // and "Trennen".
    case Seite::Warnung:
        return QStringLiteral("Es wurde eben eine DFÜ-Netzwerkverbindung hergestellt, die mit der Rufnummer 0190 oder "
                              "0900 beginnt. Verbindungen über 0190/0900-Nummern deuten oft auf unseriöse Anbieter "
                              "hin, da bei 0190/0900-Verbindungen sehr hohe Minutengebühren anfallen (bis zu 1,85 "
                              "Euro/min).\n\nDie vollständige eben gewählte Rufnummer lautet:\n") +
               m_waehlnummer +
               QStringLiteral("\n\nWenn Sie diese teuere 0190/0900-Verbindung bewusst angewählt haben, klicken Sie auf "
                              "\"Weiter\". Klicken Sie ansonsten auf \"Trennen\", um die Verbindung jetzt sofort zu "
                              "trennen. Möglicherweise hat dann ein anderes Programm im Hintergrund (ohne Ihre "
                              "Zustimmung und Ihr Wissen) die teuere Verbindung angewählt.");
    case Seite::Start:
        // The watcher's text is shown unchanged.
        return m_angaben.infotext;
    case Seite::Tarif:
        return QStringLiteral("Geben Sie nun den Tarif an, der bei Verbindungen mit %1 berechnet werden soll.")
            .arg(name);
    // Three wordings. With the tree inactive, the Internet tariff includes the telephone charges,
    // so only that tariff is named. With the tree active and an Internet tariff chosen, both are
    // named. With the tree active and no Internet tariff, the telephone tariff and its carrier are
    // named.
    case Seite::Zusammenfassung: {
        QString text = QStringLiteral("Vantor Tarimon wird Verbindungen mit ") + name +
                       QStringLiteral(" in Zukunft automatisch aufzeichnen und dabei den ");
        const QString internet = m_tarifwahl.internettarife().internettarif();
        if (!m_tarifwahl.baumAktiv())
            text += internet + QStringLiteral("-Tarif berechnen.");
        else if (!internet.isEmpty())
            text += internet + QStringLiteral("- und den ") + m_tarifwahl.telefontarifText() +
                    QStringLiteral("-Tarif berechnen.");
        else
            text += m_tarifwahl.telefontarifText() + QStringLiteral("-Tarif (von ") +
                    tarife::Tarifbaum::carrierVon(m_tarifwahl.telefontarif()) + QStringLiteral(") berechnen.");
        return text +
               QStringLiteral("\n\n\nSie können diese Einstellungen jederzeit ändern, indem Sie zu Ihren "
                              "Verbindungszielen wechseln und dort die Einstellungen für ") +
               name + QStringLiteral(" bearbeiten.");
    }
    case Seite::NichtAufzeichnen:
        return QStringLiteral("Sie haben festgelegt, dass Vantor Tarimon Verbindungen mit ") + name +
               QStringLiteral(" in Zukunft nicht aufzeichnen soll.\n\n\nSie können diese Einstellung später jederzeit "
                              "ändern, indem Sie zu Ihren Verbindungszielen wechseln und dort für ") +
               name + QStringLiteral(" die Option \"Verbindung aufzeichnen\" aktivieren.");
    }
    // Reached only for a Seite value outside the enumeration.
    return {};
}

QString DfueZielAssistent::knopftext() const
{
    // The last two pages show "OK" because the next click stores the choice and closes.
    return m_seite == Seite::Zusammenfassung || m_seite == Seite::NichtAufzeichnen ? QStringLiteral("OK")
                                                                                   : QStringLiteral("Weiter >");
}

void DfueZielAssistent::mehrInternettarifeAuflisten()
{
    // The action works only once; later calls do nothing.
    if (!m_mehrTarifeMoeglich)
        return;
    Internettarifliste& liste = m_tarifwahl.internettarife();
    // The choice is taken before refilling so it can be reselected by name in the new list.
    const QString vorher = liste.auswahl();
    // The list is replaced by every tariff of the configured country. A failed query empties it,
    // yet the action is still used up.
    liste.fuellen(m_umgebung.daten.providerDesLandes(m_umgebung.baumeinstellungen.land).wertOder({}));
    liste.waehlen(vorher);
    m_mehrTarifeMoeglich = false;
}

DfueZielAssistent::Schritt DfueZielAssistent::weiter()
{
    switch (m_seite) {
    // Leaving the warning keeps the flow on the start page with a 0190 heading, so recording can
    // still be chosen.
    case Seite::Warnung:
        m_seite = Seite::Start;
        m_kopf = QStringLiteral("Neue 0190-Verbindung erkannt");
        return Schritt::Bleiben;
    case Seite::Start:
        // The radio choice made on the start page decides between the tariff page and the
        // not-recording summary.
        m_seite = m_aufzeichnen ? Seite::Tarif : Seite::NichtAufzeichnen;
        return Schritt::Bleiben;
    case Seite::Tarif:
        // A failed check keeps the tariff page open and asks the window to put focus on the tree.
        if (!m_tarifwahl.pruefen(tarife::Tarifbaum::Dialog::DfueVerbindungNeu))
            return Schritt::BaumFokussieren;
        m_seite = Seite::Zusammenfassung;
        // The heading already says the settings are stored, although storing happens on the next
        // click.
        m_kopf = QStringLiteral("Einstellungen wurden gespeichert");
        return Schritt::Bleiben;
    case Seite::Zusammenfassung:
    case Seite::NichtAufzeichnen:
        // Both final pages store the choice and close the dialog.
        speichernUndBeenden();
        return Schritt::Schliessen;
    }
    return Schritt::Bleiben;
}

void DfueZielAssistent::speichernUndBeenden()
{
    // weiter and schliessenAnfragen can both reach this method, and the guard keeps the first
    // decision. A connection that was already hung up is never stored afterwards.
    if (m_entscheidung)
        return;
    DfueZielentscheidung e;
    if (m_seite == Seite::NichtAufzeichnen) {
        // A connection that is not recorded is stored with the Verbindungsziele::NichtAufzeichnen
        // marker as its tariff. The Internet tariff is still copied from the list.
        e.art = DfueZielentscheidung::Art::NichtAufzeichnen;
        e.tarif = Verbindungsziele::NichtAufzeichnen;
    } else {
        e.tarif = m_tarifwahl.telefontarif();
    }
    e.internettarif = m_tarifwahl.internettarife().internettarif();
    Verbindungsziel ziel;
    ziel.art = Zielart::DfueEintrag;
    ziel.name = m_angaben.name;
    ziel.tarif = e.tarif;
    ziel.internettarif = e.internettarif;
    const Erfolg gespeichert = m_umgebung.ziele.speichern(ziel);
    e.gespeichert = gespeichert.ok();
    // On a storing failure the user is warned, but the decision is still set, with gespeichert
    // false. The caller therefore treats the current connection as chosen.
    if (!gespeichert)
        m_umgebung.dialoge.warnung(
            QStringLiteral("Die Einstellungen für %1 konnten nicht gespeichert werden:\n%2\n\nVantor Tarimon behandelt "
                           "die laufende Verbindung wie gewählt und fragt bei der nächsten Verbindung mit %1 erneut.")
                .arg(m_angaben.name, gespeichert.fehler().beschreibung));
    m_entscheidung = e;
}

bool DfueZielAssistent::trennen()
{
    // No recording runs yet that could disconnect: the connection is ended
    // through the dial-up port itself.
    const Erfolg aufgelegt =
        m_waehl ? m_waehl->auflegen(m_angaben.handle)
                : Erfolg(Fehler{fehlernr::Waehlverbindung, QStringLiteral("Das DFÜ-Netzwerk ist nicht verfügbar.")});
    // On failure no decision is set, so the warning page stays open and the close box is still
    // refused.
    if (!aufgelegt) {
        m_umgebung.dialoge.fehlermeldung(QStringLiteral("Die Verbindung mit %1 konnte nicht getrennt werden.\n\n%2")
                                             .arg(m_angaben.name, aufgelegt.fehler().beschreibung));
        return false;
    }
    // This decision carries empty tariffs and gespeichert false, and nothing is written to the
    // store.
    DfueZielentscheidung e;
    e.art = DfueZielentscheidung::Art::Getrennt;
    m_entscheidung = e;
    return true;
}

bool DfueZielAssistent::schliessenAnfragen()
{
    // Once the user has hung up or the choice is stored, closing is always allowed.
    if (m_entscheidung)
        return true;
    // On the final pages the close box acts like "OK": it stores the choice and allows closing.
    if (m_seite == Seite::Zusammenfassung || m_seite == Seite::NichtAufzeichnen) {
        speichernUndBeenden();
        return true;
    }
    // On every other page, closing is refused with a warning so that the connection is not left
    // unclassified.
    m_umgebung.dialoge.warnung(
        QStringLiteral("Sie können jetzt nicht abbrechen!\nLegen Sie erst die Vantor Tarimon-Einstellungen für die "
                       "laufende Verbindung fest,\ndamit Vantor Tarimon Verbindungen mit %1 in Zukunft richtig "
                       "behandeln kann.")
            .arg(m_angaben.name));
    return false;
}

} // namespace tarimon
