#include "service/recording/Zaehlwerk.h"

#include "common/hilfen/Zahlen.h"
#include "platform/waehlverbindungen/Waehlzustand.h"
#include "service/recording/Zaehlertexte.h"
#include "service/tariffs/Tarifzustand.h"

#include <algorithm>
#include <limits>

namespace tarimon {

namespace {

std::int64_t abgerundetGeteilt(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int32_t alsLong(std::int64_t n)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ganzeEinheiten(const tarife::Tarifzustand& s)
{
    return alsLong(static_cast<std::int64_t>(zahl::intTeil(s.slEinheitenzahl)));
}

} // namespace

Zaehlwerk::Zaehlwerk(tarife::Kostenzaehler& zaehler, tarife::Tarifauswahl& auswahl, Tarifmeldungen& meldungen,
                     Aufzeichnungszustand& zustand, tarife::Anzeigeformat format)
    : m_zaehler(zaehler), m_auswahl(auswahl), m_meldungen(meldungen), m_z(zustand), m_format(std::move(format))
{
}

std::int64_t Zaehlwerk::sekundenSeitBeginn(std::int64_t monotonMs) const
{
    return abgerundetGeteilt(monotonMs - m_z.beginnMonotonMs, 1000);
}

std::int32_t Zaehlwerk::abrechenbareSekunden(std::int64_t monotonMs) const
{
    return alsLong(sekundenSeitBeginn(monotonMs) - m_z.gesamtunterbrochen);
}

int Zaehlwerk::intervall() const
{
    return m_zaehler.zustand().fSchnellerTakt ? SchnellerTakt : Takt;
}

Tickwirkungen Zaehlwerk::tick(const Momentaufnahme& m)
{
    Tickwirkungen w;
    schritt(m, w, false);
    w.intervallMs = intervall();
    return w;
}

void Zaehlwerk::schritt(const Momentaufnahme& m, Tickwirkungen& w, bool wiederholung)
{
    // Interruptions: a suspended computer, a clock set back or a tick long
    //    overdue is not billed, except for one second of it.
    const std::int64_t d = sekundenSeitBeginn(m.monotonMs) - sekundenSeitBeginn(m_z.LastTime);
    if (d > UnterbrechungVorwaerts || d < UnterbrechungRueckwaerts)
        m_z.gesamtunterbrochen = alsLong(m_z.gesamtunterbrochen + d - 1);
    m_z.LastTime = m.monotonMs;

    // Billable seconds and the units of the tariff in force.
    m_z.t = abrechenbareSekunden(m.monotonMs);
    const std::int32_t t = m_z.t;
    m_zaehler.EinheitenBerechnen(t);
    const tarife::Tarifzustand& s = m_zaehler.zustand();

    // Keep-alive: one echo every 30 s, the address chosen by the second.
    //    Fast ticks meet the same second several times: one echo per mark.
    if (m_z.fVerbindungAufrechterhalten && t % 30 == 0 && t != m_z.lKeepAliveZuletzt && !wiederholung) {
        m_z.lKeepAliveZuletzt = t;
        w.keepAliveZiel = std::min(m.jetzt.time().second() / 10, 5);
    }

    // "Vor Einheitsende trennen": hang up with fewer than 8 s of the unit
    //    left, once per unit; the ticks after it go on looking whether the
    //    connection has gone, so the recording ends with the paid unit.
    if (m_z.fVorEinheitsendeTrennen && s.lRestzeit < 8) {
        const std::int64_t einheit = zahl::intTeil(s.slEinheitenzahl);
        if (einheit != m_z.lVorEinheitsendeGetrennt) {
            m_z.lVorEinheitsendeGetrennt = einheit;
            const Tickwirkungen getrennt = trennen();
            w.auflegen = w.auflegen || getrennt.auflegen;
            w.beenden = w.beenden || getrennt.beenden;
            w.hinweise += getrennt.hinweise;
            meldungenUebernehmen(m, w);
            return;
        }
    }

    // One-minute tasks, once per recording.
    if (t / 60 == 1 && !m_z.fMinutenaufgabenErledigt) {
        m_z.fMinutenaufgabenErledigt = true;
        w.minutenaufgaben = true;
    }

    // Hour change: the new tariff is taken over at the next unit boundary;
    //    then the whole tick runs again with it.
    const auto wechsel = m_zaehler.StundenwechselBehandeln(t, m.jetzt, m_auswahl);
    if (wechsel == tarife::Kostenzaehler::Stundenwechsel::Uebernommen && !wiederholung) {
        const auto& i = s.internet;
        if (m_z.fInfoBarShown && (i.ProvFreiminutenRest < 0 || i.provFreiminutenRestBeginn <= 0))
            w.infobarEinheitenbalkenLeeren = true;
        meldungenUebernehmen(m, w);
        schritt(m, w, true);
        return;
    }

    // Telephone cost, Internet time fee, total and free time.
    m_zaehler.GebuehrenBerechnen(t, m.jetzt, m_auswahl);

    // Is the connection still there? Data of a dial-up connection.
    if (!verbindungPruefen(m, w)) {
        meldungenUebernehmen(m, w);
        return;
    }

    // Publication for budgets and the recovery record.
    veroeffentlichen(m, w);
    meldungenUebernehmen(m, w);
    if (w.freizeitAufgebraucht && m_z.fInfoBarShown)
        w.infobarEinheitenbalkenLeeren = true;

    // Unit warning, InfoBar, tray tip, labels.
    w.einheitenwarnung = true;
    w.infobarAktualisieren = m_z.fInfoBarShown;
    w.trayTipp = Zaehlertexte::trayTipp(s.cGesamt, m_format);
    if (!m_z.fMinimiert)
        w.anzeige = Zaehlertexte::anzeige(m_z, m_zaehler, m.jetzt, m_format);

    // Warnings and alarms, unless silenced.
    w.warnungen = !m_z.Stummschaltung;
}

bool Zaehlwerk::verbindungPruefen(const Momentaufnahme& m, Tickwirkungen& w)
{
    switch (m_z.art) {
    case Verbindungsart::Dfue:
        if (m.waehlzustand) {
            if (*m.waehlzustand == waehlzustand::Getrennt) {
                m_z.fVerbindungBeendet = true;
                w.waehlhandleLeeren = true;
                w.beenden = true;
                return false;
            }
            // With the callback marked, the lookup only freezes the tariff and
            // reads no table: it cannot fail.
            if (waehlzustand::istRueckruf(*m.waehlzustand) && !m_zaehler.zustand().IsCallback)
                (void)m_zaehler.RueckrufErkannt(m_auswahl, m.jetzt);
        }
        if (!autoTrennenPruefen(m, w))
            return false;
        if (m.statistik)
            datenZaehlen(*m.statistik);
        // Volume, free volume and volume fee of the Internet tariff.
        m_zaehler.DatenvolumenBerechnen(m_z.cDatenGesendet.fix(), m_z.cDatenEmpfangen.fix());
        return true;
    case Verbindungsart::Modem:
        if (m.traeger == false) {
            m_z.fVerbindungBeendet = true;
            if (m_z.fEingerichtet) {
                w.beenden = true;
                return false;
            }
        }
        return true;
    case Verbindungsart::Isdn:
    case Verbindungsart::Manuell:
        return autoTrennenPruefen(m, w);
    }
    return true;
}

bool Zaehlwerk::autoTrennenPruefen(const Momentaufnahme& m, Tickwirkungen& w)
{
    if (m_z.AutoTrennen == 0 || !m.autoTrennenFensterDa)
        return true;
    if (!*m.autoTrennenFensterDa) {
        // The download window closed: the connection is ended by the program.
        m_z.fAutomatischGetrennt = true;
        if (m_z.art == Verbindungsart::Dfue) {
            m_z.fVomBenutzerGetrennt = true;
            w.auflegen = true;
        } else {
            w.beenden = true;
        }
        return false;
    }
    m_z.fBlinkenAn = !m_z.fBlinkenAn;
    w.autoTrennenBlinken = m_z.fBlinkenAn;
    return true;
}

void Zaehlwerk::datenZaehlen(const Verbindungsstatistik& statistik)
{
    // The platform counts 64-bit totals per connection that do not wrap. A
    // reading of no received bytes at all is a counter not yet there, and a
    // smaller reading than before a counter that was reset: neither takes
    // back what was counted.
    if (statistik.empfangen == 0)
        return;
    m_z.fDatenGezaehlt = true;
    m_z.cDatenGesendet = std::max(m_z.cDatenGesendet, Geld::ausGanzen(statistik.gesendet));
    m_z.cDatenEmpfangen = std::max(m_z.cDatenEmpfangen, Geld::ausGanzen(statistik.empfangen));
    const double mb = Zaehlertexte::megabyte(m_zaehler.zustand().internet.lProvDatenvolumenBasis);
    m_z.cDatenMB = Geld::ausDouble(static_cast<double>((m_z.cDatenGesendet + m_z.cDatenEmpfangen).fix()) / mb);
}

void Zaehlwerk::veroeffentlichen(const Momentaufnahme& m, Tickwirkungen& w)
{
    const tarife::Tarifzustand& s = m_zaehler.zustand();
    const int minute = m.jetzt.time().minute();
    const std::int32_t frei = s.internet.ProvFreiminutenRest;

    // Everything the record will be built from comes from this one tick.
    m_z.stand.gesamt = s.cGesamt;
    m_z.stand.ProvGebühren = s.ProvGebühren;
    m_z.stand.einheiten = ganzeEinheiten(s);
    m_z.stand.ProvFreiminutenRest = frei;
    m_z.stand.cGesamtTrafficAbrechnungszeitraumBytes = s.internet.cGesamtTrafficAbrechnungszeitraumBytes;

    if (minute == m_z.lLetzteMinute && s.cGesamt == m_z.cLetzteKostenGesichert &&
        frei == m_z.lLetzteFreiminutenGesichert)
        return;
    m_z.lLetzteMinute = minute;
    m_z.cVerbindungsgebühren = s.cGesamt;
    if (m_z.wochenbudget.aktiv)
        m_z.wochenbudget.verbrauch = m_z.wochenbudget.verbrauchVorher + s.cGesamt;
    if (m_z.monatsbudget.aktiv)
        m_z.monatsbudget.verbrauch = m_z.monatsbudget.verbrauchVorher + s.cGesamt;
    w.budgetverbrauchGeaendert = m_z.wochenbudget.aktiv || m_z.monatsbudget.aktiv;

    // A zone billed by the second changes its cost every second: the record
    // is written on every eleventh change only.
    bool schreiben = true;
    if (s.slEinheitSekunden == 1.0f) {
        schreiben = m_z.iSicherungsdrossel == 10;
        m_z.iSicherungsdrossel = schreiben ? 0 : m_z.iSicherungsdrossel + 1;
    }
    if (schreiben)
        w.wiederherstellungssatz = wiederherstellungssatz(m.jetzt);
    m_z.cLetzteKostenGesichert = s.cGesamt;
    m_z.lLetzteFreiminutenGesichert = frei;
}

void Zaehlwerk::meldungenUebernehmen(const Momentaufnahme& m, Tickwirkungen& w)
{
    // The hourly tasks run once per clock hour, however often the engine asks
    // while it waits for the end of the running unit.
    if (const auto t = m_meldungen.stundenaufgabenAngefordert()) {
        const int stunde = m.jetzt.time().hour() + 1;
        if (stunde != m_z.lStundenaufgabenStunde) {
            m_z.lStundenaufgabenStunde = stunde;
            w.stundenaufgaben = *t;
        }
    }
    m_meldungen.uebertragen(w, m_z);
}

Tickwirkungen Zaehlwerk::trennen()
{
    Tickwirkungen w;
    switch (m_z.art) {
    case Verbindungsart::Dfue:
        m_z.fVomBenutzerGetrennt = true;
        w.auflegen = true;
        break;
    case Verbindungsart::Manuell:
        w.beenden = true;
        break;
    case Verbindungsart::Modem:
    case Verbindungsart::Isdn:
        w.hinweise.append(
            {QStringLiteral("Die laufende Verbindung kann mit Vantor Tarimon nicht getrennt werden.\n\n"
                            "Vantor Tarimon kann nur Verbindungen trennen, die über das DFÜ-Netzwerk hergestellt "
                            "wurden.\n"
                            "Verbindungen hingegen, die durch die Modem- oder CAPI-Überwachung erkannt wurden, müssen "
                            "Sie per Hand in dem Programm trennen, mit dem Sie die Verbindung hergestellt haben."),
             {}});
        break;
    }
    return w;
}

Wiederherstellungssatz Zaehlwerk::wiederherstellungssatz(const QDateTime& geschrieben) const
{
    const tarife::Tarifzustand& s = m_zaehler.zustand();
    Wiederherstellungssatz r;
    r.verbindungsbeginn = m_z.verbindungsbeginn;
    r.geschrieben = geschrieben;
    r.sTarifverlauf = s.sTarifverlauf;
    r.Tarifzone = m_auswahl.Tarifzone;
    r.verbindungsname = m_z.verbindungsname;
    r.provName = s.internet.provName;
    r.Carrier = m_auswahl.Carrier;
    r.gesamt = m_z.stand.gesamt;
    r.ProvGebühren = m_z.stand.ProvGebühren;
    r.ProvFreiminutenRest = m_z.stand.ProvFreiminutenRest;
    r.monatsbudgetVerbrauch = m_z.monatsbudget.verbrauch;
    r.wochenbudgetVerbrauch = m_z.wochenbudget.verbrauch;
    r.einheiten = s.IsSekundengenau ? 0 : m_z.stand.einheiten;
    r.datenGesendet = m_z.cDatenGesendet;
    r.datenEmpfangen = m_z.cDatenEmpfangen;
    r.cGesamtTrafficAbrechnungszeitraumBytes = m_z.stand.cGesamtTrafficAbrechnungszeitraumBytes;
    r.kommentar = m_z.kommentar.left(255);
    r.sIPAdresse = m_z.sIPAdresse;
    return r;
}

} // namespace tarimon
