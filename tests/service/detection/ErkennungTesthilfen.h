// Test doubles of connection detection: a service window that records what
// it was told, windows that answer dialogs from a script the test gives, a
// recording hook that notes hand-overs, the service window's ISDN side on
// the fake clock, tariff data in memory, and a fixture
// that builds a whole Erkennung over the fakes of the platform ports.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "platform/waehlverbindungen/Waehlzustand.h"
#include "service/detection/Aufzeichnungsstart.h"
#include "service/detection/DfueZielAssistent.h"
#include "service/detection/Dienstfenster.h"
#include "service/detection/Erkennung.h"
#include "service/detection/Erkennungsdaten.h"
#include "service/detection/Erkennungsfenster.h"
#include "service/detection/IsdnZielAbfrage.h"
#include "service/detection/Isdnfenster.h"
#include "service/detection/ManuellesZiel.h"
#include "service/detection/Verbindungshinweis.h"
#include "service/tariffs/TarifdatenImSpeicher.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"
#include "tests/support/waehlverbindungen/FalscheWaehlverbindungen.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages instead of the bytes of Qt strings.
inline void PrintTo(const QString& text, std::ostream* aus)
{
    *aus << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& liste, std::ostream* aus)
{
    *aus << '{' << liste.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace tarimon::test {

class AufzeichnendesDienstfenster final : public Dienstfenster {
public:
    struct Symbol {
        bool erkannt;
        QString tooltip;
    };
    void traysymbolZeigen(bool erkannt, const QString& tooltip) override { symbole.push_back({erkannt, tooltip}); }
    void pruefintervallSetzen(int ms) override
    {
        intervalle.push_back(ms);
        laeuft = true;
    }
    void pruefungAnhalten() override { laeuft = false; }
    void tagespruefungAusfuehren() override { ++tagespruefungen; }
    void traylistenZeigen(const QStringList& manuell, const std::optional<QStringList>& dfue) override
    {
        ++traylistenAufrufe;
        manuelleZiele = manuell;
        dfueEintraege = dfue;
    }
    void anTRAppSenden(const QString& befehl) override { anTRApp << befehl; }
    void aufzeichnungEndet() override { ++aufzeichnungsenden; }

    std::vector<Symbol> symbole;
    std::vector<int> intervalle;
    bool laeuft = true;
    int tagespruefungen = 0;
    int traylistenAufrufe = 0;
    int aufzeichnungsenden = 0;
    QStringList manuelleZiele;
    std::optional<QStringList> dfueEintraege;
    QStringList anTRApp;
};

// Each dialog runs the script the test set for it; a dialog without script
// fails the test, as a window nobody expected.
class SkriptErkennungsfenster final : public Erkennungsfenster {
public:
    std::function<void(DfueZielAssistent&, const std::function<void()>&)> dfue;
    std::function<void(IsdnZielAbfrage&)> isdn;
    std::function<void(ManuellesZiel&)> manuell;

    void dfueZielErfragen(DfueZielAssistent& a, const std::function<void()>& waehrenddessen) override
    {
        ++dfueDialoge;
        if (!dfue) {
            ADD_FAILURE() << "unerwarteter Erstkontakt-Assistent für " << a.name().toStdString();
            return;
        }
        dfue(a, waehrenddessen);
    }
    void isdnZielErfragen(IsdnZielAbfrage& a) override
    {
        if (!isdn) {
            ADD_FAILURE() << "unerwarteter ISDN-Dialog";
            return;
        }
        isdn(a);
    }
    void manuellesZielErfragen(ManuellesZiel& d) override
    {
        ++manuelleDialoge;
        if (!manuell) {
            ADD_FAILURE() << "unerwarteter Dialog für ein neues Verbindungsziel";
            return;
        }
        manuell(d);
    }
    void verbindungshinweisZeigen(const Verbindungshinweis& h) override { hinweise.push_back(h); }
    void verbindungshinweisSchliessen() override { ++hinweiseGeschlossen; }

    int dfueDialoge = 0;
    int manuelleDialoge = 0;
    std::vector<Verbindungshinweis> hinweise;
    int hinweiseGeschlossen = 0;
};

class AufzeichnendeAufzeichnung final : public Aufzeichnungsstart {
public:
    struct Uebergabe {
        Aufzeichnungsuebergabe daten;
        Verbindungskontext verbindung;
    };
    bool aufzeichnungOeffnen(const Aufzeichnungsuebergabe& u, Verbindungskontext& v) override
    {
        uebergaben.push_back({u, v});
        return false;
    }
    void isdnVerbindungBeendet() override { ++isdnEnden; }
    std::vector<Uebergabe> uebergaben;
    int isdnEnden = 0;
};

// The service window for the ISDN handling: the monitor starts or is missing
// as the test says, and every short wait moves the fake clock on by 2 ms and
// then runs what the test planned for that moment (a text arriving
// meanwhile, a dial-up connection coming up).
class SkriptIsdnfenster final : public Isdnfenster {
public:
    explicit SkriptIsdnfenster(FalscheUhr& uhr) : m_uhr(uhr) {}

    bool monitorStarten() override
    {
        ++starts;
        laeuft = vorhanden;
        return vorhanden;
    }
    bool monitorLaeuft() const override { return laeuft; }
    void monitorSchliessen() override { ++schliessanforderungen; }
    void kurzWarten() override
    {
        m_uhr.vorstellen(2);
        for (auto& p : m_plan) {
            if (!p.erledigt && m_uhr.monotonMs() >= p.faellig) {
                p.erledigt = true;
                p.was();
            }
        }
    }
    void ueberwachungsartenAktualisieren() override { ++neuGelesen; }

    // Runs `was` in the first wait at least `nachMs` from now.
    void planen(std::int64_t nachMs, std::function<void()> was)
    {
        m_plan.push_back({m_uhr.monotonMs() + nachMs, std::move(was), false});
    }

    bool vorhanden = true; // the program can be started
    bool laeuft = false;
    int starts = 0;
    int schliessanforderungen = 0;
    int neuGelesen = 0;

private:
    struct Geplant {
        std::int64_t faellig;
        std::function<void()> was;
        bool erledigt;
    };
    FalscheUhr& m_uhr;
    std::vector<Geplant> m_plan;
};

// Internet tariffs in memory, as the tariff database would answer.
class Testdaten final : public Erkennungsdaten {
public:
    struct Provider {
        Land land = Land::Deutschland;
        QStringList einwahlnummern;
        bool mitTelefon = false;
        std::optional<Freikontingent> kontingent;
    };
    // In the order added, as a table returns its rows.
    void providerHinzufuegen(const QString& name, Provider p)
    {
        m_namen << name;
        m_provider[name] = std::move(p);
    }
    std::optional<Fehler> fehler; // every question fails with it
    std::map<QString, QDateTime> letzteEnden;

    Ergebnis<QStringList> providerDesLandes(Land land) override;
    Ergebnis<QStringList> providerMitEinwahlnummer(const QString& nummer) override;
    Ergebnis<QStringList> providerOhneEinwahlnummern() override;
    Ergebnis<bool> enthaeltTelefongebuehren(const QString& provider) override;
    Ergebnis<std::optional<Freikontingent>> freikontingent(const QString& provider) override;
    Ergebnis<std::optional<QDateTime>> letzteVerbindungEnde(const QString& name) override;

private:
    QStringList m_namen;
    std::map<QString, Provider> m_provider;
};

// One user's detection over fakes: settings in a temporary profile, the
// fake clock, scripted boxes and windows, the fake dial-up port, and a
// service tariff tree with the built-in German carrier.
class ErkennungFixture : public ::testing::Test {
protected:
    ErkennungFixture();

    // Settings of the user (prefix applied), as the tests preseed them.
    void setze(Abschnitt abschnitt, const QString& schluessel, const QString& wert);
    QString gelesen(Abschnitt abschnitt, const QString& schluessel) const;
    // Builds the detection; call after changing the context or settings.
    Erkennung& erkennung();
    void tick() { erkennung().ueberwachungsTick(); }
    // What the target dialogs' logic works with, over the same fakes.
    Zielumgebung& zielumgebung();

    TemporaeresProfil profil;
    Einstellungsspeicher speicher;
    QString benutzerschluessel;
    std::unique_ptr<Einstellungen> einstellungen;
    FalscheUhr uhr;
    SkriptDialoge dialoge;
    FalscheWaehlverbindungen waehl;
    Testdaten daten;
    tarife::TarifdatenImSpeicher tarifdaten;
    tarife::Tarifbaum::Einstellungen baumeinstellungen;
    std::unique_ptr<tarife::Tarifbaum> dienstbaum;
    AufzeichnendesDienstfenster fenster;
    SkriptErkennungsfenster erkennungsfenster;
    AufzeichnendeAufzeichnung aufzeichnung;
    Prozesskontext kontext;
    Verbindungskontext verbindung;
    Dienstzustand zustand;

private:
    std::unique_ptr<Erkennung> m_erkennung;
    std::unique_ptr<Zielumgebung> m_zielumgebung;
};

} // namespace tarimon::test
