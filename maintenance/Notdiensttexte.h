// The words of the maintenance tool: captions, the texts of its windows and
// the messages of its measures, in one place for the windows, the runs
// without a window and the tests.
#pragma once

#include "common/Fehler.h"
#include "common/datenbank/Reparaturbericht.h"

#include <QString>

namespace tarimon::notdienst {

struct Reparaturlauf;

namespace texte {

inline constexpr const char* Titel = "Vantor Tarimon-Wartungsprogramm";
// Where users find help when the measures did not. The project has no web
// site yet: a placeholder that no one can register, as the package's homepage.
inline constexpr const char* Supportadresse = "https://tarimon.invalid/support/";

// The start window.
QString willkommen();
QString einfuehrung();
QString weiterHinweis();
QString dienstLaeuft();
QString dienstLaeuftNoch(); // the heading, in red, at the second press
QString dienstBeendenKnopf();
QString dienstNichtBeendet();

// The maintenance window.
QString auswahl();
struct Gruppe {
    QString titel;
    QString knopf;
    QString informationen;
};
Gruppe reparaturGruppe();
Gruppe modemGruppe();
Gruppe zieleGruppe();
Gruppe allesGruppe();

// The measures.
QString erfolg(int benutzer);
// One line of the report: the rows (and connections) of a repaired file.
QString dateibericht(const QString& benutzer, const Reparaturbericht& bericht);
QString fehlend();
QString keineDatenbank(const Reparaturlauf& lauf);
QString defektAdministrator();
QString defektBenutzer(const QString& benutzer, const QString& datei);
QString umbenannt(const QString& neuerName, bool neustartMoeglich);
QString nichtUmbenannt(const QString& datei, const Fehler& fehler);
QString nichtRepariert(const QString& benutzer, const QString& datei, const Fehler& fehler);
QString benutzerdatenbankUnlesbar(const QString& datei, const Fehler& fehler);
QString dienstLaeuftBeiReparatur();
QString dienstLaeuftWieder();
QString modemAus();
QString zieleFrage();
QString allesFrage();
QString allesErledigt();
QString abschied();

} // namespace texte
} // namespace tarimon::notdienst
