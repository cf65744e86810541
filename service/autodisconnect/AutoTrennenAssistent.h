// The logic of the AutoTrennen window: an explanation (skipped once the user
// ticked "Diesen Hinweis nicht mehr anzeigen"), then waiting for the user to
// click the window of the download, then that window as the candidate with
// its title, then "Aktivieren".
//
//   Erklaerung ─Weiter >─► Warten ─another program's window active─► Kandidat
//                                    (every 300 ms)                    │
//                                                         Aktivieren ─► Fertig
#pragma once

#include "platform/ports/Fensterwelt.h"

#include <QString>

#include <optional>

namespace tarimon {

class Einstellungen;

class AutoTrennenAssistent {
public:
    enum class Phase { Erklaerung, Warten, Kandidat, Fertig };

    static const QString Erklaerung;
    static const QString WartenText;
    static const QString WartenZeile; // "Vantor Tarimon wartet auf Ihren Mausklick..."
    static const QString KandidatText;
    static const QString AktivierenText;
    static const QString AbschaltenHinweis;    // the power-off hint, tag "ComputerAbschalten"
    static constexpr int Pruefintervall = 300; // ms

    AutoTrennenAssistent(Fensterwelt& welt, Einstellungen& einstellungen);

    Phase phase() const { return m_phase; }
    // The explanation was switched off earlier: the window starts waiting.
    bool erklaerungUeberspringen() const;
    // "Computer nach dem Herunterfahren abschalten" as it was left last time.
    bool abschaltenVorbelegt() const;
    // Whether ticking "Computer nach dem Herunterfahren abschalten" shows its hint.
    bool abschaltenHinweisZeigen() const;

    // "Weiter >"; `nichtMehrAnzeigen` stores that the explanation is skipped.
    void weiter(bool nichtMehrAnzeigen);
    // The timer while waiting: true when the active window is a candidate
    // now. This program's own windows, the desktop, windows without a title
    // and "Program Manager" are passed over.
    bool pruefen();
    std::optional<Fensterkennung> kandidat() const { return m_kandidat; }
    QString kandidatTitel() const { return m_titel; }
    // "Aktivieren": 2 when the computer shuts down afterwards, else 1.
    int aktivieren(bool herunterfahren);
    // The power-off hint was answered with "Diesen Hinweis nicht mehr anzeigen".
    void abschaltenHinweisAbbestellen();
    // The window closes: the power-off choice is kept for next time.
    void schliessen(bool abschalten);

private:
    Fensterwelt& m_welt;
    Einstellungen& m_einstellungen;
    Phase m_phase = Phase::Erklaerung;
    std::optional<Fensterkennung> m_kandidat;
    QString m_titel;
};

} // namespace tarimon
