// A started monitor on the in-process CAPI and a fake clock: the tests feed
// it trace indications and timer ticks and read the texts it sent.
#pragma once

#include "capi-monitor/CapiMonitor.h"
#include "tests/capi-monitor/AufzeichnendeSenke.h"
#include "tests/capi-monitor/Rahmenbau.h"
#include "tests/capi-monitor/SkriptCapi.h"
#include "tests/support/ports/FalscheUhr.h"

#include <gtest/gtest.h>

namespace tarimon::capi::test {

class MonitorFixture : public ::testing::Test {
protected:
    // Starts with `controller` controllers and forgets the start-up texts.
    void starten(int controller = 1)
    {
        capi.controllerWert = controller;
        ASSERT_FALSE(monitor.starten(false).has_value());
        monitor.spurEinschalten();
        senke.texte.clear();
        capi.gesendet.clear();
    }
    void rahmen(const Rahmen& r, std::uint32_t controller = 1)
    {
        monitor.nachrichtBehandeln(spurAnzeige(false, controller, r));
    }
    // Lets time pass as the running program sees it: a tick every second,
    // and layer 2 alive (a receive-ready frame every 20 s) when `schicht2`.
    void laufen(std::int64_t ms, bool schicht2 = true)
    {
        std::int64_t seitRr = 0;
        while (ms > 0) {
            const std::int64_t schritt = std::min<std::int64_t>(ms, 1000);
            uhr.vorstellen(schritt);
            ms -= schritt;
            seitRr += schritt;
            if (schicht2 && seitRr >= 20'000) {
                rahmen(rr(TeiA));
                seitRr = 0;
            }
            monitor.takt();
        }
    }
    QString ersteZeile() const { return monitor.letzterStatustext().section(QStringLiteral("\r\n"), 0, 0); }

    tarimon::test::FalscheUhr uhr;
    SkriptCapi capi;
    AufzeichnendeSenke senke;
    CapiMonitor monitor{&capi, uhr, senke};
};

} // namespace tarimon::capi::test
