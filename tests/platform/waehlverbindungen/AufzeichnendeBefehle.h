// A command runner for tests of the pppd backend: records every command line
// and signal instead of running anything, and lets the test answer each one
// (change the PppdBaum as pon or pppd would, or fail).
#pragma once

#include "platform/waehlverbindungen/Befehlsausfuehrer.h"

#include <functional>
#include <memory>
#include <vector>

namespace tarimon::test {

class AufzeichnendeBefehle : public Befehlsausfuehrer {
public:
    struct Protokoll {
        std::vector<QStringList> befehle;  // {"/usr/sbin/pppd", "call", "T-Online"}, one per run
        std::vector<std::int64_t> beendet; // pids sent SIGTERM
        std::function<Erfolg(const QString& programm, const QStringList& argumente)> beimAusfuehren;
        std::function<Erfolg(std::int64_t pid)> beimBeenden;
    };

    // The protocol outlives the runner, which the backend owns.
    explicit AufzeichnendeBefehle(std::shared_ptr<Protokoll> protokoll) : m_protokoll(std::move(protokoll)) {}

    Erfolg ausfuehren(const QString& programm, const QStringList& argumente) override
    {
        m_protokoll->befehle.push_back(QStringList{programm} + argumente);
        return m_protokoll->beimAusfuehren ? m_protokoll->beimAusfuehren(programm, argumente) : Erfolg{};
    }

    Erfolg beendeProzess(std::int64_t pid) override
    {
        m_protokoll->beendet.push_back(pid);
        return m_protokoll->beimBeenden ? m_protokoll->beimBeenden(pid) : Erfolg{};
    }

private:
    std::shared_ptr<Protokoll> m_protokoll;
};

} // namespace tarimon::test
