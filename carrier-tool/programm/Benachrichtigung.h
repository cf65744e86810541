// Telling the counter service that the telephone tariffs changed: the text
// "TELEFONTARIFE_AKTUALISIEREN" to the caller's message linker (the endpoint
// number of "/hWnd"), or, when there is none or it has gone, to the
// service's own endpoint "xxxx2", so that the service rebuilds its tariff
// tree either way. Nothing is sent when neither is there.
#pragma once

#include <QString>

namespace tarimon::carrier {

class Benachrichtigung {
public:
    Benachrichtigung(QString laufzeitordner, qint64 hWnd) : m_ordner(std::move(laufzeitordner)), m_hWnd(hWnd) {}

    // Where the text went: the endpoint number, "xxxx2", or empty.
    QString senden() const;

private:
    QString m_ordner;
    qint64 m_hWnd = 0;
};

} // namespace tarimon::carrier
