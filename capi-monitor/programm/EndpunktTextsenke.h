// TRCapi's texts to the counter service: delivered to the endpoint number
// from the command line, waiting at most 500 ms for the service to take
// each one. A text the service does not take is dropped without a word.
#pragma once

#include "capi-monitor/Textsenke.h"
#include "platform/endpunkte/EndpunktSender.h"

namespace tarimon::capi {

class EndpunktTextsenke final : public Textsenke {
public:
    static constexpr int WartezeitMs = 500;

    EndpunktTextsenke(const QString& laufzeitordner, qint64 dienstnummer);

    void senden(const QString& text) override;
    bool vorhanden() override;

private:
    EndpunktSender m_sender;
    qint64 m_nummer;
};

} // namespace tarimon::capi
