/*
 * Exports one carrier's tariffs into a tariff file named after the carrier, in a folder the user
 * picks. The folder question and the overwrite question go through Rueckfragen under fixed keys.
 * Each failure ends in one error message through fehlerMelden and a false result: a name that
 * cannot serve as a file name, a failed load or a failed write. The tariffs are read fresh from
 * Carrierbestand, and the Allgemein values handed in replace the stored contact fields before
 * Tarifdatei writes them. A final message says where the file was written.
 */
#include "carrier-tool/Tarifexport.h"

#include "carrier-tool/Pruefungen.h"
#include "service/database/Datenbanklayouts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tarimon::carrier {

namespace {

const QString Titel = QStringLiteral("Carrierwerk");

void fehlerMelden(Rueckfragen& fragen, const QString& beschreibung)
{
    fragen.hinweis(QStringLiteral("Folgender Fehler ist beim Erstellen der Tarifdatei aufgetreten: ") + beschreibung +
                       QStringLiteral(".\r\n\r\nDie Tarife der Telefongesellschaft konnten nicht exportiert werden!"),
                   Meldungssymbol::Fehler, Titel);
}

// Drops trailing slashes but never the last character, so "/" stays "/" and "/home/a//" becomes
// "/home/a". The folder then reads well in the message and compares equal to a desktop path given
// with or without a slash.
QString ohneSchraegstrich(QString ordner)
{
    while (ordner.size() > 1 && ordner.endsWith(u'/'))
        ordner.chop(1);
    return ordner;
}

} // namespace

bool exportieren(Exportumgebung& u, const Carrierzeile& allgemein)
{
    const QString carrier = allgemein.Carriername;
    const auto ordner = u.fragen.ordner(QStringLiteral("Eigenschaften.Exportieren"),
                                        QStringLiteral("Wählen Sie den Ordner, in dem die Tarifdatei für ") + carrier +
                                            QStringLiteral(" erstellt werden soll."),
                                        u.desktop);
    // Without a folder the export ends silently with false.
    if (!ordner)
        return false;
    // The carrier name becomes the file name: a name from an older database
    // with "/" or a leading "." would land outside the folder or hidden.
    if (carrier.contains(u'/') || carrier.startsWith(u'.') || carrier.isEmpty()) {
        fehlerMelden(u.fragen, QStringLiteral("Der Name „%1“ kann nicht als Dateiname verwendet werden").arg(carrier));
        return false;
    }
    const QString dateiname = carrier + QString::fromLatin1(datenbank::TarifdateiEndung);
    // The folder is joined without a separator, so the answer must already end in "/", as in
    // "/ordner/".
    const QString ziel = *ordner + dateiname;
    // Any answer other than Ja returns false without a message.
    if (QFileInfo::exists(ziel)) {
        Meldung m;
        m.text = QStringLiteral("Im angegebenen Ordner existiert bereits eine Tarifdatei für ") + carrier +
                 QStringLiteral("!\nMöchten Sie diese Datei überschreiben?");
        m.titel = Titel;
        m.knoepfe = Knoepfe::JaNein;
        m.symbol = Meldungssymbol::Frage;
        if (u.fragen.frage(QStringLiteral("Eigenschaften.Ueberschreiben"), m) != Antwort::Ja)
            return false;
    }

    auto tarife = u.bestand.tarife(carrier);
    if (!tarife) {
        fehlerMelden(u.fragen, tarife.fehler().beschreibung);
        return false;
    }
    // Only the four contact fields come from the page; name, zones and bands stay as stored, and
    // the values are trimmed so stray blanks never reach the file.
    Carrierzeile& c = tarife->carrier;
    c.Netzkennzahl = allgemein.Netzkennzahl.trimmed();
    c.Servicetelefon = allgemein.Servicetelefon.trimmed();
    c.EMail = allgemein.EMail.trimmed();
    c.Webseite = allgemein.Webseite.trimmed();
    c.Beschreibung.clear(); // the notes are the user's own
    c.Tarifstand = u.heute;
    // The zones by type, as the file of other installations has them.
    std::stable_sort(tarife->zonen.begin(), tarife->zonen.end(),
                     [](const Tarifzone& a, const Tarifzone& b) { return a.Tariftyp < b.Tariftyp; });

    // A failed write reports the writer's own description, and the success message is left out.
    if (auto e = Tarifdatei::schreiben(*tarife, ziel, {}, u.ersetzer); !e) {
        fehlerMelden(u.fragen, e.fehler().beschreibung);
        return false;
    }
    const QString anzeige = ohneSchraegstrich(*ordner);
    // Both sides are made canonical, so "/home/a/Desktop/" and "/home/a/Desktop" both give
    // "/home/a/Desktop" and the text reads "auf dem Desktop". The emptiness check skips the
    // comparison when no desktop folder is known.
    const bool desktop = !u.desktop.isEmpty() && QFileInfo(anzeige).canonicalFilePath() ==
                                                     QFileInfo(ohneSchraegstrich(u.desktop)).canonicalFilePath();
    const QString ort = desktop ? QStringLiteral("auf dem Desktop") : QStringLiteral("im Ordner ") + anzeige;
    const QChar Q = u'"';
    u.fragen.hinweis(QStringLiteral("Eine Tarifdatei für ") + carrier +
                         QStringLiteral(" wurde unter dem Dateinamen '") + dateiname + QStringLiteral("' ") + ort +
                         QStringLiteral(" erstellt.\n\nSie können die erzeugte Datei jetzt z. B. per E-Mail an "
                                        "Bekannte versenden, oder die Datei im Web zum Download für andere Benutzer "
                                        "zur Verfügung stellen.\n\nUm die erzeugte Tarifdatei in Vantor Tarimon zu "
                                        "verwenden, rufen Sie den Assistenten zum Hinzufügen von Telefontarifen auf, "
                                        "und klicken Sie dann auf ") +
                         Q + QStringLiteral("Durchsuchen...") + Q +
                         QStringLiteral(". Geben Sie anschließend den Ordner an, in dem sich die Tarifdatei befindet, "
                                        "um die Tarife in der Datei in Vantor Tarimon zu integrieren."),
                     Meldungssymbol::Information, Titel);
    return true;
}

} // namespace tarimon::carrier
