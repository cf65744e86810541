/*
 * Runs a step-by-step wizard that adds a carrier's tariffs, going from Willkommen to Auswahl, then
 * either Bereit or Name and Erklaerung, and ending on Fertig. Each call to weiter hands the
 * current page to a check that changes m_seite only when it succeeds. Failures are reported
 * through m_u.fragen or datenbankfehler and leave the page where it is. The environment m_u
 * supplies the tariff store, the settings, the dialogs, the editor callback and the notification.
 * beantworten drives the same pages without a user, from the answers in an answer file, and
 * m_beendet marks that the wizard has ended.
 */
#include "carrier-tool/Assistent.h"

#include "carrier-tool/Pruefungen.h"
#include "carrier-tool/Tarifdatei.h"
#include "common/einstellungen/Einstellungen.h"
#include "service/database/Dateiersatz.h"
#include "service/database/Datenbanklayouts.h"
#include "service/database/Euroumrechnung.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace tarimon::carrier {

namespace {

// The quote character that wraps button and page names inside the page texts.
const QChar Q = u'"';

Meldung meldung(const QString& text, Knoepfe knoepfe = Knoepfe::Ok, Meldungssymbol symbol = Meldungssymbol::Keins)
{
    Meldung m;
    m.text = text;
    m.titel = Assistent::Titel;
    m.knoepfe = knoepfe;
    m.symbol = symbol;
    return m;
}

QString ungueltigeDatei(const QString& name)
{
    return QStringLiteral("Die Tarifdatei für die Telefongesellschaft '") + name +
           QStringLiteral("' ist ungültig und kann nicht verwendet werden! Die Datei liegt in einem ungültigen Format "
                          "vor oder ist defekt.");
}

} // namespace

// Austria gets Schilling and every other country gets DM; importieren never asks for Schweiz.
QString euroFrage(const QString& carrier, Land land)
{
    return QStringLiteral("Die Tarifdatei für ") + carrier + QStringLiteral(" enthält noch Tarife auf ") +
           (land == Land::Oesterreich ? QStringLiteral("Schilling") : QStringLiteral("DM")) +
           QStringLiteral("-Basis. Sollen die Tarife bei der Übernahme in Vantor Tarimon 2004 automatisch in Euro "
                          "umgerechnet werden?");
}

Assistent::Assistent(Assistentumgebung umgebung) : m_u(std::move(umgebung))
{
}

QString Assistent::eingebauterName() const
{
    switch (m_u.land) {
    case Land::Oesterreich:
        return QStringLiteral("PTA (Telekom Austria)");
    case Land::Schweiz:
        return QStringLiteral("swisscom");
    case Land::Deutschland:
        break;
    }
    // Deutschland and any value the switch does not return for get the German name.
    return QStringLiteral("Deutsche Telekom");
}

QString Assistent::dateipfad(const QString& name) const
{
    // The folder and name are joined without a separator, so datenordner must already end with
    // one; the copy target at 733 relies on the same thing.
    return m_u.datenordner + name + QString::fromLatin1(datenbank::TarifdateiEndung);
}

QString Assistent::seitentext() const
{
    switch (m_seite) {
    case Seite::Bereit:
        return QStringLiteral("Vantor Tarimon ist bereit, die Telefontarife von ") + m_carrier +
               QStringLiteral(" hinzuzufügen.\n\nKlicken Sie auf ") + Q + QStringLiteral("Fertig stellen") + Q +
               QStringLiteral(", um den Vorgang abzuschließen.");
    case Seite::Fertig:
        return QStringLiteral("Die Telefontarife von ") + m_carrier +
               QStringLiteral(" wurden erfolgreich in Vantor Tarimon eingerichtet! Sie können von nun an auch diese "
                              "Tarife mit Vantor Tarimon berechnen lassen.\n\nWechseln Sie nach dem Schließen des "
                              "Assistenten zu ") +
               Q + QStringLiteral("Verbindungsziele") + Q +
               QStringLiteral(", wenn Sie die neu hinzugefügten Tarife einem Ihrer Verbindungsziele zuordnen möchten.");
    case Seite::Erklaerung: {
        const QString& n = m_carrier;
        return QStringLiteral("Bevor Sie ") + n +
               QStringLiteral(" als Telefongesellschaft in Vantor Tarimon nutzen können, müssen Sie Vantor Tarimon die "
                              "Gebührenstruktur von ") +
               n +
               QStringLiteral(" mitteilen. In der Regel besteht die Gebührenstruktur einer Telefongesellschaft aus "
                              "folgenden zwei Teilen: \n\n· Tarifzonen bestimmen, welcher Entfernungstarif für "
                              "einzelne Verbindungsziele gilt. \n· Tarifzeiten legen fest, welche Gebühren abhängig "
                              "von der Tageszeit, zu der die Verbindung hergestellt wird, berechnet werden.\n\nSie "
                              "sollten alle Tarifzonen und Tarifzeiten der Telefongesellschaft in Vantor Tarimon "
                              "angeben, damit Vantor Tarimon Ihre Telefongebühren vollständig ermitteln kann.\n\n"
                              "Klicken Sie auf ") +
               Q + QStringLiteral("Weiter") + Q + QStringLiteral(", um jetzt die Gebührenstruktur von ") + n +
               QStringLiteral(" festzulegen.");
    }
    case Seite::Willkommen:
    case Seite::Auswahl:
    case Seite::Name:
        break;
    }
    // Willkommen, Auswahl and Name have no text of their own and give an empty string.
    return {};
}

QString Assistent::weiterText() const
{
    if (m_seite == Seite::Bereit)
        return QStringLiteral("Fertig stellen");
    if (m_seite == Seite::Fertig)
        return m_u.land == Land::Schweiz ? QStringLiteral("Schliessen") : QStringLiteral("Schließen");
    return QStringLiteral("Weiter >");
}

bool Assistent::zurueckMoeglich() const
{
    // Back is possible on every page except the first and the last.
    return m_seite != Seite::Willkommen && m_seite != Seite::Fertig;
}

// Builds the list from the offered tariff files, optionally the built-in carrier, and always the
// not-listed entry, all sorted by locale. If the names cannot be read, the list stays empty and
// m_auswahl keeps its old value.
void Assistent::listeFuellen()
{
    m_eintraege.clear();
    const auto vorhandene = m_u.bestand.carriernamen();
    if (!vorhandene) {
        datenbankfehler(vorhandene.fehler());
        return;
    }
    for (const QString& name : angeboteneTarifdateien(m_u.datenordner, *vorhandene)) {
        Eintrag e{name};
        // The prefix is only shown; a file that cannot be read is refused
        // when it is chosen, with the reason.
        if (auto inhalt = Tarifdatei::lesen(dateipfad(name)))
            e.netzkennzahl = inhalt->tarife.carrier.Netzkennzahl;
        m_eintraege.push_back(e);
    }
    // The built-in carrier is offered only while HideTelecom is set, and a missing setting counts
    // as false; importing it clears the switch.
    if (m_u.einstellungen.leseSchalter(Schluessel::HideTelecom).wertOder(false)) {
        Eintrag e{eingebauterName()};
        e.eingebaut = true;
        if (m_u.land == Land::Deutschland)
            e.netzkennzahl = QStringLiteral("01033");
        m_eintraege.push_back(e);
    }
    Eintrag keiner{NichtAufgefuehrt};
    keiner.nichtAufgefuehrt = true;
    m_eintraege.push_back(keiner);
    std::sort(m_eintraege.begin(), m_eintraege.end(),
              [](const Eintrag& a, const Eintrag& b) { return a.name.localeAwareCompare(b.name) < 0; });
    // front() always has an entry, because the not-listed entry is added before sorting; after
    // sorting, the first name in locale order is preselected.
    m_auswahl = m_eintraege.front().name;
}

bool Assistent::waehlen(const QString& name)
{
    for (const Eintrag& e : m_eintraege) {
        // The match ignores case, but m_auswahl stores the entry's own spelling, so the exact
        // comparisons in auswahlPruefen and importieren find it.
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            m_auswahl = e.name;
            return true;
        }
    }
    return false;
}

void Assistent::durchsuchen()
{
    const QString titel = QStringLiteral("Wählen Sie den Ordner, in dem sich die Tarifdatei der Telefongesellschaft "
                                         "für Vantor Tarimon befindet.");
    // When the folder comes from the answer file, a refused folder ends the search instead of
    // asking again, since the same answer would come back every time.
    const bool ausDatei = m_u.fragen.antwort(QStringLiteral("Assistent.Ordner")).has_value();
    for (;;) {
        const auto ordner = m_u.fragen.ordner(QStringLiteral("Assistent.Ordner"), titel, QDir::homePath());
        if (!ordner)
            return;
        const QString endung = QString::fromLatin1(datenbank::TarifdateiEndung);
        const QDir quelle(*ordner);
        QString fehler;
        QFileInfoList dateien;
        // A missing folder sets fehler and leaves dateien empty, so the no-files hint at 719 is
        // skipped and the error hint is shown instead.
        if (!quelle.exists())
            fehler = QStringLiteral("Der Ordner %1 existiert nicht").arg(*ordner);
        else
            dateien = quelle.entryInfoList({u'*' + endung}, QDir::Files);
        if (fehler.isEmpty() && dateien.isEmpty()) {
            m_u.fragen.hinweis(QStringLiteral("Im gewählten Ordner ") + *ordner +
                                   QStringLiteral(" wurden keine Telefontarifdateien für Vantor Tarimon gefunden! "
                                                  "Bitte wählen Sie einen anderen Ordner aus."),
                               Meldungssymbol::Information, Titel);
            if (ausDatei)
                return;
            continue;
        }
        // Choosing the data folder itself copies nothing and only refills the list.
        const bool schonHier = QFileInfo(*ordner).canonicalFilePath() == QFileInfo(m_u.datenordner).canonicalFilePath();
        for (const QFileInfo& datei : dateien) {
            // The first failure stops the copying, and files already copied stay in place.
            if (!fehler.isEmpty() || schonHier)
                break;
            // A newer file of the same name replaces the older one in one step.
            const QString ziel = m_u.datenordner + datei.fileName();
            // Each file is first copied to a temporary path and then replaces the target, so a
            // failed copy never leaves a half-written tariff file under the real name.
            const QString zwischen = datenbank::Dateiersatz::zwischenpfad(ziel);
            auto e = datenbank::Dateiersatz::dateiKopieren(datei.absoluteFilePath(), zwischen);
            if (e)
                e = datenbank::Dateiersatz::ersetzen(zwischen, ziel);
            if (!e) {
                // Only the temporary file of the failing step is removed.
                QFile::remove(zwischen);
                fehler = e.fehler().beschreibung;
            }
        }
        if (!fehler.isEmpty()) {
            m_u.fragen.hinweis(QStringLiteral("Folgender Fehler ist bei der Suche nach Tarifdateien aufgetreten:\n") +
                                   fehler + QStringLiteral(".\n\nBitte wiederholen Sie den Vorgang."),
                               Meldungssymbol::Fehler, Titel);
            if (ausDatei)
                return;
            continue;
        }
        // Refilling the list brings the copied files into the choice.
        listeFuellen();
        return;
    }
}

std::optional<Tarifdateiinhalt> Assistent::dateiLesen(const QString& name)
{
    auto inhalt = Tarifdatei::lesen(dateipfad(name));
    if (inhalt)
        return std::move(*inhalt);
    // A file in an unknown format gets the invalid-file hint; any other read error is reported as
    // a database error.
    if (inhalt.fehlernummer() == fehlernr::UnbekanntesFormat)
        m_u.fragen.hinweis(ungueltigeDatei(name), Meldungssymbol::Fehler, Titel);
    else
        datenbankfehler(inhalt.fehler());
    return std::nullopt;
}

// Dispatches on the current page; the handlers decide whether the page moves on.
void Assistent::weiter()
{
    switch (m_seite) {
    case Seite::Willkommen:
        m_seite = Seite::Auswahl;
        listeFuellen();
        return;
    case Seite::Auswahl:
        auswahlPruefen();
        return;
    case Seite::Bereit:
        importieren();
        return;
    case Seite::Name:
        nameBestaetigen();
        return;
    case Seite::Erklaerung:
        carrierEinrichten();
        return;
    case Seite::Fertig:
        m_beendet = true;
        return;
    }
}

void Assistent::auswahlPruefen()
{
    const auto eintrag =
        std::find_if(m_eintraege.begin(), m_eintraege.end(), [&](const Eintrag& e) { return e.name == m_auswahl; });
    // A selection that is not in the list does nothing, and the page stays on Auswahl.
    if (eintrag == m_eintraege.end())
        return;
    if (eintrag->nichtAufgefuehrt) {
        m_seite = Seite::Name;
        return;
    }
    if (eintrag->eingebaut) {
        m_carrier = eintrag->name;
        m_seite = Seite::Bereit;
        return;
    }
    // The name that counts is the one the file carries: it is what the
    // import writes, whatever the file is called.
    const auto inhalt = dateiLesen(eintrag->name);
    if (!inhalt)
        return;
    const auto vorhandene = m_u.bestand.carriernamen();
    if (!vorhandene) {
        datenbankfehler(vorhandene.fehler());
        return;
    }
    const QString name = inhalt->tarife.carrier.Carriername.trimmed();
    // A refused name shows the reason and keeps the wizard on Auswahl.
    if (const auto f = neuerCarrierFehler(name, *vorhandene)) {
        m_u.fragen.hinweis(*f, Meldungssymbol::Information, Titel);
        return;
    }
    m_carrier = name;
    m_seite = Seite::Bereit;
}

void Assistent::importieren()
{
    const auto eintrag =
        std::find_if(m_eintraege.begin(), m_eintraege.end(), [&](const Eintrag& e) { return e.name == m_auswahl; });
    if (eintrag == m_eintraege.end())
        return;
    if (eintrag->eingebaut) {
        if (auto e = m_u.einstellungen.schreibeSchalter(Schluessel::HideTelecom, false); !e) {
            datenbankfehler(e.fehler());
            return;
        }
        fertig(eintrag->name);
        return;
    }
    const auto inhalt = dateiLesen(eintrag->name);
    if (!inhalt)
        return;
    double divisor = 1.0;
    // Swiss tariffs are never converted. Declining the question keeps the divisor at 1.0, so the
    // values are imported unchanged.
    if (m_u.land != Land::Schweiz && !inhalt->inEuro()) {
        Meldung m = meldung(euroFrage(m_carrier, m_u.land), Knoepfe::JaNein, Meldungssymbol::Frage);
        if (m_u.fragen.frage(QStringLiteral("Assistent.Euro"), m) == Antwort::Ja) {
            const auto waehrungen = datenbank::Euroumrechnung::waehrungen();
            // The divisor is read as text from the currency table, indexed by the Land value.
            divisor = QString::fromLatin1(waehrungen[static_cast<std::size_t>(m_u.land)].divisor).toDouble();
        }
    }
    if (auto e = m_u.bestand.importieren(inhalt->tarife, divisor); !e) {
        // Error number 0 carries a message for the user rather than a database fault, so it is
        // shown as information.
        if (e.fehler().nummer == 0)
            m_u.fragen.hinweis(e.fehler().beschreibung, Meldungssymbol::Information, Titel);
        else
            datenbankfehler(e.fehler());
        return;
    }
    // The finished page names the carrier the file carries, trimmed the same way auswahlPruefen
    // did.
    fertig(inhalt->tarife.carrier.Carriername.trimmed());
}

void Assistent::nameBestaetigen()
{
    const QString name = m_name.trimmed();
    const auto vorhandene = m_u.bestand.carriernamen();
    if (!vorhandene) {
        datenbankfehler(vorhandene.fehler());
        return;
    }
    if (const auto f = neuerCarrierFehler(name, *vorhandene)) {
        m_u.fragen.hinweis(*f, Meldungssymbol::Information, Titel);
        return;
    }
    m_carrier = name;
    m_seite = Seite::Erklaerung;
}

void Assistent::carrierEinrichten()
{
    // The carrier must exist before the editor opens, since the editor works on it by name.
    if (auto e = m_u.bestand.carrierAnlegen(m_carrier, m_u.heute()); !e) {
        datenbankfehler(e.fehler());
        return;
    }
    // Without an editor callback, the result counts as cancelled, which removes the carrier and
    // ends the wizard.
    const Editorende ende = m_u.editorOeffnen ? m_u.editorOeffnen(m_carrier) : Editorende::Abgebrochen;
    if (ende == Editorende::Fertig) {
        (void)m_u.einstellungen.schreibeDatum(Schluessel::LastTarifCheck, m_u.heute().addDays(-10));
        fertig(m_carrier);
        return;
    }
    // Going back or cancelling leaves nothing of the carrier behind.
    if (auto e = m_u.bestand.carrierEntfernen(m_carrier); !e)
        datenbankfehler(e.fehler());
    // Any end other than Fertig or Abgebrochen removes the carrier but leaves the page on
    // Erklaerung.
    if (ende == Editorende::Abgebrochen)
        m_beendet = true;
}

// The page is set before the notification, so a listener already sees Fertig.
void Assistent::fertig(const QString& carrier)
{
    m_carrier = carrier;
    m_seite = Seite::Fertig;
    if (m_u.benachrichtigen)
        m_u.benachrichtigen();
}

void Assistent::zurueck()
{
    switch (m_seite) {
    case Seite::Auswahl:
        // Dropping the list makes the next weiter from Willkommen build it afresh.
        m_eintraege.clear();
        m_seite = Seite::Willkommen;
        return;
    case Seite::Bereit:
    case Seite::Name:
        m_seite = Seite::Auswahl;
        return;
    case Seite::Erklaerung:
        m_seite = Seite::Name;
        return;
    case Seite::Willkommen:
    case Seite::Fertig:
        return;
    }
}

bool Assistent::abbrechen()
{
    // Only pages with a pending choice or a created carrier ask for confirmation, and the default
    // answer is No. An unconfirmed cancel returns false and changes nothing.
    if (m_seite == Seite::Bereit || m_seite == Seite::Name || m_seite == Seite::Erklaerung) {
        Meldung m = meldung(QStringLiteral("Das Hinzufügen der Telefontarife ist noch nicht abgeschlossen! Wenn Sie "
                                           "jetzt abbrechen, können Sie die Tarife der Telefongesellschaft nicht in "
                                           "Vantor Tarimon nutzen.\n\nMöchten Sie die dennoch abbrechen?"),
                            Knoepfe::JaNein, Meldungssymbol::Frage);
        m.vorgabe = Antwort::Nein;
        if (m_u.fragen.frage(QStringLiteral("Assistent.Abbrechen"), m) != Antwort::Ja)
            return false;
    }
    m_beendet = true;
    return true;
}

void Assistent::datenbankfehler(const Fehler& fehler)
{
    // A missing database ends the wizard, because no step can succeed without it. Other errors are
    // only reported, and the page stays where it is.
    if (fehler.nummer == fehlernr::DatenbankNichtGefunden) {
        m_u.fragen.hinweis(QStringLiteral("Ihre Vantor Tarimon-Verbindungsdatenbank wurde nicht gefunden!\n\nEs können "
                                          "daher keine Telefongesellschaften in Vantor Tarimon eingerichtet werden. "
                                          "Starten Sie Vantor Tarimon neu, und lassen Sie eine neue, leere "
                                          "Verbindungsdatenbank von Vantor Tarimon erzeugen."),
                           Meldungssymbol::Fehler, Titel);
        m_beendet = true;
        return;
    }
    m_u.fragen.hinweis(
        QStringLiteral("Es ist folgender Fehler beim Einrichten der Telefongesellschaft aufgetreten: \n") +
            fehler.beschreibung + QStringLiteral("  (Fehlercode: ") + QString::number(fehler.nummer) +
            QStringLiteral(")\n\nBitte setzen Sie sich mit dem Programmautor in Verbindung."),
        Meldungssymbol::Fehler, Titel);
}

// Runs the wizard from the answer file and returns true only if it reaches Fertig; it stops with
// false at the first page that refuses.
bool Assistent::beantworten()
{
    weiter(); // page 1 -> 2
    if (m_beendet)
        return false;
    // The folder is searched only when the answer file names one.
    if (m_u.fragen.antwort(QStringLiteral("Assistent.Ordner")))
        durchsuchen();
    const auto wahl = m_u.fragen.antwort(QStringLiteral("Assistent.Telefongesellschaft"));
    if (!wahl || !waehlen(*wahl)) {
        // A tariff file whose carrier is there already is not offered; say
        // so rather than that the name is unknown.
        const auto vorhandene = m_u.bestand.carriernamen();
        // If the carrier names cannot be read, the wanted name is treated as unknown and only the
        // line on standard error follows.
        if (wahl && vorhandene && vorhandene->contains(*wahl, Qt::CaseInsensitive)) {
            m_u.fragen.hinweis(bereitsEingerichtetText(*wahl), Meldungssymbol::Information, Titel);
            return false;
        }
        const QString zeile = QStringLiteral("Carrierwerk: Die Antwortdatei nennt keine angebotene "
                                             "Telefongesellschaft (Assistent.Telefongesellschaft=%1).\n")
                                  .arg(wahl.value_or(QString()));
        std::fputs(zeile.toUtf8().constData(), stderr);
        return false;
    }
    if (const auto name = m_u.fragen.antwort(QStringLiteral("Assistent.Name")))
        nameSetzen(*name);
    // Every page is left with "Weiter >"; a page that stays where it is
    // (a refused name, a failed import) ends the walk.
    for (int schritt = 0; schritt < 6 && !m_beendet && m_seite != Seite::Fertig; ++schritt) {
        const Seite vorher = m_seite;
        weiter();
        if (m_seite == vorher)
            return false;
    }
    return m_seite == Seite::Fertig;
}

} // namespace tarimon::carrier
