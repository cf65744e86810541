// All hooks of the service's subsystems in one stand-in that does nothing and
// reports "none"; a test derives from it and overrides the hooks it watches.
// It converts to the Dienstbausteine the start-up, shutdown and message
// linker take.
#pragma once

#include "service/core/Dienstbausteine.h"

namespace tarimon::test {

// Deriving from all ten hook interfaces lets one object stand for every subsystem; a test
// overrides only the hooks it records or steers, and the rest keep the neutral answers given here.
class LeereBausteine : public Benutzerbaustein,
                       public Datenbankbaustein,
                       public Tarifbaustein,
                       public Erkennungsbaustein,
                       public Aufzeichnungsbaustein,
                       public Budgetbaustein,
                       public Erinnerungsbaustein,
                       public Onlinebaustein,
                       public Modembaustein,
                       public Dialerbaustein {
public:
    // Fills each of the ten subsystem slots with this same object, so a derived test class's
    // overrides are what start-up and shutdown reach.
    operator Dienstbausteine() { return {*this, *this, *this, *this, *this, *this, *this, *this, *this, *this}; }

    // Returning no Anmeldung makes a start run without a logged-in user, which the start-up tests
    // rely on unless they set a login of their own.
    std::optional<Anmeldung> anmelden(const Befehlszeile&) override { return std::nullopt; }
    void abmeldezeitSchreiben(const Prozesskontext&) override {}
    void naechsteAnmeldungFragen() override {}
    bool anmeldungNachVorn() override { return false; }

    Erfolg alteVersionUpgraden(const QString&) override { return {}; }
    // A default Datenbankstand counts as a database already in its format, so start-up carries on
    // past the check.
    Ergebnis<Datenbankstand> datenbankformatPruefen(const Prozesskontext&) override { return Datenbankstand{}; }
    // Both ways of building a database report that nothing was built.
    bool datenbankNeuAnlegen(const Prozesskontext&, bool) override { return false; }
    bool neueDatenbankAnlegen(const QString&) override { return false; }
    Erfolg altesFormatUebernehmen(const Prozesskontext&) override { return {}; }
    Erfolg datenbankKomprimieren(const Prozesskontext&) override { return {}; }
    // No holiday is reported for any date, and no holiday greeting is shown.
    std::optional<QString> feiertagAm(const Prozesskontext&, const QDate&) override { return std::nullopt; }
    std::optional<QString> feiertagsgrussZeigen(const Prozesskontext&, const QString&, const QDate&) override
    {
        return std::nullopt;
    }
    void feiertagslisteNeuAufbauen(const QString&) override {}

    void tarifbaumFuellen() override {}
    QString gewaehlterTarif() const override { return {}; }
    // The one boolean hook here that answers true: the tariff tree claims to have nodes, so code
    // that checks for an empty tree finds it filled.
    bool tarifbaumHatKnoten() const override { return true; }
    void tarifbaumNeuAufbauen() override {}
    // Tariff tree and detection alike.
    void datenbankkennwortUebernehmen() override {}
    void providerlisteAktualisieren() override {}

    void erkennungAufbauen() override {}
    void telefonbuchAuslesen() override {}
    void manuelleVerbindungStarten(const QString&) override {}
    void neuesZielStarten() override {}
    void dfueEintragWaehlen(const QString&) override {}
    void ueberwachungsTick() override {}
    void ueberwachungFortsetzen() override {}
    // Returns the value it is given, for every input.
    int isdnMonitorStarten(int checkIsdnCapi) override { return checkIsdnCapi == 99 ? 99 : checkIsdnCapi; }
    void isdnMonitorBeenden() override {}
    void isdnText(const QString&) override {}
    // Detection reports itself idle.
    bool erkennungBeschaeftigt() const override { return false; }

    void wiederherstellen(const QString&) override {}
    void aufzeichnungBeiSitzungsende(bool) override {}
    // No recording window is reported open.
    bool aufzeichnungsfensterOffen() const override { return false; }
    void kategorienBearbeitet() override {}
    void verbindungTrennen() override {}

    void budgetsLesen() override {}
    void budgetsAktualisieren() override {}
    void budgetverbrauchWiederhergestellt(Geld, Geld) override {}
    void budgetsSichern() override {}
    // Weekly and monthly budget states are empty for any date.
    Budgetstand wochenbudget(const QDate&) override { return {}; }
    Budgetstand monatsbudget(const QDate&) override { return {}; }
    void budgetverbrauchGeaendert(const Budgetstand&, const Budgetstand&) override {}
    void budgetperiodenAbschliessen(const QDate&) override {}

    void erinnerungenAktualisieren() override {}
    void erinnerungenPruefen() override {}
    void erinnerungenSchliessen() override {}

    void bewertungsterminSetzen(const QDate&) override {}
    // No rating is ever due and manual use is reported unavailable.
    bool bewertungFaellig(const QDate&) const override { return false; }
    void minutenaufgaben(bool) override {}
    bool vonHandVerfuegbar() const override { return false; }
    void uhrStellen() override {}
    void updatesPruefen() override {}
    void bewerten() override {}

    // Status port 0 and an unknown carrier state for any modem entry; monitoring is reported as
    // not possible.
    int modemStatusport(const QString&) override { return 0; }
    std::optional<bool> modemTraeger() override { return std::nullopt; }
    bool ueberwachungMoeglich() const override { return false; }

    void dialerwarnungSimulieren() override {}
};

} // namespace tarimon::test
