// The modem part of a watcher tick: runs only while modem watching is on, no
// dial-up connection is present and watching is not suspended from the
// tray. A carrier opens the live recording, with the destination the user
// picks in the modem destination dialog or the default destination; a
// carrier the user chose not to record (IgnoreModemConn) is left alone until
// it drops. The recording itself ends when the carrier is lost.
#pragma once

#include "service/detection/Erkennungsumgebung.h"
#include "service/detection/Modemteil.h"
#include "service/modem/Modemzielwahl.h"

namespace tarimon {

class Modemueberwachung;

// The dialog frmModemVerbErkannt: shown modally, it drives `wahl` until
// that has a decision.
class Modemzielabfrage {
public:
    virtual ~Modemzielabfrage() = default;
    virtual void fragen(Modemzielwahl& wahl) = 0;
};

class Modemwaechter final : public Modemteil {
public:
    Modemwaechter(Modemueberwachung& modem, Modemzielabfrage& abfrage);

    void tick(Erkennungsumgebung& umgebung, bool dfueVerbindungVorhanden) override;

    // The tray tooltip while modem watching is on.
    static QString tooltip(bool dfue, bool isdn, bool ausgesetzt);

    static inline const QString Starthinweis = QStringLiteral(
        "Bei der nächsten erkannten Modemverbindung wird automatisch der momentan eingestellte Telefontarif "
        "verwendet. Bitte achten Sie daher darauf, dass immer der richtige Telefontarif im Tarifbaum eingestellt "
        "ist, bevor Sie sich verbinden!");

private:
    // Once per run, at the first tick of modem watching: a hint when modem
    // connections are recorded without asking for their tariff.
    void starthinweis(Erkennungsumgebung& u);
    Modemzielentscheidung erfragen(Erkennungsumgebung& u);
    void verbindungErkannt(Erkennungsumgebung& u);
    // The stored destination `name`: its tariff and Internet tariff.
    static void zielUebernehmen(Erkennungsumgebung& u, const QString& name);

    Modemueberwachung& m_modem;
    Modemzielabfrage& m_abfrage;
    bool m_starthinweisGeprueft = false;
};

} // namespace tarimon
