// The dial-up connection watcher: one tick of CheckRNA_Timer looks at the
// first running dial-up connection, finds its target (asking the user once
// for an unknown entry), announces it and hands it to the live recording as
// soon as the line is up (state 4, 5 or 0x2000).
//
//   Leerlauf --connection seen--> Aufloesen --target found--> Warten (500 ms ticks)
//      ^                            |  |                         |  line up: hand over (1200 ms)
//      |                            |  `--"Don't record", budget lock,
//      |                            |     hung up in the wizard--> Ruhend
//      |                            `--unknown entry: wizard (timer off)
//      `--------- connection gone (1200 ms) <-- Warten, Ruhend, Uebergeben
//
// A connection left alone (Ruhend) or handed over is not looked at again
// while it runs: no second lookup, no second icon change, no second
// recording. The recording end releases a handed-over one with
// aufzeichnungBeendet().
#pragma once

#include "service/detection/Erkennungsumgebung.h"
#include "service/detection/Zielumgebung.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <optional>

namespace tarimon {

class Verbindungsziele;

class Verbindungsueberwachung {
public:
    // `telefonbuchAuslesen` rebuilds the tray lists after the wizard stored
    // a new entry.
    Verbindungsueberwachung(Erkennungsumgebung& umgebung, Zielumgebung& ziele,
                            std::function<void()> telefonbuchAuslesen);

    // One tick (dial-up part); does nothing unless dial-up watching is on.
    void tick();

    // Whether the last tick saw a dial-up connection; the modem watcher runs
    // only while there is none.
    bool dfueVerbindungVorhanden() const { return m_verbindungVorhanden; }
    // The recording has ended; the watcher may take the next connection.
    void aufzeichnungBeendet();

    // "TOSW-internal Settings" -> "T-Online über die T-Online-Software",
    // "The Internet (1)" and "(2)" -> "AOL über die AOL-Software".
    static QString namensabbildung(const QString& eintrag);
    // The start page of the wizard for a new entry.
    static QString erstkontaktText(const QString& name);
    static QString budgetMeldung();
    // The same when the connection could not be hung up, with the reason.
    static QString budgetMeldungNichtGetrennt(const Fehler& fehler);
    static constexpr const char* ErkanntTooltip = "Tarimon - DFÜ-Netzwerkverbindung erkannt";

private:
    struct Zeitpunkt {
        QDateTime wand;
        std::int64_t monoton = 0;
    };

    void aufloesen(const Waehlverbindung& erste);
    // Notes the moment the line of the current connection is first seen up.
    bool leitungPruefen();
    void leerlauf();
    QString leerlaufTooltip() const;

    Erkennungsumgebung& m_umgebung;
    Zielumgebung& m_ziele;
    std::function<void()> m_telefonbuchAuslesen;

    bool m_initialisiert = false;
    bool m_imTick = false;
    bool m_verbindungVorhanden = false;
    bool m_zielAufgeloest = false;
    bool m_angekuendigt = false;
    QString m_zieltarif;
    QString m_internettarif;
    std::optional<Zeitpunkt> m_leitungSeit;
    // The connection that is left alone until it ends (not recorded, hung
    // up, or handed over); 0 for none. Handles are never reused.
    Verbindungshandle m_ruhend = 0;
};

} // namespace tarimon
