// The billing-period rollover of the Internet tariffs.
#include "service/tariffs/Providerliste.h"

#include "service/tariffs/Abrechnungstermine.h"

#include <QSet>

namespace tarimon::tarife {

Providerliste::Providerliste(Internettarifquelle& quelle, Providerumgebung* umgebung)
    : m_quelle(quelle), m_umgebung(umgebung)
{
}

Providerlistenlauf Providerliste::ProviderlisteAktualisieren(const QDate& heute)
{
    Providerlistenlauf lauf;
    const auto fehler = [&lauf](const Fehler& f) {
        if (!lauf.fehler)
            lauf.fehler = f;
    };
    // A tariff that failed is left for the next call: trying it again at once
    // would fail the same way.
    QSet<QString> gescheitert;

    // The second pass catches what the first one changed; a tariff rolled over
    // in the first has its date after today and is skipped in the second.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        const auto liste = m_quelle.providerMitAbrechnungszeitraum();
        if (!liste.ok()) {
            fehler(liste.fehler());
            break;
        }
        bool gewechselt = false;
        int laufendeNummer = 0;
        for (const Providerzeile& p : *liste) {
            ++laufendeNummer;
            const QString schluessel = p.Providername.toCaseFolded();
            if (!p.NächsterAbschlusstermin || heute < *p.NächsterAbschlusstermin || gescheitert.contains(schluessel))
                continue;
            const bool zugeordnet = m_umgebung && m_umgebung->istZugeordnet(p.Providername);

            if (p.Grundgebühr && zugeordnet) {
                // The fee belongs to the period that begins on the billing
                // date; the running number keeps the keys of several tariffs
                // apart.
                Grundgebuehrzeile g;
                g.Beginn = QDateTime(*p.NächsterAbschlusstermin, QTime(0, 0)).addSecs(laufendeNummer);
                g.Provider = p.Providername;
                g.Providergebühren = *p.Grundgebühr;
                g.Gebühren = *p.Grundgebühr;
                g.Tarif = QString::fromUtf16(GrundgebuehrTarif);
                const auto gebucht = grundgebuehrBuchen(g);
                if (!gebucht.ok()) {
                    // The tariff is left for later, so the fee is not lost.
                    fehler(gebucht.fehler());
                    gescheitert.insert(schluessel);
                    continue;
                }
                if (*gebucht)
                    m_umgebung->grundgebuehrGebucht(g);
            }

            Providerfortschreibung aenderung;
            aenderung.NächsterAbschlusstermin = Abrechnungstermine::naechsterTermin(p.Abschlusstag, heute);
            aenderung.Übrig = p.Freisekunden;
            aenderung.DatenvolumenZeitraumAngefallenBytes = Geld();
            const Erfolg geschrieben = m_quelle.providerFortschreiben(p.Providername, aenderung);
            if (!geschrieben.ok()) {
                fehler(geschrieben.fehler());
                gescheitert.insert(schluessel);
                continue;
            }
            gewechselt = true;

            Zeitraumwechsel w;
            w.Providername = p.Providername;
            w.neuerTermin = *aenderung.NächsterAbschlusstermin;
            w.freizeitAufgefuellt = p.Freisekunden.has_value();
            w.freivolumenAufgefuellt = p.DatenvolumenZeitraumKontingentBytes.value_or(Geld()) > Geld();
            lauf.wechsel.append(w);
            if (zugeordnet) {
                if (w.freizeitAufgefuellt)
                    m_umgebung->freizeitAufgefuellt(p);
                if (w.freivolumenAufgefuellt)
                    m_umgebung->freivolumenAufgefuellt(p);
            }
        }
        if (!gewechselt)
            break;
    }
    return lauf;
}

Ergebnis<bool> Providerliste::grundgebuehrBuchen(Grundgebuehrzeile& g)
{
    const QDateTime erste = g.Beginn;
    Erfolg eingetragen;
    for (int sekunde = 0; sekunde < GrundgebuehrSekunden; ++sekunde) {
        g.Beginn = erste.addSecs(sekunde);
        eingetragen = m_quelle.grundgebuehrEintragen(g);
        if (eingetragen.ok())
            return true;
        if (eingetragen.fehlernummer() != fehlernr::DoppelterSchluessel)
            break;
        // The second is taken: by this very fee, booked by an earlier pass
        // that could not write the tariff row, or by a connection that began
        // in it, which leaves the fee to the next second.
        const auto vorhanden = m_quelle.verbindungMitBeginn(g.Beginn);
        if (!vorhanden.ok())
            return vorhanden.fehler();
        if (*vorhanden && (*vorhanden)->Tarif == g.Tarif &&
            (*vorhanden)->Provider.compare(g.Provider, Qt::CaseInsensitive) == 0)
            return false;
    }
    return eingetragen.fehler();
}

} // namespace tarimon::tarife
