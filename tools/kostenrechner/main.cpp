// Kostenrechner: prices one connection with the tariff engine of the counter
// service - one tick per whole second, the wall clock at each tick being the
// start plus the billable seconds, the day type from the holiday calendar of
// the country, the traffic spread evenly over the seconds - and prints units,
// telephone cost, Internet-provider fees, total and tariff trail. It reads
// tariffs and never writes them. Exit codes: 0 priced, 2 bad input, 1 the
// tariff data could not be read.
#include "Kostenrechnerbefehl.h"

#include "service/database/Feiertagsliste.h"
#include "service/tariffs/InternettarifdatenDatenbank.h"
#include "service/tariffs/InternettarifdatenImSpeicher.h"
#include "service/tariffs/Kostenzaehler.h"
#include "service/tariffs/NationaleTarife.h"
#include "service/tariffs/Tagtypbestimmung.h"
#include "service/tariffs/Tarifbaum.h"
#include "service/tariffs/TarifdatenDatenbank.h"
#include "service/tariffs/TarifdatenImSpeicher.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>

using namespace tarimon;
using namespace tarimon::tarife;

namespace {

void schreiben(std::FILE* ziel, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), ziel);
}

int fehler(const QString& text, int code = 2)
{
    schreiben(stderr, QStringLiteral("Kostenrechner: ") + text + u'\n');
    return code;
}

// A key of the tariff tree of the country whose node is a zone. The Select
// zones count whatever the options say (they only decide what the tree
// shows); an international zone may also be named in its GlobalCall form.
bool bekannterSchluessel(const QString& schluessel, Land land, Tarifdatenquelle& daten)
{
    for (const bool select530 : {true, false}) {
        Tarifbaum baum(daten, {land, false, select530, !select530});
        (void)baum.FillTarifTree(false);
        (void)baum.FillTarifTree(true);
        // Carriers of the connection database show their zones once opened.
        (void)baum.aufklappen(Tarifbaum::carrierVon(schluessel));
        if (baum.istTarif(schluessel) && schluessel.count(u'\\') >= 2)
            return true;
    }
    return land == Land::Deutschland && schluessel.startsWith(QStringLiteral("Deutsche Telekom\\Auslandstarife\\")) &&
           NationaleTarife::istAuslandszone(Tarifbaum::zoneVon(schluessel));
}

// The engine's hints (a missing band of the Internet tariff) go to stderr.
struct Hinweisausgabe : Tarifereignisse {
    void hinweisZeigen(Hinweisart, const QString& text) override
    {
        schreiben(stderr, QStringLiteral("Hinweis: ") + QString(text).replace(u'\n', u' ') + u'\n');
    }
};

// Bytes counted up to second t when `gesamt` bytes spread evenly over `dauer` seconds.
std::int64_t bisher(std::int64_t gesamt, std::int32_t t, std::int32_t dauer)
{
    return static_cast<std::int64_t>(static_cast<__int128>(gesamt) * (t + 1) / dauer);
}

QString landname(Land land)
{
    return land == Land::Oesterreich ? QStringLiteral("at")
           : land == Land::Schweiz   ? QStringLiteral("ch")
                                     : QStringLiteral("de");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments();
    argumente.removeFirst();
    const auto gelesen = kostenrechner::Kostenrechnerbefehl::lesen(argumente);
    if (!gelesen.ok())
        return fehler(gelesen.fehler().beschreibung + u'\n' + kostenrechner::Kostenrechnerbefehl::aufruf());
    kostenrechner::Kostenrechnerbefehl befehl = *gelesen;
    if (befehl.hilfe) {
        schreiben(stdout, kostenrechner::Kostenrechnerbefehl::aufruf());
        return 0;
    }
    Tarifauswahl& auswahl = befehl.auswahl;
    // Without a connection database: the built-in carriers and the holidays
    // of the country around the call. With one: its carriers and its
    // holidays, read exactly as the counter reads them.
    TarifdatenImSpeicher eingebaut;
    const int jahr = befehl.beginn.date().year();
    for (const auto& f : datenbank::Feiertagsliste::fuerJahre(static_cast<int>(auswahl.land), jahr - 1, jahr + 1))
        eingebaut.feiertagHinzufuegen(f.Datum, f.Feiertag);
    TarifdatenDatenbank ausDatei(befehl.datenbank);
    if (!befehl.datenbank.isEmpty()) {
        if (const auto probe = ausDatei.carrierliste(); !probe.ok())
            return fehler(QStringLiteral("Die Verbindungsdatenbank \"%1\" konnte nicht gelesen werden: %2")
                              .arg(befehl.datenbank, probe.fehler().beschreibung));
    }
    Tarifdatenquelle& daten = befehl.datenbank.isEmpty() ? static_cast<Tarifdatenquelle&>(eingebaut)
                                                         : static_cast<Tarifdatenquelle&>(ausDatei);
    if (!befehl.tarifschluessel.isEmpty()) {
        if (!bekannterSchluessel(befehl.tarifschluessel, auswahl.land, daten))
            return fehler(QStringLiteral("Der Tarifschlüssel \"%1\" ist unbekannt (Land %2). Ein Tarifschlüssel "
                                         "besteht aus Telefongesellschaft, Gruppe und Zone, getrennt durch \"\\\", "
                                         "z. B. \"Deutsche Telekom\\Inlandstarife\\City\".")
                              .arg(befehl.tarifschluessel, landname(auswahl.land)));
        auswahl.Carrier = Tarifbaum::carrierVon(befehl.tarifschluessel);
        auswahl.Tarifzone = Tarifbaum::zoneVon(befehl.tarifschluessel);
    }
    const Tagtyp tag = Tagtypbestimmung::bestimmen(befehl.beginn.date(), auswahl.land, daten);
    auswahl.tagtarif = tag.tagtarif;
    auswahl.IsFeiertag = tag.IsFeiertag;

    Anzeigeformat format;
    format.waehrung.land = auswahl.land;
    // The sums of the billing period come from the connection records of
    // the given connection database; without one they start at 0.
    InternettarifdatenImSpeicher keineInternettarife;
    InternettarifdatenDatenbank tarifdatenbank(befehl.tarifdatenbank, befehl.datenbank);
    Internettarifquelle& internet =
        befehl.tarifdatenbank.isEmpty() ? static_cast<Internettarifquelle&>(keineInternettarife) : tarifdatenbank;
    Hinweisausgabe hinweise;
    Kostenzaehler zaehler(daten, internet, format, &hinweise);
    if (!befehl.internettarif.isEmpty()) {
        const auto zeile = internet.provider(befehl.internettarif);
        if (!zeile.ok())
            return fehler(QStringLiteral("Die Tarifdatenbank \"%1\" konnte nicht gelesen werden: %2")
                              .arg(befehl.tarifdatenbank, zeile.fehler().beschreibung),
                          1);
        if (!zeile->has_value())
            return fehler(QStringLiteral("Der Internet-Tarif \"%1\" ist in der Tarifdatenbank nicht eingerichtet.")
                              .arg(befehl.internettarif));
        // Without upkeep of the billing periods: a calculation writes nothing.
        const Erfolg geladen = zaehler.InternettarifLaden(befehl.internettarif, befehl.beginn);
        if (!geladen.ok())
            return fehler(
                QStringLiteral("Der Internet-Tarif konnte nicht gelesen werden: ") + geladen.fehler().beschreibung, 1);
    }
    const Erfolg eingerichtet = zaehler.AufzeichnungEinrichten(auswahl, befehl.beginn);
    if (!eingerichtet.ok())
        return fehler(
            QStringLiteral("Die Tarifdaten konnten nicht gelesen werden: ") + eingerichtet.fehler().beschreibung, 1);

    const Tarifzustand& z = zaehler.zustand();
    const auto einheiten = [&z] { return static_cast<qint64>(std::floor(z.slEinheitenzahl)); };
    QByteArray verlauf;
    const bool mitDaten = befehl.gesendet > 0 || befehl.empfangen > 0;
    for (std::int32_t t = 0; t < befehl.dauer; ++t) {
        zaehler.KostenBerechnen(t, befehl.beginn.addSecs(t), auswahl);
        if (mitDaten)
            zaehler.DatenvolumenBerechnen(bisher(befehl.gesendet, t, befehl.dauer),
                                          bisher(befehl.empfangen, t, befehl.dauer));
        if (befehl.verlauf) {
            verlauf += QByteArray::number(t) + '\t' + QByteArray::number(einheiten()) + '\t' +
                       QByteArray::number(z.lRestzeit) + '\t' + z.cTelefongebühren.toText(4).toLatin1() + '\t' +
                       z.ProvGebühren.toText(4).toLatin1() + '\t' + z.cGesamt.toText(4).toLatin1() + '\n';
            if (verlauf.size() > (1 << 16)) {
                std::fwrite(verlauf.constData(), 1, static_cast<std::size_t>(verlauf.size()), stdout);
                verlauf.clear();
            }
        }
    }
    std::fwrite(verlauf.constData(), 1, static_cast<std::size_t>(verlauf.size()), stdout);
    // As at the end of a recording: a connection never charged costs its first unit.
    zaehler.MindestgebuehrAnwenden();

    schreiben(stdout, QStringLiteral("Einheiten: ") + QString::number(z.IsSekundengenau ? 0 : einheiten()) + u'\n' +
                          QStringLiteral("Telefongebühren: ") + z.cTelefongebühren.toText(4) + u'\n' +
                          QStringLiteral("Providergebühren: ") + z.ProvGebühren.toText(4) + u'\n' +
                          QStringLiteral("Gebühren: ") + z.cGesamt.toText(4) + u'\n' + QStringLiteral("Tarif: ") +
                          z.sTarifverlauf + u'\n');
    return 0;
}
