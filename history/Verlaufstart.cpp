/*
 * Builds the settings that a history process needs. Shared settings, read with an empty user key,
 * lead to the user directory, which names the user's connection database and its connect string. A
 * file given on the command line takes the place of that database but keeps the user's connect
 * string. The file must exist. The money format comes from the locale, while the decimal places
 * and the start day of the billing period come from the user's own settings.
 */
#include "history/Verlaufstart.h"

#include "common/Fehler.h"
#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "platform/ports/LinuxGebietsschema.h"
#include "platform/ports/Ordner.h"
#include "service/database/Benutzerverzeichnis.h"
#include "service/database/Datenbanklayouts.h"

#include <QFileInfo>

namespace tarimon::verlauf {

Ergebnis<Verlaufsort> verlaufsortFinden(const QProcessEnvironment& umgebung, const QString& benutzer,
                                        const QString& datenbank)
{
    const Ordner ordner(umgebung);
    const LinuxGebietsschema gebiet(umgebung);
    Einstellungsspeicher speicher(ordner.einstellungsdatei());
    const Einstellungen::Umgebung u{ordner.datenordner(), QLocale(), gebiet.land()};
    // These shared settings serve only to locate the user directory; the user's own values are
    // read afterwards with the user's key.
    const Einstellungen gemeinsam(speicher, QString(), u);
    const datenbank::Benutzerverzeichnis verzeichnis(
        ordner.datenordner() + QString::fromLatin1(datenbank::Benutzerdatei), gemeinsam);
    auto ort = verzeichnis.ort(benutzer);
    if (!ort)
        return ort.fehler();

    Verlaufsort v;
    // A relative path on the command line is made absolute against the current directory.
    v.datenbank = datenbank.isEmpty() ? ort->verbindungsdatenbank : QFileInfo(datenbank).absoluteFilePath();
    v.verbindung = ort->verbindung;
    // The check runs before anything opens the file.
    if (!QFileInfo::exists(v.datenbank))
        return Fehler{fehlernr::DatenbankNichtGefunden,
                      QStringLiteral("Die Verbindungsdatenbank „%1“ gibt es nicht. Sie entsteht, wenn Vantor Tarimon "
                                     "zum ersten Mal startet.")
                          .arg(v.datenbank)};
    v.waehrung = gebiet.waehrungsformat();
    const Einstellungen einstellungen(speicher, ort->benutzerschluessel, u);
    // When no decimal count is stored, the count of the locale's money format is used.
    v.nachkommastellen = einstellungen.leseWaehrungsstellen().value_or(v.waehrung.nachkommastellen);
    const auto typ = einstellungen.leseZahl(Schluessel::MBudgetTyp);
    const auto start = einstellungen.leseDatum(Schluessel::MBudgetStart);
    // Any failed read, any type other than 1 or a missing start date leaves the start day at 1.
    if (typ.ok() && *typ == 1 && start.ok() && start->has_value())
        v.abrechnungstag = (*start)->day();
    return v;
}

} // namespace tarimon::verlauf
