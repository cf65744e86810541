/*
 * Opens a fresh local socket for each call to the path built from the runtime folder and the
 * endpoint name, then writes one frame. For a text it keeps reading until an answer frame arrives.
 * existiert only tries to connect, and close or restore requests go through einwegSenden without
 * waiting for a reply. Each connect waits at most one second.
 */
#include "platform/endpunkte/EndpunktSender.h"

#include "platform/endpunkte/EndpunktProtokoll.h"

#include <QElapsedTimer>
#include <QLocalSocket>

namespace tarimon {

using namespace endpunktprotokoll;

namespace {

constexpr int VerbindungsWartezeitMs = 1000;

Fehler nichtErreichbar(const QString& name)
{
    return Fehler{fehlernr::DateiNichtGefunden, QStringLiteral("Das Fenster \"%1\" wurde nicht gefunden.").arg(name)};
}

// Sends a frame that needs no answer; waits until it has left our buffer.
Erfolg einwegSenden(const QString& pfad, const QString& name, Art art)
{
    QLocalSocket sock;
    sock.connectToServer(pfad);
    if (!sock.waitForConnected(VerbindungsWartezeitMs))
        return nichtErreichbar(name);
    sock.write(rahmen(art, QString()));
    // Loops until nothing is left to write or a one-second wait passes without progress; the
    // result is success either way.
    while (sock.bytesToWrite() > 0 && sock.waitForBytesWritten(VerbindungsWartezeitMs)) {
    }
    sock.disconnectFromServer();
    return {};
}

} // namespace

EndpunktSender::EndpunktSender(QString laufzeitordner) : m_ordner(std::move(laufzeitordner))
{
}

bool EndpunktSender::existiert(const QString& name) const
{
    QLocalSocket sock;
    sock.connectToServer(socketPfad(m_ordner, name));
    const bool ok = sock.waitForConnected(VerbindungsWartezeitMs);
    // abort drops the connection at once, since only whether the connect succeeded matters.
    sock.abort();
    return ok;
}

bool EndpunktSender::existiertNummer(qint64 nummer) const
{
    // Numbers of 0 or below are never looked up.
    return nummer > 0 && existiert(nummernName(nummer));
}

Ergebnis<QString> EndpunktSender::senden(const QString& name, const QString& text, int wartezeitMs) const
{
    QLocalSocket sock;
    sock.connectToServer(socketPfad(m_ordner, name));
    if (!sock.waitForConnected(VerbindungsWartezeitMs))
        return nichtErreichbar(name);
    sock.write(rahmen(Art::Text, text));
    QByteArray puffer;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < wartezeitMs) {
        // The remaining time is passed on, so the whole exchange stays within wartezeitMs: with
        // 5000 ms and 1200 already spent, the next wait is at most 3800.
        if (!sock.waitForReadyRead(static_cast<int>(wartezeitMs - uhr.elapsed())))
            break;
        puffer += sock.readAll();
        bool fehlerhaft = false;
        // A complete frame of another kind is dropped and reading goes on; only an Antwort ends
        // the loop with success.
        if (auto n = naechsteNachricht(puffer, fehlerhaft); n && n->art == Art::Antwort)
            return n->nutzlast;
        // A malformed frame ends the wait at once with the same timeout error.
        if (fehlerhaft)
            break;
    }
    return Fehler{fehlernr::DateiGesperrt,
                  QStringLiteral("Das Fenster \"%1\" hat nicht rechtzeitig geantwortet.").arg(name)};
}

Ergebnis<QString> EndpunktSender::sendenAnNummer(qint64 nummer, const QString& text, int wartezeitMs) const
{
    if (nummer <= 0)
        return nichtErreichbar(QString::number(nummer));
    return senden(nummernName(nummer), text, wartezeitMs);
}

Erfolg EndpunktSender::schliessenAnfordern(const QString& name) const
{
    return einwegSenden(socketPfad(m_ordner, name), name, Art::Schliessen);
}

Erfolg EndpunktSender::wiederherstellenAnfordern(const QString& name) const
{
    return einwegSenden(socketPfad(m_ordner, name), name, Art::Wiederherstellen);
}

} // namespace tarimon
