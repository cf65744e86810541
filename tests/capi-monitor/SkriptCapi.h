// An in-process CAPI for the monitor's tests: answers the start-up queries
// with the values the test set, records every message put to it, and hands
// out the messages the test queued.
#pragma once

#include "capi-monitor/CapiSchnittstelle.h"

#include <deque>
#include <vector>

namespace tarimon::capi::test {

// Each query returns the public field the test set before starting. registrieren writes applId
// only on success. senden appends to gesendet. warten and holen report WarteschlangeLeer while
// eingang is empty, and holen hands out the queued messages oldest first.
class SkriptCapi final : public CapiSchnittstelle {
public:
    unsigned installiertErgebnis = capifehler::KeinFehler;
    std::optional<CapiVersion> versionWert = CapiVersion{2, 0, 3, 0x11};
    std::optional<QByteArray> herstellerWert = QByteArray("AVM Berlin");
    std::optional<int> controllerWert = 1;
    unsigned registrierungErgebnis = capifehler::KeinFehler;
    unsigned vergebeneApplId = 7;

    std::vector<QByteArray> gesendet;
    std::deque<QByteArray> eingang;
    // Counts the calls to freigeben, whatever application id is passed.
    int freigaben = 0;

    unsigned installiert() override { return installiertErgebnis; }
    std::optional<CapiVersion> version() override { return versionWert; }
    std::optional<QByteArray> hersteller() override { return herstellerWert; }
    std::optional<int> controllerAnzahl() override { return controllerWert; }
    // The three size arguments are ignored; only registrierungErgebnis decides the outcome.
    unsigned registrieren(unsigned, unsigned, unsigned, unsigned& applId) override
    {
        if (registrierungErgebnis == capifehler::KeinFehler)
            applId = vergebeneApplId;
        return registrierungErgebnis;
    }
    unsigned freigeben(unsigned) override
    {
        ++freigaben;
        return capifehler::KeinFehler;
    }
    unsigned senden(unsigned, const QByteArray& nachricht) override
    {
        gesendet.push_back(nachricht);
        return capifehler::KeinFehler;
    }
    // The time-out is ignored, so a wait never blocks: it answers at once from the state of
    // eingang.
    unsigned warten(unsigned, int) override
    {
        return eingang.empty() ? capifehler::WarteschlangeLeer : capifehler::KeinFehler;
    }
    unsigned holen(unsigned, QByteArray& nachricht) override
    {
        if (eingang.empty())
            return capifehler::WarteschlangeLeer;
        nachricht = eingang.front();
        eingang.pop_front();
        return capifehler::KeinFehler;
    }
};

} // namespace tarimon::capi::test
