// The worker thread of TRCapi: waits for CAPI messages of the application
// and hands each one, copied, to the thread that owns the receiver of
// nachrichtEingegangen (a queued signal). It ends when waiting fails, or
// within one wait interval after anhalten().
#pragma once

#include "capi-monitor/CapiSchnittstelle.h"

#include <QByteArray>
#include <QThread>

#include <atomic>

namespace tarimon::capi {

class Nachrichtenwaechter : public QThread {
    Q_OBJECT
public:
    // The wait is bounded so that anhalten() is noticed quickly.
    static constexpr int WarteintervallMs = 200;

    Nachrichtenwaechter(CapiSchnittstelle& capi, unsigned applId, QObject* eltern = nullptr);
    ~Nachrichtenwaechter() override;

    // Asks the thread to end and waits for it.
    void anhalten();

signals:
    void nachrichtEingegangen(const QByteArray& nachricht);

protected:
    void run() override;

private:
    CapiSchnittstelle& m_capi;
    unsigned m_applId;
    std::atomic<bool> m_anhalten{false};
};

} // namespace tarimon::capi
