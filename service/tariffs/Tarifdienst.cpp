#include "service/tariffs/Tarifdienst.h"

#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "service/tariffs/InternettarifdatenDatenbank.h"
#include "service/tariffs/Providerbindung.h"
#include "service/tariffs/Providerliste.h"

#include <QFile>

#include <cstdio>

namespace tarimon::tarife {

Tarifdienst::Tarifdienst(Benutzereinstellungen& einstellungen, const Prozesskontext& kontext, Dialoge& dialoge,
                         const Uhr& uhr, std::function<bool()> tarifdatenbankBereit)
    : m_einstellungen(einstellungen), m_kontext(kontext), m_dialoge(dialoge), m_uhr(uhr),
      m_tarifdatenbankBereit(std::move(tarifdatenbankBereit))
{
}

Tarifdienst::~Tarifdienst() = default;

Tarifbaum::Einstellungen Tarifdienst::baumeinstellungen()
{
    const Einstellungen& e = m_einstellungen();
    Tarifbaum::Einstellungen b;
    b.land = m_kontext.land;
    b.HideTelecom = e.leseSchalter(Schluessel::HideTelecom).wertOder(false);
    b.UserOwnsSelect530 = e.leseSchalter(Schluessel::UserOwnsSelect5_30).wertOder(false);
    b.UserOwnsSelect5Plus = e.leseSchalter(Schluessel::UserOwnsSelect5plus).wertOder(false);
    return b;
}

void Tarifdienst::tarifbaumFuellen()
{
    // At every start-up, also after a log-off: the tree is built for the
    // user who is logged in now. The tree goes before the carriers it reads.
    m_baum.reset();
    m_daten = std::make_unique<TarifdatenDatenbank>(m_kontext.verbindungsdatenbank, m_kontext.datenbankkennwort);
    m_baum = std::make_unique<Tarifbaum>(*m_daten, baumeinstellungen());
    fuellfehlerMelden(m_baum->FillTarifTree(false));
}

void Tarifdienst::fuellfehlerMelden(const Erfolg& ergebnis)
{
    if (ergebnis || !QFile::exists(m_kontext.verbindungsdatenbank))
        return;
    m_dialoge.programmfehler(ergebnis.fehler());
}

QString Tarifdienst::gewaehlterTarif() const
{
    return m_baum ? m_baum->ausgewaehlterSchluessel() : QString();
}

bool Tarifdienst::tarifbaumHatKnoten() const
{
    // The built-in carriers are always there once the tree is filled.
    return !m_baum || !m_baum->wurzeln().empty();
}

void Tarifdienst::tarifbaumNeuAufbauen()
{
    // The selected key survives the rebuild; a failure keeps the built-in
    // carriers, as at start. The options are read again: the tariff tool
    // clears HideTelecom when the built-in carrier is added back.
    if (m_baum) {
        m_baum->einstellungenSetzen(baumeinstellungen());
        fuellfehlerMelden(m_baum->neuAufbauen());
    }
}

void Tarifdienst::datenbankkennwortUebernehmen()
{
    if (m_daten)
        m_daten->verbindungSetzen(m_kontext.datenbankkennwort);
}

void Tarifdienst::providerlisteAktualisieren()
{
    // Not during a connection: the recording rolls its own tariff over.
    if (m_kontext.aufzeichnungAktiv)
        return;
    // The tariff database must be in the current format before its tariffs
    // are read; a cancelled conversion leaves the periods for the next start.
    if (m_tarifdatenbankBereit && !m_tarifdatenbankBereit())
        return;
    const Prozesskontext& k = m_kontext;
    InternettarifdatenDatenbank quelle(k.programmordner + QStringLiteral("TRProvider.dat"), k.verbindungsdatenbank,
                                       k.datenbankkennwort);
    Providerbindung bindung(m_einstellungen());
    const Providerlistenlauf lauf = Providerliste(quelle, &bindung).ProviderlisteAktualisieren(m_uhr.jetzt().date());
    if (!lauf.wechsel.isEmpty() && m_nachGrundgebuehren)
        m_nachGrundgebuehren();
    // Nobody waits for the rollover in the background; the tariffs that
    // failed roll over at the next start or day change.
    if (lauf.fehler)
        std::fprintf(stderr,
                     "Tarimon: Die Abrechnungszeiträume der Internet-Tarife wurden nicht vollständig "
                     "fortgeschrieben: %s\n",
                     qPrintable(lauf.fehler->beschreibung));
}

} // namespace tarimon::tarife
