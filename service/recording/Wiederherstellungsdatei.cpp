#include "service/recording/Wiederherstellungsdatei.h"

#include "common/hilfen/Aufbewahrung.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tarimon {

namespace {

Fehler schreibfehler(const QString& pfad, const QString& grund)
{
    return Fehler{fehlernr::PfadNichtGefunden, QStringLiteral("Die AutoSicherung \"") + pfad +
                                                   QStringLiteral("\" kann nicht geschrieben werden: ") + grund};
}

// A rename is durable only once the folder that holds the name reached the
// disk; without this a power cut can bring back the previous record, or none.
void ordnerSichern(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // best effort: the record itself reached the disk; only the rename may be
    // lost on a power cut
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

Wiederherstellungsdatei::Wiederherstellungsdatei(QString zustandsordner)
    : m_ordner(std::move(zustandsordner)), m_pfad(m_ordner + QString::fromLatin1(Dateiname))
{
}

Erfolg Wiederherstellungsdatei::schreiben(const Wiederherstellungssatz& satz)
{
    if (!QDir(m_ordner).exists()) {
        if (!QDir().mkpath(m_ordner))
            return schreibfehler(m_pfad, QStringLiteral("der Ordner fehlt."));
        QFile::setPermissions(m_ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString neu = m_pfad + QStringLiteral(".neu");
    QFile datei(neu);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return schreibfehler(m_pfad, datei.errorString());
    const QByteArray daten = satz.kodieren();
    // The data must be on the disk before the rename makes it the record:
    // otherwise a crash right after could leave an empty file in its place.
    const bool geschrieben = datei.write(daten) == daten.size() && datei.flush() && ::fdatasync(datei.handle()) == 0;
    const QString grund = datei.errorString();
    datei.close();
    if (!geschrieben) {
        QFile::remove(neu);
        return schreibfehler(m_pfad, grund);
    }
    if (std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(m_pfad).constData()) != 0) {
        const QString fehler = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(neu);
        return schreibfehler(m_pfad, fehler);
    }
    ordnerSichern(m_ordner);
    return {};
}

Ergebnis<std::optional<Wiederherstellungssatz>> Wiederherstellungsdatei::lesen() const
{
    QFile datei(m_pfad);
    if (!datei.exists())
        return std::optional<Wiederherstellungssatz>();
    if (!datei.open(QIODevice::ReadOnly))
        return Fehler{fehlernr::DateiNichtGefunden, datei.errorString()};
    const QByteArray daten = datei.read(Wiederherstellungssatz::Dateigroesse);
    if (daten.isEmpty())
        return std::optional<Wiederherstellungssatz>();
    auto satz = Wiederherstellungssatz::dekodieren(daten);
    if (!satz.ok())
        return satz.fehler();
    return std::optional<Wiederherstellungssatz>(std::move(*satz));
}

bool Wiederherstellungsdatei::vorhanden() const
{
    return QFile::exists(m_pfad);
}

Erfolg Wiederherstellungsdatei::loeschen()
{
    if (!QFile::exists(m_pfad) || QFile::remove(m_pfad))
        return {};
    return Fehler{fehlernr::KeinZugriff,
                  QStringLiteral("Die AutoSicherung \"") + m_pfad + QStringLiteral("\" kann nicht gelöscht werden.")};
}

Ergebnis<QString> Wiederherstellungsdatei::beschaedigteAufbewahren()
{
    // Next to any record kept aside before, never over it.
    const QString ziel = aufbewahrung::freierName(m_ordner + QString::fromLatin1(Beschaedigtname));
    if (!aufbewahrung::verschiebenOhneErsetzen(m_pfad, ziel))
        return Fehler{fehlernr::KeinZugriff, QStringLiteral("Die AutoSicherung \"") + m_pfad +
                                                 QStringLiteral("\" kann nicht beiseitegelegt werden: ") +
                                                 QString::fromLocal8Bit(std::strerror(errno))};
    ordnerSichern(m_ordner);
    return ziel;
}

} // namespace tarimon
