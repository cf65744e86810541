// The logic of the Euro conversion dialog frmEuroKonvertierung: the currency
// list preselected by country, the backup check box, "Umrechnen" and the
// closing before the end. A conversion is all or nothing: backups first, then
// the amounts and the format marker in one transaction per database; a
// failure or a cancel leaves both databases unconverted and unmarked.
//
//   Offen --umrechnen() ok--> Umgerechnet
//     |  \--umrechnen() failed or warning declined--> Offen
//     \--schliessenAnfragen() confirmed--> Abgebrochen
#pragma once

#include "common/Ergebnis.h"
#include "service/database/Datenbankumgebung.h"

#include <QString>

#include <functional>

namespace tarimon {
class Datenbank;
}

namespace tarimon::datenbank {

class EuroKonvertierung {
public:
    enum class Ausgang { Offen, Umgerechnet, Abgebrochen };

    struct Auftrag {
        // Only the tariff database (the service form's tag "PROVIDER").
        bool nurTarifdatenbank = false;
        // Work done on the connection database in the same transaction as
        // its conversion, before the marker is written (the fields of the
        // format "6.00.02" for a database that does not have them yet).
        std::function<Erfolg(Datenbank&)> imSelbenSchritt;
    };

    EuroKonvertierung(Datenbankumgebung& umgebung, Auftrag auftrag);

    bool nurTarifdatenbank() const { return m_auftrag.nurTarifdatenbank; }
    // The list entries in order; the preselected one is the country's own
    // currency.
    static QStringList eintraege();
    int auswahl() const { return m_auswahl; }
    void waehlen(int index);
    // "Vor der Umrechnung eine Sicherungskopie der bisherigen
    // Verbindungsdatenbank anlegen", set by default.
    bool sicherungskopie() const { return m_sicherungskopie; }
    void sicherungskopieSetzen(bool an) { m_sicherungskopie = an; }

    // "Umrechnen". True when the conversion is done (the report was shown);
    // false when it failed (the reason was shown) or the user went back.
    bool umrechnen();
    // Closing before the end; true when the user confirmed to cancel.
    bool schliessenAnfragen();
    Ausgang ausgang() const { return m_ausgang; }

    static QString sicherungVerbindungsdatenbank(); // file name in the data folder
    static QString sicherungTarifdatenbank();       // file name in the program folder

private:
    Erfolg verbindungsdatenbankUmrechnen(const QString& divisor);
    enum class Tarifschritt { Umgerechnet, Belassen };
    Ergebnis<Tarifschritt> tarifdatenbankUmrechnen(const QString& divisor);
    Erfolg einstellungenUmrechnen(const QString& divisor);

    Datenbankumgebung& m_umgebung;
    Auftrag m_auftrag;
    int m_auswahl = 0;
    bool m_sicherungskopie = true;
    Ausgang m_ausgang = Ausgang::Offen;
};

} // namespace tarimon::datenbank
