// The real command runner: posix_spawnp without a shell, output collected in
// an anonymous file (so a child that outlives the wait never writes into a
// closed pipe), children that outlive the wait reaped later.
#pragma once

#include "platform/waehlverbindungen/Befehlsausfuehrer.h"

#include <chrono>
#include <vector>

#include <sys/types.h>

namespace tarimon {

class SystemBefehlsausfuehrer : public Befehlsausfuehrer {
public:
    explicit SystemBefehlsausfuehrer(std::chrono::milliseconds wartezeit = std::chrono::seconds(10));
    ~SystemBefehlsausfuehrer() override;
    SystemBefehlsausfuehrer(const SystemBefehlsausfuehrer&) = delete;
    SystemBefehlsausfuehrer& operator=(const SystemBefehlsausfuehrer&) = delete;

    Erfolg ausfuehren(const QString& programm, const QStringList& argumente) override;
    Erfolg beendeProzess(std::int64_t pid) override;

private:
    void nachzueglerEinsammeln();

    std::chrono::milliseconds m_wartezeit;
    std::vector<pid_t> m_nachzuegler; // children still running when we stopped waiting
};

} // namespace tarimon
