// The messages TRCapi puts to CAPI: switching the manufacturer D-channel
// trace on or off per controller, and the response each indication needs.
// A response always carries the indication's message number and address.
#pragma once

#include "capi-monitor/CapiNachricht.h"
#include "capi-monitor/Treiberart.h"

#include <QByteArray>

#include <optional>

namespace tarimon::capi {

// MANUFACTURER_REQ to `controller` (message number 0).
QByteArray spurSchalten(Treiberart art, std::uint16_t applId, std::uint32_t controller, bool ein);

// The response to an indication, or nothing: for confirmations, for
// indications that need none (the AVM trace) or that are unknown, and for
// messages too short to carry the address the response must repeat.
std::optional<QByteArray> antwortAuf(const CapiNachricht& anzeige, std::uint16_t applId);

} // namespace tarimon::capi
