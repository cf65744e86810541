// The modem part of a watcher tick: runs only while modem watching is on, no
// dial-up connection is present and watching is not suspended from the
// tray. A carrier opens the live recording, with the destination the user
// picks in the modem destination dialog or the default destination; a
// carrier the user chose not to record (IgnoreModemConn) is left alone until
// it drops. The recording itself ends when the carrier is lost.
#pragma once

#include "service/detection/Erkennungsumgebung.h"
#include "service/detection/Modemteil.h"

#include <QStringList>

namespace tarimon {

class Modemueberwachung;

// What the user chose in the modem destination dialog.
struct Modemzielentscheidung {
    enum class Art { Voreinstellung, Einstellungen, NichtAufzeichnen };
    Art art = Art::NichtAufzeichnen;
    QString ziel;            // Voreinstellung: the stored modem destination
    QString internettarif;   // Einstellungen: empty for "(Keiner)"
    QString tarifschluessel; // Einstellungen: empty when the Internet tariff includes the phone charges
};

// The dialog frmModemVerbErkannt.
class Modemzielabfrage {
public:
    virtual ~Modemzielabfrage() = default;
    // `ziele`: the stored modem destinations; `tarifschluessel`: the node
    // selected in the service's tariff tree now.
    virtual Modemzielentscheidung fragen(const QStringList& ziele, const QString& tarifschluessel) = 0;
};

class Modemwaechter final : public Modemteil {
public:
    Modemwaechter(Modemueberwachung& modem, Modemzielabfrage& abfrage);

    void tick(Erkennungsumgebung& umgebung, bool dfueVerbindungVorhanden) override;

    // The tray tooltip while modem watching is on.
    static QString tooltip(bool dfue, bool isdn, bool ausgesetzt);

private:
    void verbindungErkannt(Erkennungsumgebung& u);
    // The stored destination `name`: its tariff and Internet tariff.
    static void zielUebernehmen(Erkennungsumgebung& u, const QString& name);

    Modemueberwachung& m_modem;
    Modemzielabfrage& m_abfrage;
};

} // namespace tarimon
