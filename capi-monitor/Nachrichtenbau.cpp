// The trace requests and the responses to indications, byte for byte in the
// standard's layouts; BERKOM's trace messages leave out Class and Function.
#include "capi-monitor/Nachrichtenbau.h"

#include "capi-monitor/Nachrichtenschreiber.h"

namespace tarimon::capi {

namespace {

// Position of the data handle in DATA_B3_IND: NCCI, data pointer (32 bit),
// data length, then the handle.
constexpr std::size_t DatenhandlePosition = 18;

} // namespace

QByteArray spurSchalten(Treiberart art, std::uint16_t applId, std::uint32_t controller, bool ein)
{
    Nachrichtenschreiber n(applId, befehl::Manufacturer, unterbefehl::Req, 0);
    n.doppelwort(controller);
    if (art == Treiberart::Berkom) {
        // This flavour has no Class and Function parameters.
        n.doppelwort(ManuIdBerkom);
        n.struktur({0x21, static_cast<std::uint8_t>(ein ? 0x01 : 0x00)});
    } else {
        n.doppelwort(ManuIdAvm).doppelwort(0).doppelwort(1);
        if (ein)
            n.struktur({0x80, 0x0C, 0x00, 0x00});
        else
            n.struktur({0x00});
    }
    return n.fertig();
}

std::optional<QByteArray> antwortAuf(const CapiNachricht& anzeige, std::uint16_t applId)
{
    if (!anzeige.gueltig() || anzeige.unterbefehl() != unterbefehl::Ind)
        return std::nullopt;
    const auto adresse = anzeige.adresse();
    if (!adresse)
        return std::nullopt;
    Nachrichtenschreiber n(applId, anzeige.befehl(), unterbefehl::Resp, anzeige.nummer());
    n.doppelwort(*adresse);
    switch (anzeige.befehl()) {
    case befehl::Connect:
        // We never take part in a call: reject it, all else empty.
        n.wort(2).leereStruktur().leereStruktur().leereStruktur().leereStruktur().leereStruktur();
        break;
    case befehl::ConnectB3:
        n.wort(0).leereStruktur();
        break;
    case befehl::ConnectActive:
    case befehl::Disconnect:
    case befehl::Info:
    case befehl::ConnectB3Active:
    case befehl::DisconnectB3:
        break;
    case befehl::DataB3: {
        const auto handle = anzeige.wort(DatenhandlePosition);
        if (!handle)
            return std::nullopt;
        n.wort(*handle);
        break;
    }
    case befehl::Manufacturer:
        // The AVM trace is not answered; the BERKOM one wants an empty
        // response in its own short layout.
        if (anzeige.doppelwort(12) != ManuIdBerkom)
            return std::nullopt;
        n.doppelwort(ManuIdBerkom).leereStruktur();
        break;
    default:
        return std::nullopt;
    }
    return n.fertig();
}

} // namespace tarimon::capi
