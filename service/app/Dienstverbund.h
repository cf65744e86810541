// The subsystems of the counter service joined behind the start-up's and the
// service window's hook points: each override hands the call to the
// subsystem that owns it. A hook without override still does nothing.
// Connection detection joins here, and so does the live recording through
// aufzeichnungOeffnen(), which opens the counter window for a connection the
// watchers hand over.
#pragma once

#include "service/budgets/DatenbankKategorien.h"
#include "service/core/Dienstbausteine.h"
#include "service/database/Datenbankumgebung.h"
#include "service/database/gui/QtEurofenster.h"
#include "service/database/gui/frmUpdate.h"
#include "service/detection/Antwortdatei.h"
#include "service/detection/Aufzeichnungsstart.h"
#include "service/detection/DatenbankErkennungsdaten.h"
#include "service/detection/Erkennung.h"
#include "service/detection/IsdnAnrufe.h"
#include "service/detection/IsdnMonitor.h"
#include "service/detection/gui/QtErkennungsfenster.h"
#include "service/recording/Aufzeichnungsumgebung.h"
#include "service/recording/DatenbankAufzeichnungsdaten.h"
#include "service/recording/DatenbankVerbindungsspeicher.h"
#include "service/recording/QtAutostartprozesse.h"
#include "service/tariffs/InternettarifdatenDatenbank.h"
#include "service/tariffs/Providerliste.h"
#include "service/tariffs/Providerumgebung.h"
#include "service/tariffs/TarifdatenDatenbank.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tarimon {

class Dialoge;
class Einstellungen;
class Einstellungsspeicher;
class Uhr;
class Waehlverbindungen;
class frmStart;

class Dienstverbund : public Dienstbausteine, public Aufzeichnungsstart, public Dienstanbindung {
public:
    Dienstverbund(Einstellungsspeicher& speicher, const Uhr& uhr, Dialoge& dialoge, Waehlverbindungen* waehl);
    ~Dienstverbund() override;
    Dienstverbund(const Dienstverbund&) = delete;
    Dienstverbund& operator=(const Dienstverbund&) = delete;

    // The service window whose tray, timers and records the subsystems use;
    // before its start-up runs.
    void anschliessen(frmStart& fenster);
    // Unattended runs: the first-contact dialogs take their answers from
    // this file instead of asking.
    void antwortdateiVerwenden(Antwortdatei antworten);

    // Dienstbausteine
    Erfolg alteVersionUpgraden(const QString& version) override;
    Ergebnis<bool> datenbankformatPruefen(const Prozesskontext& kontext, Dienstzustand& zustand) override;
    bool datenbankNeuAnlegen(const Prozesskontext& kontext, bool nachfragen) override;
    Erfolg altesFormatUebernehmen(const Prozesskontext& kontext) override;
    Erfolg datenbankKomprimieren(const Prozesskontext& kontext) override;
    void wiederherstellen(const QString& wiederherstellungsdatei) override;
    std::optional<QString> feiertagAm(const Prozesskontext& kontext, const QDate& tag) override;
    void feiertagsgrussZeigen(const Prozesskontext& kontext, const QString& feiertag, const QDate& tag) override;
    void feiertagslisteNeuAufbauen(const QString& datenbank) override;
    bool neueDatenbankAnlegen(const QString& pfad) override;
    void providerlisteAktualisieren() override;
    void aufzeichnungBeiSitzungsende(bool fragenErlaubt) override;
    bool aufzeichnungsfensterOffen() const override;
    void kategorienBearbeitet() override;
    void tarifbaumFuellen() override;
    QString gewaehlterTarif() const override;
    bool tarifbaumHatKnoten() const override;
    void tarifbaumNeuAufbauen() override;
    void telefonbuchAuslesen(Dienstzustand& zustand) override;
    void manuelleVerbindungStarten(const QString& ziel) override;
    void ueberwachungsTick(Prozesskontext& kontext, Verbindungskontext& verbindung, Dienstzustand& zustand) override;
    int isdnMonitorStarten(int checkIsdnCapi) override;
    void isdnMonitorBeenden() override;
    void isdnText(const QString& text) override;
    bool erkennungBeschaeftigt() const override;

    // Aufzeichnungsstart: the join point of the live recording. Opens the
    // counter window (and notes the hand-over on stderr); false while a
    // recording runs.
    bool aufzeichnungOeffnen(const Aufzeichnungsuebergabe& uebergabe, Verbindungskontext& verbindung) override;
    void isdnVerbindungBeendet() override;

    // Dienstanbindung: what the live recording asks of the service.
    void anTRAppSenden(const QString& befehl, const QString& parameter) override;
    bool trAppBereit() override;
    void trAppNachVorn() override;
    bool trAppStarten() override;
    bool autoBeendenSchalter() override;
    bool datenbankNeuAnlegen() override;
    void ueberwachungFortsetzen() override;
    void dienstBeenden() override;

private:
    // The settings of the user the service window runs for, anew after a
    // log-off and restart.
    Einstellungen& einstellungen();
    tarife::Tarifbaum::Einstellungen baumeinstellungen();
    // The database work's view of the service: the logged-in user's files,
    // connect string and settings.
    datenbank::Datenbankumgebung datenbankumgebung(const Prozesskontext& kontext);
    // Money texts in the user's currency and its configured decimals.
    static tarife::Anzeigeformat anzeigeformat(const Prozesskontext& kontext);
    // The progress window of the conversions and upgrades.
    datenbank::frmUpdate& fortschritt();
    IsdnMonitor& isdnMonitor();
    // The restore dialog for a recovery record; `fortsetzenErlaubt`: a
    // dial-up connection that is still up continues its recording instead.
    void sicherungWiederherstellen(const QString& wiederherstellungsdatei, bool fortsetzenErlaubt);
    // The running dial-up connection with this connection name, if any.
    std::optional<Verbindungshandle> laufendeDfueVerbindung(const QString& verbindungsname);

    Einstellungsspeicher& m_speicher;
    const Uhr& m_uhr;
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
    Dialoge& m_dialoge;
    Waehlverbindungen* m_waehl;
    frmStart* m_fenster = nullptr;
    // What detection reads from the tariff and connection databases; made
    // anew for each user at start-up.
    std::unique_ptr<DatenbankErkennungsdaten> m_erkennungsdaten;
    // The carriers of the user's connection database for the tariff tree
    // and the engine; made anew for each user at start-up.
    std::unique_ptr<tarife::TarifdatenDatenbank> m_tarifdaten;
    datenbank::QtEurofenster m_eurofenster;
    std::unique_ptr<datenbank::frmUpdate> m_fortschritt;
    QtErkennungsfenster m_erkennungsfenster;
    std::unique_ptr<Antwortfenster> m_antwortfenster; // unattended: answers from a file
    std::unique_ptr<Einstellungen> m_einstellungen;
    QString m_einstellungenFuer;
    std::unique_ptr<tarife::Tarifbaum> m_dienstbaum;
    std::unique_ptr<Erkennung> m_erkennung;
    std::unique_ptr<IsdnMonitor> m_isdnMonitor;
    std::unique_ptr<IsdnAnrufe> m_isdnAnrufe; // with the detection it works for
    // The last monitor text that came before the detection existed: the
    // monitor sends a line state only once, so it is handled when the
    // detection is there.
    QString m_isdnTextVorErkennung;

    // What the running recording works with; kept until the next recording
    // opens, because the counter window outlives the hand-over.
    // Whether an Internet tariff belongs to a connection target: base fees
    // and refills of the billing-period rollover are only for tariffs in use.
    class Providerbindung : public tarife::Providerumgebung {
    public:
        explicit Providerbindung(Einstellungen& einstellungen) : m_einstellungen(einstellungen) {}
        bool istZugeordnet(const QString& provName) override;

    private:
        Einstellungen& m_einstellungen;
    };

    struct Aufzeichnungsteile {
        Aufzeichnungsteile(const Prozesskontext& k, Einstellungen& einstellungen);
        DatenbankVerbindungsspeicher speicher;
        DatenbankAufzeichnungsdaten daten;
        DatenbankKategorien kategorien;
        tarife::InternettarifdatenDatenbank internettarife;
        QtAutostartprozesse prozesse;
        Providerbindung bindung;
        tarife::Providerliste providerpflege; // rollover of a billing period during the recording
        Aufzeichnungsbausteine bausteine;     // warnings, InfoBar, budgets ... join here as they are built
    };
    QPointer<QWidget> m_zaehler; // the counter window while it lives
};

} // namespace tarimon
