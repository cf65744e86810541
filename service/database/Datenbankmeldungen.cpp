// Texts of the database messages.
#include "service/database/Datenbankmeldungen.h"

#include "platform/ports/Dialoge.h"

#include <QDir>
#include <QFileInfo>

namespace tarimon::datenbank {

// Goes through the injected dialogs rather than a message box of its own, so the text from
// fehlerboxText can be checked without showing anything.
void Datenbankmeldungen::fehlerbox(Dialoge& dialoge, const QString& ersteZeile, const Fehler& fehler)
{
    dialoge.fehlermeldung(fehlerboxText(ersteZeile, fehler));
}

// Three lines joined by '\n': the caller's first line, the engine's description, then a fixed
// closing sentence. The error number itself does not appear, unlike the fallback in ursache.
QString Datenbankmeldungen::fehlerboxText(const QString& ersteZeile, const Fehler& fehler)
{
    return ersteZeile + u'\n' + fehler.beschreibung + u'\n' +
           QStringLiteral("Ihre Verbindungsdatenbank ist vermutlich ungültig.");
}

QString Datenbankmeldungen::ursache(const Fehler& fehler, const QString& pfad)
{
    // Both paths use the platform's native separators because they are shown to the user. The
    // folder is the absolute path of the file's parent, so a relative pfad still yields a full
    // folder name.
    const QString datei = QDir::toNativeSeparators(pfad);
    const QString ordner = QDir::toNativeSeparators(QFileInfo(pfad).absolutePath());
    switch (fehler.nummer) {
    case fehlernr::DatenbankNichtGefunden:
        return QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(datei);
    case fehlernr::UnbekanntesFormat:
        return QStringLiteral("Die Datei \"%1\" ist keine Datenbank von Vantor Tarimon, oder sie ist beschädigt "
                              "(zum Beispiel unvollständig kopiert).")
            .arg(datei);
    // Access errors and write protection get the same text naming both the file and its folder,
    // since either may lack the permission.
    case fehlernr::KeinZugriff:
    case fehlernr::Schreibgeschuetzt:
        return QStringLiteral("Vantor Tarimon hat keine Berechtigung, die Datei \"%1\" oder den Ordner \"%2\" zu "
                              "verändern.")
            .arg(datei, ordner);
    // An invalid path is blamed on the folder alone, not on the file.
    case fehlernr::UngueltigerPfad:
        return QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(ordner);
    case fehlernr::DatenbankExistiert:
        return QStringLiteral("Die Datei \"%1\" existiert bereits und wird nicht überschrieben.").arg(datei);
    case fehlernr::DateiGesperrt:
        return QStringLiteral("Die Datei \"%1\" wird gerade von einem anderen Programm verwendet.").arg(datei);
    case fehlernr::UngueltigesKennwort:
        return QStringLiteral("Das Kennwort für die Datei \"%1\" ist nicht gültig.").arg(datei);
    case fehlernr::EinAusgabefehler:
        return QStringLiteral("Beim Schreiben oder Lesen der Datei \"%1\" ist ein Fehler des Datenträgers "
                              "aufgetreten (zum Beispiel ein voller Datenträger).")
            .arg(datei);
    default:
        // Any other error number falls back to the engine's own text with the number appended; the
        // description "Abc" with number 7 gives "Abc (Fehlernummer 7)".
        return QStringLiteral("%1 (Fehlernummer %2)").arg(fehler.beschreibung).arg(fehler.nummer);
    }
}

} // namespace tarimon::datenbank
