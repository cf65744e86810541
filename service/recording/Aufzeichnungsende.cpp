/*
 * Turns the state of a recording that is ending into the data of its summary and record. It fixes
 * the duration, charges the first unit if nothing was charged yet, picks the headline, copies the
 * connection, tariff and budget figures, rounds the data volume and decides whether the summary is
 * shown. It also writes into the recording's state: the minimum charge, the period volume with its
 * surcharge, and cleared interruptions and "Vor Einheitsende trennen".
 */
#include "service/recording/Aufzeichnungsende.h"

#include "service/recording/Dauertext.h"
#include "service/recording/Zaehlwerk.h"
#include "service/tariffs/Tariftexte.h"

#include <algorithm>

namespace tarimon {

const QString Aufzeichnungsende::AutomatischGetrennt = QStringLiteral("Die Verbindung wurde automatisch getrennt.");
const QString Aufzeichnungsende::AufzeichnungBeendet = QStringLiteral("Sie haben die Verbindungsaufzeichnung beendet.");
const QString Aufzeichnungsende::VomBenutzerGetrennt =
    QStringLiteral("Sie haben die Verbindung mit Vantor Tarimon getrennt.");
const QString Aufzeichnungsende::VerbindungGetrennt =
    QStringLiteral("Vantor Tarimon hat festgestellt, dass die Verbindung getrennt wurde.");

Zusammenfassungsdaten Aufzeichnungsende::abschliessen(Aufzeichnungszustand& z, const tarife::Tarifzustand& s,
                                                      const tarife::Tarifauswahl& auswahl, const QDateTime& jetzt,
                                                      std::int64_t monotonMs, const Einstellungen& e)
{
    Zusammenfassungsdaten d;
    z.fVorEinheitsendeTrennen = false;

    // The duration is measured like t: on the monotonic clock, without the
    // interruptions that were not billed. A connection is at least 1 s long.
    const std::int64_t sekunden = (monotonMs - z.beginnMonotonMs) / 1000 - z.gesamtunterbrochen;
    d.dauer = static_cast<std::int32_t>(std::clamp<std::int64_t>(sekunden, 1, 2147483647));
    d.sDauer = Dauertext::aus(d.dauer);
    d.beginn = z.verbindungsbeginn;
    d.ende = jetzt;

    // Every connection costs at least its first unit.
    if (z.stand.gesamt.istNull() && s.slEinheitPreis > 0) {
        // Only when the total is still null and the unit price is positive; the unit count becomes
        // 1 only for tariffs not billed by the second. Both land in the state, so the stored
        // record carries the minimum charge too.
        z.stand.gesamt = tarife::Tariftexte::alsGeld(s.slEinheitPreis) + s.cGrundgebühr;
        if (!s.IsSekundengenau)
            z.stand.einheiten = 1;
    }
    z.cVerbindungsgebühren = z.stand.gesamt;

    // The first matching case wins: automatic disconnection, then a manual recording, then a
    // hang-up by the user, else the line was found down.
    if (z.fAutomatischGetrennt)
        d.ueberschrift = AutomatischGetrennt;
    else if (z.art == Verbindungsart::Manuell)
        d.ueberschrift = AufzeichnungBeendet;
    else if (z.fVomBenutzerGetrennt)
        d.ueberschrift = VomBenutzerGetrennt;
    else
        d.ueberschrift = VerbindungGetrennt;

    const auto& i = s.internet;
    d.art = z.art;
    d.symbol = e.symbol;
    d.verbindungsname = z.verbindungsname;
    // A modem connection without a name takes the list of modem connections from the settings.
    if (z.art == Verbindungsart::Modem && z.verbindungsname.isEmpty())
        d.conn = e.modemverbindungen;
    d.varVerbGebühren = z.stand.gesamt;
    d.ProvGebühren = z.stand.ProvGebühren;
    d.Verbindungseinheiten = z.stand.einheiten;
    d.IsSekundengenau = s.IsSekundengenau;
    d.provName = i.provName;
    d.provEnthältTelgebühren = i.provEnthältTelgebühren;
    d.ProvFreiminutenRest = z.stand.ProvFreiminutenRest;
    d.provFreiminutenRestBeginn = i.provFreiminutenRestBeginn;
    d.provFreiminutenSekundengenau = i.provFreiminutenSekundengenau;
    d.provFreistundenAbschluß = i.provNächsterAbrechnungstermin;
    d.cProvTrafficKontingent = i.cProvTrafficKontingent;
    d.lProvDatenvolumenBasis = i.lProvDatenvolumenBasis;
    d.sIPAdresse = z.sIPAdresse;
    d.Tarifzone = auswahl.Tarifzone;
    d.Carrier = auswahl.Carrier;
    d.sTarifverlauf = s.sTarifverlauf;
    d.Modemzone = e.Modemzone;
    d.kommentar = z.kommentar;
    d.wochenbudget = z.wochenbudget;
    d.monatsbudget = z.monatsbudget;

    // Data volume, rounded up to the tariff's unit; the surcharge counts for
    // the billing period too.
    d.datenGezaehlt = z.fDatenGezaehlt;
    d.cDatenEmpfangen = z.cDatenEmpfangen;
    d.cDatenGesendet = z.cDatenGesendet;
    const Geld b = z.cDatenGesendet + z.cDatenEmpfangen;
    const std::int64_t r = i.cDatenvolumenAufrunden.fix();
    Geld zeitraum = z.stand.cGesamtTrafficAbrechnungszeitraumBytes;
    // Example: r = 1000, b = 2500 gives 3000 rounded and a 500 surcharge added to the period. With
    // r of 0 or b a multiple of r, nothing is added.
    if (r > 0 && b.fix() % r != 0) {
        d.cGesamtTrafficVerbindungAufgerundet = Geld::ausGanzen(r * (b.fix() / r + 1));
        d.rundungsaufschlag = d.cGesamtTrafficVerbindungAufgerundet - b;
        zeitraum += d.rundungsaufschlag;
        z.stand.cGesamtTrafficAbrechnungszeitraumBytes = zeitraum;
        // Only the summary's copy of the period is rounded up; the state keeps the period plus the
        // surcharge.
        if (zeitraum.fix() % r != 0)
            zeitraum = Geld::ausGanzen(r * (zeitraum.fix() / r + 1));
    } else {
        d.cGesamtTrafficVerbindungAufgerundet = b;
    }
    d.cGesamtTrafficAbrechnungszeitraumBytes = zeitraum;

    // Cleared only after the duration above has used it.
    z.gesamtunterbrochen = 0;

    // Windows ending, a named connection whose summary the user does not
    // want, or a shutdown after AutoTrennen: the summary closes unseen and
    // the record is written at once.
    const bool ohneZusammenfassung = !e.ShowZusammenfassung && !z.verbindungsname.isEmpty();
    // AutoTrennen 2 without a service shutdown hides the summary and asks for a shutdown; during a
    // service shutdown neither is set and only dienstEndet is.
    d.zeigen = !z.fShutDownIsHappening && !ohneZusammenfassung && z.AutoTrennen != 2;
    d.herunterfahren = !z.fShutDownIsHappening && z.AutoTrennen == 2;
    d.dienstEndet = z.fShutDownIsHappening;
    // Categories are saved only when the summary was shown.
    d.DontSaveCategories = !d.zeigen;
    return d;
}

} // namespace tarimon
