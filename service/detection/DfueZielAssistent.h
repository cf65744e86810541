// The logic of the first-contact wizard for an unknown dial-up entry
// (frmSetRasZoneNeu). All pages are driven by one button, "Weiter >":
//
//   Warnung (0190/0900 number) --Weiter--> Start --Ja---> Tarif --> Zusammenfassung --OK--> stored, closed
//        |                                   `--Nein--> NichtAufzeichnen ------------OK--> stored, closed
//        `--Trennen--> hung up through the dial-up port, closed, nothing stored
//
// The close box acts like "OK" on the last page and is refused elsewhere.
// The window shows what this class says and forwards every click to it.
#pragma once

#include "platform/waehlverbindungen/Waehlverbindungen.h"
#include "service/detection/Tarifwahl.h"

#include <optional>

namespace tarimon {

struct DfueZielentscheidung {
    enum class Art {
        Aufzeichnen,      // tarif and internettarif apply to this connection
        NichtAufzeichnen, // the connection is left alone
        Getrennt,         // the user hung up a premium-rate connection
    };
    Art art = Art::Aufzeichnen;
    QString tarif;
    QString internettarif;
    // The choice is in the store; false when storing failed (the user was
    // told, and this connection is handled as chosen all the same).
    bool gespeichert = false;
};

class DfueZielAssistent {
public:
    enum class Seite { Warnung, Start, Tarif, Zusammenfassung, NichtAufzeichnen };
    enum class Schritt { Bleiben, BaumFokussieren, Schliessen };

    struct Angaben {
        QString eintrag; // the phone-book entry as the platform names it
        QString name;    // the connection name after the watcher's name mapping
        Verbindungshandle handle = 0;
        QString infotext; // the start page's text, set by the watcher
        int betriebssystemCode = 5;
        // Skips the premium-rate page: a dialer warning window is open already.
        bool warnseiteUeberspringen = false;
        QString dienstauswahl; // node selected in the service's tariff tree
    };

    DfueZielAssistent(Zielumgebung& umgebung, Waehlverbindungen* waehl, Angaben angaben);

    Seite seite() const { return m_seite; }
    QString kopf() const { return m_kopf; }
    QString text() const;
    QString knopftext() const;
    bool trennenSichtbar() const { return m_seite == Seite::Warnung; }
    bool auswahlSichtbar() const { return m_seite == Seite::Start; }
    bool tarifeSichtbar() const { return m_seite == Seite::Tarif; }
    bool aufzeichnen() const { return m_aufzeichnen; }
    const QString& waehlnummer() const { return m_waehlnummer; }
    const QString& name() const { return m_angaben.name; }

    Tarifwahl& tarifwahl() { return m_tarifwahl; }
    // The tree and its label are hidden while the Internet tariff includes
    // the telephone charges.
    bool baumSichtbar() const { return m_tarifwahl.baumAktiv(); }
    bool mehrTarifeMoeglich() const { return m_mehrTarifeMoeglich; }

    void aufzeichnenWaehlen(bool ja) { m_aufzeichnen = ja; }
    void internettarifWaehlen(const QString& eintrag) { m_tarifwahl.internettarife().waehlen(eintrag); }
    // "Mehr Internet-Tarife auflisten": all tariffs of the country, the
    // choice kept; works once.
    void mehrInternettarifeAuflisten();

    Schritt weiter();
    // "Trennen" on the premium-rate page: true when the connection was hung
    // up (the dialog closes); false when that failed and the page stays.
    bool trennen();
    // The close box: true when the dialog may close.
    bool schliessenAnfragen();

    // What was decided; nothing while the dialog is open.
    const std::optional<DfueZielentscheidung>& entscheidung() const { return m_entscheidung; }

private:
    void speichernUndBeenden();

    Zielumgebung& m_umgebung;
    Waehlverbindungen* m_waehl;
    Angaben m_angaben;
    Tarifwahl m_tarifwahl;
    QString m_waehlnummer;
    Seite m_seite = Seite::Start;
    QString m_kopf;
    bool m_aufzeichnen = true;
    bool m_mehrTarifeMoeglich = true;
    std::optional<DfueZielentscheidung> m_entscheidung;
};

} // namespace tarimon
