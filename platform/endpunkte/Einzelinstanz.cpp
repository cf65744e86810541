/*
 * Takes a non-blocking exclusive flock on a lock file and keeps the descriptor open as proof of
 * ownership; m_fd stays -1 when opening fails or another process holds the lock.
 */
#include "platform/endpunkte/Einzelinstanz.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarimon {

Einzelinstanz::Einzelinstanz(const QString& laufzeitordner, const QString& name)
{
    QDir().mkpath(laufzeitordner);
    QFile::setPermissions(laufzeitordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray pfad = QFile::encodeName(QDir(laufzeitordner).filePath(name + QStringLiteral(".lock")));
    const int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // LOCK_NB returns at once instead of waiting for the other instance.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

Einzelinstanz::~Einzelinstanz()
{
    freigeben();
}

void Einzelinstanz::freigeben()
{
    if (m_fd >= 0) {
        ::close(m_fd); // closing drops the lock; the file stays for the next start
        m_fd = -1;
    }
}

} // namespace tarimon
