// Dateisperre: the exclusive hold of this program on a database file (flock).
// A second opener waits up to the given time, then gets 3045; a file replaced
// by rename meanwhile is noticed, and the new file is locked instead.
#pragma once

#include "common/Ergebnis.h"

#include <QString>

#include <chrono>

namespace tarimon {

class Dateisperre {
public:
    Dateisperre() = default;
    Dateisperre(Dateisperre&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
    Dateisperre& operator=(Dateisperre&& o) noexcept;
    Dateisperre(const Dateisperre&) = delete;
    Dateisperre& operator=(const Dateisperre&) = delete;
    ~Dateisperre() { freigeben(); }

    // Errors: 3024 missing file, 3051 no permission, 3045 held by another.
    static Ergebnis<Dateisperre> erwerben(const QString& pfad, std::chrono::milliseconds wartezeit);
    // For a file this program has just created and opened (descriptor taken over).
    static Ergebnis<Dateisperre> uebernehmen(int fd, const QString& pfad);

    bool gehalten() const { return m_fd >= 0; }
    void freigeben();

private:
    explicit Dateisperre(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace tarimon
