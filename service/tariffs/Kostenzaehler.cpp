// The tariff engine of one live recording.
//
// Arithmetic: the figures must agree to the last decimal with the counter this
// program replaces, which computed in three number types - 32-bit floats for
// unit lengths, unit prices and unit counts ("Single"), doubles, and an exact
// fixed-point money type with four decimals ("Currency"). Its rules:
//   Single op Single          -> Single (rounded to float after each step)
//   Single * Long, Long / x   -> Double
//   Single * Currency         -> Currency (the Single is taken to four decimals)
//   Single + Currency         -> Currency (likewise)
//   Currency / x              -> Double
//   storing into a Single     -> rounded to float; into Currency -> four decimals, half to even
//   Mod                       -> both operands rounded to whole numbers, half to even
// Each formula below keeps these steps in the same order, with float where the
// old program had Single; the comments name the step where it decides a figure.
#include "service/tariffs/Kostenzaehler.h"

#include "common/hilfen/Land.h"
#include "common/hilfen/Zahlen.h"
#include "service/tariffs/Geldprodukt.h"
#include "service/tariffs/NationaleTarife.h"
#include "service/tariffs/Tagtypbestimmung.h"
#include "service/tariffs/Tariftexte.h"

#include <algorithm>

namespace tarimon::tarife {

namespace {

const QString Telekom = QStringLiteral("Deutsche Telekom");

// A unit length that can be divided by: the stored one, or - should a state
// ever carry none - the unit of "no tariff known", whose first unit lasts the
// whole call.
float teilbareEinheit(float sekunden)
{
    return sekunden > 0 ? sekunden : einheit::KeinTarif;
}

struct Standardpreis {
    float preis;
    const char16_t* anzeige;
};

// The Austrian unit price of the five tariff models of Telekom Austria.
const Standardpreis OesterreichModelle[5] = {
    {0.0811f, u"8,11 Cent pro Durchlauf:"},  {0.07674f, u"7,67 Cent pro Durchlauf:"},
    {0.07238f, u"7,23 Cent pro Durchlauf:"}, {0.06802f, u"6,8 Cent pro Durchlauf:"},
    {0.0593f, u"5,93 Cent pro Durchlauf:"},
};

} // namespace

Kostenzaehler::Kostenzaehler(Tarifdatenquelle& daten, Anzeigeformat format, Tarifereignisse* ereignisse)
    : m_daten(daten), m_format(std::move(format)), m_ereignisse(ereignisse),
      m_internettarif(nullptr, m_format, ereignisse)
{
}

Kostenzaehler::Kostenzaehler(Tarifdatenquelle& daten, Internettarifquelle& internet, Anzeigeformat format,
                             Tarifereignisse* ereignisse)
    : m_daten(daten), m_format(std::move(format)), m_ereignisse(ereignisse),
      m_internettarif(&internet, m_format, ereignisse)
{
}

Erfolg Kostenzaehler::InternettarifLaden(const QString& provName, const QDateTime& jetzt, Providerliste* pflege)
{
    return m_internettarif.laden(m_z, provName, jetzt, pflege);
}

Erfolg Kostenzaehler::AufzeichnungEinrichten(Tarifauswahl& auswahl, const QDateTime& jetzt)
{
    const Erfolg zone = ZonenparameterLaden(auswahl);
    m_z.IsCallback = false;
    const Erfolg tarif = TarifErmitteln(modus::Aufzeichnungsbeginn, auswahl, jetzt);
    m_z.bTarifStunde = static_cast<std::uint8_t>(jetzt.time().hour());
    return zone.ok() ? tarif : zone;
}

Erfolg Kostenzaehler::ZonenparameterLaden(const Tarifauswahl& auswahl)
{
    m_z.IsSekundengenau = false;
    m_z.lBeginnSekundengenau = 0;
    m_z.slSchritteSekundenGenau = 0;
    m_z.cGrundgebühr = Geld();
    m_z.fEinheitenwarnungAus = false;
    // Only exact names are built in: a database carrier whose name happens to
    // be part of a built-in one ("Telekom") has zone parameters of its own.
    if (m_z.internet.provEnthältTelgebühren || auswahl.Carrier.isEmpty() ||
        NationaleTarife::istEingebaut(auswahl.Carrier))
        return {};
    const auto zeile = m_daten.tarifzone(auswahl.Carrier, auswahl.Tarifzone);
    if (!zeile.ok())
        return zeile.fehler();
    if (!zeile->has_value())
        return {};
    const Tarifzonenzeile& z = **zeile;
    m_z.IsSekundengenau = z.Abrechnungsart != 0;
    if (m_z.IsSekundengenau) {
        // Taken as a whole number the way the old counter converted it:
        // rounded half to even.
        const double beginn = std::clamp(static_cast<double>(z.BeginnSekundenGenau), 0.0, 2147483647.0);
        m_z.lBeginnSekundengenau = static_cast<std::int32_t>(zahl::rundeHalbGerade(beginn));
        m_z.slSchritteSekundenGenau = z.SchritteSekundenGenau;
        m_z.fEinheitenwarnungAus = z.SchritteSekundenGenau < 3;
    }
    m_z.cGrundgebühr = z.Verbindungsgrundgebühr.value_or(Geld());
    return {};
}

Erfolg Kostenzaehler::TarifErmitteln(int modus, Tarifauswahl& auswahl, const QDateTime& jetzt)
{
    return TarifErmitteln(modus, auswahl, jetzt, UmstellungsdatenErmitteln());
}

Erfolg Kostenzaehler::TarifErmitteln(int modus, Tarifauswahl& auswahl, const QDateTime& jetzt,
                                     const Umstellungsdaten& umstellung)
{
    Tarifzustand& z = m_z;
    const int stunde = jetzt.time().hour();
    const float sekundenVorher = z.slEinheitSekunden;
    const float preisVorher = z.slEinheitPreis;
    const QString tarifVorher = z.sTarifzeit;

    if (z.IsCallback) {
        RueckrufAnwenden();
        return {};
    }
    const Tarifzustand vorher = z;
    if (modus == modus::Freizeitende) {
        const Erfolg internet = m_internettarif.ermitteln(z, auswahl, jetzt);
        if (!internet.ok()) {
            z = vorher;
            return internet;
        }
        if (z.internet.provEnthältTelgebühren)
            TelefoneinheitUmstellen(modus, sekundenVorher, preisVorher, umstellung);
        return {};
    }

    int tagtarif = auswahl.tagtarif;
    StandardpreisSetzen(auswahl);
    if (stunde == 0) {
        // A new day begins: its own day type prices its hours. The service's
        // day check may not have classified it yet (and leaves Christmas-period
        // weekdays at 1), so the lookup uses the type determined here.
        const Tagtyp neu = Tagtypbestimmung::bestimmen(jetzt.date(), auswahl.land, m_daten);
        auswahl.tagtarif = neu.tagtarif;
        auswahl.IsFeiertag = neu.IsFeiertag;
        tagtarif = neu.tagtarif;
    }

    if (z.internet.provEnthältTelgebühren) {
        // The Internet tariff replaces the telephone tariff.
        const Erfolg internet = m_internettarif.ermitteln(z, auswahl, jetzt);
        if (!internet.ok()) {
            z = vorher;
            return internet;
        }
        TelefoneinheitUmstellen(modus, sekundenVorher, preisVorher, umstellung);
        return {};
    }

    Erfolg ergebnis;
    if (NationaleTarife::istEingebaut(auswahl.Carrier)) {
        NationaleTarife::anwenden(auswahl, tagtarif, stunde, jetzt.date(), z);
    } else if (auswahl.Carrier.isEmpty()) {
        z.fEinheitenVerborgen = z.fFortschrittVerborgen = z.fPreisAnzeigeVerborgen = false;
        z.sTarifHinweis.clear();
        z.slEinheitSekunden = einheit::KeinTarif;
    } else {
        ergebnis = DatenbanktarifAnwenden(auswahl, tagtarif, stunde, jetzt.date());
        if (!ergebnis.ok()) {
            z = vorher;
            return ergebnis;
        }
    }

    const bool geaendert = z.slEinheitSekunden != sekundenVorher || z.slEinheitPreis != preisVorher;
    if (modus == modus::Aufzeichnungsbeginn) {
        z.sTarifverlauf = Tariftexte::verlaufsname(z.sTarifzeit);
    } else if (geaendert) {
        // The new segment begins where the unit running under the old tariff
        // began; that unit is already paid (its cost is in the cost so far).
        z.lSegmentBeginn += umstellung.seg - umstellung.segRest;
        z.slEinheitenVorher += zahl::intTeil(umstellung.uf); // Single + Single
        z.cKostenVorher = umstellung.telefonkosten;
        // An hour without tariff time has no name of its own for the trail, and
        // the hint window already tells the user; the change notice waits for
        // a real tariff.
        if (z.slEinheitSekunden != einheit::KeinTarif) {
            const QString name = Tariftexte::verlaufsname(z.sTarifzeit);
            z.sTarifverlauf = z.sTarifverlauf.isEmpty() ? name : z.sTarifverlauf + QStringLiteral(", ") + name;
            if (m_ereignisse)
                m_ereignisse->tarifGewechselt(
                    MeldungErstellen(auswahl, stunde, tarifVorher, sekundenVorher, preisVorher));
        }
    }
    DarstellungBerechnen();
    // A table of the Internet tariff that cannot be read keeps its previous
    // step; the telephone tariff just found stays.
    const Internettarifzustand internetVorher = z.internet;
    const Erfolg internet = m_internettarif.ermitteln(z, auswahl, jetzt);
    if (!internet.ok())
        z.internet = internetVorher;
    if (z.internet.fTelefoneinheitenVerborgen)
        z.fEinheitenVerborgen = true;
    return ergebnis.ok() ? internet : ergebnis;
}

void Kostenzaehler::TelefoneinheitUmstellen(int modus, float sekundenVorher, float preisVorher,
                                            const Umstellungsdaten& umstellung)
{
    // The Internet tariff's step is the unit of the telephone counter; the
    // unit running under the old step is complete, the new step counts from
    // its start, as at any change of the unit. It costs nothing by itself,
    // so no change notice is due.
    Tarifzustand& z = m_z;
    const bool geaendert = z.slEinheitSekunden != sekundenVorher || z.slEinheitPreis != preisVorher;
    if (modus != modus::Aufzeichnungsbeginn && geaendert) {
        z.lSegmentBeginn += umstellung.seg - umstellung.segRest;
        z.slEinheitenVorher += zahl::intTeil(umstellung.uf);
        z.cKostenVorher = umstellung.telefonkosten;
    }
    DarstellungBerechnen();
    if (z.internet.fTelefoneinheitenVerborgen)
        z.fEinheitenVerborgen = true;
}

void Kostenzaehler::StandardpreisSetzen(const Tarifauswahl& auswahl)
{
    switch (auswahl.land) {
    case Land::Oesterreich:
        if (auswahl.Tarifmodel >= 1 && auswahl.Tarifmodel <= 5) {
            const auto& m = OesterreichModelle[auswahl.Tarifmodel - 1];
            m_z.slEinheitPreis = m.preis;
            m_z.sPreisAnzeige = QString::fromUtf16(m.anzeige);
        }
        break;
    case Land::Schweiz:
        m_z.slEinheitPreis = 0.1f;
        m_z.sPreisAnzeige = QStringLiteral("10 Rp. pro Durchlauf:");
        break;
    default:
        if (auswahl.Carrier == Telekom) {
            m_z.slEinheitPreis = 0.06f;
            m_z.sPreisAnzeige = QStringLiteral("6 Cent pro Durchlauf:");
        }
        if (auswahl.Tarifzone == QLatin1String("0800 freecall"))
            m_z.slEinheitPreis = 0;
        break;
    }
}

Erfolg Kostenzaehler::DatenbanktarifAnwenden(const Tarifauswahl& auswahl, int tagtarif, int stunde, const QDate& heute)
{
    Tariftage tage = Tariftage::Werktage;
    switch (tagtarif) {
    case 1:
    case 5:
        tage = Tariftage::Werktage;
        break;
    case 2:
        tage = Tariftage::Wochenenden;
        break;
    case 3: {
        const auto zeile = m_daten.tarifzone(auswahl.Carrier, auswahl.Tarifzone);
        if (!zeile.ok())
            return zeile.fehler();
        const bool wieWochenende = zeile->has_value() && (*zeile)->FeiertageWieWochenenden == 1;
        tage = wieWochenende || Tagtypbestimmung::istWochenende(heute) ? Tariftage::Wochenenden : Tariftage::Werktage;
        break;
    }
    default:
        return {}; // a day type without tariff times keeps the tariff
    }

    const auto band = m_daten.tarifband(tage, auswahl.Carrier, auswahl.Tarifzone, stunde);
    if (!band.ok())
        return band.fehler();

    Tarifzustand& z = m_z;
    z.fEinheitenVerborgen = z.fFortschrittVerborgen = z.fPreisAnzeigeVerborgen = false;
    z.sTarifHinweis.clear();
    if (!band->has_value()) {
        TarifzeitFehlt(auswahl, stunde, false);
        return {};
    }
    const Tarifband& b = **band;
    // A time unit or step of zero (or less) cannot be billed: it would divide
    // by zero or charge endless units. Such a band counts as missing.
    if (!(b.Zeiteinheit > 0) || (z.IsSekundengenau && !(z.slSchritteSekundenGenau > 0))) {
        TarifzeitFehlt(auswahl, stunde, true);
        return {};
    }

    z.sTarifzeit = !b.Tarifzeit.isEmpty() ? b.Tarifzeit
                                          : QStringLiteral("(") + QString::number(b.Beginn) + QStringLiteral(" bis ") +
                                                QString::number(b.Ende) + QStringLiteral(" Uhr-Tarif)");
    if (z.IsSekundengenau) {
        const float schritt = z.slSchritteSekundenGenau;
        z.slEinheitSekunden = schritt;
        // Step (Single) times fee (Currency) is Currency: the step is taken to
        // four decimals and the product rounded to currency. Divided by the
        // time unit the quotient is a Double, stored as Single.
        const Geld produkt = geldProdukt(Tariftexte::alsGeld(schritt), b.Gebühren);
        z.slEinheitPreis = static_cast<float>(produkt.toDouble() / static_cast<double>(b.Zeiteinheit));
        z.sTarifHinweis = schritt == 1.0f ? QStringLiteral("Diese Verbindung wird sekundengenau abgerechnet.")
                                          : QStringLiteral("Diese Verbindung wird in ") +
                                                Tariftexte::zahl(schritt, m_format.waehrung.dezimaltrenner) +
                                                QStringLiteral("-Sekundeneinheiten abgerechnet.");
    } else {
        z.slEinheitSekunden = b.Zeiteinheit;
        z.slEinheitPreis = static_cast<float>(b.Gebühren.toDouble());
        z.sPreisAnzeige = Tariftexte::preisanzeige(z.slEinheitPreis, m_format);
    }
    return {};
}

void Kostenzaehler::TarifzeitFehlt(const Tarifauswahl& auswahl, int stunde, bool ungueltig)
{
    // The unit price stays: the hour is charged one unit at the last price.
    m_z.slEinheitSekunden = einheit::KeinTarif;
    m_z.sPreisAnzeige = ungueltig ? QStringLiteral("Tarifzeit ungültig!") : QStringLiteral("Tarifzeit fehlt!");
    if (auswahl.Carrier.isEmpty())
        return;
    const QString von = QString::number(stunde);
    const QString bis = QString::number(stunde + 1);
    const QString& c = auswahl.Carrier;
    const QString eigenschaften = QStringLiteral("\"Eigenschaften von ") + c + u'"';
    if (!ungueltig) {
        hinweis(Hinweisart::TarifzeitFehlt,
                QStringLiteral("Für den Zeitraum zwischen ") + von + QStringLiteral(" und ") + bis +
                    QStringLiteral(" Uhr wurden keine ") + c +
                    QStringLiteral("-Telefontarife definiert! Vantor Tarimon kann daher in der aktuellen Stunde "
                                   "keine Telefongebühren berechnen.\n\n"
                                   "Bitte geben Sie im Vantor Tarimon-Startfenster unter ") +
                    eigenschaften +
                    QStringLiteral(" die fehlende Tarifzeit für die aktuelle Stunde an. Stellen Sie dabei sicher, "
                                   "dass alle Tarifzeiten zusammen einen ganzen Tag von 0 bis 24 Uhr lückenlos "
                                   "abdecken, und zwar sowohl für Werktage als auch für Wochenenden."));
    } else {
        hinweis(Hinweisart::TarifzeitUngueltig,
                QStringLiteral("Die ") + c + QStringLiteral("-Tarifzeit für den Zeitraum zwischen ") + von +
                    QStringLiteral(" und ") + bis +
                    QStringLiteral(" Uhr hat keine gültige Zeiteinheit! Vantor Tarimon kann daher in der aktuellen "
                                   "Stunde keine Telefongebühren berechnen.\n\n"
                                   "Bitte geben Sie im Vantor Tarimon-Startfenster unter ") +
                    eigenschaften +
                    QStringLiteral(" für diese Tarifzeit eine Zeiteinheit und Schrittlänge zwischen 0,01 Sekunden und "
                                   "zwei Stunden an."));
    }
}

void Kostenzaehler::DarstellungBerechnen()
{
    Tarifzustand& z = m_z;
    const float sl = z.slEinheitSekunden;
    z.fSchnellerTakt = false;
    if (sl != 1.0f) {
        z.slFortschrittMaximum = sl;
        z.sEinheitenBeschriftung =
            (z.IsSekundengenau ? QStringLiteral("Schritte à ") : QStringLiteral("Einheiten à ")) +
            Tariftexte::zahl(sl, m_format.waehrung.dezimaltrenner) + QStringLiteral(" sek:");
    } else {
        z.fFortschrittVerborgen = true;
        z.sEinheitenBeschriftung = QStringLiteral("Verbindungssekunden:");
    }
    if (sl < 13.0f) {
        z.fFortschrittVerborgen = true;
        z.fPreisAnzeigeVerborgen = true;
        // A short unit of unit billing is expensive; short steps of a
        // seconds-exact zone only bill more precisely, and keep their notice.
        if (!z.IsSekundengenau) {
            if (z.internet.provName.isEmpty())
                z.sTarifHinweis = QStringLiteral(
                    "Sie sind zu einem teueren Tarif verbunden! Trennen Sie die Verbindung so bald wie möglich!");
            if (sl < 5.0f)
                z.fSchnellerTakt = true;
        }
    }
}

void Kostenzaehler::RueckrufAnwenden()
{
    Tarifzustand& z = m_z;
    if (!m_rueckrufAngewendet) {
        m_rueckrufAngewendet = true;
        if (m_tickGelaufen) {
            // From now on the other side pays. The units begun so far stay
            // charged: the segment restarts here, carrying their count and cost,
            // and its free unit adds nothing.
            z.slEinheitenVorher = std::max(zahl::intTeil(z.slEinheitenzahl) - 1.0f, 0.0f);
            z.cKostenVorher = z.cTelefongebühren;
            z.lSegmentBeginn += z.seg;
            z.slEinheitPreis = 0;
        }
        hinweis(Hinweisart::Rueckruf,
                QStringLiteral("Vantor Tarimon hat erkannt, dass eine Rückrufverbindung aufgebaut wurde. Für den "
                               "weiteren Verlauf der Verbindung müssen Sie nun keine Telefongebühren mehr zahlen, "
                               "vielmehr fallen diese jetzt bei der Gegenstelle, die Sie zurückgerufen hat, an."));
    }
    z.slEinheitSekunden = einheit::Kostenlos;
    z.fEinheitenVerborgen = true;
    z.fFortschrittVerborgen = true;
    z.sTarifHinweis = QStringLiteral(
        "Die laufende Verbindung ist eine Rückrufverbindung und für Sie daher nicht länger gebührenpflichtig.");
}

Erfolg Kostenzaehler::RueckrufErkannt(Tarifauswahl& auswahl, const QDateTime& jetzt)
{
    if (m_z.IsCallback)
        return {};
    m_z.IsCallback = true;
    return TarifErmitteln(modus::Stundenwechsel, auswahl, jetzt);
}

void Kostenzaehler::KostenBerechnen(std::int32_t t, const QDateTime& jetzt, Tarifauswahl& auswahl)
{
    EinheitenBerechnen(t);
    StundenwechselBehandeln(t, jetzt, auswahl);
    GebuehrenBerechnen(t, jetzt, auswahl);
}

Kostenzaehler::Einheitenstand Kostenzaehler::einheitenBei(std::int32_t t) const
{
    const Tarifzustand& z = m_z;
    Einheitenstand e;
    e.seg = t - z.lSegmentBeginn;
    const float sl = z.slEinheitSekunden;
    if (!(sl > 0) || einheit::istSonderwert(sl)) {
        // No tariff known, one charge for the call, or free: the first unit
        // lasts the whole call - it never ends, so no further unit is charged
        // however long the call runs, and no unit end is waited for.
        e.uf = 0;
        e.restzeit = static_cast<std::int32_t>(teilbareEinheit(sl));
    } else {
        // Long / Single is a Double, stored in the Single uf.
        e.uf = static_cast<float>(static_cast<double>(e.seg) / static_cast<double>(sl));
        // Int(uf) * unit is Single * Single; the differences with the Long seg
        // are Doubles; the result is rounded to a whole second, half to even.
        const float ganzeEinheiten = zahl::intTeil(e.uf) * sl;
        const double rest =
            static_cast<double>(sl) - (static_cast<double>(e.seg) - static_cast<double>(ganzeEinheiten));
        e.restzeit = static_cast<std::int32_t>(zahl::rundeHalbGerade(rest));
    }
    return e;
}

void Kostenzaehler::EinheitenBerechnen(std::int32_t t)
{
    Tarifzustand& z = m_z;
    const Einheitenstand e = einheitenBei(t);
    z.seg = e.seg;
    z.uf = e.uf;
    z.lRestzeit = e.restzeit;
    z.slEinheitenzahl = z.slEinheitenVorher + z.uf + 1.0f; // Single throughout
}

Kostenzaehler::Stundenwechsel Kostenzaehler::StundenwechselBehandeln(std::int32_t t, const QDateTime& jetzt,
                                                                     Tarifauswahl& auswahl)
{
    Tarifzustand& z = m_z;
    const std::int32_t zuletzt = m_zuletztGeseheneSekunde;
    m_zuletztGeseheneSekunde = t;
    const QTime uhrzeit = jetzt.time();
    const int stunde = uhrzeit.hour();
    if (stunde == z.bTarifStunde)
        return Stundenwechsel::Keiner;
    // The new hour's tariff starts with a new unit: the running unit is paid
    // and runs out at the old price. Telekom Austria switched at once and
    // charged the running unit again at the new price.
    const auto uebernehmen = [&](std::int32_t sekunde) {
        return auswahl.land == Land::Oesterreich ||
               static_cast<double>(z.slEinheitSekunden) - static_cast<double>(einheitenBei(sekunde).restzeit) < 1.0;
    };
    // Ticks need not see every second: they come 700 ms apart, and a late
    // one jumps over several. The seconds skipped since the last look count
    // as well, from the first of the new hour on, so the new tariff begins
    // at the boundary of the unit itself, not at the first tick that
    // happens to land on one - that may never come.
    const std::int32_t stundenbeginn = t - (uhrzeit.minute() * 60 + uhrzeit.second());
    std::int32_t sekunde = std::max(std::min(zuletzt + 1, t), stundenbeginn);
    while (sekunde <= t && !uebernehmen(sekunde))
        ++sekunde;
    if (sekunde > t) {
        if (m_ereignisse)
            m_ereignisse->stundenaufgaben(t);
        return Stundenwechsel::Wartet;
    }
    z.bTarifStunde = static_cast<std::uint8_t>(stunde);
    if (sekunde - 1 > zuletzt) {
        // The re-basing starts from the figures of the second before the
        // boundary, as a tick in it would have left them: the cost before
        // the new unit and the Internet fee charged up to it.
        EinheitenBerechnen(sekunde - 1);
        TelefonkostenBerechnen(sekunde - 1);
        m_internettarif.zeitgebuehrBerechnen(z, sekunde - 1);
    }
    EinheitenBerechnen(sekunde);
    const float taktVorher = z.internet.slAbrechnungstakt;
    const float taktpreisVorher = z.internet.slTaktPreis;
    // A table that cannot be read now leaves the tariff as it was.
    (void)TarifErmitteln(modus::Stundenwechsel, auswahl, jetzt, UmstellungsdatenErmitteln());
    m_internettarif.segmentBeiStundenwechsel(z, sekunde, taktVorher, taktpreisVorher);
    if (m_ereignisse)
        m_ereignisse->stundenaufgaben(t);
    EinheitenBerechnen(t);
    return Stundenwechsel::Uebernommen;
}

Umstellungsdaten Kostenzaehler::UmstellungsdatenErmitteln() const
{
    const Tarifzustand& z = m_z;
    Umstellungsdaten u;
    u.seg = z.seg;
    u.uf = z.uf;
    u.segRest = z.seg % gerundeteEinheit();
    // The cost of the previous tick: the running tick has not charged yet.
    u.telefonkosten = z.cTelefongebühren;
    if (!(z.slEinheitSekunden > 0) || einheit::istSonderwert(z.slEinheitSekunden)) {
        // A unit without end (no tariff, single charge, free) is closed here:
        // the new tariff counts from now, and the unit begun under the old one
        // is one completed unit once a tick has charged it. Without this a
        // connection begun in an hour without tariff would keep that state to
        // its end.
        u.segRest = 0;
        u.uf = m_tickGelaufen ? 1.0f : 0.0f;
    }
    return u;
}

void Kostenzaehler::GebuehrenBerechnen(std::int32_t t, const QDateTime& jetzt, Tarifauswahl& auswahl)
{
    Tarifzustand& z = m_z;
    TelefonkostenBerechnen(t);
    m_internettarif.zeitgebuehrBerechnen(z, t);
    z.cGesamt = z.cTelefongebühren + z.ProvGebühren + z.cGrundgebühr;
    if (m_internettarif.freizeitBerechnen(z, t)) {
        m_internettarif.freizeitBeenden(z, t);
        // A table that cannot be read now leaves the free time over without
        // a step price; the next lookup of the hour tries again.
        (void)TarifErmitteln(modus::Freizeitende, auswahl, jetzt);
        // The paid steps hold from this second: the first one is paid now,
        // and a tariff with the telephone charges counts its units from here.
        EinheitenBerechnen(t);
        TelefonkostenBerechnen(t);
        m_internettarif.zeitgebuehrBerechnen(z, t);
        z.cGesamt = z.cTelefongebühren + z.ProvGebühren + z.cGrundgebühr;
        if (m_ereignisse)
            m_ereignisse->freizeitAufgebraucht(t);
    }
    m_tickGelaufen = true;
}

void Kostenzaehler::TelefonkostenBerechnen(std::int32_t t)
{
    Tarifzustand& z = m_z;
    if (t < z.lBeginnSekundengenau) {
        // Minimum charge of a seconds-exact zone before stepping begins:
        // Single / Single stays Single, times the Long it becomes a Double.
        const float jeSekunde = z.slEinheitPreis / teilbareEinheit(z.slEinheitSekunden);
        z.cTelefongebühren =
            Geld::ausDouble(static_cast<double>(jeSekunde) * static_cast<double>(z.lBeginnSekundengenau - 1));
    } else {
        // Int(uf + 1) * price is Single * Single; added to the Currency cost
        // before, the Single product is taken to four decimals.
        const float betrag = zahl::intTeil(z.uf + 1.0f) * z.slEinheitPreis;
        z.cTelefongebühren = Tariftexte::alsGeld(betrag) + z.cKostenVorher;
    }
}

void Kostenzaehler::DatenvolumenBerechnen(std::int64_t gesendet, std::int64_t empfangen)
{
    m_internettarif.datenvolumenBerechnen(m_z, gesendet, empfangen);
}

Abrechnungswechsel Kostenzaehler::AbrechnungszeitraumImLaufPruefen(std::int32_t t, const QDate& heute,
                                                                   Providerliste* pflege)
{
    return m_internettarif.abrechnungszeitraumImLauf(m_z, t, heute, pflege);
}

void Kostenzaehler::MindestgebuehrAnwenden()
{
    Tarifzustand& z = m_z;
    if (!z.cGesamt.istNull() || !(z.slEinheitPreis > 0))
        return;
    z.cTelefongebühren = Tariftexte::alsGeld(z.slEinheitPreis);
    z.cGesamt = z.cTelefongebühren + z.cGrundgebühr;
    if (!z.IsSekundengenau)
        z.slEinheitenzahl = 1;
}

std::int32_t Kostenzaehler::gerundeteEinheit() const
{
    // Mod takes whole numbers, rounding half to even; a unit shorter than half
    // a second would become 0 and divide by zero, so it counts as one second.
    const auto gerundet = zahl::rundeHalbGerade(static_cast<double>(teilbareEinheit(m_z.slEinheitSekunden)));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(gerundet, 1, 2147483647));
}

std::int32_t Kostenzaehler::Fortschrittswert() const
{
    return (m_z.seg + 1) % gerundeteEinheit();
}

QString Kostenzaehler::Einheitenanzeige() const
{
    const auto anzahl = static_cast<qint64>(zahl::intTeil(m_z.slEinheitenzahl));
    if (m_z.slEinheitSekunden == 1.0f)
        return QString::number(anzahl - 1);
    return QString::number(anzahl) + QStringLiteral("  ·  Restzeit: ") + QString::number(m_z.lRestzeit) +
           QStringLiteral(" sek");
}

QString Kostenzaehler::Tariftext(const Tarifauswahl& auswahl) const
{
    if (m_z.internet.provEnthältTelgebühren)
        return m_z.internet.provName;
    return auswahl.Tarifzone + QStringLiteral(" (") + auswahl.Carrier + QStringLiteral("), ") + m_z.sTarifzeit;
}

Tarifwechselmeldung Kostenzaehler::MeldungErstellen(const Tarifauswahl& auswahl, int stunde, const QString& tarifVorher,
                                                    float sekundenVorher, float preisVorher) const
{
    const Tarifzustand& z = m_z;
    const QString& trenner = m_format.waehrung.dezimaltrenner;
    Tarifwechselmeldung m;
    m.sUhrzeit = QStringLiteral("Es wurde inzwischen ") + QString::number(stunde) + QStringLiteral(" Uhr.");
    m.sTarifVorher = Tariftexte::verlaufsname(tarifVorher);
    m.sTarifNachher = Tariftexte::verlaufsname(z.sTarifzeit);

    const bool preisGleich = preisVorher == z.slEinheitPreis;
    const auto einheitText = [&](float sekunden, float preis) {
        if (preisGleich) {
            if (sekunden == 1.0f)
                return QStringLiteral("Sekundengenau");
            return Tariftexte::zahl(sekunden, trenner) + QStringLiteral(" sek");
        }
        return Tariftexte::zahl(sekunden, trenner) + QStringLiteral(" sek (à ") +
               Tariftexte::zahl(preis * 100.0f, trenner) + QStringLiteral(" Ct.)");
    };
    m.fAbrechnungsartZeile = preisGleich && (sekundenVorher == 1.0f || z.slEinheitSekunden == 1.0f);
    m.sEinheitVorher = einheitText(sekundenVorher, preisVorher);
    m.sEinheitNachher = einheitText(z.slEinheitSekunden, z.slEinheitPreis);

    // 60 / unit is Integer / Single, a Single; times the Single price too.
    const auto proMinute = [](float sekunden, float preis) {
        return Tariftexte::alsGeld(60.0f / teilbareEinheit(sekunden) * preis);
    };
    const auto proStunde = [](float sekunden, float preis) {
        return Tariftexte::alsGeld(3600.0f / teilbareEinheit(sekunden) * preis);
    };
    // National calls of Telekom were advertised per minute only.
    const bool nurMinute = auswahl.Carrier == Telekom &&
                           QStringLiteral("Deutschland GlobalCall T-D1-Netz T-C-Netz").contains(auswahl.Tarifzone);
    const auto kostenText = [&](float sekunden, float preis) {
        QString text = Tariftexte::geld(proMinute(sekunden, preis), m_format) + QStringLiteral("/min");
        if (!nurMinute)
            text += QStringLiteral(";  ") + Tariftexte::geld(proStunde(sekunden, preis), 2, m_format) +
                    QStringLiteral("/h");
        return text;
    };
    m.sKostenVorher = kostenText(sekundenVorher, preisVorher);
    m.sKostenNachher = kostenText(z.slEinheitSekunden, z.slEinheitPreis);

    const Geld differenz =
        proMinute(z.slEinheitSekunden, z.slEinheitPreis) * 15 - proMinute(sekundenVorher, preisVorher) * 15;
    if (differenz > Geld()) {
        m.fTeurer = true;
        m.sViertelstunde = QStringLiteral("Sie müssen pro Viertelstunde ") + Tariftexte::geld(differenz, m_format) +
                           QStringLiteral(" mehr bezahlen als vorher.");
    } else {
        m.sViertelstunde = QStringLiteral("Sie brauchen pro Viertelstunde ") + Tariftexte::geld(-differenz, m_format) +
                           QStringLiteral(" weniger zu bezahlen als vorher.");
    }
    return m;
}

void Kostenzaehler::hinweis(Hinweisart art, const QString& text)
{
    if (m_ereignisse)
        m_ereignisse->hinweisZeigen(art, text);
}

} // namespace tarimon::tarife
