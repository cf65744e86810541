// A named message endpoint: what other programs find and message in place of a
// window. It is a local socket in the runtime folder (0700), named after the
// window title ("xxxx2", "TRCapi") or after a decimal endpoint number that is
// passed on command lines ("/hwnd:1234"). Only peers of the same user are
// served. A text is handled on the receiver's event loop and answered only
// after the handler returned, so the sender waits as it did for a window
// message.
#pragma once

#include "common/Ergebnis.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace tarimon {

class Endpunkt : public QObject {
    Q_OBJECT
public:
    // The receiver of a text returns the answer the sender gets (empty is fine).
    using Textempfaenger = std::function<QString(const QString& text)>;

    Endpunkt(QString laufzeitordner, QObject* eltern = nullptr);
    ~Endpunkt() override;

    // Listens under a title. A socket left behind by a process that died is
    // replaced; a live endpoint of that name is an error (3045-like "in use").
    Erfolg lauschenAlsTitel(const QString& titel);
    // Listens under a fresh endpoint number unique in this user session.
    Erfolg lauschenAlsNummer();
    void schliessen();

    QString name() const { return m_name; }
    // The endpoint number to pass on a command line; 0 for a titled endpoint.
    qint64 nummer() const { return m_nummer; }

    void setzeTextempfaenger(Textempfaenger empfaenger) { m_textempfaenger = std::move(empfaenger); }

signals:
    // A peer asked the window to close. Receivers act on the next turn of the
    // event loop, never inside the delivery.
    void schliessenAngefordert();
    // A second instance asked the first to come forward ("TR_RestoreApp").
    void wiederherstellenAngefordert();

private:
    Erfolg lauschen(const QString& name);
    void neueVerbindung();
    void lesen(QLocalSocket* sock);
    void zustellen();

    QString m_ordner;
    QString m_name;
    qint64 m_nummer = 0;
    std::unique_ptr<QLocalServer> m_server;
    Textempfaenger m_textempfaenger;
    // Texts read and not yet handled, with the socket that waits for each
    // answer.
    struct Eingang {
        QPointer<QLocalSocket> sock;
        QString text;
    };
    QList<Eingang> m_warteschlange;
    bool m_stelltZu = false;
};

} // namespace tarimon
