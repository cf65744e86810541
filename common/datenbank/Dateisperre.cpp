// Exclusive advisory lock on a database file: flock with a bounded wait,
// and a check that the locked file is still the one the path names.
#include "common/datenbank/Dateisperre.h"

#include "common/datenbank/Datenbankfehler.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarimon {

Dateisperre& Dateisperre::operator=(Dateisperre&& o) noexcept
{
    if (this != &o) {
        freigeben();
        m_fd = o.m_fd;
        o.m_fd = -1;
    }
    return *this;
}

void Dateisperre::freigeben()
{
    if (m_fd >= 0) {
        // Closing the descriptor drops the flock. It must come after SQLite has
        // closed the file: closing any descriptor of a file also drops the
        // process's POSIX locks on it, which SQLite uses.
        ::close(m_fd);
        m_fd = -1;
    }
}

Ergebnis<Dateisperre> Dateisperre::erwerben(const QString& pfad, std::chrono::milliseconds wartezeit)
{
    const QByteArray name = QFile::encodeName(pfad);
    const auto ende = std::chrono::steady_clock::now() + wartezeit;
    for (;;) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return datenbankfehler::fehler(fehlernr::DatenbankNichtGefunden, pfad);
            return datenbankfehler::fehler(fehlernr::KeinZugriff, pfad);
        }
        struct stat offen {};
        if (::fstat(fd, &offen) != 0 || !S_ISREG(offen.st_mode)) {
            ::close(fd);
            return datenbankfehler::fehler(fehlernr::UnbekanntesFormat, pfad);
        }
        // The same descriptor waits the whole time: every close of a descriptor
        // would also drop the POSIX locks that SQLite holds on this file for
        // another connection of this process.
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool gesperrt = errno == EWOULDBLOCK || errno == EINTR;
            if (!gesperrt || std::chrono::steady_clock::now() >= ende) {
                ::close(fd);
                return datenbankfehler::fehler(gesperrt ? fehlernr::DateiGesperrt : fehlernr::KeinZugriff, pfad);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Compaction and repair replace a file by renaming; whoever waited on
        // the old file must work on the new one.
        struct stat jetzt {};
        if (::stat(name.constData(), &jetzt) == 0 && jetzt.st_ino == offen.st_ino && jetzt.st_dev == offen.st_dev)
            return Dateisperre(fd);
        ::close(fd);
    }
}

Ergebnis<Dateisperre> Dateisperre::uebernehmen(int fd, const QString& pfad)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return datenbankfehler::fehler(fehlernr::DateiGesperrt, pfad);
    }
    return Dateisperre(fd);
}

} // namespace tarimon
