// The live recording as the counter service joins it. For each connection
// detection hands over it builds what the recording works with (the stores,
// the categories, the Internet tariffs, the logic Aufzeichnung) and opens the
// counter window on it; all of that goes once the window has gone after the
// record was stored. It also restores an interrupted recording at start-up,
// continuing it when its dial-up connection is still up, and ends a running
// recording when the service ends.
//
//   idle ─aufzeichnungOeffnen─► counting ─record stored─► window going ─► idle
//     ▲                            │ (aufzeichnungBeiSitzungsende: ends it now)
//     └── a recovery record whose connection is still up: the next hand-over
//         of that connection continues it from its recorded start
#pragma once

#include "platform/ports/Ausschalten.h"
#include "platform/ports/Desktopmeldungen.h"
#include "platform/ports/Echo.h"
#include "platform/ports/Fensterwelt.h"
#include "platform/ports/Klang.h"
#include "service/core/Benutzereinstellungen.h"
#include "service/core/Dienststand.h"
#include "service/core/bausteine/Aufzeichnungsbaustein.h"
#include "service/detection/Aufzeichnungsstart.h"
#include "service/recording/Aufzeichnungsbausteine.h"
#include "service/recording/Dienstanbindung.h"
#include "service/tariffs/Tarifdienst.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tarimon {

class Dialoge;
class frmCounter;
class Uhr;
class Waehlverbindungen;

// The subsystems and ports all recordings share; the warnings, the
// automatic disconnection and the InfoBar are made per recording.
struct GemeinsameBausteine {
    Budgetbaustein& budgets;
    Onlinebaustein& online;
    Modembaustein& modem;
    Klang& klang;
    Fensterwelt& fensterwelt;
    Echo& echo;
    Ausschalten& ausschalten;
    Desktopmeldungen& desktopmeldungen;
};

class Aufzeichnungsdienst final : public Aufzeichnungsbaustein, public Aufzeichnungsstart {
public:
    Aufzeichnungsdienst(Benutzereinstellungen& einstellungen, Dienststand& stand, Dienstanbindung& anbindung,
                        GemeinsameBausteine bausteine, tarife::Tarifdienst& tarife, Waehlverbindungen* waehl,
                        const Uhr& uhr, Dialoge& dialoge);
    ~Aufzeichnungsdienst() override;

    // Aufzeichnungsbaustein
    void wiederherstellen(const QString& wiederherstellungsdatei) override;
    void aufzeichnungBeiSitzungsende(bool fragenErlaubt) override;
    bool aufzeichnungsfensterOffen() const override;
    void kategorienBearbeitet() override;
    void verbindungTrennen() override;

    // Aufzeichnungsstart: opens the counter window (and notes the hand-over
    // on stderr); false while a recording runs.
    bool aufzeichnungOeffnen(const Aufzeichnungsuebergabe& uebergabe, Verbindungskontext& verbindung) override;
    void isdnVerbindungBeendet() override;

private:
    struct Lauf;
    // The InfoBar's toolbar: the counter window's commands and its
    // properties window.
    void infobarAnschliessen(Lauf& lauf, frmCounter& zaehler);
    // The restore dialog for a recovery record; `fortsetzenErlaubt`: a
    // dial-up connection that is still up continues its recording instead.
    void sicherungWiederherstellen(const QString& wiederherstellungsdatei, bool fortsetzenErlaubt);
    // The running dial-up connection with this connection name, if any.
    std::optional<Verbindungshandle> laufendeDfueVerbindung(const QString& verbindungsname);

    Benutzereinstellungen& m_einstellungen;
    Dienststand& m_stand;
    Dienstanbindung& m_anbindung;
    GemeinsameBausteine m_bausteine;
    tarife::Tarifdienst& m_tarife;
    Waehlverbindungen* m_waehl;
    const Uhr& m_uhr;
    Dialoge& m_dialoge;

    // A recording cut off while its dial-up connection stayed up (the
    // service died, the line did not): the watcher's next hand-over of that
    // connection continues it from its start instead of a second row
    // beginning now.
    struct Fortsetzung {
        QString verbindungsname;
        Verbindungshandle handle = 0;
        QDateTime beginn; // lead time already subtracted
        QString datei;    // its recovery record, restored if it is not continued
    };
    std::optional<Fortsetzung> m_fortsetzung;
    // The recording whose counter window still exists; empty once it went.
    std::shared_ptr<Lauf> m_lauf;
    QObject m_verbindungen; // connections to the windows die with this object
};

} // namespace tarimon
