// The wizard "Vantor Tarimon - Assistent zum Hinzufügen von Telefontarifen"
// without widgets: its pages, what each button does, the checks and the
// import. The window shows the page and forwards the buttons; an unattended
// run drives it from the answer file.
//
//   1 Willkommen --Weiter--> 2 Auswahl --(tariff file or built-in)--> 4 Bereit --Fertig stellen--> 5 Fertig
//                              |--(Nicht aufgeführte ...)--> 10 Name --> 11 Erklärung --(editor)--> 5 Fertig
//   Zurück: 2->1, 4->2, 10->2, 11->10. Closing on 4, 10 or 11 asks first.
#pragma once

#include "carrier-tool/Carrierbestand.h"
#include "carrier-tool/Rueckfragen.h"
#include "carrier-tool/Tarifdatei.h"
#include "common/hilfen/Land.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace tarimon {
class Einstellungen;
}

namespace tarimon::carrier {

// How the editor in wizard mode was left.
enum class Editorende { Zurueck, Abgebrochen, Fertig };

struct Assistentumgebung {
    Carrierbestand& bestand;
    Einstellungen& einstellungen; // of the user
    Rueckfragen& fragen;
    Land land = Land::Deutschland;
    QString datenordner; // the shared data folder, where tariff files lie ("/" at the end)
    std::function<QDate()> heute;
    // Tells the counter service that the tariffs changed.
    std::function<void()> benachrichtigen;
    // Opens the editor in wizard mode for a carrier just created by hand.
    std::function<Editorende(const QString& carrier)> editorOeffnen;
};

class Assistent {
public:
    enum class Seite { Willkommen = 1, Auswahl = 2, Bereit = 4, Fertig = 5, Name = 10, Erklaerung = 11 };

    static inline const QString Titel = QStringLiteral("Vantor Tarimon - Assistent zum Hinzufügen von Telefontarifen");
    static inline const QString NichtAufgefuehrt = QStringLiteral("(Nicht aufgeführte Telefongesellschaft)");

    struct Eintrag {
        QString name; // the file name without ".trt", or the built-in carrier
        QString netzkennzahl;
        bool eingebaut = false;
        bool nichtAufgefuehrt = false;
    };

    explicit Assistent(Assistentumgebung umgebung);

    Seite seite() const { return m_seite; }
    // The wizard has ended (finished, cancelled, or the database is missing).
    bool beendet() const { return m_beendet; }
    // The text of pages 4, 5 and 11.
    QString seitentext() const;
    // "Weiter >", "Fertig stellen" or "Schließen".
    QString weiterText() const;
    bool zurueckMoeglich() const;

    // ---- page 2 ----
    const std::vector<Eintrag>& eintraege() const { return m_eintraege; }
    bool waehlen(const QString& name);
    QString auswahl() const { return m_auswahl; }
    // "Computer durchsuchen...": copies the tariff files of a folder in.
    void durchsuchen();

    // ---- page 10 ----
    void nameSetzen(const QString& name) { m_name = name; }
    QString name() const { return m_name; }

    void weiter();
    void zurueck();
    // The window's close button or "Abbrechen"; true when the wizard ends.
    bool abbrechen();

    // Drives the wizard with the answers of the file:
    //   Assistent.Ordner=/pfad/               (optional: copy the tariff files of this folder in first)
    //   Assistent.Telefongesellschaft=Name    (the entry of page 2, or "(Nicht aufgeführte Telefongesellschaft)")
    //   Assistent.Euro=Ja|Nein                (convert an old file's amounts to Euro; default Ja)
    //   Assistent.Name=Name                   (the name of a carrier entered by hand)
    // False when the answers did not lead to page 5.
    bool beantworten();

private:
    void listeFuellen();
    // The tariff file of an entry; a file that cannot be read is reported.
    std::optional<Tarifdateiinhalt> dateiLesen(const QString& name);
    void auswahlPruefen();
    void importieren();
    void nameBestaetigen();
    void carrierEinrichten();
    void fertig(const QString& carrier);
    void datenbankfehler(const Fehler& fehler);
    QString eingebauterName() const;
    QString dateipfad(const QString& name) const;

    Assistentumgebung m_u;
    Seite m_seite = Seite::Willkommen;
    bool m_beendet = false;
    std::vector<Eintrag> m_eintraege;
    QString m_auswahl;
    QString m_carrier; // the name that will be written (from the file, or typed)
    QString m_name;
};

// The text of the Euro question for an old tariff file of `carrier`, by country.
QString euroFrage(const QString& carrier, Land land);

} // namespace tarimon::carrier
