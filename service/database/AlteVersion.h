// The upgrade of an installation of the old generation (AlteVersionUpgraden):
// the connection database files "Tarimon300.mdb" to "Tarimon510.mdb" are
// converted step by step into "Tarimon530.mdb", missing files are asked for,
// the old settings adjusted, and `Version` finally becomes "6.00".
//
//   A: Tarimon300 -> Tarimon400   Internet tariff tables, telephone share
//   B: Tarimon400 -> Tarimon500   telephone companies, Dauer/Tarifzone rebuilt
//   C: Tarimon500 -> Tarimon510   categories
//   D: Tarimon510 -> Tarimon530   extended Internet tariff fields
//
// Each step changes its file in one transaction and only then renames it to
// its output name: a step that fails or is cut off leaves its input intact.
#pragma once

#include "common/Ergebnis.h"
#include "service/database/Datenbankumgebung.h"

#include <QString>

namespace tarimon::datenbank {

class Fortschrittsanzeige;

class AlteVersion {
public:
    // `programmversion`: major "." minor with two digits ("7.00").
    AlteVersion(Datenbankumgebung& umgebung, Fortschrittsanzeige& fortschritt, QString programmversion);

    // Runs the chain for the stored `Version` (below "5.30", or "Upgrade
    // from Version 3.x" / "4.0" for a connection database found in an old
    // format). An error means the service ends: the user cancelled, or the
    // upgrade could not be completed and the user declined a new database
    // (the final message was shown).
    Erfolg AlteVersionUpgraden(const QString& version);

    // The connection database turned out to be of the old generation: it
    // becomes `alterName` ("Tarimon300.mdb"), replacing a file of that name,
    // so that the chain starts from it.
    static Erfolg altesFormatUebernehmen(const Datenbankumgebung& umgebung,
                                         const QString& alterName = QStringLiteral("Tarimon300.mdb"));

private:
    enum class Schritt { A, B, C, D };
    enum class Ausgang { Weiter, NeueDatenbank, Beenden };

    Ausgang schrittAusfuehren(Schritt schritt);
    Ausgang dateiBeschaffen(Schritt schritt);
    Ausgang neueDatenbank();
    Erfolg arbeiten(Schritt schritt, const QString& pfad);
    void einstellungenVorher(const QString& version);
    void einstellungenNachher(const QString& version);
    void abschliessen();
    void tOnlineUmbenennen();

    Datenbankumgebung& m_umgebung;
    Fortschrittsanzeige& m_fortschritt;
    QString m_programmversion;
};

} // namespace tarimon::datenbank
