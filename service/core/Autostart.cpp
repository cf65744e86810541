/*
 * Checks for and writes an XDG autostart desktop entry in the folder given at construction.
 * vorhanden treats any of the three Dateinamen as present; anlegen writes only the first one. The
 * file is written through QSaveFile, so an existing entry is replaced only when the commit
 * succeeds. Both failures return PfadNichtGefunden with Qt's error string.
 */
#include "service/core/Autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tarimon {

const char* const Autostart::Dateinamen[3] = {"tarimon-2004.desktop", "tarimon-2002.desktop", "tarimon-2000.desktop"};

namespace {

// A desktop entry's Exec value: quoted, with the characters the format
// reserves inside quotes escaped, so a folder with blanks or quotes works.
QString execArgument(const QString& pfad)
{
    QString s = pfad;
    // Backslashes are doubled first so the escapes added below are not doubled again. For example,
    // /opt/my "app" becomes "/opt/my \"app\"" and 100% becomes "100%%", because % starts a field
    // code in Exec.
    s.replace(u'\\', QStringLiteral("\\\\"));
    for (const QChar c : {u'"', u'`', u'$'})
        s.replace(c, QStringLiteral("\\") + c);
    s.replace(u'%', QStringLiteral("%%"));
    return u'"' + s + u'"';
}

} // namespace

Autostart::Autostart(QString autostartordner) : m_ordner(std::move(autostartordner))
{
}

bool Autostart::vorhanden() const
{
    const QDir ordner(m_ordner);
    // QDir::exists accepts any entry of that name, so a directory with one of these names also
    // counts.
    for (const char* name : Dateinamen) {
        if (ordner.exists(QString::fromLatin1(name)))
            return true;
    }
    return false;
}

Erfolg Autostart::anlegen(const QString& programm, const QString& arbeitsordner) const
{
    // The result of mkpath is not checked; a folder that cannot be made shows up as the open
    // failure below.
    QDir().mkpath(m_ordner);
    QSaveFile datei(QDir(m_ordner).filePath(QString::fromLatin1(Dateinamen[0])));
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Text))
        return Fehler{fehlernr::PfadNichtGefunden,
                      QStringLiteral("Der Autostart-Eintrag kann nicht angelegt werden: %1").arg(datei.errorString())};
    // Both placeholders are filled in one arg call, so a % inside the path is not substituted
    // again. The working folder goes into Path unquoted.
    const QString inhalt =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Vantor Tarimon\n"
                       "Comment=Startet Vantor Tarimon beim Anmelden am Desktop und überwacht im Hintergrund auf "
                       "Verbindungen, um sie aufzuzeichnen.\n"
                       "Icon=tarimon\n"
                       "Exec=%1\n"
                       "Path=%2\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(execArgument(programm), arbeitsordner);
    datei.write(inhalt.toUtf8());
    if (!datei.commit())
        return Fehler{fehlernr::PfadNichtGefunden,
                      QStringLiteral("Der Autostart-Eintrag kann nicht angelegt werden: %1").arg(datei.errorString())};
    return {};
}

} // namespace tarimon
