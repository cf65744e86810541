// The hidden service window of the counter service: the tray icon, the four
// timers and the endpoints other programs find it by ("xxxx2", and the
// numbered message linkers it hands to TRApp and TRCapi). The logic it runs
// lives in service/core and the subsystems; the service's state comes from
// the composition root. This class only wires timers, tray and endpoints to
// them.
#pragma once

#include "platform/endpunkte/Endpunkt.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "service/app/Traysymbol.h"
#include "service/core/Autowahl.h"
#include "service/core/Befehlszeile.h"
#include "service/core/Dienstbausteine.h"
#include "service/core/Dienststand.h"
#include "service/core/Dienststart.h"
#include "service/core/Nachrichtenverbinder.h"
#include "service/core/Prozesskontext.h"
#include "service/detection/Dienstfenster.h"
#include "service/detection/Isdnfenster.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace tarimon {

class Autostart;

class frmStart : public QObject,
                 public Dienstoberflaeche,
                 public Dienstfenster,
                 public Linkerfenster,
                 public Isdnfenster {
    Q_OBJECT
public:
    frmStart(Dienstports ports, Dienststand& stand, Autostart& autostart, Befehlszeile zeile, QString programmdatei,
             QObject* eltern = nullptr);
    ~frmStart() override;

    // Runs the start-up sequence. False when the service has to end.
    bool starten();

    // Dienstoberflaeche
    void erinnerungstimerStarten() override;
    void tagestimerSetzen(bool an) override;
    void autoWaehlTimerSetzen(bool an) override;
    void ueberwachungStarten() override;
    void modemMenueeintragZeigen(bool sichtbar) override;
    // The tray item "Modem überwachen" (checked: watching, unchecked: suspended).
    QAction* modemMenueeintrag() const { return m_tray.mnuTrayModemCheck; }
    void abmeldeMenueeintrag(const QString& beschriftung, bool sichtbar) override;
    void beendenMenueeintragZeigen(bool sichtbar) override;
    void autoVerbindenMenueeintragHaken(bool an) override;

    // Dienstfenster
    void traysymbolZeigen(bool erkannt, const QString& tooltip) override;
    void pruefintervallSetzen(int millisekunden) override;
    void pruefungAnhalten() override;
    void tagespruefungAusfuehren() override;
    void traylistenZeigen(const QStringList& manuelleZiele, const std::optional<QStringList>& dfueEintraege) override;
    void anTRAppSenden(const QString& befehl) override;
    // The recording is stored: watching again, automatic dialling when on.
    void aufzeichnungEndet() override;

    // Linkerfenster
    void anTRAppSenden(const Linkertext& text) override;
    void beendenVormerken() override;
    void abmeldenVormerken() override;
    void abmeldeMenueeintragZeigen(bool sichtbar) override;
    void tooltipAktualisieren() override;
    bool isdnMonitorLaeuft() const override;

    // Isdnfenster
    bool monitorStarten() override;
    bool monitorLaeuft() const override { return isdnMonitorLaeuft(); }
    void monitorSchliessen() override;
    void kurzWarten() override;
    void ueberwachungsartenAktualisieren() override;

    // TRApp to the front, or started when it does not run.
    void trAppZeigen();
    // Whether the process was created (false when TRApp is not installed).
    bool trAppStarten();
    // The tray's "Mein Vantor Tarimon": TRApp, or the connection history without it.
    void mnuTrayWiederherstellen_Click();
    // TRApp to the front, started when it does not run and then waited for
    // (bounded) until it has reported its endpoints; true when it has.
    bool trAppBereitstellen();
    // A companion program, by argument list, not waited for.
    bool programmStarten(const QString& programm, const QStringList& argumente);
    qint64 linkernummer() const { return m_txtMessageLinker.nummer(); }
    const Befehlszeile& befehlszeile() const { return m_zeile; }
    // A live recording opens: the watcher, day check and automatic dialling
    // stop, the tray icon goes to the counter window.
    void aufzeichnungBeginnt();

public slots:
    // Quit: tell TRApp, then the shutdown sequence, then end the process.
    void beendenAnfordern();
    // Log off and restart the start-up in the same process.
    void abmeldenAnfordern();
    // The desktop session ends: write what must be written. Only the
    // question about hanging up a recorded dial-up connection is asked, and
    // only when the session manager allows it (`fragenErlaubt`).
    void sitzungsende(bool fragenErlaubt = false);

signals:
    void beendet();

private:
    // The desktop has no tray: said once, until the user ticks it away.
    void ohneInfobereichMelden();

    void CheckRNA_Timer_Timer();
    void Timer1_Timer();
    void tmrAutoDial_Timer();
    void tmrErinnerungen_Timer();
    void wiederherstellenAnfrage();
    QString nachrichtVerarbeiten(const QString& text);
    // `fragen` false at the end of the desktop session: nobody can answer.
    void herunterfahren(bool fragen = true);
    // The start-up anew after a log-off, once the last counter window is gone.
    void neuStarten();
    QString tooltipText() const;
    // A first-contact dialog is open: clicks on the icon are ignored.
    bool zielangabeOffen() const { return m_stand.zustand.RASZonenAngabeNow || m_stand.zustand.ISDNZonenAngabeNow; }

    Dienstports m_ports;
    Dienststand& m_stand;
    Autostart& m_autostart;
    Befehlszeile m_zeile;
    QString m_programmdatei;
    std::unique_ptr<Dienststart> m_start;
    std::unique_ptr<Autowahl> m_autowahl;
    std::unique_ptr<Nachrichtenverbinder> m_linker;
    Traysymbol m_tray;
    Endpunkt m_fenster;              // "xxxx2"
    Endpunkt m_txtMessageLinker;     // handed to TRApp as "/hWnd"
    Endpunkt m_txtCAPIMessageLinker; // handed to TRCapi as "/hwnd:"
    EndpunktSender m_sender;
    QTimer CheckRNA_Timer;
    QTimer Timer1;
    QTimer tmrAutoDial;
    QTimer tmrErinnerungen;
    // Runs while an ISDN call is recorded: only the ISDN monitor can report
    // its end, so a monitor that died is noticed.
    QTimer m_isdnMonitorWache;
    QList<QAction*> m_zielaktionen; // the target list items of the tray menu
    bool m_laeuft = false;
    bool m_inZustellung = false; // a text of TRApp's is being handled
    int m_letzteErinnerungsminute = -1;
};

} // namespace tarimon
