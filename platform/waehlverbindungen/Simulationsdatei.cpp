// The simulation's state file on disk: identity marks for cheap re-reads,
// the lock beside the file, and the write-sync-rename of every change.
#include "platform/waehlverbindungen/Simulationsdatei.h"

#include "common/Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace tarimon {

namespace {

QString systemfehler(int nummer)
{
    return QString::fromLocal8Bit(std::strerror(nummer));
}

Fehler dateifehler(const QString& text)
{
    return Fehler{fehlernr::Waehlverbindung, text};
}

// Creates every missing folder of the path private to the user, as the XDG
// folders are meant to be.
Erfolg ordnerAnlegen(const QString& ordner)
{
    const QString absolut = QDir::cleanPath(QDir(ordner).absolutePath());
    QString pfad;
    for (const QString& teil : absolut.split(u'/', Qt::SkipEmptyParts)) {
        pfad += u'/' + teil;
        if (mkdir(QFile::encodeName(pfad).constData(), 0700) != 0 && errno != EEXIST)
            return dateifehler(
                QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: %2").arg(pfad, systemfehler(errno)));
    }
    return {};
}

// Holds the exclusive lock of the state file for one read-modify-write. The
// lock lives on a file beside it because the state file itself is replaced
// by every write; the kernel drops the lock if the holder dies.
class Sperre {
public:
    explicit Sperre(const QString& pfad)
    {
        m_fd = open(QFile::encodeName(pfad).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_fehler = errno;
            return;
        }
        while (flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_fehler = errno;
                break;
            }
        }
    }
    ~Sperre()
    {
        if (m_fd >= 0)
            close(m_fd); // releases the lock
    }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

    int fehler() const { return m_fehler; }

private:
    int m_fd = -1;
    int m_fehler = 0;
};

// File times advance in steps of a kernel tick, and a replaced file may get
// the inode of one deleted a moment ago: two writes within one tick can leave
// the same identity, size and time behind. A file younger than a second is
// therefore read again on the next call instead of trusting the mark.
bool standIstVerlaesslich(long long geaendertNs)
{
    timespec jetzt{};
    clock_gettime(CLOCK_REALTIME, &jetzt);
    const long long jetztNs = static_cast<long long>(jetzt.tv_sec) * 1000000000LL + jetzt.tv_nsec;
    return jetztNs - geaendertNs >= 1000000000LL;
}

} // namespace

Simulationsdatei::Simulationsdatei(QString pfad) : m_pfad(std::move(pfad))
{
}

Ergebnis<Simulationsdatei::Stand> Simulationsdatei::standErmitteln() const
{
    struct stat info {};
    if (stat(QFile::encodeName(m_pfad).constData(), &info) != 0) {
        if (errno == ENOENT)
            return Stand{};
        return dateifehler(
            QStringLiteral("Die Simulationsdatei „%1“ kann nicht gelesen werden: %2").arg(m_pfad, systemfehler(errno)));
    }
    return Stand{true, static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                 static_cast<long long>(info.st_size),
                 static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

Ergebnis<Simulationszustand> Simulationsdatei::lesen()
{
    Ergebnis<Stand> stand = standErmitteln();
    if (!stand)
        return stand.fehler();
    if (m_gelesenerStand && *m_gelesenerStand == *stand)
        return m_gelesen;
    if (!stand->vorhanden) {
        m_gelesen = Simulationszustand{};
        m_gelesenerStand = *stand;
        return m_gelesen;
    }

    QFile datei(m_pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return dateifehler(
            QStringLiteral("Die Simulationsdatei „%1“ kann nicht gelesen werden: %2").arg(m_pfad, datei.errorString()));
    const QByteArray inhalt = datei.readAll();
    // The identity of what was actually read: a writer may have replaced the
    // file since the stat above, but never changes a file once written.
    struct stat info {};
    if (fstat(datei.handle(), &info) == 0)
        *stand = Stand{true, static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                       static_cast<long long>(info.st_size),
                       static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
    else
        m_gelesenerStand.reset();

    Ergebnis<Simulationszustand> zustand = Simulationszustand::ausJson(inhalt);
    if (!zustand)
        return Fehler{zustand.fehler().nummer,
                      QStringLiteral("%1\nDatei: %2").arg(zustand.fehler().beschreibung, m_pfad)};
    m_gelesen = std::move(*zustand);
    m_gelesenerStand = standIstVerlaesslich(stand->geaendertNs) ? std::optional<Stand>(*stand) : std::nullopt;
    return m_gelesen;
}

Erfolg Simulationsdatei::aendern(const std::function<Erfolg(Simulationszustand&)>& aenderung)
{
    if (const Erfolg ordner = ordnerAnlegen(QFileInfo(m_pfad).absolutePath()); !ordner)
        return ordner;
    const Sperre sperre(m_pfad + QStringLiteral(".lock"));
    if (sperre.fehler() != 0)
        return dateifehler(QStringLiteral("Die Simulationsdatei „%1“ kann nicht gesperrt werden: %2")
                               .arg(m_pfad, systemfehler(sperre.fehler())));

    Ergebnis<Simulationszustand> alt = lesen();
    if (!alt)
        return alt.fehler(); // a damaged file is reported, never overwritten
    Simulationszustand neu = *alt;
    if (const Erfolg e = aenderung(neu); !e)
        return e;
    if (neu == *alt)
        return {};
    return schreiben(neu);
}

Erfolg Simulationsdatei::schreiben(const Simulationszustand& zustand)
{
    const QFileInfo ziel(m_pfad);
    QTemporaryFile temporaer(ziel.absolutePath() + QStringLiteral("/.") + ziel.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporaer.open()) // QTemporaryFile creates it 0600
        return dateifehler(QStringLiteral("Die Simulationsdatei „%1“ kann nicht geschrieben werden: %2")
                               .arg(m_pfad, temporaer.errorString()));
    const QByteArray json = zustand.alsJson();
    if (temporaer.write(json) != json.size() || !temporaer.flush() || fsync(temporaer.handle()) != 0)
        return dateifehler(QStringLiteral("Die Simulationsdatei „%1“ kann nicht geschrieben werden: %2")
                               .arg(m_pfad, temporaer.errorString()));
    temporaer.close();
    if (std::rename(QFile::encodeName(temporaer.fileName()).constData(), QFile::encodeName(m_pfad).constData()) != 0)
        return dateifehler(
            QStringLiteral("Die Simulationsdatei „%1“ kann nicht ersetzt werden: %2").arg(m_pfad, systemfehler(errno)));
    temporaer.setAutoRemove(false);

    // The rename itself must survive a crash too.
    const int ordner = open(QFile::encodeName(ziel.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        fsync(ordner);
        close(ordner);
    }

    m_gelesen = zustand;
    m_gelesenerStand.reset(); // just written, so not yet a reliable mark (see standIstVerlaesslich)
    return {};
}

} // namespace tarimon
