#include "platform/ports/Ordner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarimon {

namespace {

QString mitSchraegstrich(const QString& pfad)
{
    const QString sauber = QDir::cleanPath(pfad);
    return sauber.endsWith(u'/') ? sauber : sauber + u'/';
}

// An XDG variable counts only with an absolute path; a relative one is
// invalid and must be ignored.
QString absolutOderLeer(const QProcessEnvironment& umgebung, const char* name)
{
    const QString wert = umgebung.value(QString::fromLatin1(name));
    return QDir::isAbsolutePath(wert) ? wert : QString();
}

QString heimordner(const QProcessEnvironment& umgebung)
{
    const QString home = umgebung.value(QStringLiteral("HOME"));
    if (!home.isEmpty())
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return QString::fromLocal8Bit(pw->pw_dir);
    return QDir::rootPath();
}

QString xdgOrdner(const QProcessEnvironment& umgebung, const char* name, const QString& vorgabeUnterHome)
{
    const QString wert = absolutOderLeer(umgebung, name);
    return mitSchraegstrich(wert.isEmpty() ? heimordner(umgebung) + u'/' + vorgabeUnterHome : wert);
}

QString eigenerProgrammordner()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

Fehler ordnerFehler(const QString& ordner, int fehlernummer)
{
    return Fehler{fehlernr::PfadNichtGefunden, QStringLiteral("Der Ordner „%1“ konnte nicht angelegt werden: %2")
                                                   .arg(ordner, QString::fromLocal8Bit(std::strerror(fehlernummer)))};
}

} // namespace

Ordner::Ordner(const QProcessEnvironment& umgebung, const QString& programmordner)
{
    const QString tarimonHome = umgebung.value(QStringLiteral("TARIMON_HOME"));
    m_daten = !tarimonHome.isEmpty()
                  ? mitSchraegstrich(QDir(tarimonHome).absolutePath())
                  : xdgOrdner(umgebung, "XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("tarimon/");
    m_zustand = xdgOrdner(umgebung, "XDG_STATE_HOME", QStringLiteral(".local/state")) + QStringLiteral("tarimon/");
    const QString konfiguration = xdgOrdner(umgebung, "XDG_CONFIG_HOME", QStringLiteral(".config"));
    m_tarimonConfig = umgebung.value(QStringLiteral("TARIMON_CONFIG"));
    m_einstellungsdatei = !m_tarimonConfig.isEmpty() ? QDir::cleanPath(QDir(m_tarimonConfig).absolutePath())
                                                     : konfiguration + QStringLiteral("tarimon/einstellungen.db");
    m_autostart = konfiguration + QStringLiteral("autostart/");
    const QString laufzeit = absolutOderLeer(umgebung, "XDG_RUNTIME_DIR");
    // Without a runtime folder of the session the endpoints go below the
    // state folder: private to the user as well, and never in /tmp.
    m_laufzeit = laufzeit.isEmpty() ? m_zustand + QStringLiteral("laufzeit/")
                                    : mitSchraegstrich(laufzeit) + QStringLiteral("tarimon/");
    m_programm = mitSchraegstrich(programmordner.isEmpty() ? eigenerProgrammordner() : programmordner);
}

QString Ordner::einstellungsordner() const
{
    return mitSchraegstrich(QFileInfo(m_einstellungsdatei).path());
}

QString Ordner::installationsordner() const
{
    return mitSchraegstrich(QDir::cleanPath(m_programm + QStringLiteral("../share/tarimon")));
}

Erfolg Ordner::einstellungsdateiPruefen() const
{
    if (!m_tarimonConfig.endsWith(u'/') && !QFileInfo(m_einstellungsdatei).isDir())
        return {};
    if (!m_tarimonConfig.isEmpty())
        return Fehler{
            fehlernr::PfadNichtGefunden,
            QStringLiteral("TARIMON_CONFIG muss eine Datei nennen, nicht einen Ordner: „%1“.").arg(m_tarimonConfig)};
    return Fehler{fehlernr::PfadNichtGefunden,
                  QStringLiteral("Die Einstellungsdatei „%1“ ist ein Ordner; entfernen oder verschieben Sie ihn.")
                      .arg(m_einstellungsdatei)};
}

Erfolg Ordner::anlegen(const QString& ordner) const
{
    const QString ziel = QDir::cleanPath(QDir(ordner).absolutePath());
    // Walk down from the root so that each missing level is made 0700 by
    // mkdir itself, never created wider and narrowed afterwards.
    QString pfad;
    for (const QString& teil : ziel.split(u'/', Qt::SkipEmptyParts)) {
        pfad += u'/' + teil;
        const QByteArray p = QFile::encodeName(pfad);
        if (::mkdir(p.constData(), 0700) == 0)
            continue;
        // An existing level may also answer with another error (a read-only
        // file system above it); only what is there counts.
        const int fehler = errno;
        struct stat st {};
        if (::stat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        return ordnerFehler(ordner, fehler == EEXIST ? ENOTDIR : fehler);
    }
    return {};
}

Erfolg Ordner::laufzeitordnerAnlegen() const
{
    if (Erfolg e = anlegen(m_laufzeit); !e)
        return e;
    const QByteArray p = QFile::encodeName(QDir::cleanPath(m_laufzeit));
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0)
        return ordnerFehler(m_laufzeit, errno);
    // Another user's folder (or a link to one) would let that user see and
    // answer our endpoints.
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return Fehler{fehlernr::PfadNichtGefunden,
                      QStringLiteral("Der Ordner „%1“ gehört nicht dem angemeldeten Benutzer.").arg(m_laufzeit)};
    if ((st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0)
        return ordnerFehler(m_laufzeit, errno);
    return {};
}

} // namespace tarimon
