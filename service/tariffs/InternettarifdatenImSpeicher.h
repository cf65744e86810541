// Internet tariffs and connection records held in memory: the data source of
// the tests and of the Kostenrechner. Bands are answered in the order they
// were added; names match without regard to case, as in the database. Reads
// and writes can be made to fail separately, as from a file that can be read
// but not written.
#pragma once

#include "service/tariffs/Internettarifquelle.h"

#include <QList>

#include <optional>

namespace tarimon::tarife {

// The fields of a Verbindungen row that the Internet tariffs read or write.
struct Verbindungszeile {
    QDateTime Beginn;
    QString Provider;
    std::int32_t Dauer = 0;
    Geld Gebühren;
    Geld Providergebühren;
    Geld DatenGesendet;
    Geld DatenEmpfangen;
    QString Tarif;
};

class InternettarifdatenImSpeicher : public Internettarifquelle {
public:
    void providerHinzufuegen(const Providerzeile& zeile);
    void bandHinzufuegen(Tariftage tage, const QString& name, const Providerband& band);
    void verbindungHinzufuegen(const Verbindungszeile& zeile);
    // Every later question (read or write) is answered with this error;
    // std::nullopt clears it.
    void fehlerSetzen(std::optional<Fehler> fehler);
    // Only writes fail with this error.
    void schreibfehlerSetzen(std::optional<Fehler> fehler);

    // The rows as they stand, for a look after the engine worked.
    std::optional<Providerzeile> zeile(const QString& name) const;
    const QList<Verbindungszeile>& verbindungen() const { return m_verbindungen; }
    int schreibvorgaenge() const { return m_schreibvorgaenge; }

    Ergebnis<std::optional<Providerzeile>> provider(const QString& name) override;
    Ergebnis<std::optional<Providerband>> providerband(Tariftage tage, const QString& name, int stunde) override;
    Ergebnis<QList<Providerzeile>> providerMitAbrechnungszeitraum() override;
    Erfolg providerFortschreiben(const QString& name, const Providerfortschreibung& aenderung) override;
    Ergebnis<Geld> providergebuehrenSeit(const QString& name, const QDate& ab) override;
    Ergebnis<Geld> datenvolumenSeit(const QString& name, const QDate& ab, Volumenumfang umfang) override;
    Ergebnis<std::optional<std::int64_t>> dauersumme(const QString& name) override;
    Erfolg grundgebuehrEintragen(const Grundgebuehrzeile& zeile) override;
    Ergebnis<std::optional<Grundgebuehrzeile>> verbindungMitBeginn(const QDateTime& beginn) override;

private:
    struct Bandzeile {
        Tariftage tage;
        QString name;
        Providerband band;
    };
    QList<Providerzeile> m_provider;
    QList<Bandzeile> m_baender;
    QList<Verbindungszeile> m_verbindungen;
    std::optional<Fehler> m_fehler;
    std::optional<Fehler> m_schreibfehler;
    int m_schreibvorgaenge = 0;
};

} // namespace tarimon::tarife
