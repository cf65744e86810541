// The start-up's format check of the connection database (DBVersionPruefen):
// reads TRVersion and NextProviderVote, brings an older format step by step
// to "6.00.04" with the Euro conversion where the country needs it, and
// rebuilds a missing tariff database; the format check of the tariff database
// before its tariffs are read; and the compaction of the connection database.
// A file of a newer program is read but never changed.
#pragma once

#include "common/Ergebnis.h"
#include "service/database/Datenbankumgebung.h"

#include <QDate>

namespace tarimon::datenbank {

class Eurofenster;
class Fortschrittsanzeige;

class Formatpruefung {
public:
    struct Startergebnis {
        QDate naechsteProviderBewertung; // dNaechsteProviderBewertung
        // The Euro conversion was cancelled: the message was shown, the
        // service ends.
        bool beenden = false;
    };
    enum class Tarifergebnis { InOrdnung, EuroAbgebrochen };

    Formatpruefung(Datenbankumgebung& umgebung, Eurofenster& eurofenster, Fortschrittsanzeige& fortschritt);

    // Errors are the start-up's: 3024 missing file, 3343 foreign or damaged
    // file, 3031 wrong password, 3078 "... 'Provider'" for a file of the old
    // generation, 3270 for a file without format marker.
    Ergebnis<Startergebnis> DBVersionPruefen();

    // Before the tariffs are read: the Euro conversion of the tariff
    // database where it is due, then its data-volume step.
    Ergebnis<Tarifergebnis> TarifdatenbankPruefen();

    // Compacts the connection database through "VerbindungenKompr.MDB"; the
    // file in use is replaced only by a complete copy.
    Erfolg VerbindungsdatenbankKomprimieren();

private:
    bool euroUmrechnen(bool nurTarifdatenbank, bool mitErweiterung);
    bool schritteAusfuehren(const QString& version);

    Datenbankumgebung& m_umgebung;
    Eurofenster& m_eurofenster;
    Fortschrittsanzeige& m_fortschritt;
};

} // namespace tarimon::datenbank
