// The texts of the tariff graph: money as this program writes it, unit
// lengths, the rows of the band list and the messages of its failures.
#pragma once

#include "common/Geld.h"
#include "common/hilfen/Waehrungsformat.h"
#include "tariff-graph/Grafikband.h"

#include <QString>
#include <QStringList>

namespace tarimon::tarifgrafik {

class Tarifgrafiktexte {
public:
    explicit Tarifgrafiktexte(Waehrungsformat format) : m_format(std::move(format)) {}

    // Germany "EUR"; elsewhere the locale's symbol (an old Austrian symbol
    // is "€" already).
    QString waehrungssymbol() const;
    // The axis unit of the cost view: "Euro" for "EUR".
    QString achseneinheit() const;
    // "0,24 EUR"; in Switzerland "0.24 Fr." in the chart and the locale's
    // currency format elsewhere.
    QString geld(Geld betrag, bool imDiagramm = false, int nachkommastellen = 2) const;
    // "240 sek", "16,7 sek".
    QString einheit(float sekunden) const;
    QString zahl(double wert) const;
    const Waehrungsformat& format() const { return m_format; }

    // "0-7 Uhr".
    static QString stunden(const Grafikband& band);
    // The list's long names of the short band names ("Spar" -> "Spartarif").
    static QString langname(const QString& name);

    static QString nichtEnthalten(const QString& ueberschrift);
    static QString kalenderFehlt();
    static QString dauerZuLang();
    static QString kopiert();
    static QString eingebauteEigenschaften(const QString& carrier, bool ausDemBaum);
    static QString zuVieleFavoriten();
    static QString zuVieleFavoritenMitTrennlinien();
    static QString carrierLesefehler(const QString& fehlertext);

private:
    Waehrungsformat m_format;
};

} // namespace tarimon::tarifgrafik
