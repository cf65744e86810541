// Notices that the service must end with the session: SIGTERM (and SIGINT,
// SIGHUP) from the session manager or `kill`, the desktop's commit-data
// request, and logind's PrepareForShutdown. For the last one it holds a delay
// inhibitor, so the connection record is written before the machine goes down.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace tarimon {

class Sitzungswaechter : public QObject {
    Q_OBJECT
public:
    explicit Sitzungswaechter(QObject* eltern = nullptr);
    ~Sitzungswaechter() override;

    // Releases the inhibitor once everything is written.
    void freigeben();

signals:
    void sitzungEndet();

private slots:
    void signalEingetroffen();
    void prepareForShutdown(bool beginnt);

private:
    void hemmerNehmen();

    QSocketNotifier* m_melder = nullptr;
    int m_hemmer = -1; // file descriptor of the logind inhibitor
};

} // namespace tarimon
