#include "tests/support/EigenerXServer.h"

#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarimon::test {

namespace {

constexpr int StartfristMs = 20'000; // a loaded machine can be slow to start a server

bool beendet(pid_t pid, int warteMs)
{
    for (int gewartet = 0; gewartet <= warteMs; gewartet += 20) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        ::usleep(20'000);
    }
    return false;
}

} // namespace

EigenerXServer::EigenerXServer()
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (programm.isEmpty()) {
        m_grund = QStringLiteral("Xvfb ist nicht installiert (Paket xvfb)");
        return;
    }
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0) {
        m_grund = QStringLiteral("pipe2 misslang");
        return;
    }
    // Everything the child needs is prepared before fork(): after it only
    // async-signal-safe calls are allowed.
    const std::string pfad = programm.toStdString();
    const std::string kanal = std::to_string(rohr[1]);
    // -noreset: without it the server starts afresh whenever its last
    // client leaves, and a test connecting just then finds no server.
    std::vector<std::string> teile = {pfad,       "-displayfd", kanal, "-nolisten", "tcp",
                                      "-noreset", "-screen",    "0",   "640x480x24"};
    std::vector<char*> argumente;
    for (std::string& teil : teile)
        argumente.push_back(teil.data());
    argumente.push_back(nullptr);
    const pid_t eltern = ::getpid();

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != eltern)
            ::_exit(1);
        ::fcntl(rohr[1], F_SETFD, 0); // the one descriptor Xvfb must keep
        const int nichts = ::open("/dev/null", O_RDWR);
        ::dup2(nichts, STDIN_FILENO);
        ::dup2(nichts, STDOUT_FILENO);
        ::dup2(nichts, STDERR_FILENO); // its keyboard-map chatter
        ::execv(pfad.c_str(), argumente.data());
        ::_exit(127);
    }
    ::close(rohr[1]);
    if (pid < 0) {
        ::close(rohr[0]);
        m_grund = QStringLiteral("fork misslang");
        return;
    }
    m_pid = pid;

    // Xvfb writes the display number and a line break once it accepts
    // connections; the pipe closes without them when it fails.
    QByteArray gelesen;
    pollfd warten{rohr[0], POLLIN, 0};
    while (!gelesen.endsWith('\n') && ::poll(&warten, 1, StartfristMs) > 0) {
        char puffer[16];
        const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
        if (n == 0 || (n < 0 && errno != EINTR))
            break;
        if (n > 0)
            gelesen.append(puffer, n);
    }
    ::close(rohr[0]);
    bool zahl = false;
    gelesen.trimmed().toInt(&zahl);
    if (!gelesen.endsWith('\n') || !zahl) {
        m_grund = QStringLiteral("Xvfb hat keinen Bildschirm geöffnet");
        return;
    }
    m_anzeige = ':' + gelesen.trimmed();
}

EigenerXServer::~EigenerXServer()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    if (!beendet(m_pid, 5'000)) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

} // namespace tarimon::test
