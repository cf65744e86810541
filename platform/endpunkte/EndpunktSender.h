// The sending side of the endpoints: find a window by title or number, send it
// a text and wait for its answer, ask it to close or to come forward. A target
// that does not exist is not an error for the callers that "send if running":
// they check `existiert` or ignore the failed result.
#pragma once

#include "common/Ergebnis.h"

#include <QString>

namespace tarimon {

class EndpunktSender {
public:
    explicit EndpunktSender(QString laufzeitordner);

    bool existiert(const QString& name) const;
    bool existiertNummer(qint64 nummer) const;

    // Delivers the text and waits for the receiver's answer; the default wait
    // is five seconds.
    Ergebnis<QString> senden(const QString& name, const QString& text, int wartezeitMs = 5000) const;
    Ergebnis<QString> sendenAnNummer(qint64 nummer, const QString& text, int wartezeitMs = 5000) const;
    Erfolg schliessenAnfordern(const QString& name) const;
    Erfolg wiederherstellenAnfordern(const QString& name) const;

private:
    QString m_ordner;
};

} // namespace tarimon
