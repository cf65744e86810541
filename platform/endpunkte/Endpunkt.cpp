#include "platform/endpunkte/Endpunkt.h"

#include "platform/endpunkte/EndpunktProtokoll.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace tarimon {

using namespace endpunktprotokoll;

namespace {

// Only the same user may deliver texts: other users on the machine must not
// steer the service. The socket folder is 0700 already; this also covers a
// folder that was created with wider rights by someone else.
bool gleicherBenutzer(QLocalSocket* sock)
{
    ucred cred{};
    socklen_t laenge = sizeof(cred);
    if (getsockopt(static_cast<int>(sock->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &laenge) != 0)
        return false;
    return cred.uid == getuid();
}

bool lebt(const QString& pfad)
{
    QLocalSocket probe;
    probe.connectToServer(pfad);
    const bool verbunden = probe.waitForConnected(500);
    probe.abort();
    return verbunden;
}

} // namespace

Endpunkt::Endpunkt(QString laufzeitordner, QObject* eltern) : QObject(eltern), m_ordner(std::move(laufzeitordner))
{
}

Endpunkt::~Endpunkt()
{
    schliessen();
}

Erfolg Endpunkt::lauschenAlsTitel(const QString& titel)
{
    if (titel.isEmpty() || titel.contains(u'/'))
        return Fehler{fehlernr::PfadNichtGefunden, QStringLiteral("Ungültiger Endpunktname: %1").arg(titel)};
    m_nummer = 0;
    return lauschen(titel);
}

Erfolg Endpunkt::lauschenAlsNummer()
{
    // pid * 64 + k is unique in the session as long as the process lives; a
    // socket of a dead process with the same number is stale and replaced.
    const qint64 basis = static_cast<qint64>(getpid()) * 64;
    for (qint64 k = 1; k < 64; ++k) {
        const qint64 n = basis + k;
        if (lebt(socketPfad(m_ordner, nummernName(n))))
            continue;
        if (auto e = lauschen(nummernName(n)); !e)
            return e;
        m_nummer = n;
        return {};
    }
    return Fehler{fehlernr::DateiGesperrt, QStringLiteral("Keine freie Endpunktnummer.")};
}

Erfolg Endpunkt::lauschen(const QString& name)
{
    schliessen();
    QDir().mkpath(m_ordner);
    QFile::setPermissions(m_ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString pfad = socketPfad(m_ordner, name);
    if (QFile::exists(pfad)) {
        if (lebt(pfad))
            return Fehler{fehlernr::DateiGesperrt, QStringLiteral("Der Endpunkt \"%1\" ist bereits belegt.").arg(name)};
        QLocalServer::removeServer(pfad); // left behind by a process that died
    }
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(pfad)) {
        const QString grund = m_server->errorString();
        m_server.reset();
        return Fehler{fehlernr::PfadNichtGefunden,
                      QStringLiteral("Der Endpunkt \"%1\" kann nicht geöffnet werden: %2").arg(pfad, grund)};
    }
    m_name = name;
    connect(m_server.get(), &QLocalServer::newConnection, this, &Endpunkt::neueVerbindung);
    return {};
}

void Endpunkt::schliessen()
{
    if (m_server) {
        m_server->close(); // removes the socket file
        m_server.reset();
    }
    m_name.clear();
    m_nummer = 0;
    m_warteschlange.clear(); // texts for the endpoint that was
}

void Endpunkt::neueVerbindung()
{
    while (QLocalSocket* sock = m_server->nextPendingConnection()) {
        if (!gleicherBenutzer(sock)) {
            sock->abort();
            sock->deleteLater();
            continue;
        }
        sock->setProperty("puffer", QByteArray());
        connect(sock, &QLocalSocket::readyRead, this, [this, sock] { lesen(sock); });
        connect(sock, &QLocalSocket::disconnected, sock, &QObject::deleteLater);
        if (sock->bytesAvailable() > 0)
            lesen(sock);
    }
}

void Endpunkt::lesen(QLocalSocket* sock)
{
    // The buffer is taken and put back before anything is handled: a reader
    // entered again meanwhile must neither see a frame twice nor lose one.
    QByteArray puffer = sock->property("puffer").toByteArray() + sock->readAll();
    bool zuzustellen = false;
    for (;;) {
        bool fehlerhaft = false;
        const auto n = naechsteNachricht(puffer, fehlerhaft);
        if (fehlerhaft) {
            sock->setProperty("puffer", QByteArray());
            sock->abort();
            return;
        }
        if (!n)
            break;
        switch (n->art) {
        case Art::Text:
            m_warteschlange.append({QPointer<QLocalSocket>(sock), n->nutzlast});
            zuzustellen = true;
            break;
        case Art::Schliessen:
            emit schliessenAngefordert();
            break;
        case Art::Wiederherstellen:
            emit wiederherstellenAngefordert();
            break;
        case Art::Antwort:
            break; // only senders receive answers
        }
    }
    sock->setProperty("puffer", puffer);
    if (zuzustellen)
        QTimer::singleShot(0, this, &Endpunkt::zustellen);
}

void Endpunkt::zustellen()
{
    // Texts are handled one after the other, outside the socket's read: a
    // receiver that shows a box or waits a little runs the event loop, and a
    // text arriving meanwhile waits for its turn instead of overtaking.
    if (m_stelltZu)
        return;
    m_stelltZu = true;
    while (!m_warteschlange.isEmpty()) {
        const Eingang eingang = m_warteschlange.takeFirst();
        const QString antwort = m_textempfaenger ? m_textempfaenger(eingang.text) : QString();
        // The sender waits for the answer until its receiver has handled it.
        if (eingang.sock && eingang.sock->state() == QLocalSocket::ConnectedState) {
            eingang.sock->write(rahmen(Art::Antwort, antwort));
            eingang.sock->flush();
        }
    }
    m_stelltZu = false;
}

} // namespace tarimon
