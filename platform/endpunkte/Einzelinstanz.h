// The single-instance lock of a program: an exclusive lock on a file in the
// runtime folder, held for the life of the process. The kernel drops it when
// the process dies, so a killed service never blocks the next start.
#pragma once

#include <QString>

namespace tarimon {

class Einzelinstanz {
public:
    Einzelinstanz(const QString& laufzeitordner, const QString& name);
    ~Einzelinstanz();
    Einzelinstanz(const Einzelinstanz&) = delete;
    Einzelinstanz& operator=(const Einzelinstanz&) = delete;

    // True when this process is the first instance (it now holds the lock).
    bool erworben() const { return m_fd >= 0; }
    void freigeben();

private:
    int m_fd = -1;
};

} // namespace tarimon
