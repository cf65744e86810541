// Temporary names, synced renames and the compaction that replaces its source.
#include "service/database/Dateiersatz.h"

#include "common/datenbank/Datenbank.h"
#include "common/datenbank/Datenbankfehler.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarimon::datenbank {

namespace {

// Flushes a file, or with `ordner` a directory (O_DIRECTORY makes the open fail on anything else).
// Returns false when either open or fsync fails.
bool syncPfad(const QString& pfad, bool ordner)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), (ordner ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString ordnerVon(const QString& pfad)
{
    return QFileInfo(pfad).absolutePath();
}

// Maps errno from rename or link to database error numbers. EEXIST is what RENAME_NOREPLACE and
// link report for an existing target.
Fehler fehlerAusErrno(int fehler, const QString& pfad)
{
    switch (fehler) {
    case EEXIST:
        return datenbankfehler::fehler(fehlernr::DatenbankExistiert);
    case ENOENT:
        return datenbankfehler::fehler(fehlernr::DatenbankNichtGefunden, pfad);
    case EACCES:
    case EPERM:
    case EROFS:
        return datenbankfehler::fehler(fehlernr::KeinZugriff, pfad);
    default:
        return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
    }
}

// What tells whether a file was written: another program that wrote it in
// the meantime changes its size or time, a replacement its inode.
struct Fingerabdruck {
    // Device and inode identify the file itself, so a rename onto the path changes them even when
    // the size and time happen to match.
    dev_t geraet = 0;
    ino_t inode = 0;
    off_t groesse = 0;
    timespec geaendert{};

    bool operator==(const Fingerabdruck& o) const
    {
        // Modification times are compared down to the nanosecond.
        return geraet == o.geraet && inode == o.inode && groesse == o.groesse &&
               geaendert.tv_sec == o.geaendert.tv_sec && geaendert.tv_nsec == o.geaendert.tv_nsec;
    }
};

std::optional<Fingerabdruck> fingerabdruck(const QString& pfad)
{
    struct stat s {};
    // A failing stat gives nullopt. Two nullopts compare equal and one nullopt compares unequal to
    // a value.
    if (::stat(QFile::encodeName(pfad).constData(), &s) != 0)
        return std::nullopt;
    return Fingerabdruck{s.st_dev, s.st_ino, s.st_size, s.st_mtim};
}

} // namespace

QString Dateiersatz::zwischenpfad(const QString& ziel)
{
    const QFileInfo info(ziel);
    // Tries random base-36 suffixes until a name is free. For example, "/d/Tarimon530.mdb" gives
    // "/d/.Tarimon530.mdb.neu-" plus the suffix, in the same folder so that a rename stays on one
    // file system.
    for (;;) {
        const QString kandidat = info.absolutePath() + u'/' + u'.' + info.fileName() + QStringLiteral(".neu-") +
                                 QString::number(QRandomGenerator::global()->generate64(), 36);
        if (!QFileInfo::exists(kandidat) && !QFileInfo(kandidat).isSymLink())
            return kandidat;
    }
}

Erfolg Dateiersatz::einsetzen(const QString& von, const QString& nach)
{
    // The data is flushed before the rename, so the target name never points at contents that are
    // not yet on disk.
    if (!syncPfad(von, false))
        return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
    const QByteArray a = QFile::encodeName(von);
    const QByteArray b = QFile::encodeName(nach);
    // With RENAME_NOREPLACE the rename fails with EEXIST instead of overwriting `nach`.
    int rc = ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE);
    // link also fails with EEXIST when `nach` exists. The old name is unlinked only after the link
    // succeeded, so the file always keeps at least one name.
    if (rc != 0 && errno == EINVAL) { // file system without RENAME_NOREPLACE
        rc = ::link(a.constData(), b.constData());
        if (rc == 0)
            ::unlink(a.constData());
    }
    if (rc != 0)
        return fehlerAusErrno(errno, nach);
    // The directory flush result is ignored because the rename has already taken effect.
    syncPfad(ordnerVon(nach), true);
    return {};
}

Erfolg Dateiersatz::ersetzen(const QString& von, const QString& nach)
{
    if (!syncPfad(von, false))
        return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
    // rename() replaces an existing `nach` in one step, so readers see either the old file or the
    // new one.
    if (::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) != 0)
        return fehlerAusErrno(errno, nach);
    syncPfad(ordnerVon(nach), true);
    return {};
}

Erfolg Dateiersatz::komprimierenUndErsetzen(const QString& quelle, const QString& kopie, const QString& verbindung,
                                            const Datenbankoptionen& optionen)
{
    if (!QFileInfo::exists(quelle))
        return datenbankfehler::fehler(fehlernr::DatenbankNichtGefunden, quelle);
    // A copy left by an interrupted run: the source beside it is still the
    // file in use, so the copy is of no value.
    if (QFileInfo::exists(kopie) || QFileInfo(kopie).isSymLink())
        QFile::remove(kopie);
    // The fingerprint is taken before compaction, to detect writes made while the copy is being
    // produced.
    const auto vorher = fingerabdruck(quelle);
    if (auto e = Datenbank::komprimieren(quelle, kopie, verbindung, optionen); !e)
        return e;
    // Hold the source while the copy takes its place, so nobody writes a row
    // into the file that is about to be replaced.
    auto halt = Datenbank::oeffnen(quelle, Oeffnungsart::NurLesen, verbindung, optionen);
    if (!halt) {
        QFile::remove(kopie);
        return halt.fehler();
    }
    // Any change in device, inode, size or modification time since the earlier fingerprint drops
    // the copy with DateiGesperrt.
    if (fingerabdruck(quelle) != vorher) {
        QFile::remove(kopie);
        return datenbankfehler::fehler(fehlernr::DateiGesperrt, quelle);
    }
    auto e = ersetzen(kopie, quelle);
    if (!e)
        QFile::remove(kopie);
    return e;
}

Erfolg Dateiersatz::sicherungskopie(const QString& quelle, const QString& ziel, const QString& verbindung,
                                    const Datenbankoptionen& optionen)
{
    const QString neu = zwischenpfad(ziel);
    // The compacted copy goes to a temporary name first, so an older backup at `ziel` survives a
    // failed compaction.
    if (auto e = Datenbank::komprimieren(quelle, neu, verbindung, optionen); !e)
        return e;
    auto e = ersetzen(neu, ziel);
    if (!e)
        QFile::remove(neu);
    return e;
}

Erfolg Dateiersatz::dateiKopieren(const QString& quelle, const QString& ziel)
{
    if (!QFileInfo::exists(quelle))
        return datenbankfehler::fehler(fehlernr::DatenbankNichtGefunden, quelle);
    const QString neu = zwischenpfad(ziel);
    if (!QFile::copy(quelle, neu)) {
        QFile::remove(neu);
        return datenbankfehler::fehler(fehlernr::KeinZugriff, ziel);
    }
    // The copy is readable and writable by its owner only, whatever the source's permissions were.
    QFile::setPermissions(neu, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // einsetzen, not ersetzen: an existing `ziel` makes the copy fail and is left alone.
    auto e = einsetzen(neu, ziel);
    if (!e)
        QFile::remove(neu);
    return e;
}

} // namespace tarimon::datenbank
