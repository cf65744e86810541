// The live recording of one connection (the logic of the counter window
// frmCounter): the set-up EinstellungenTreffen, the tick timer that runs the
// Zaehlwerk and carries out its effects, the commands of the window, the end
// of the recording and the storing of the record when the summary closes.
// The service creates it for a detected connection and calls
// EinstellungenTreffen; `abgeschlossen` tells it the recording is over and
// the service watches again.
//
//   created ─EinstellungenTreffen─► running ─connection gone / trennen /
//      (first tick, window shown)      │      close / ISDNDisconnected─► ended
//                                      └─ ticks every 700 ms (100 ms)    │
//   summary shown (or closed at once) ◄──────────────────────────────────┘
//      └─ zusammenfassungGeschlossen ─► record stored, recovery record
//                                       deleted ─► abgeschlossen
#pragma once

#include "platform/ports/KeineFensterwelt.h"
#include "service/recording/Aufzeichnungsbeginn.h"
#include "service/recording/Aufzeichnungsumgebung.h"
#include "service/recording/Aufzeichnungszustand.h"
#include "service/recording/Autostartprogramme.h"
#include "service/recording/Einrichtung.h"
#include "service/recording/Tarifmeldungen.h"
#include "service/recording/Titelanzeige.h"
#include "service/recording/Titelinformation.h"
#include "service/recording/Verbindungsabschluss.h"
#include "service/recording/Wiederherstellungsdatei.h"
#include "service/recording/Zaehleransicht.h"
#include "service/recording/Zaehlwerk.h"
#include "service/recording/Zusammenfassungsdaten.h"
#include "service/tariffs/Kostenzaehler.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace tarimon {

class Aufzeichnung : public QObject {
    Q_OBJECT
public:
    Aufzeichnung(Aufzeichnungsumgebung& umgebung, Zaehleransicht& ansicht, QObject* eltern = nullptr);
    ~Aufzeichnung() override;

    // The set-up; ends with the first tick and the window shown (or
    // minimised), unless the connection has gone already.
    void EinstellungenTreffen(const Aufzeichnungsbeginn& beginn);
    // One tick now. A tick asked for while another runs is dropped.
    void UpdateTimerNow();
    // The ISDN monitor reports the end of the call.
    void ISDNDisconnected();

    // ---- commands of the window ----
    // "Verbindung trennen" / "Aufzeichn. beenden".
    void trennen();
    // Whether the window may close (QueryUnload); asks the user when he
    // closes it himself. The caller then runs beenden().
    bool schliessenAnfragen(bool durchBenutzer);
    // The recording ends (the window unloads).
    void beenden();
    // Windows ends the session: the recording ends without a summary; with
    // `auflegen` false the connection stays up (log-off answered "Nein").
    void windowsEndet(bool auflegen);
    void vorEinheitsendeTrennenSetzen(bool an);
    // "Verbindung aufrechterhalten": false when it cannot be switched on
    // here (the user is told why).
    bool verbindungAufrechterhaltenSetzen(bool an);
    // "AutoTrennen...": switched off when it is on, else its window opens;
    // the counter window makes way meanwhile.
    void autoTrennenUmschalten();
    // Silent mode: no warning, suggestion, alarm or notice window, no unit
    // warning sound, until it is switched off again; the counting goes on.
    void stummschaltungSetzen(bool an);
    // ---- commands that lead out of the counter window ----
    // "Tarifgrafik": the tariff graph for the tariff in use; for a tariff
    // billed by volume the download cost calculator instead.
    void tarifgrafikOeffnen();
    // The tariff graph of the tariff in use, whatever the button reads.
    void tarifgrafikStarten();
    // "Eigenschaften" of the Internet tariff: its editor Providerwerk.
    void providerEigenschaften();
    // "Mein Vantor Tarimon": TRApp to the front, or started.
    void meinTarimon() { m_u.anbindung.trAppNachVorn(); }
    void uhrStellen() { m_u.bausteine.online.uhrStellen(); }
    void updatesPruefen() { m_u.bausteine.online.updatesPruefen(); }
    void bewerten() { m_u.bausteine.online.bewerten(); }
    // A tip of the window's own actions (tray clicks, the comment tab):
    // nothing when tips are off or its "do not show again" is set; true when
    // it was shown.
    bool tippZeigen(const Aufzeichnungshinweis& tipp);
    // The middle button on the tray icon.
    void mittlereMaustaste();

    // "InfoBar ein-/ausblenden": opens the InfoBar, or closes it when open.
    void infobarUmschalten();
    // The InfoBar closed itself (its own close button).
    void infobarGeschlossen()
    {
        m_z.fInfoBarShown = false;
        m_z.fInfoBarAutomatisch = false;
    }
    bool infobarOffen() const { return m_z.fInfoBarShown; }
    void minimiertSetzen(bool an) { m_z.fMinimiert = an; }
    void kommentarSetzen(const QString& text) { m_z.kommentar = text; }
    // A window blocked the recording (a modal dialog): that time was
    // connection time.
    void blockierungBeendet();

    // ---- the summary ----
    // The summary closed (by "OK", its time-out, or at once): store the
    // connection and return to watching. Runs once.
    void zusammenfassungGeschlossen(const Zusammenfassungseingaben& eingaben);
    // "Beenden" instead of "OK".
    bool beendenModus() const;
    // The service ends while the summary stands open: it closes as its own
    // time-out would, which stores the connection.
    void zusammenfassungBestaetigen() { m_ansicht.zusammenfassungBestaetigen(); }
    // The categories were edited in TRApp.
    void kategorienBearbeitet() { m_ansicht.kategorienNeuLaden(); }
    const std::optional<Zusammenfassungsdaten>& zusammenfassung() const { return m_zusammenfassung; }
    const std::optional<Abschlussergebnis>& abschluss() const { return m_abschluss; }

    const Aufzeichnungszustand& zustand() const { return m_z; }
    const tarife::Tarifzustand& tarifzustand() const { return m_zaehler->zustand(); }
    const Einrichtungsplan& plan() const { return m_plan; }
    bool laeuft() const { return !m_beendet; }
    int taktintervall() const { return m_takt.interval(); }
    Wiederherstellungsdatei& wiederherstellungsdatei() { return m_datei; }

    // A companion program could not be started: the user is told to
    // reinstall.
    void programmFehlt(const QString& programm);

signals:
    // The record is handled and the service watches again (or ends).
    void abgeschlossen();

private:
    Momentaufnahme erfassen() const;
    void ausfuehren(const Tickwirkungen& w);
    bool hinweisZeigen(const Aufzeichnungshinweis& hinweis);
    // Window and tray icon after the unit warning, silent mode or "Vor
    // Einheitsende trennen" changed.
    void symboleZeigen();
    void auflegen();
    void leitungAuflegen();
    void summenLesen(const QDate& heute);
    void internettarifLaden(const QDateTime& jetzt);
    void tariffehlerMerken(const Fehler& fehler);
    Einrichtungsanzeige einrichtungsanzeige() const;
    void ipAbfragen();
    void autostartTakt();
    // The title of the window in front and the tray tip, after a tick.
    QString titelAnwenden(const QString& gebuehrentipp);
    // A browser or video in full screen brings the InfoBar up, and takes the
    // InfoBar it brought up away again when it leaves full screen.
    void vollbildPruefen();

    Aufzeichnungsumgebung& m_u;
    Zaehleransicht& m_ansicht;
    Tarifmeldungen m_meldungen;
    std::unique_ptr<tarife::Kostenzaehler> m_zaehler;
    Aufzeichnungszustand m_z;
    Zaehlwerk m_werk;
    Einrichtungsplan m_plan;
    Wiederherstellungsdatei m_datei;
    Autostartprogramme m_autostart;
    QTimer m_takt;
    QTimer m_ipAbfrage;
    QTimer m_autostartTakt;
    // Today, week, month in turn every 10 s, for the title and InfoBar sums
    // set to rotate.
    QTimer m_zeitraumwechsel;
    KeineFensterwelt m_keineFenster;
    std::optional<Titelauswahl> m_titelauswahl; // nothing: no title information
    int m_titelzeitraum = 1;
    std::unique_ptr<Titelanzeige> m_titel;
    bool m_infobarBeiVollbild = false;
    // Why the Internet tariff of the connection could not be loaded; shown in
    // the window. Empty when it was loaded or there is none.
    QString m_sInternettarifFehler;
    // Why the tariffs could not be read in full at the set-up; shown in the
    // window. Empty when they were read.
    QString m_sTariffehler;
    bool m_auflegenfehlerGezeigt = false;
    bool m_imTick = false;
    bool m_beendet = false;
    std::optional<Zusammenfassungsdaten> m_zusammenfassung;
    std::optional<Abschlussergebnis> m_abschluss;
};

} // namespace tarimon
