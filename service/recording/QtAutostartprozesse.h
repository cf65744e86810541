// Auto-run programs as processes of this user: a program that ends with the
// connection is a child process we keep and terminate; the others are
// detached and live on.
#pragma once

#include "service/recording/Autostartprozesse.h"

#include <QProcess>

#include <memory>
#include <vector>

namespace tarimon {

class QtAutostartprozesse final : public Autostartprozesse {
public:
    QtAutostartprozesse() = default;
    ~QtAutostartprozesse() override;

    bool starten(const Autostartprogramm& programm) override;
    void alleBeenden() override;

private:
    std::vector<std::unique_ptr<QProcess>> m_mitVerbindung;
};

} // namespace tarimon
