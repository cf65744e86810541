// Runs pon and signals pppd for the pppd backend: no shell, output kept in an
// anonymous file, a slow command left running and reaped later.
#include "platform/waehlverbindungen/SystemBefehlsausfuehrer.h"

#include "common/Fehler.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

// The process environment, passed unchanged to every spawned program.
extern char** environ;

namespace tarimon {

namespace {

// More output than this is never shown in a message box anyway.
constexpr qsizetype MaximaleAusgabe = 4000;

Fehler befehlsfehler(const QString& text)
{
    return Fehler{fehlernr::Waehlverbindung, text};
}

// Reads from the start of the file, because the child's writes moved the shared offset to the end.
QByteArray ausgabeLesen(int datei)
{
    QByteArray ausgabe;
    if (lseek(datei, 0, SEEK_SET) < 0)
        return ausgabe;
    char puffer[1024];
    // Reads in 1024-byte steps until at least MaximaleAusgabe bytes or the end: 5000 bytes of
    // output stop after 4096.
    while (ausgabe.size() < MaximaleAusgabe) {
        const ssize_t n = read(datei, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file or a read error ends the loop with what was read so far; EINTR was retried
        // above.
        if (n <= 0)
            break;
        ausgabe.append(puffer, n);
    }
    // Trims the last block's overshoot, in the example 4096 down to 4000.
    return ausgabe.left(MaximaleAusgabe);
}

} // namespace

SystemBefehlsausfuehrer::SystemBefehlsausfuehrer(std::chrono::milliseconds wartezeit) : m_wartezeit(wartezeit)
{
}

// Only children that have already ended are reaped here.
SystemBefehlsausfuehrer::~SystemBefehlsausfuehrer()
{
    // Children still running are left alone: a pon that takes its time is a
    // dial in progress. They are reaped by init once this process ends.
    nachzueglerEinsammeln();
}

void SystemBefehlsausfuehrer::nachzueglerEinsammeln()
{
    std::erase_if(m_nachzuegler, [](pid_t pid) {
        int status = 0;
        // A return of 0 means still running, so it is kept; r == pid means reaped, and ECHILD
        // means it is no longer a child to wait for, so both are dropped.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

Erfolg SystemBefehlsausfuehrer::ausfuehren(const QString& programm, const QStringList& argumente)
{
    // Finished stragglers from earlier calls are reaped first so they do not linger as zombies.
    nachzueglerEinsammeln();
    // Used only in messages: joined with spaces and not quoted.
    const QString befehlszeile = (QStringList{programm} + argumente).join(u' ');

    // A memory file instead of a pipe: the child never blocks on a full pipe while nobody is
    // reading. The dup2 actions give the child copies on descriptors 1 and 2, which do not carry
    // the close-on-exec flag.
    const int ausgabe = memfd_create("tarimon-befehl", MFD_CLOEXEC);
    if (ausgabe < 0)
        return befehlsfehler(QStringLiteral("Der Befehl „%1“ konnte nicht vorbereitet werden: %2")
                                 .arg(befehlszeile, QString::fromLocal8Bit(std::strerror(errno))));

    // teile owns the bytes that argv points into, so it has to outlive the spawn call.
    std::vector<QByteArray> teile;
    teile.push_back(programm.toLocal8Bit());
    for (const QString& argument : argumente)
        teile.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& teil : teile)
        argv.push_back(teil.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // stdin comes from /dev/null, so the command cannot wait for terminal input.
    posix_spawn_file_actions_addopen(&aktionen, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&aktionen, ausgabe, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&aktionen, ausgabe, STDERR_FILENO);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns its error code instead of setting errno.
    const int rc = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (rc != 0) {
        close(ausgabe);
        if (rc == ENOENT)
            return befehlsfehler(QStringLiteral("Das Programm „%1“ wurde nicht gefunden.").arg(programm));
        return befehlsfehler(QStringLiteral("Das Programm „%1“ konnte nicht gestartet werden: %2")
                                 .arg(programm, QString::fromLocal8Bit(std::strerror(rc))));
    }

    // The child is polled every 10 ms until it ends or the deadline passes.
    const auto frist = std::chrono::steady_clock::now() + m_wartezeit;
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            break;
        // EINTR just polls again; any other failure loses track of the child.
        if (r < 0 && errno != EINTR) {
            close(ausgabe);
            return befehlsfehler(QStringLiteral("Der Befehl „%1“ ging verloren: %2")
                                     .arg(befehlszeile, QString::fromLocal8Bit(std::strerror(errno))));
        }
        // Running past the deadline is not an error: the child is kept for later reaping and its
        // output is discarded.
        if (std::chrono::steady_clock::now() >= frist) {
            m_nachzuegler.push_back(pid);
            close(ausgabe);
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    const QString text = QString::fromLocal8Bit(ausgabeLesen(ausgabe)).trimmed();
    close(ausgabe);
    // Only exit code 0 counts as success; the captured output goes into the message for any other
    // ending.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    const QString wie = WIFEXITED(status) ? QStringLiteral("ist mit dem Code %1 gescheitert").arg(WEXITSTATUS(status))
                                          : QStringLiteral("wurde durch das Signal %1 beendet").arg(WTERMSIG(status));
    QString meldung = QStringLiteral("Der Befehl „%1“ %2.").arg(befehlszeile, wie);
    if (!text.isEmpty())
        meldung += u'\n' + text;
    return befehlsfehler(meldung);
}

Erfolg SystemBefehlsausfuehrer::beendeProzess(std::int64_t pid)
{
    // kill() with 0 or -1 would reach whole process groups or every process of
    // the user; only a single real process may ever be signalled.
    if (pid <= 1 || pid > std::numeric_limits<pid_t>::max())
        return befehlsfehler(QStringLiteral("Die Prozessnummer %1 ist ungültig.").arg(pid));
    // ESRCH means the process no longer exists, which counts as ended.
    if (kill(static_cast<pid_t>(pid), SIGTERM) == 0 || errno == ESRCH)
        return {};
    if (errno == EPERM)
        return befehlsfehler(QStringLiteral("Keine Berechtigung, den Prozess %1 zu beenden.").arg(pid));
    return befehlsfehler(QStringLiteral("Der Prozess %1 konnte nicht beendet werden: %2")
                             .arg(pid)
                             .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace tarimon
