/*
 * Runs one invocation of the carrier tool from its command line and environment. It sets up the
 * dialog port and the questions, finds the user's databases through global settings, and then
 * opens the carrier store with the user's own settings. It hands callbacks for notification and
 * tariff key renames to whichever path runs: the wizard, the unattended export or the properties
 * editor. Unattended runs report through stderr lines, and every path ends in an exit code.
 */
#include "carrier-tool/programm/Carrierwerk.h"

#include "carrier-tool/Assistent.h"
#include "carrier-tool/Carrierbestand.h"
#include "carrier-tool/Rueckfragen.h"
#include "carrier-tool/Tarifexport.h"
#include "carrier-tool/gui/frmAssistent.h"
#include "carrier-tool/gui/frmEigenschaften.h"
#include "carrier-tool/programm/Benachrichtigung.h"
#include "common/einstellungen/Einstellungen.h"
#include "platform/endpunkte/Endpunkt.h"
#include "platform/endpunkte/EndpunktProtokoll.h"
#include "platform/ports/LinuxGebietsschema.h"
#include "platform/ports/Ordner.h"
#include "platform/ports/QtDialoge.h"
#include "service/database/Benutzerverzeichnis.h"
#include "service/database/Datenbanklayouts.h"
#include "service/detection/Verbindungsziele.h"

#include <QDate>
#include <QStandardPaths>

#include <cstdio>

namespace tarimon::carrier {

namespace {

// Writes one UTF-8 line to stderr, the channel unattended runs report through.
void zeile(const QString& text)
{
    std::fputs((text + u'\n').toUtf8().constData(), stderr);
}

} // namespace

Carrierwerk::Carrierwerk(Befehlszeile befehlszeile, bool unbeaufsichtigt, QProcessEnvironment umgebung)
    : m_zeile(std::move(befehlszeile)), m_unbeaufsichtigt(unbeaufsichtigt), m_umgebung(std::move(umgebung))
{
}

int Carrierwerk::ausfuehren()
{
    QtDialoge dialoge(nullptr, m_unbeaufsichtigt);
    std::optional<Antwortdatei> antworten;
    // If the file named in TARIMON_ANTWORTDATEI cannot be read, the run reports it and goes on
    // with no answers, so antworten stays empty.
    if (const QString pfad = m_umgebung.value(QStringLiteral("TARIMON_ANTWORTDATEI")); !pfad.isEmpty()) {
        QString fehler;
        antworten = Antwortdatei::lesen(pfad, &fehler);
        if (!antworten)
            zeile(QStringLiteral("Carrierwerk: ") + fehler);
    }
    Rueckfragen fragen(dialoge, std::move(antworten));

    const Ordner ordner(m_umgebung);
    const LinuxGebietsschema gebietsschema(m_umgebung);
    const Land land = gebietsschema.land();
    const Einstellungen::Umgebung eu{ordner.datenordner(), QLocale(), land};
    // Global settings, read with an empty user key, only serve to find the user directory; the
    // user's settings follow once his key is known.
    Einstellungen global(Einstellungsspeicher(ordner.einstellungsdatei()), QString(), eu);
    const datenbank::Benutzerverzeichnis verzeichnis(
        ordner.datenordner() + QString::fromLatin1(datenbank::Benutzerdatei), global);
    const auto ort = verzeichnis.ort(m_zeile.benutzer);
    // Without the user's place there is no database to open, so the run ends with exit code 2
    // after the error box.
    if (!ort) {
        fragen.hinweis(QStringLiteral("Es ist folgender Fehler aufgetreten:\n") + ort.fehler().beschreibung +
                           QStringLiteral("   (Fehlernummer: ") + QString::number(ort.fehler().nummer) + u')',
                       Meldungssymbol::Fehler, QStringLiteral("Carrierwerk"));
        return 2;
    }
    Einstellungen einstellungen(Einstellungsspeicher(ordner.einstellungsdatei()), ort->benutzerschluessel, eu);
    Carrierbestand bestand(ort->verbindungsdatenbank, ort->verbindung);
    const Benachrichtigung benachrichtigung(ordner.laufzeitordner(), m_zeile.hWnd);
    // Sends the refresh and, when unattended, logs whether an endpoint took it or the tariffs wait
    // for the next start.
    const auto benachrichtigen = [&] {
        const QString ziel = benachrichtigung.senden();
        if (m_unbeaufsichtigt)
            zeile(ziel.isEmpty() ? QStringLiteral("Carrierwerk: Kein Vantor Tarimon erreichbar; die Tarife gelten "
                                                  "ab seinem nächsten Start.")
                                 : QStringLiteral("Carrierwerk: TELEFONTARIFE_AKTUALISIEREN an ") + ziel +
                                       QStringLiteral(" gesendet."));
    };
    Verbindungsziele ziele(einstellungen);
    // Forwards a tariff key rename from the editor to the connection targets built on the user
    // settings.
    const auto schluesselwechsel = [&](const QString& alt, const QString& neu) {
        return ziele.tarifschluesselUmbenennen(alt, neu);
    };
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + u'/';

    if (m_zeile.art == Befehlszeile::Art::Assistent) {
        Assistentumgebung au{bestand,
                             einstellungen,
                             fragen,
                             land,
                             ordner.datenordner(),
                             [] { return QDate::currentDate(); },
                             benachrichtigen,
                             {}};
        // Unattended, the editor step logs why it cannot run and reports Abgebrochen; attended, it
        // opens the editor in wizard mode and returns how it was left.
        if (m_unbeaufsichtigt) {
            // Zones and tariff times are typed into the editor; nobody could.
            au.editorOeffnen = [](const QString& carrier) {
                zeile(QStringLiteral("Carrierwerk: Die Tarifzonen und Tarifzeiten von ") + carrier +
                      QStringLiteral(" lassen sich nur am Bildschirm angeben; die Telefongesellschaft wird nicht "
                                     "eingerichtet."));
                return Editorende::Abgebrochen;
            };
        } else {
            au.editorOeffnen = [&](const QString& carrier) {
                // The locals are captured by reference; they outlive the editor because the wizard
                // runs inside this function.
                Editorumgebung umg{bestand, fragen, land, benachrichtigen, schluesselwechsel, desktop};
                frmEigenschaften editor(umg, carrier, true);
                return editor.assistentAusfuehren();
            };
        }
        Assistent assistent(au);
        // Unattended, the wizard is answered through the questions; success logs the final page
        // text and gives 0, failure gives 1.
        if (m_unbeaufsichtigt) {
            const bool ok = assistent.beantworten();
            if (ok)
                zeile(Assistent::Titel + QStringLiteral(": ") + assistent.seitentext());
            return ok ? 0 : 1;
        }
        frmAssistent fenster(assistent);
        fenster.exec();
        return 0;
    }

    // The properties of a carrier.
    if (m_unbeaufsichtigt) {
        // The tariffs are loaded first, so a missing or unreadable carrier ends with code 2 before
        // any export question.
        auto tarife = bestand.tarife(m_zeile.carrier);
        if (!tarife) {
            fragen.hinweis(QStringLiteral("Es ist folgender Fehler aufgetreten:\n") + tarife.fehler().beschreibung +
                               QStringLiteral("   (Fehlernummer: ") + QString::number(tarife.fehler().nummer) + u')',
                           Meldungssymbol::Fehler, QStringLiteral("Carrierwerk"));
            return 2;
        }
        // Only a yes to Eigenschaften.Exportieren exports; otherwise the run ends with 0.
        if (!fragen.antwort(QStringLiteral("Eigenschaften.Exportieren")))
            return 0;
        Exportumgebung xu{bestand, fragen, QDate::currentDate(), desktop, {}};
        return exportieren(xu, tarife->carrier) ? 0 : 1;
    }
    Editorumgebung umg{bestand, fragen, land, benachrichtigen, schluesselwechsel, desktop};
    frmEigenschaften editor(umg, m_zeile.carrier, false);
    // Tarifblick asks an editor of this carrier that is open already to come
    // forward instead of starting another; it finds it under its title. A
    // second editor of the same carrier simply goes without.
    Endpunkt endpunkt(ordner.laufzeitordner());
    (void)endpunkt.lauschenAlsTitel(
        endpunktprotokoll::titelName(QStringLiteral("Eigenschaften von ") + m_zeile.carrier));
    // Brings the editor back from minimised and to the front when asked.
    QObject::connect(&endpunkt, &Endpunkt::wiederherstellenAngefordert, &editor, [&editor] {
        editor.showNormal();
        editor.raise();
        editor.activateWindow();
    });
    return editor.eigenschaftenAusfuehren();
}

} // namespace tarimon::carrier
