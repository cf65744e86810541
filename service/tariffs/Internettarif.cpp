// The Internet tariff of one recording.
//
// The arithmetic follows the reading documented at the top of Kostenzaehler.cpp:
// a step count (Long) times a Single price is a Double, rounded to currency
// where it is stored; byte counts are whole numbers held as money and are
// divided as 64-bit integers.
#include "service/tariffs/Internettarif.h"

#include "common/hilfen/Zahlen.h"
#include "service/tariffs/Abrechnungstermine.h"
#include "service/tariffs/Geldprodukt.h"
#include "service/tariffs/Internettexte.h"
#include "service/tariffs/Tagtypbestimmung.h"
#include "service/tariffs/Tariftexte.h"

#include <algorithm>
#include <limits>

namespace tarimon::tarife {

namespace {

constexpr std::int64_t StandardeinheitBytes = 1048576;

// The step as whole seconds for the integer division of the tick: rounded
// half to even like every Single that meets a whole number, and at least one
// second - a step below half a second would otherwise divide by zero.
std::int64_t ganzerTakt(float takt)
{
    const auto gerundet = zahl::rundeHalbGerade(static_cast<double>(takt));
    return std::clamp<std::int64_t>(gerundet, 1, std::numeric_limits<std::int32_t>::max());
}

std::int64_t bytes(Geld wert)
{
    return wert.fix();
}

Geld alsBytes(std::int64_t anzahl)
{
    return Geld::ausGanzen(anzahl);
}

Volumenumfang umfangAus(std::int32_t wert)
{
    switch (wert) {
    case 2:
        return Volumenumfang::Empfangen;
    case 3:
        return Volumenumfang::Gesendet;
    default:
        return Volumenumfang::GesendetUndEmpfangen;
    }
}

// Fix(a / b * faktor) as the counter computes a share of the free volume.
std::int32_t anteil(Geld a, Geld b, double faktor)
{
    const double wert = zahl::fix(a.toDouble() / b.toDouble() * faktor);
    return static_cast<std::int32_t>(std::clamp(wert, -2147483648.0, 2147483647.0));
}

} // namespace

Internettarif::Internettarif(Internettarifquelle* quelle, Anzeigeformat format, Tarifereignisse* ereignisse)
    : m_quelle(quelle), m_format(std::move(format)), m_ereignisse(ereignisse)
{
}

void Internettarif::hinweis(Hinweisart art, const QString& text) const
{
    if (m_ereignisse)
        m_ereignisse->hinweisZeigen(art, text);
}

Erfolg Internettarif::laden(Tarifzustand& z, const QString& provName, const QDateTime& jetzt, Providerliste* pflege)
{
    z.internet = Internettarifzustand{};
    z.ProvGebühren = Geld();
    if (provName.isEmpty())
        return {};
    if (!m_quelle)
        return Fehler{fehlernr::DateiNichtGefunden, QStringLiteral("Es ist keine Tarifdatenbank verfügbar.")};

    // Anything that cannot be read leaves the recording without Internet tariff.
    const auto ohneTarif = [&z](const Fehler& f) -> Erfolg {
        z.internet = Internettarifzustand{};
        z.ProvGebühren = Geld();
        return f;
    };
    Internettarifzustand& i = z.internet;
    i.provName = provName;

    auto gelesen = m_quelle->provider(provName);
    if (!gelesen.ok())
        return ohneTarif(gelesen.fehler());
    if (!gelesen->has_value())
        return {}; // the lookup tells the user that the tariff is gone
    Providerzeile p = **gelesen;
    const QDate heute = jetzt.date();

    if (!p.NächsterAbschlusstermin) {
        p.Abschlusstag = 1;
        p.NächsterAbschlusstermin = Abrechnungstermine::ersterTermin(heute);
        if (pflege) {
            // Should the row not take the date, the next recording tries
            // again; this one counts with the date all the same.
            Providerfortschreibung a;
            a.Abschlusstag = 1;
            a.NächsterAbschlusstermin = p.NächsterAbschlusstermin;
            (void)m_quelle->providerFortschreiben(provName, a);
        }
    }
    if (heute >= *p.NächsterAbschlusstermin) {
        if (pflege) {
            // A pass that fails is tried again at the next load and by the
            // service's daily pass; this recording counts on as said below.
            (void)pflege->ProviderlisteAktualisieren(heute);
            const auto neu = m_quelle->provider(provName);
            if (neu.ok() && neu->has_value())
                p = **neu;
        }
        // The tables were not rolled over (not asked to, or the row could not
        // be written): the period that has begun counts all the same, in
        // memory. Reading the row again and again would never end.
        if (!p.NächsterAbschlusstermin || heute >= *p.NächsterAbschlusstermin) {
            p.NächsterAbschlusstermin = Abrechnungstermine::naechsterTermin(p.Abschlusstag, heute);
            if (p.Freisekunden)
                p.Übrig = p.Freisekunden;
            p.DatenvolumenZeitraumAngefallenBytes = Geld();
        }
    }
    const QDate termin = *p.NächsterAbschlusstermin;
    i.provNächsterAbrechnungstermin = termin;
    i.lAbschlusstag = Abrechnungstermine::abschlusstag(p.Abschlusstag);
    const QDate zeitraumAb = Abrechnungstermine::zeitraumBeginn(p.Abschlusstag, termin);

    if (p.Verbindungsentgelt) {
        i.cVerbindungsentgelt = *p.Verbindungsentgelt;
        i.cProvZeitanteil = i.cVerbindungsentgelt;
        z.ProvGebühren = i.cVerbindungsentgelt;
        i.sProvGebührenBeschriftung = provName + QStringLiteral("-Gebühren:");
    }
    if (p.Maximalgebühr) {
        i.cMaximalgebühr = *p.Maximalgebühr;
        const auto summe = m_quelle->providergebuehrenSeit(provName, zeitraumAb);
        if (!summe.ok())
            return ohneTarif(summe.fehler());
        i.cProvGebührenZeitraum = *summe;
    }
    i.provEnthältTelgebühren = p.EnthältTelefongebühren == 1;
    if (p.Freisekunden) {
        i.ProvFreiminutenGesamt = *p.Freisekunden;
        i.ProvFreiminutenRest = i.provFreiminutenRestBeginn = p.Übrig.value_or(0);
        i.provFreiminutenSekundengenau = p.FreisekundenSekundengenau;
        i.sFreizeitAnzeige = Internettexte::freizeit(i.ProvFreiminutenGesamt);
        if (i.ProvFreiminutenRest < 1)
            i.sFreizeitHinweis = Internettexte::freizeitAufgebraucht(provName, termin, i.ProvFreiminutenGesamt);
    }

    const std::int32_t umfang = p.DatenvolumenUmfang.value_or(1);
    i.lDatenvolumenUmfang = umfang >= 1 && umfang <= 3 ? umfang : 1;
    i.cTrafficAngefallenVorher = p.DatenvolumenZeitraumAngefallenBytes.value_or(Geld());
    if (i.cTrafficAngefallenVorher.istNull()) {
        const auto summe = m_quelle->datenvolumenSeit(provName, zeitraumAb, umfangAus(i.lDatenvolumenUmfang));
        if (!summe.ok())
            return ohneTarif(summe.fehler());
        i.cTrafficAngefallenVorher = *summe;
    }
    i.cGesamtTrafficAbrechnungszeitraumBytes = i.cTrafficAngefallenVorher;
    i.lProvDatenvolumenBasis = p.DatenvolumenBasis.value_or(1024);
    i.cProvTrafficKontingent = std::max(p.DatenvolumenZeitraumKontingentBytes.value_or(Geld()), Geld());
    const bool freivolumen = i.cProvTrafficKontingent > Geld();
    const bool freivolumenAufgebraucht = freivolumen && i.cTrafficAngefallenVorher >= i.cProvTrafficKontingent;
    if (freivolumen && !freivolumenAufgebraucht)
        i.cFreivolumenRest = i.cProvTrafficKontingent - i.cTrafficAngefallenVorher;
    if (freivolumenAufgebraucht)
        i.sFreivolumenHinweis = Internettexte::freivolumenAufgebraucht(provName, termin, i.cProvTrafficKontingent,
                                                                       i.lProvDatenvolumenBasis);
    i.cDatenvolumenAufrunden = p.DatenvolumenAufrunden.value_or(Geld());

    if (p.DatenvolumenEinheitPreis) {
        i.slTrafficEinheitPreis = *p.DatenvolumenEinheitPreis;
        // A unit of 0 bytes (or less) cannot be divided by: it counts as the
        // standard megabyte, like a Null.
        const std::int64_t einheit = bytes(p.DatenvolumenEinheitBytes.value_or(Geld())) >= 1
                                         ? bytes(*p.DatenvolumenEinheitBytes)
                                         : StandardeinheitBytes;
        i.cTrafficEinheitBytes = alsBytes(einheit);
        i.fDownloadrechner = einheit <= StandardeinheitBytes;
        if (i.cDatenvolumenAufrunden.istNull()) {
            // The unit begun by earlier connections of the period is paid in
            // full: this connection fills it before it begins a unit of its
            // own. The unit grid starts where the free volume ends.
            const std::int64_t bezahlt =
                std::max<std::int64_t>(bytes(i.cTrafficAngefallenVorher) - bytes(i.cProvTrafficKontingent), 0);
            const std::int64_t angebrochen = bezahlt % einheit;
            i.cTrafficVersatz = alsBytes(angebrochen == 0 ? 0 : einheit - angebrochen);
        }
        i.fTelefoneinheitenVerborgen = true;
        if (!freivolumen || freivolumenAufgebraucht)
            i.sVolumenPreisAnzeige = Internettexte::volumenpreis(i.slTrafficEinheitPreis, einheit, m_format);
    }
    i.Nutzbarkeit = p.Nutzbarkeit;
    return {};
}

Erfolg Internettarif::ermitteln(Tarifzustand& z, Tarifauswahl& auswahl, const QDateTime& jetzt)
{
    Internettarifzustand& i = z.internet;
    if (i.provName.isEmpty())
        return {};
    if (i.ProvFreiminutenRest >= 1) {
        // Free time left: no step price yet. A tariff with the telephone
        // charges counts its free minutes as units of its own.
        if (i.provEnthältTelgebühren) {
            z.slEinheitSekunden = 60;
            z.slEinheitPreis = 0;
            auswahl.Carrier.clear();
            auswahl.Tarifzone.clear();
            z.sTarifverlauf = i.provName;
            z.sPreisAnzeige = QStringLiteral("Eine Freiminute:");
            i.fKostenanzeigeVerborgen = i.cVerbindungsentgelt.istNull();
        }
        return {};
    }

    std::optional<Providerzeile> zeile;
    if (m_quelle) {
        auto gelesen = m_quelle->provider(i.provName);
        if (!gelesen.ok())
            return gelesen.fehler();
        zeile = std::move(*gelesen);
    }
    const auto fehlschlag = [&](Hinweisart art, const QString& text) {
        hinweis(art, text);
        if (i.provEnthältTelgebühren)
            telefontarifErsetzen(z, auswahl);
        i.sProvPreisAnzeige = QStringLiteral("???");
        if (i.provEnthältTelgebühren)
            z.sPreisAnzeige = QStringLiteral("???");
    };
    if (!zeile) {
        fehlschlag(Hinweisart::ProvidertarifFehlt, Internettexte::providertarifFehlt(i.provName));
        return {};
    }

    const int stunde = jetzt.time().hour();
    if (zeile->Flatrate) {
        i.slAbrechnungstakt = 60;
        i.slTaktPreis = 0;
        i.lBlockVorlauf = 0;
        i.sProvPreisAnzeige = QStringLiteral("-");
    } else {
        Tariftage tage = Tariftage::Werktage;
        switch (auswahl.tagtarif) {
        case 1:
        case 5:
            break;
        case 2:
            tage = Tariftage::Wochenenden;
            break;
        case 3:
            if (zeile->FeiertageWieWochenenden == 1 || Tagtypbestimmung::istWochenende(jetzt.date()))
                tage = Tariftage::Wochenenden;
            break;
        default:
            return {}; // a day type without tariff times keeps the tariff
        }
        const auto band = m_quelle->providerband(tage, i.provName, stunde);
        if (!band.ok())
            return band.fehler();
        // A band without a time unit would divide by zero; it counts as an
        // hour without band, with a hint that says what is wrong with it.
        const bool fehlt = !band->has_value();
        if (fehlt || !((*band)->Zeiteinheit.value_or(0) > 0)) {
            if (i.slAbrechnungstakt == 0)
                i.slAbrechnungstakt = einheit::KeinTarif; // the first step lasts the whole connection
            if (fehlt)
                fehlschlag(Hinweisart::ProvidertarifzeitFehlt,
                           Internettexte::providertarifzeitFehlt(i.provName, stunde));
            else
                fehlschlag(Hinweisart::ProvidertarifzeitUngueltig,
                           Internettexte::providertarifzeitUngueltig(i.provName, stunde));
            return {};
        }
        const Providerband& b = **band;
        const float gespeichert = b.Abrechnungstakt.value_or(0);
        const float takt = gespeichert > 0 ? gespeichert : 60.0f;
        // Step (Single) times fee (Currency) is Currency; divided by the
        // minutes of the time unit times 60 (a Long) it is a Double, stored
        // as Single.
        const Geld produkt = geldProdukt(Tariftexte::alsGeld(takt), b.Gebühren);
        const float preis = static_cast<float>(produkt.toDouble() / (static_cast<double>(*b.Zeiteinheit) * 60.0));

        std::int32_t vorlauf = 0;
        if (takt > 600.0f) {
            // Long steps run on across connections: the part of the step that
            // earlier connections used is already paid.
            const auto summe = m_quelle->dauersumme(i.provName);
            if (!summe.ok())
                return summe.fehler();
            const std::int64_t t = ganzerTakt(takt);
            const std::int64_t rest = summe->has_value() ? ((**summe % t) + t) % t : 0;
            vorlauf = static_cast<std::int32_t>(rest == 0 ? t : rest);
        }
        i.slAbrechnungstakt = takt;
        i.slTaktPreis = preis;
        i.lBlockVorlauf = vorlauf;
        i.sProvPreisAnzeige = Internettexte::taktpreis(preis, takt, m_format);
    }
    if (i.provEnthältTelgebühren)
        telefontarifErsetzen(z, auswahl);
    return {};
}

void Internettarif::telefontarifErsetzen(Tarifzustand& z, Tarifauswahl& auswahl) const
{
    Internettarifzustand& i = z.internet;
    z.slEinheitSekunden = i.slAbrechnungstakt > 0 ? i.slAbrechnungstakt : einheit::KeinTarif;
    z.slEinheitPreis = 0;
    auswahl.Carrier.clear();
    auswahl.Tarifzone.clear();
    z.sTarifverlauf = i.provName;
    i.sProvGebührenBeschriftung = QStringLiteral("Gebühren:");
    i.fKostenanzeigeVerborgen = false;
    z.sPreisAnzeige = Internettexte::durchlaufpreis(i.slTaktPreis, m_format);
    if (i.slAbrechnungstakt == 1.0f) {
        z.sTarifHinweis = QStringLiteral("Diese Verbindung wird sekundengenau abgerechnet.");
        z.fEinheitenwarnungAus = true;
    }
}

void Internettarif::segmentBeiStundenwechsel(Tarifzustand& z, std::int32_t t, float taktVorher, float preisVorher)
{
    Internettarifzustand& i = z.internet;
    if (i.provName.isEmpty())
        return;
    // The step running at the hour is paid to its end. Only a new step or
    // price begins a segment of its own; restarting an unchanged one would
    // charge a step that is already paid once every hour.
    if (i.slAbrechnungstakt == taktVorher && i.slTaktPreis == preisVorher)
        return;
    i.lProvSegmentBeginn = t;
    if (z.ProvGebühren > Geld())
        i.cProvGebührenVorher = z.ProvGebühren - i.cVolumenGebühren - i.cVerbindungsentgelt;
}

void Internettarif::zeitgebuehrBerechnen(Tarifzustand& z, std::int32_t t)
{
    Internettarifzustand& i = z.internet;
    if (i.provName.isEmpty() || !(i.slAbrechnungstakt > 0))
        return;
    if (i.cMaximalgebühr > Geld() && z.ProvGebühren + i.cProvGebührenZeitraum >= i.cMaximalgebühr) {
        // The cap of the period is reached: no further time fee.
        i.fZeitanteilGedeckelt = true;
        if (z.ProvGebühren > Geld() && !i.fMaximalgebührGemeldet) {
            i.fMaximalgebührGemeldet = true;
            if (m_ereignisse)
                m_ereignisse->maximalgebuehrErreicht();
        }
    } else {
        i.fZeitanteilGedeckelt = false;
        const std::int64_t takt = ganzerTakt(i.slAbrechnungstakt);
        const double preis = static_cast<double>(i.slTaktPreis);
        Geld zeitanteil;
        if (i.lBlockVorlauf != 0) {
            const std::int64_t s = static_cast<std::int64_t>(t) + i.lBlockVorlauf;
            zeitanteil = Geld::ausDouble(static_cast<double>(s / takt) * preis) + i.cVerbindungsentgelt;
        } else {
            const std::int64_t s = std::max<std::int64_t>(static_cast<std::int64_t>(t) - i.lProvSegmentBeginn, 0);
            zeitanteil = Geld::ausDouble(static_cast<double>(s / takt + 1) * preis) + i.cProvGebührenVorher +
                         i.cVerbindungsentgelt;
        }
        if (i.cMaximalgebühr > Geld()) {
            // The step that reaches the cap is charged only up to it. The
            // fees of earlier connections and the volume fees of this one
            // take their share of the cap; only the time fee stops at it.
            const Geld rest = i.cMaximalgebühr - i.cProvGebührenZeitraum - i.cVolumenGebühren;
            if (zeitanteil > rest) {
                zeitanteil = rest;
                i.fZeitanteilGedeckelt = true;
            }
        }
        i.cProvZeitanteil = zeitanteil;
    }
    z.ProvGebühren = i.cProvZeitanteil + i.cVolumenGebühren;
}

bool Internettarif::freizeitBerechnen(Tarifzustand& z, std::int32_t t)
{
    Internettarifzustand& i = z.internet;
    if (i.provName.isEmpty() || i.provFreiminutenRestBeginn <= 0 || i.ProvFreiminutenRest < 0)
        return false;
    // Counted from the last refill, so that a refill during the connection
    // starts the full allowance with its own minute grid.
    const std::int64_t seit =
        std::max<std::int64_t>(static_cast<std::int64_t>(t) - i.provFreiminutenAbzugWegenAbrechnungszeitraumwechsel, 0);
    const std::int64_t verbraucht = i.provFreiminutenSekundengenau ? seit : (seit / 60) * 60 + 60;
    const std::int64_t rest = static_cast<std::int64_t>(i.provFreiminutenRestBeginn) - verbraucht;
    i.ProvFreiminutenRest = static_cast<std::int32_t>(std::max<std::int64_t>(rest, -2147483647));
    // Ticks are not one second apart and a stored remainder need not be whole
    // minutes: the free time ends the first time the remainder goes below 0,
    // wherever it lands (-1 and -60 when every second is seen).
    return i.ProvFreiminutenRest < 0;
}

void Internettarif::freizeitBeenden(Tarifzustand& z, std::int32_t t)
{
    Internettarifzustand& i = z.internet;
    i.lProvSegmentBeginn = t;
    // Steps charged before a refill of the free time stay charged.
    const Geld bisher = i.cProvZeitanteil - i.cVerbindungsentgelt;
    if (bisher > Geld())
        i.cProvGebührenVorher = bisher;
    i.sFreizeitHinweis =
        Internettexte::freizeitAufgebraucht(i.provName, i.provNächsterAbrechnungstermin, i.ProvFreiminutenGesamt);
}

void Internettarif::datenvolumenBerechnen(Tarifzustand& z, std::int64_t gesendet, std::int64_t empfangen)
{
    Internettarifzustand& i = z.internet;
    if (i.provName.isEmpty())
        return;
    gesendet = std::max<std::int64_t>(gesendet, 0);
    empfangen = std::max<std::int64_t>(empfangen, 0);
    std::int64_t gezaehlt = gesendet + empfangen;
    if (i.lDatenvolumenUmfang == 2)
        gezaehlt = empfangen;
    else if (i.lDatenvolumenUmfang == 3)
        gezaehlt = gesendet;
    i.cTrafficVerbindung = alsBytes(gezaehlt);

    const Geld zeitraum =
        i.cTrafficAngefallenVorher + i.cTrafficVerbindung - i.provTrafficAngefallenAbzugWegenAbrechnungszeitraumwechsel;
    i.cGesamtTrafficAbrechnungszeitraumBytes = zeitraum;

    const Geld frei = i.cProvTrafficKontingent;
    if (frei > Geld()) {
        if (zeitraum < frei) {
            i.cFreivolumenRest = frei - zeitraum;
            i.lFreivolumenProzent = anteil(zeitraum, frei, 100.0);
            i.lFreivolumenBalken = anteil(zeitraum, frei, 200.0);
        } else {
            i.cFreivolumenRest = Geld();
            if (!i.bProvDatenvolumenAufgebrauchtBenachrichtigt) {
                i.bProvDatenvolumenAufgebrauchtBenachrichtigt = true;
                if (i.cTrafficAngefallenVorher < frei) {
                    // Only the free volume that was left is free: the bytes
                    // of this tick beyond it are billed already, in units
                    // counted from where the free volume ended.
                    i.cTrafficVersatz = i.cTrafficVerbindung - (zeitraum - frei);
                    i.sFreivolumenHinweis = Internettexte::freivolumenAufgebraucht(
                        i.provName, i.provNächsterAbrechnungstermin, frei, i.lProvDatenvolumenBasis);
                    if (i.slTrafficEinheitPreis > 0)
                        i.sVolumenPreisAnzeige = Internettexte::volumenpreis(i.slTrafficEinheitPreis,
                                                                             bytes(i.cTrafficEinheitBytes), m_format);
                    if (m_ereignisse)
                        m_ereignisse->freivolumenAufgebraucht();
                }
            }
        }
    }

    if (i.slTrafficEinheitPreis > 0 && zeitraum > frei) {
        const std::int64_t b = bytes(i.cTrafficVerbindung - i.cTrafficVersatz);
        if (b > 0) {
            // Every begun unit is paid, and only a begun one: a count that is
            // a whole number of units has begun no further unit.
            const std::int64_t einheit = std::max<std::int64_t>(bytes(i.cTrafficEinheitBytes), 1);
            const std::int64_t einheiten = (b - 1) / einheit + 1;
            i.cVolumenGebühren =
                Geld::ausDouble(static_cast<double>(einheiten) * static_cast<double>(i.slTrafficEinheitPreis) +
                                i.cVolumenGebührenVorher.toDouble());
        }
    }
    z.ProvGebühren = i.cProvZeitanteil + i.cVolumenGebühren;
    z.cGesamt = z.cTelefongebühren + z.ProvGebühren + z.cGrundgebühr;
}

Abrechnungswechsel Internettarif::abrechnungszeitraumImLauf(Tarifzustand& z, std::int32_t t, const QDate& heute,
                                                            Providerliste* pflege)
{
    Abrechnungswechsel w;
    Internettarifzustand& i = z.internet;
    if (i.provName.isEmpty() || !i.provNächsterAbrechnungstermin.isValid() || heute < i.provNächsterAbrechnungstermin)
        return w;
    w.gewechselt = true;

    if (i.ProvFreiminutenGesamt > 0) {
        i.ProvFreiminutenRest = i.provFreiminutenRestBeginn = i.ProvFreiminutenGesamt;
        i.slAbrechnungstakt = 0; // no time fee while the new free time lasts
        i.sFreizeitHinweis.clear();
        w.freizeitAufgefuellt = true;
    } else if (i.fZeitanteilGedeckelt) {
        // The cap of the old period is lifted: the fee goes on from what was
        // charged, not from the steps that passed while it held.
        i.lProvSegmentBeginn = t;
        const Geld bisher = i.cProvZeitanteil - i.cVerbindungsentgelt;
        if (bisher > Geld())
            i.cProvGebührenVorher = bisher;
        i.fZeitanteilGedeckelt = false;
    }
    // Every new period starts its sums at 0, whatever the tariff offers:
    // the fees against the cap, and the volume, which the tables reset too.
    i.cProvGebührenZeitraum = Geld();
    i.cTrafficAngefallenVorher = Geld();
    i.provTrafficAngefallenAbzugWegenAbrechnungszeitraumwechsel = i.cTrafficVerbindung;
    i.cGesamtTrafficAbrechnungszeitraumBytes = Geld();
    if (i.cProvTrafficKontingent > Geld()) {
        i.cTrafficVersatz = i.cTrafficVerbindung;
        i.cVolumenGebührenVorher = i.cVolumenGebühren;
        i.bProvDatenvolumenAufgebrauchtBenachrichtigt = false;
        i.cFreivolumenRest = i.cProvTrafficKontingent;
        i.lFreivolumenProzent = i.lFreivolumenBalken = 0;
        i.sFreivolumenHinweis.clear();
        w.freivolumenAufgefuellt = true;
    }

    std::optional<QDate> neuerTermin;
    if (pflege) {
        const Providerlistenlauf lauf = pflege->ProviderlisteAktualisieren(heute);
        w.fehler = lauf.fehler;
        for (const Zeitraumwechsel& r : lauf.wechsel) {
            if (r.Providername.compare(i.provName, Qt::CaseInsensitive) == 0)
                neuerTermin = r.neuerTermin;
        }
        if (!neuerTermin && m_quelle) {
            // Another program may have rolled the row over already.
            const auto zeile = m_quelle->provider(i.provName);
            if (zeile.ok() && zeile->has_value() && (*zeile)->NächsterAbschlusstermin &&
                *(*zeile)->NächsterAbschlusstermin > heute)
                neuerTermin = (*zeile)->NächsterAbschlusstermin;
        }
    }
    // Without a date from the tables the recording moves on by itself, so the
    // next hourly check does not start the same period once more.
    i.provNächsterAbrechnungstermin = neuerTermin.value_or(Abrechnungstermine::naechsterTermin(i.lAbschlusstag, heute));
    if (w.freizeitAufgefuellt)
        i.provFreiminutenAbzugWegenAbrechnungszeitraumwechsel = t;
    return w;
}

} // namespace tarimon::tarife
