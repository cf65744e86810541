// The checks of Carrierwerk, one place for every way a carrier name or a
// band of tariff times gets in: typed into the wizard or the tariff-time
// dialog, or read from a tariff file that came by mail or download. Each
// check gives the German text the user sees, or nothing when the input is
// fine.
#pragma once

#include "carrier-tool/Carrierdaten.h"
#include "common/Ergebnis.h"
#include "common/Geld.h"
#include "common/hilfen/Land.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tarimon::carrier {

// ---- carrier names ----

// The built-in carriers; a database carrier of that name would never be
// priced, because the engine takes the built-in tables for it.
inline const QStringList EingebauteCarrier = {QStringLiteral("Deutsche Telekom"), QStringLiteral("PTA"),
                                              QStringLiteral("PTA (Telekom Austria)"), QStringLiteral("swisscom")};
bool istEingebaut(const QString& name); // whole names, without regard to case

QString bereitsEingerichtetText(const QString& name); // the carrier's tariffs exist
QString eingebauterCarrierText(const QString& name);  // a built-in carrier
// A name that can be stored and later written as "<name>.trt": not empty,
// none of / \ : * ? < > ", not starting with ".", at least one ASCII
// letter, at most 50 characters. The name is taken as given (trim first).
std::optional<QString> namensfehler(const QString& name);
// namensfehler, then the built-in names, then the names already there (both
// whole, without regard to case).
std::optional<QString> neuerCarrierFehler(const QString& name, const QStringList& vorhandene);

// ---- zones (the zone dialog) ----

struct Zoneneingabe {
    QString name;
    int tariftyp = 1;
    bool sekundengenau = false;
    QString abSekunde;    // "ab der ... Sekunde"
    QString schritte;     // "in ... Sekunden-Schritten"
    QString grundgebuehr; // empty: none
    bool callByCall = false;
    bool preselection = false;
    bool directAccess = false;
    int feiertageWieWochenenden = 0; // kept from the zone being edited
};
// The zone to write, or the text of the first check that failed. `andere`:
// the names of the carrier's other zones (the edited one left out).
Ergebnis<Tarifzone> zonePruefen(const Zoneneingabe& e, const QString& carrier, const QStringList& andere);

// ---- bands of tariff times (the tariff-time dialog) ----

// Fehler::beschreibung is the text to show; nummer 0.
std::pair<int, int> ganztags();
Ergebnis<std::pair<int, int>> stundenPruefen(const QString& beginn, const QString& ende);
// "pro Minute" or the seconds typed after "pro" (decimal comma allowed),
// from 0.01 to 7200 seconds.
Ergebnis<float> einheitPruefen(bool proMinute, const QString& sekunden);
// The amount in the currency, or in cents (divided by 100).
Ergebnis<Geld> betragPruefen(const QString& text, bool inCent, const QString& carrier);

// What the size of an amount asks for in the country: nothing, a question
// ("Ist dies in Ordnung?") or a refusal.
struct Betragsgrenze {
    enum class Art { InOrdnung, Frage, Abgelehnt } art = Art::InOrdnung;
    QString text;
};
Betragsgrenze betragsgrenze(Geld betrag, float zeiteinheit, Land land);

// Whether [beginn, ende) meets a band of `andere` (hours; a band ending at 18
// and one beginning at 18 do not meet).
bool ueberschneidet(int beginn, int ende, const std::vector<Tarifband>& andere);
QString ueberschneidungText(const QString& carrier, const QString& zone);

// A band read from a tariff file, with the limits of the dialog: hours,
// unit and no overlap with `fruehere` (the bands of the same zone and day
// type read before). The text names the band.
std::optional<QString> bandfehler(const Tarifband& band, const std::vector<Tarifband>& fruehere, Tagart art);

} // namespace tarimon::carrier
