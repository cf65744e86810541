// The monitor's start-up checks, message handling, ticks and end. Texts go
// out in the order the counter service expects: "CAPI: ..." before any error.
#include "capi-monitor/CapiMonitor.h"

#include "capi-monitor/CapiNachricht.h"
#include "capi-monitor/Nachrichtenbau.h"
#include "capi-monitor/Statustext.h"
#include "common/hilfen/Windows1252.h"

namespace tarimon::capi {

namespace {

// Positions of the trace data in MANUFACTURER_IND: after controller,
// ManuID, Class and Function in the AVM layout; after controller and ManuID
// in the BERKOM layout, which has no Class and Function.
constexpr std::size_t ManuDatenAvm = 24;
constexpr std::size_t ManuDatenBerkom = 16;
constexpr std::size_t ManuIdPosition = 12;
// The trace data begin with two octets of their own before the frame.
constexpr std::size_t SpurKopf = 2;

// How long to wait for the confirmations of switching the trace off: a
// driver that never confirms must not hold up the end of the program.
constexpr int BestaetigungWartezeitMs = 100;
constexpr int BestaetigungLeereRunden = 5;
constexpr int BestaetigungHoechstensNachrichten = 64;

} // namespace

CapiMonitor::CapiMonitor(CapiSchnittstelle* capi, const Uhr& uhr, Textsenke& senke)
    : m_capi(capi), m_uhr(uhr), m_senke(senke), m_tabelle(0, uhr.monotonMs()), m_dekoder(m_tabelle)
{
}

CapiMonitor::~CapiMonitor() = default;

CapiMonitor::Kennung CapiMonitor::kennung(const QString& hersteller, const CapiVersion& v)
{
    Kennung k;
    QString version;
    auto kurz = [&v] {
        return QStringLiteral(" Capi %1.%2 (V%3.%4)")
            .arg(v.capiHaupt)
            .arg(v.capiNeben)
            .arg(v.herstellerHaupt)
            .arg(v.herstellerNeben);
    };
    if (hersteller.contains(QStringLiteral("Berkom"))) {
        k.art = Treiberart::Berkom;
        version = kurz();
    } else if (hersteller.contains(QStringLiteral("Gerdes")) || hersteller.contains(QStringLiteral("Formula"))) {
        version = kurz();
    } else {
        // AVM counts its driver versions in nibbles.
        version = QStringLiteral(" Capi %1.%2 (V%3.%4%5%6)")
                      .arg(v.capiHaupt)
                      .arg(v.capiNeben)
                      .arg((v.herstellerHaupt >> 4) & 0x0F)
                      .arg(v.herstellerHaupt & 0x0F)
                      .arg((v.herstellerNeben >> 4) & 0x0F)
                      .arg(v.herstellerNeben & 0x0F);
    }
    k.text = hersteller + version;
    return k;
}

bool CapiMonitor::geeignet(const QString& kennungstext)
{
    const QString gross = kennungstext.toUpper();
    for (const char* name : {"AVM", "BERKOM", "GERDES", "FORMULA"}) {
        if (gross.contains(QLatin1String(name)))
            return true;
    }
    return false;
}

std::optional<int> CapiMonitor::starten(bool testmodus)
{
    const QString nichtInstalliert = QString::fromUtf8(text::NichtInstalliert);
    if (!m_capi || m_capi->installiert() != capifehler::KeinFehler) {
        m_senke.senden(nichtInstalliert);
        return 1;
    }
    const auto version = m_capi->version();
    if (!version || version->capiHaupt != 2 || version->capiNeben != 0) {
        m_senke.senden(nichtInstalliert);
        return 1;
    }
    const QString hersteller = windows1252::dekodieren(m_capi->hersteller().value_or(QByteArray()));
    const Kennung k = kennung(hersteller, *version);
    m_art = k.art;
    m_senke.senden(QStringLiteral("CAPI: ") + k.text);
    if (!geeignet(k.text)) {
        m_senke.senden(QString::fromUtf8(text::NichtGeeignet));
        return 1;
    }
    // A driver that cannot tell its controllers has none we could watch.
    m_tabelle.setzeControllerAnzahl(m_capi->controllerAnzahl().value_or(0));

    const unsigned ergebnis = m_capi->registrieren(MaxVerbindungen, MaxDatenbloecke, MaxBlocklaenge, m_applId);
    if (ergebnis != capifehler::KeinFehler) {
        m_senke.senden(QStringLiteral("%1 %2h").arg(QString::fromUtf8(text::RegistrierungFehlerVorn),
                                                    QString::number(ergebnis, 16).toUpper()));
        return 1;
    }
    m_registriert = true;
    if (testmodus) {
        m_senke.senden(QString::fromUtf8(text::TestOk));
        beenden();
        return 1;
    }
    return std::nullopt;
}

void CapiMonitor::spurEinschalten()
{
    if (!m_registriert)
        return;
    for (int k = 1; k <= m_tabelle.controllerAnzahl(); ++k)
        m_capi->senden(m_applId, spurSchalten(m_art, static_cast<std::uint16_t>(m_applId), k, true));
    m_spurEin = true;
}

void CapiMonitor::nachrichtBehandeln(const QByteArray& bytes)
{
    if (!m_registriert)
        return;
    const CapiNachricht n(bytesVon(bytes));
    if (!n.gueltig() || n.unterbefehl() != unterbefehl::Ind)
        return;

    bool schicht3 = false;
    if (n.befehl() == befehl::Manufacturer) {
        const auto adresse = n.adresse();
        const auto manuId = n.doppelwort(ManuIdPosition);
        std::optional<Bytes> daten;
        if (manuId == ManuIdAvm)
            daten = n.struktur(ManuDatenAvm);
        else if (manuId == ManuIdBerkom)
            daten = n.struktur(ManuDatenBerkom);
        if (adresse && daten && daten->size() >= SpurKopf) {
            // The controller number is the low seven bits of the address;
            // the decoder keeps each controller to its own slots.
            schicht3 = m_dekoder.rahmenDekodieren(*adresse & 0x7F, daten->subspan(SpurKopf), m_uhr.monotonMs());
        }
    }
    if (const auto antwort = antwortAuf(n, static_cast<std::uint16_t>(m_applId)))
        m_capi->senden(m_applId, *antwort);
    if (schicht3)
        statusSendenWennGeaendert();
}

bool CapiMonitor::takt()
{
    if (!m_senke.vorhanden())
        return false;
    m_tabelle.abgelaufeneFreigeben(m_uhr.monotonMs());
    statusSendenWennGeaendert();
    return true;
}

void CapiMonitor::schliessen()
{
    m_senke.senden(QString::fromUtf8(text::Ende));
}

void CapiMonitor::beenden()
{
    if (!m_registriert)
        return;
    if (m_spurEin) {
        for (int k = m_tabelle.controllerAnzahl(); k >= 1; --k)
            m_capi->senden(m_applId, spurSchalten(m_art, static_cast<std::uint16_t>(m_applId), k, false));
        int offen = m_tabelle.controllerAnzahl();
        int leer = 0;
        for (int n = 0; offen > 0 && leer < BestaetigungLeereRunden && n < BestaetigungHoechstensNachrichten;) {
            const unsigned r = m_capi->warten(m_applId, BestaetigungWartezeitMs);
            if (r == capifehler::WarteschlangeLeer) {
                ++leer;
                continue;
            }
            if (r != capifehler::KeinFehler)
                break;
            ++n;
            QByteArray bytes;
            if (m_capi->holen(m_applId, bytes) != capifehler::KeinFehler)
                continue;
            const CapiNachricht c(bytesVon(bytes));
            if (c.gueltig() && c.befehl() == befehl::Manufacturer && c.unterbefehl() == unterbefehl::Conf)
                --offen;
        }
        m_spurEin = false;
    }
    m_capi->freigeben(m_applId);
    m_registriert = false;
}

void CapiMonitor::statusSendenWennGeaendert()
{
    const QString text = statustext(m_tabelle);
    if (text == m_letzterStatus)
        return;
    // Counted as sent even when the service answers late: the text is in its
    // queue then, and sending it twice could start two recordings.
    m_letzterStatus = text;
    m_senke.senden(text);
}

} // namespace tarimon::capi
