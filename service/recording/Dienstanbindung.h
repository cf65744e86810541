// What a live recording asks of the counter service around it: messages to
// the application window TRApp and starting it, a new connection database
// when there is none, and the way back to watching (or to the end of the
// service) once the connection is stored.
#pragma once

#include <QString>
#include <QStringList>

namespace tarimon {

class Dienstanbindung {
public:
    virtual ~Dienstanbindung() = default;

    // A command of the message linker to TRApp; dropped while TRApp has not
    // reported its endpoint.
    virtual void anTRAppSenden(const QString& befehl, const QString& parameter = {}) = 0;
    // TRApp has reported its endpoint (hWndTRApp is set).
    virtual bool trAppBereit() = 0;
    virtual void trAppNachVorn() = 0;
    // Forgets TRApp's old endpoint and starts it ("/Usr <user> /hWnd <endpoint>").
    virtual bool trAppStarten() = 0;
    // Starts a companion program (Tarifblick, Providerwerk) with this
    // argument list and does not wait; false when it could not be started.
    virtual bool programmStarten(const QString& programm, const QStringList& argumente) = 0;
    // The number of the service's message-linker endpoint, which companion
    // programs are given as "/hWnd" to report changes to.
    virtual qint64 linkernummer() = 0;
    // The key of the node chosen in the service's tariff tree.
    virtual QString gewaehlterTarif() = 0;
    // The start switch "/AutoBeenden" was given.
    virtual bool autoBeendenSchalter() { return false; }

    // The recording took a connection over: the watcher, the day check and
    // automatic dialling stop, the tray icon goes to the counter window.
    virtual void aufzeichnungBeginnt(const QString& internettarif) = 0;

    // Asks for and builds a new connection database (DBNeuAngelegt); true
    // when one exists now.
    virtual bool datenbankNeuAnlegen() = 0;

    // The recording is over: the service takes its tray icon back, its watcher
    // runs again, and automatic dialling when it is on.
    virtual void ueberwachungFortsetzen() = 0;
    // "Beenden": the counter service ends.
    virtual void dienstBeenden() = 0;
};

} // namespace tarimon
