// An X server of the test's own (Xvfb, without a window manager): it picks a
// free display number itself (-displayfd), so test programs that run side by
// side never share one, and it ends with this object, by its process id. It
// also ends when the test program dies, so no server outlives a crash. The
// desktop of a developer's $DISPLAY is never touched.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace tarimon::test {

class EigenerXServer {
public:
    EigenerXServer();
    ~EigenerXServer();
    EigenerXServer(const EigenerXServer&) = delete;
    EigenerXServer& operator=(const EigenerXServer&) = delete;

    bool laeuft() const { return m_pid > 0 && !m_anzeige.isEmpty(); }
    // Why it does not run (for GTEST_SKIP), e.g. Xvfb is not installed.
    QString grund() const { return m_grund; }
    // The display name, ":<number>".
    QByteArray anzeige() const { return m_anzeige; }

private:
    pid_t m_pid = -1;
    QByteArray m_anzeige;
    QString m_grund;
};

} // namespace tarimon::test
