// Helpers of the tariff engine tests: a recording over in-memory tariff data
// (telephone and Internet tariffs) with the holidays of the built-in list,
// whose wall clock the test names.
#pragma once

#include "service/database/Feiertagsliste.h"
#include "service/tariffs/InternettarifdatenImSpeicher.h"
#include "service/tariffs/Kostenzaehler.h"
#include "service/tariffs/Tagtypbestimmung.h"
#include "service/tariffs/TarifdatenImSpeicher.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <utility>

// Readable QString values and amounts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tarimon {
inline void PrintTo(const Geld& g, std::ostream* os)
{
    *os << g.toText(4).toStdString();
}
} // namespace tarimon

namespace tarimon::tarife::test {

using namespace Qt::StringLiterals;

inline QDateTime zeit(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Records what the engine reports.
struct Protokoll : Tarifereignisse {
    QList<std::pair<Hinweisart, QString>> hinweise;
    QList<Tarifwechselmeldung> wechsel;
    QList<std::int32_t> stundenaufgabenBei;
    QList<std::int32_t> freizeitAufgebrauchtBei;
    int freivolumenMeldungen = 0;
    int maximalgebuehrMeldungen = 0;

    void hinweisZeigen(Hinweisart art, const QString& text) override { hinweise.append({art, text}); }
    void tarifGewechselt(const Tarifwechselmeldung& m) override { wechsel.append(m); }
    // What the recording does in its hourly tasks, if the test gives it.
    std::function<void(std::int32_t)> stundenaufgabe;

    void stundenaufgaben(std::int32_t t) override
    {
        stundenaufgabenBei.append(t);
        if (stundenaufgabe)
            stundenaufgabe(t);
    }
    void freizeitAufgebraucht(std::int32_t t) override { freizeitAufgebrauchtBei.append(t); }
    void freivolumenAufgebraucht() override { ++freivolumenMeldungen; }
    void maximalgebuehrErreicht() override { ++maximalgebuehrMeldungen; }
};

// One recording: data, selection, engine. `beginnen` classifies the day from
// the holiday list of the country and sets the tariff up at the start time;
// `laufen` ticks every second up to and including t = bis.
struct Aufzeichnung {
    TarifdatenImSpeicher daten;
    InternettarifdatenImSpeicher internet;
    Tarifauswahl auswahl;
    Protokoll protokoll;
    Anzeigeformat format;
    Kostenzaehler zaehler;
    QDateTime beginn;

    static Anzeigeformat formatFuer(Land land)
    {
        Anzeigeformat f;
        f.waehrung.land = land;
        if (land == Land::Schweiz) {
            f.waehrung.symbol = QStringLiteral("Fr.");
            f.waehrung.dezimaltrenner = QStringLiteral(".");
            f.waehrung.tausendertrenner = QStringLiteral("'");
            f.waehrung.musterPositiv =
                QString(Waehrungsformat::PlatzhalterSymbol) + u' ' + Waehrungsformat::PlatzhalterBetrag;
        }
        return f;
    }

    explicit Aufzeichnung(Land land = Land::Deutschland)
        : format(formatFuer(land)), zaehler(daten, internet, format, &protokoll)
    {
        auswahl.land = land;
        for (const auto& f : datenbank::Feiertagsliste::fuerLand(static_cast<int>(land)))
            daten.feiertagHinzufuegen(f.Datum, f.Feiertag);
    }

    Erfolg beginnen(const QString& carrier, const QString& zone, const QDateTime& start)
    {
        auswahl.Carrier = carrier;
        auswahl.Tarifzone = zone;
        beginn = start;
        const Tagtyp typ = Tagtypbestimmung::bestimmen(start.date(), auswahl.land, daten);
        auswahl.tagtarif = typ.tagtarif;
        auswahl.IsFeiertag = typ.IsFeiertag;
        return zaehler.AufzeichnungEinrichten(auswahl, start);
    }

    // With an Internet tariff: loads it as the recording set-up does, then
    // sets the telephone tariff up. `pflege` keeps the billing periods.
    Erfolg beginnen(const QString& provName, const QString& carrier, const QString& zone, const QDateTime& start,
                    Providerliste* pflege = nullptr)
    {
        const Erfolg geladen = zaehler.InternettarifLaden(provName, start, pflege);
        if (!geladen.ok())
            return geladen;
        return beginnen(carrier, zone, start);
    }

    void tick(std::int32_t t) { zaehler.KostenBerechnen(t, beginn.addSecs(t), auswahl); }

    void laufen(std::int32_t von, std::int32_t bis)
    {
        for (std::int32_t t = von; t <= bis; ++t)
            tick(t);
    }

    const Tarifzustand& z() const { return zaehler.zustand(); }
};

inline Geld geld(const char* text)
{
    return *Geld::ausText(QString::fromLatin1(text));
}

} // namespace tarimon::tarife::test
