// The texts of the summary window after a recording: headline, duration,
// cost lines with their captions and emphasis, the data volume and its
// rounding surcharge, and the quotas (free volume or free time, budgets).
// Built once from what the recording handed over; the window copies them.
#pragma once

#include "service/recording/Zusammenfassungsdaten.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QString>

namespace tarimon {

struct Zusammenfassungstexte {
    QString ueberschrift;
    QString dauer;
    bool dauerFett = false;
    QString ziel;              // the target; empty: the name box is shown
    bool nameneingabe = false; // unnamed connection

    // Cost lines. Empty captions hide their line.
    QString providerBeschriftung; // "Providergebühren:"
    QString providerWert;
    QString einheitenBeschriftung; // "Tarifeinheiten:" or "Verbrauch:"
    QString einheitenWert;
    QString kostenBeschriftung; // "Telefongebühren:" or "Gebühren:"
    QString kostenWert;
    bool kostenFett = false;
    QString gesamtBeschriftung; // "Gesamtgebühren:"
    QString gesamtWert;
    QString sekundengenauHinweis;

    QString datenvolumen; // empty: no data counted
    bool datenvolumenFett = false;
    QString rundungsaufschlag; // empty: none

    // "Meine Kontingente"; empty values hide their line.
    QString freiBeschriftung; // "Freivolumen:" or "Freiminuten:"
    QString freiWert;
    bool freiRot = false;
    QString monatsbudget;
    bool monatsbudgetRot = false;
    QString wochenbudget;
    bool wochenbudgetRot = false;

    bool operator==(const Zusammenfassungstexte&) const = default;
};

class Zusammenfassungsinhalt {
public:
    static Zusammenfassungstexte erstellen(const Zusammenfassungsdaten& daten, const tarife::Anzeigeformat& format);
};

} // namespace tarimon
