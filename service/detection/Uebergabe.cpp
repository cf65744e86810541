// Tariff selection and hand-over to the recording.
#include "service/detection/Uebergabe.h"

#include "platform/ports/Dialoge.h"
#include "service/detection/Aufzeichnungsstart.h"

namespace tarimon::uebergabe {

QString ungueltigerTarifMeldung()
{
    return QStringLiteral(
        "In Ihren Verbindungszielen ist ein ungültiger Tarif für die laufende Verbindung angegeben! Bitte öffnen Sie "
        "daher Ihre Verbindungsziele im Vantor Tarimon-Startfenster und weisen Sie dort der betroffenen Verbindung "
        "einen neuen, korrekten Tarif zu.\nTritt auch hier ein Laufzeitfehler auf, dann entfernen Sie die betreffende "
        "Verbindung aus den Verbindungszielen, und legen Sie diese danach nochmals als neues Verbindungsziel an.");
}

// The selection is tried first and judged afterwards: success means the tree's selected key now
// equals the requested path. A path the tree cannot find leaves the previous key, the comparison
// fails, and the user gets the error box.
bool tarifWaehlen(Erkennungsumgebung& umgebung, const QString& tarif)
{
    umgebung.dienstbaum.SelectInTarifTree(tarif);
    if (tarif.isEmpty() || umgebung.dienstbaum.ausgewaehlterSchluessel() == tarif)
        return true;
    umgebung.dialoge.fehlermeldung(ungueltigerTarifMeldung());
    return false;
}

bool oeffnen(Erkennungsumgebung& umgebung, const QString& internettarif, const QDateTime& beginn,
             std::int64_t beginnMonotonMs)
{
    Aufzeichnungsuebergabe u;
    // The tree's current selection is what gets recorded, so `tarifWaehlen` must run first for the
    // target's tariff to reach the recording. With no selected node the zone stays empty.
    u.tarifschluessel = umgebung.dienstbaum.ausgewaehlterSchluessel();
    if (const tarife::Tarifknoten* knoten = umgebung.dienstbaum.auswahl())
        u.tarifzone = knoten->text;
    u.internettarif = internettarif;
    u.beginn = beginn;
    u.beginnMonotonMs = beginnMonotonMs;
    // The connection start goes into the shared connection context before the hook runs, so the
    // hook sees it there. The result is the hook's own.
    umgebung.verbindung.verbindungsbeginn = beginn;
    return umgebung.aufzeichnung.aufzeichnungOeffnen(u, umgebung.verbindung);
}

} // namespace tarimon::uebergabe
