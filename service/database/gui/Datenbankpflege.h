// The database subsystem as the counter service joins it: the format checks
// and upgrades of the connection and tariff databases with their progress
// and Euro windows, new databases, compaction, the holiday list and the
// holiday greeting, always for the user the service runs for now.
#pragma once

#include "service/core/Benutzereinstellungen.h"
#include "service/core/Prozesskontext.h"
#include "service/core/bausteine/Datenbankbaustein.h"
#include "service/database/Datenbankumgebung.h"
#include "service/database/gui/QtEurofenster.h"
#include "service/database/gui/frmUpdate.h"

#include <functional>
#include <memory>

namespace tarimon {

class Dialoge;
class Uhr;

namespace datenbank {

class Datenbankpflege final : public Datenbankbaustein {
public:
    // `nachAltemUpgrade` runs after the upgrade chain of an installation of
    // the old generation brought its settings over (the connection targets
    // then take the new tariff names).
    Datenbankpflege(Benutzereinstellungen& einstellungen, const Prozesskontext& kontext, Dialoge& dialoge,
                    const Uhr& uhr, std::function<void()> nachAltemUpgrade);
    ~Datenbankpflege() override;

    Erfolg alteVersionUpgraden(const QString& version) override;
    Ergebnis<Datenbankstand> datenbankformatPruefen(const Prozesskontext& kontext) override;
    bool datenbankNeuAnlegen(const Prozesskontext& kontext, bool nachfragen) override;
    bool neueDatenbankAnlegen(const QString& pfad) override;
    Erfolg altesFormatUebernehmen(const Prozesskontext& kontext) override;
    Erfolg datenbankKomprimieren(const Prozesskontext& kontext) override;
    std::optional<QString> feiertagAm(const Prozesskontext& kontext, const QDate& tag) override;
    std::optional<QString> feiertagsgrussZeigen(const Prozesskontext& kontext, const QString& feiertag,
                                                const QDate& tag) override;
    void feiertagslisteNeuAufbauen(const QString& datenbank) override;

    // Whether the tariff database is in the current format, converted now
    // if needed; false when the user cancelled its conversion or it failed.
    bool tarifdatenbankBereit();
    // The database work's view of the service: the logged-in user's files,
    // connect string and settings.
    Datenbankumgebung umgebung(const Prozesskontext& kontext);
    // The budgets recount their consumption after an upgrade or the Euro
    // conversion changed the connections.
    void budgetsAktualisierenMit(std::function<void()> aktualisieren)
    {
        m_budgetsAktualisieren = std::move(aktualisieren);
    }

private:
    // The progress window of the conversions and upgrades.
    frmUpdate& fortschritt();

    Benutzereinstellungen& m_einstellungen;
    const Prozesskontext& m_kontext;
    Dialoge& m_dialoge;
    const Uhr& m_uhr;
    std::function<void()> m_nachAltemUpgrade;
    std::function<void()> m_budgetsAktualisieren;
    QtEurofenster m_eurofenster;
    std::unique_ptr<frmUpdate> m_fortschritt;
};

} // namespace datenbank
} // namespace tarimon
