/*
 * Builds the German texts of the maintenance tool as QString values, one function per text, so the
 * windows, the runs without a window and the tests share one wording. Most functions return a
 * fixed literal. A few shape their text from values: erfolg picks wording by a user count,
 * dateibericht folds a repair report into one line, and the failure texts end with the error's
 * description and number. Two private pieces are reused: the warning that a database may be beyond
 * repair, and the error lines. Nothing here keeps state, so the functions may be called in any
 * order.
 */
#include "maintenance/Notdiensttexte.h"

#include "maintenance/Reparatur.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tarimon::notdienst::texte {

namespace {

// This sentence is appended by both defect messages right after their first line. The warning
// therefore reads the same whether the administrator's file or a user's file could not be
// repaired.
const QString Speichern =
    u"Möglicherweise ist die Verbindungsdatenbank dermaßen stark defekt, dass eine Reparatur nicht mehr möglich ist."_s;

// Closes each message that carries a Fehler: one line with the description, then one with the
// number as formatted by arg.
QString fehlerzeilen(const Fehler& fehler)
{
    return u"Fehlerbeschreibung: %1\nFehlernummer: %2"_s.arg(fehler.beschreibung).arg(fehler.nummer);
}

} // namespace

// The start window's heading; the line break splits it into two lines.
QString willkommen()
{
    return u"Willkommen beim Wartungsprogramm\nfür Vantor Tarimon 2004"_s;
}

QString einfuehrung()
{
    return u"Mit diesem Hilfsprogramm können Sie Ihre Vantor Tarimon-Installation warten. Beispielsweise können Sie "
           "sämtliche Vantor Tarimon-Einstellungen auf die Standardwerte zurücksetzen, wenn Vantor Tarimon nicht mehr "
           "wunschgemäß arbeitet."_s;
}

QString weiterHinweis()
{
    return u"Klicken Sie auf \"Weiter\", um fortzusetzen."_s;
}

// The start window's text while the service still runs. Its last paragraph quotes the button label
// that dienstBeendenKnopf returns, so the two texts must stay alike.
QString dienstLaeuft()
{
    return u"Das Wartungsprogramm hat festgestellt, dass Vantor Tarimon momentan noch läuft. Sie müssen Vantor "
           "Tarimon jetzt zuerst beenden, bevor Sie Wartungsmaßnahmen ergreifen können.\n\n"
           "Beenden Sie jetzt Vantor Tarimon.\n\n"
           "Wenn Sie Vantor Tarimon nicht ordnungsgemäß beenden können, dann klicken Sie auf \"Vantor Tarimon "
           "beenden\"."_s;
}

QString dienstLaeuftNoch()
{
    return u"Bitte beenden Sie jetzt den noch laufenden Vantor Tarimon!"_s;
}

QString dienstBeendenKnopf()
{
    return u"Vantor Tarimon beenden"_s;
}

// Used when a request to end the service had no effect. It names the tray icon's menu, or logging
// off and on, as the remaining ways.
QString dienstNichtBeendet()
{
    return u"Vantor Tarimon hat sich nicht beendet. Bitte beenden Sie Vantor Tarimon über das Menü seines Symbols im "
           "Infobereich, oder melden Sie sich ab und wieder an."_s;
}

QString auswahl()
{
    return u"Wählen Sie aus, welche Wartungsmaßnahme Sie für Vantor Tarimon durchführen möchten:"_s;
}

// Each Gruppe holds a group box's title, its button label and the explanation beside it. The
// explanation quotes the button label ("Jetzt reparieren"), so the two fields must match.
Gruppe reparaturGruppe()
{
    return {u"Verbindungsdatenbanken aller Benutzer reparieren"_s, u"Jetzt reparieren"_s,
            u"In seltenen Fällen (z.B. bei einem Stromausfall) kann es vorkommen, dass die Verbindungsdatenbank von "
            "Vantor Tarimon defekt wird. Sie befindet sich dann in einem inkonsistenten Zustand und kann von Vantor "
            "Tarimon nicht mehr geöffnet werden.\n\n"
            "In vielen Fällen ist eine Reparatur der Verbindungsdatenbank möglich. Klicken Sie daher auf \"Jetzt "
            "reparieren\", wenn das Wartungsprogramm nun versuchen soll, die Verbindungsdatenbanken aller in Vantor "
            "Tarimon eingerichteten Benutzer zu reparieren.\n\n"
            "Die Reparatur ist übrigens grundsätzlich unschädlich, eine Verbindungsdatenbank kann durch eine "
            "Reparatur nicht defekt werden. Daher können Sie den Reparaturvorgang bedenkenlos starten."_s};
}

Gruppe modemGruppe()
{
    return {u"Modemüberwachung deaktivieren"_s, u"Jetzt deaktivieren"_s,
            u"Sie sollten die Modemüberwachung deaktivieren, wenn Vantor Tarimon beim Programmstart sofort eine "
            "Verbindung erkennt, obwohl gar keine besteht, und wenn Vantor Tarimon ununterbrochen Verbindungen "
            "aufzeichnen möchte, ohne dass Sie Vantor Tarimon anhalten können."_s};
}

Gruppe zieleGruppe()
{
    return {u"Verbindungsziele und Tarifzuordnungen zurücksetzen"_s, u"Jetzt zurücksetzen"_s,
            u"Sie sollten die Tarifzuordnungen für die Verbindungsziele zurücksetzen, wenn Verbindungen immer mit den "
            "falschen Tarifen aufgezeichnet werden, wenn unter den Verbindungszielen bestimmte Verbindungsziele nicht "
            "mehr angezeigt werden, obwohl Sie weiterhin mit dem falschen Tarif aufgezeichnet werden usw."_s};
}

// The same button label as the targets group; only the title and explanation tell the two groups
// apart.
Gruppe allesGruppe()
{
    return {u"Alle Vantor Tarimon-Einstellungen zurücksetzen"_s, u"Jetzt zurücksetzen"_s,
            u"Wenn Vantor Tarimon nicht mehr startet oder regelmäßig mit Laufzeitfehlern abbricht, dann sollten Sie "
            "die Vantor Tarimon-Einstellungen auf die Standardwerte zurücksetzen. Dadurch sollte Vantor Tarimon "
            "wieder korrekt funktionieren. Allerdings müssen Sie alle Anpassungen in Vantor Tarimon erneut vornehmen. "
            "Gespeicherte Verbindungen bleiben jedoch unberührt.\n\n"
            "Diese Wartungsmaßnahme kann auch nützlich sein, wenn Sie die Vantor Tarimon-Einstellungen so stark "
            "verstellt haben, dass Vantor Tarimon nicht mehr Ihren Wünschen entsprechend arbeitet."_s};
}

// A positive count names how many users' databases were repaired, e.g. erfolg(3) gives "aller 3
// Benutzer". Zero or less falls back to the wording about a single database. Reparatur::bericht
// passes the row count of the user database.
QString erfolg(int benutzer)
{
    if (benutzer > 0)
        return u"Die Reparatur der Verbindungsdatenbanken aller %1 Benutzer war vermutlich erfolgreich!\n"
               "Bitte starten Sie nun Vantor Tarimon und prüfen Sie, ob beim Programmstart immer noch "
               "Fehlermeldungen ausgegeben werden. Wenn nicht, sind Ihre Verbindungsdatenbanken erfolgreich "
               "wiederhergestellt worden."_s.arg(benutzer);
    return u"Die Reparatur der Verbindungsdatenbank war vermutlich erfolgreich!\n"
           "Bitte starten Sie nun Vantor Tarimon und prüfen Sie, ob beim Programmstart immer noch Fehlermeldungen "
           "ausgegeben werden. Wenn nicht, ist Ihre Verbindungsdatenbank erfolgreich wiederhergestellt worden."_s;
}

// Sums rescued and lost rows over every table in the report and remembers the table named
// "Verbindungen". Example: tables with 10 and 5 rescued rows, 10 of them in Verbindungen, on an
// undamaged file give "Name: unbeschädigt, 15 Datensätze, davon 10 Verbindungen.".
QString dateibericht(const QString& benutzer, const Reparaturbericht& bericht)
{
    long gerettet = 0;
    long verloren = 0;
    bool ungewiss = false;
    const Tabellenbilanz* verbindungen = nullptr;
    for (const auto& t : bericht.tabellen) {
        gerettet += t.gerettet;
        verloren += t.verloren;
        // A single table with an uncertain loss marks the whole line as uncertain.
        ungewiss = ungewiss || t.verlustUngewiss;
        if (t.tabelle == u"Verbindungen"_s)
            verbindungen = &t;
    }
    // Gives an empty string when the report has no Verbindungen table, so the "davon" part is
    // dropped entirely. Exactly one connection uses the singular.
    const auto davon = [&](long n) {
        return verbindungen ? (n == 1 ? u", davon 1 Verbindung"_s : u", davon %1 Verbindungen"_s.arg(n)) : QString();
    };
    const auto saetze = [](long n) { return n == 1 ? u"1 Datensatz"_s : u"%1 Datensätze"_s.arg(n); };
    // For an undamaged file only the rescued count is told: there is no loss and no kept copy to
    // mention.
    if (!bericht.beschaedigt)
        return u"%1: unbeschädigt, %2%3."_s.arg(benutzer, saetze(gerettet),
                                                davon(verbindungen ? verbindungen->gerettet : 0));
    // The three-argument arg fills %1 to %3 in one pass; the following arg then fills %4 with the
    // total of lost rows.
    QString text = u"%1: %2 gerettet%3; %4 verloren"_s
                       .arg(benutzer, saetze(gerettet), davon(verbindungen ? verbindungen->gerettet : 0))
                       .arg(verloren);
    // The "(vielleicht mehr)" note follows the lost count directly, before any connection count.
    if (ungewiss)
        text += u" (vielleicht mehr)"_s;
    // The connections among the lost rows are named only when some rows were lost at all.
    if (verloren > 0)
        text += davon(verbindungen ? verbindungen->verloren : 0);
    // Only the file name of the kept damaged copy is shown: section(-1) takes the part after the
    // last slash.
    return text + u". Die beschädigte Datei bleibt als \"%1\" erhalten."_s.arg(bericht.aufbewahrt.section(u'/', -1));
}

QString fehlend()
{
    return u"Nicht gefunden und daher übersprungen:"_s;
}

// Lists every file that was tried, one per line, so the user can see where the tool looked.
QString keineDatenbank(const Reparaturlauf& lauf)
{
    QStringList dateien;
    for (const auto& d : lauf.dateien)
        dateien << d.datei;
    return u"Es wurde keine Verbindungsdatenbank gefunden, die repariert werden könnte:\n"_s + dateien.join(u'\n');
}

QString defektAdministrator()
{
    return u"Bei der Reparatur der Verbindungsdatenbank ist ein Problem aufgetreten! Die Verbindungsdatenbank "
           "konnte nicht repariert werden.\n"_s +
           Speichern;
}

// Unlike the administrator's text, this names the user or users and ends with the path of the
// affected file.
QString defektBenutzer(const QString& benutzer, const QString& datei)
{
    return u"Bei der Reparatur der Verbindungsdatenbank des Benutzers '%1' ist ein Problem aufgetreten! Die "
           "Verbindungsdatenbank konnte nicht repariert werden.\n"_s.arg(benutzer) +
           Speichern + u"\n\nSpeicherort der betroffenen Verbindungsdatenbank:\n"_s + datei;
}

// The restart hint is added only when the caller allows it. Reparatur allows it only for the
// administrator's file in a run started from the command line.
QString umbenannt(const QString& neuerName, bool neustartMoeglich)
{
    QString text =
        u"Die defekte Verbindungsdatenbank wird nun in \"%1\" umbenannt. Dadurch wird Vantor Tarimon beim nächsten "
        "Programmstart eine neue, leere Verbindungsdatenbank anlegen, sodass Sie wieder mit Vantor Tarimon arbeiten "
        "können.\n\n"
        "Beachten Sie: Sie sollten Ihre Verbindungsdatenbank regelmäßig sichern, um keine Verbindungsaufzeichnungen "
        "bei einem zukünftigen Defekt der Verbindungsdatenbank zu verlieren. Klicken Sie dazu in Vantor Tarimon im "
        "Menü \"Datei\" auf \"Daten sichern\"."_s.arg(neuerName);
    if (neustartMoeglich)
        text += u"\n\nNach dem Schließen dieser Meldung können Sie Vantor Tarimon neu starten."_s;
    return text;
}

QString nichtUmbenannt(const QString& datei, const Fehler& fehler)
{
    return u"Die defekte Verbindungsdatenbank\n%1\nkonnte nicht umbenannt werden.\n\n"_s.arg(datei) +
           fehlerzeilen(fehler);
}

QString nichtRepariert(const QString& benutzer, const QString& datei, const Fehler& fehler)
{
    // An empty user drops the " des Benutzers" part; Reparatur passes an empty name for the
    // administrator's file.
    const QString wessen = benutzer.isEmpty() ? QString() : u" des Benutzers '%1'"_s.arg(benutzer);
    return u"Die Verbindungsdatenbank%1 konnte nicht repariert werden:\n%2\n\n"_s.arg(wessen, datei) +
           fehlerzeilen(fehler) +
           u"\n\nDie Verbindungsdatenbank bleibt unverändert an ihrem Platz. Beheben Sie die Ursache und starten "
           "Sie die Reparatur dann erneut."_s;
}

// Used when the user database itself could not be read; the text says the users' connection
// databases were left untouched.
QString benutzerdatenbankUnlesbar(const QString& datei, const Fehler& fehler)
{
    return u"Die Benutzerdatenbank\n%1\nkonnte nicht gelesen werden; die Verbindungsdatenbanken der Benutzer "
           "wurden daher nicht repariert.\n\n"_s.arg(datei) +
           fehlerzeilen(fehler);
}

QString dienstLaeuftBeiReparatur()
{
    return u"Vantor Tarimon läuft noch. Die Verbindungsdatenbanken wurden nicht repariert, denn Vantor Tarimon "
           "arbeitet noch mit ihnen.\n\n"
           "Beenden Sie Vantor Tarimon, und starten Sie dann das Wartungsprogramm erneut."_s;
}

// Shown when the service has started again after the start window let the user through.
QString dienstLaeuftWieder()
{
    return u"Vantor Tarimon läuft inzwischen wieder. Beenden Sie Vantor Tarimon, bevor Sie eine Wartungsmaßnahme "
           "durchführen."_s;
}

QString modemAus()
{
    return u"Die Modemüberwachung wurde erfolgreich deaktiviert!\n\n"
           "Wenn Sie Tarimon neu starten, sollte das Programm wieder problemlos arbeiten.\n\n"
           "Ist dies der Fall, dann könnte ein ISDN-Modem oder ein USB-Modem, das Sie verwenden, die Ursache des "
           "Problems gewesen sein. Tarimon kann keine ISDN-Modems und USB-Modems überwachen, daher traten evtl. die "
           "Probleme auf. Sie sollten die Modemüberwachung dauerhaft ausgeschaltet lassen, wenn Sie ein virtuelles "
           "ISDN-Modem oder ein USB-Modem verwenden."_s;
}

QString zieleFrage()
{
    return u"Hiermit werden sämtliche Verbindungsziele und die Tarifzuordnungen für die Verbindungsziele gelöscht! "
           "Auch manuell gestartete Verbindungsziele werden gelöscht.\n\n"
           "Die aufgezeichneten Verbindungen selbst werden davon nicht berührt. Nur die VerbindungsZIELE werden "
           "zurückgesetzt, also die Einstellungen, mit welchen Tarifen die Verbindungsziele aufgezeichnet werden "
           "sollen."_s;
}

QString allesFrage()
{
    return u"WARNUNG: Alle Vantor Tarimon-Einstellungen werden gelöscht und auf die Standardwerte zurückgesetzt!\n\n"
           "Ihre gespeicherten Verbindungen werden von dieser Maßnahme nicht berührt.\n"
           "Klicken Sie auf OK, um den Vorgang durchzuführen."_s;
}

QString allesErledigt()
{
    return u"Alle Vantor Tarimon-Einstellungen wurden gelöscht und auf die Standardwerte zurückgesetzt!\n\n"
           "Wenn Sie Vantor Tarimon neu starten, sollte das Programm korrekt arbeiten. Sie müssen jedoch sämtliche "
           "Einstellungen, die Sie z. B. in den Optionen getroffen haben, neu angeben. Auch aktuelle Budgets müssen "
           "neu angelegt werden."_s;
}

// The support address comes from the header constant, converted from Latin-1 and appended after
// the blank line.
QString abschied()
{
    return u"Sollten bei Ihnen trotz Anwendung von Wartungsmaßnahmen weiterhin Probleme mit Vantor Tarimon "
           "auftreten, dann besuchen Sie bitte die Support-Seite für Vantor Tarimon im Internet unter:\n\n"_s +
           QLatin1String(Supportadresse);
}

} // namespace tarimon::notdienst::texte
