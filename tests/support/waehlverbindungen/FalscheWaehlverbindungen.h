// In-memory dial-up networking for tests of callers: connections, states and
// counts are set directly, dials and hang-ups recorded, any operation can be
// made to fail. Keeps the backends' contract (the contract test runs it).
#pragma once

#include "platform/waehlverbindungen/Waehlverbindungen.h"

#include <map>
#include <optional>
#include <set>

namespace tarimon::test {

class FalscheWaehlverbindungen : public Waehlverbindungen {
public:
    enum class Operation {
        Verbindungen,
        Verbindungszustand,
        Auflegen,
        Eintraege,
        Eintragseigenschaften,
        IpAdresse,
        Statistik,
        Waehlen,
    };

    // Setting up what the "system" shows.
    void eintragHinzufuegen(const QString& name, const Eintragseigenschaften& eigenschaften = {});
    Verbindungshandle verbindungHinzufuegen(const QString& eintrag, long zustand);
    void zustandSetzen(Verbindungshandle handle, long zustand);
    void datenHinzufuegen(Verbindungshandle handle, std::int64_t gesendet, std::int64_t empfangen);
    void ipAdresseSetzen(Verbindungshandle handle, const QString& adresse);
    void verbindungEntfernen(Verbindungshandle handle);
    void lanSetzen(bool verbunden) { m_lan = verbunden; }
    // Entry dialled by waehlenStandard().
    void standardeintragSetzen(const QString& name) { m_standard = name; }
    // false: waehlen() only records the request, as a dial that never connects.
    void waehlenVerbindetSofort(bool sofort) { m_sofortVerbunden = sofort; }
    // false: auflegen() succeeds but the connection stays listed, as pppd
    // takes a moment to end after its signal.
    void auflegenTrenntSofort(bool sofort) { m_sofortGetrennt = sofort; }
    // The operation fails with this error until fehlerAufheben().
    void fehlschlagenLassen(Operation operation, Fehler fehler);
    void fehlerAufheben(Operation operation) { m_fehler.erase(operation); }

    // What the code under test asked for.
    const QStringList& gewaehlt() const { return m_gewaehlt; } // "" stands for the default entry
    const std::vector<Verbindungshandle>& aufgelegt() const { return m_aufgelegt; }

    Ergebnis<std::vector<Waehlverbindung>> verbindungen() override;
    Ergebnis<long> verbindungszustand(Verbindungshandle handle) override;
    Erfolg auflegen(Verbindungshandle handle) override;
    Ergebnis<QStringList> eintraege() override;
    Ergebnis<Eintragseigenschaften> eintragseigenschaften(const QString& eintrag) override;
    Ergebnis<QString> ipAdresse(Verbindungshandle handle) override;
    Ergebnis<Verbindungsstatistik> statistik(Verbindungshandle handle) override;
    Erfolg waehlen(const QString& eintrag) override;
    Erfolg waehlenStandard() override;
    bool internetVerbunden() override;

private:
    struct Verbindung {
        Verbindungshandle handle = 0;
        QString eintrag;
        long zustand = 0;
        Verbindungsstatistik statistik;
        QString ipAdresse;
    };

    Verbindung* finden(Verbindungshandle handle);
    std::optional<Fehler> fehlerFuer(Operation operation) const;

    std::map<QString, Eintragseigenschaften> m_eintraege;
    std::vector<Verbindung> m_verbindungen;
    Verbindungshandle m_naechsterHandle = 1;
    QString m_standard;
    bool m_lan = false;
    bool m_sofortVerbunden = true;
    bool m_sofortGetrennt = true;
    std::map<Operation, Fehler> m_fehler;
    QStringList m_gewaehlt;
    std::vector<Verbindungshandle> m_aufgelegt;
};

} // namespace tarimon::test
