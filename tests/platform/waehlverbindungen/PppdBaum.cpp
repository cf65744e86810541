// Test tree for the pppd backend: files written as pppd and the kernel write
// them (pid files, /proc/<pid>/stat and cmdline, /sys interface entries).
#include "tests/platform/waehlverbindungen/PppdBaum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <net/if.h>

namespace tarimon::test {

PppdBaum::PppdBaum(const QString& wurzel) : m_wurzel(wurzel)
{
    // The folders exist from the start, so the backend finds empty peers, run, sys and proc trees
    // before a test puts anything into them.
    for (const char* ordner : {"peers", "run", "sys/class/net", "proc"})
        QDir(m_wurzel).mkpath(QString::fromLatin1(ordner));
    // The package ppp is installed, and the user may run pppd (group dip).
    for (const char* programm : {"usr/sbin/pppd", "usr/bin/pon"})
        QFile::setPermissions(dateiSchreiben(QString::fromLatin1(programm), "#!/bin/false\n"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

PppdWaehlverbindungen::Orte PppdBaum::orte() const
{
    // Aggregate initialisation goes by position: peers, run, sys, proc, then the pppd and pon
    // programs, which must match the member order of Orte.
    return {m_wurzel + QStringLiteral("/peers"),         m_wurzel + QStringLiteral("/run"),
            m_wurzel + QStringLiteral("/sys"),           m_wurzel + QStringLiteral("/proc"),
            m_wurzel + QStringLiteral("/usr/sbin/pppd"), m_wurzel + QStringLiteral("/usr/bin/pon")};
}

std::unique_ptr<Schnittstellenabfrage> PppdBaum::schnittstellenabfrage() const
{
    // The query shares the table through the pointer, so interfaces added, removed or readdressed
    // later are seen by a query the backend already owns.
    return std::make_unique<FalscheSchnittstellen>(m_schnittstellen);
}

QString PppdBaum::dateiSchreiben(const QString& relativ, const QByteArray& inhalt) const
{
    const QString pfad = m_wurzel + u'/' + relativ;
    // Parent folders are made first, so nested paths such as proc/<pid>/stat can be written
    // directly.
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile datei(pfad);
    // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns a
    // value; the path is returned even when the open failed.
    EXPECT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
    datei.write(inhalt);
    return pfad;
}

void PppdBaum::entfernen(const QString& relativ) const
{
    const QString pfad = m_wurzel + u'/' + relativ;
    // A process is a folder under proc, so prozessBeenden removes the whole proc/<pid> tree
    // through this branch.
    if (QFileInfo(pfad).isDir())
        QDir(pfad).removeRecursively();
    else
        QFile::remove(pfad);
}

void PppdBaum::peerAnlegen(const QString& name, const QByteArray& inhalt) const
{
    dateiSchreiben(QStringLiteral("peers/") + name, inhalt);
}

void PppdBaum::prozessAnlegen(std::int64_t pid, const QByteArray& name, const QStringList& argumente, char zustand,
                              std::optional<long long> startzeit) const
{
    // Fields 3 to 22 of /proc/<pid>/stat; the 20th after the name is the start time.
    dateiSchreiben(QStringLiteral("proc/%1/stat").arg(pid),
                   QByteArray::number(static_cast<qint64>(pid)) + " (" + name + ") " + zustand +
                       " 1 300 300 0 -1 4194624 0 0 0 0 0 0 0 0 20 0 1 0 " +
                       QByteArray::number(startzeit.value_or(pid)) + " 9000000 400\n");
    // Like the kernel's cmdline, each argument is followed by a NUL byte, the last one included;
    // {"pppd", "call"} becomes "pppd\0call\0".
    QByteArray cmdline;
    for (const QString& argument : argumente)
        cmdline += argument.toLocal8Bit() + '\0';
    dateiSchreiben(QStringLiteral("proc/%1/cmdline").arg(pid), cmdline);
}

void PppdBaum::prozessBeenden(std::int64_t pid) const
{
    entfernen(QStringLiteral("proc/%1").arg(pid));
}

void PppdBaum::pidDatei(const QString& name, const QByteArray& inhalt) const
{
    dateiSchreiben(QStringLiteral("run/") + name, inhalt);
}

void PppdBaum::schnittstelleAnlegen(const QString& name, unsigned flags, std::int64_t gesendet, std::int64_t empfangen)
{
    // /sys shows dev->flags; the kernel works RUNNING out from the link state
    // only when SIOCGIFFLAGS or netlink ask (measured: eth0 0x1003 in /sys,
    // 0x1043 from SIOCGIFFLAGS).
    const unsigned sysfs = flags & ~unsigned(IFF_RUNNING);
    // For FlagsOben 0x10d1, clearing IFF_RUNNING (0x40) leaves 0x1091, written as "0x1091\n".
    dateiSchreiben(QStringLiteral("sys/class/net/%1/flags").arg(name),
                   QByteArray("0x") + QByteArray::number(sysfs, 16) + '\n');
    // operator[] creates the table entry when it is missing, and only the flags are overwritten,
    // so an address set earlier survives a second call.
    datenSetzen(name, gesendet, empfangen);
    (*m_schnittstellen)[name].flags = flags;
}

void PppdBaum::datenSetzen(const QString& schnittstelle, std::int64_t gesendet, std::int64_t empfangen) const
{
    const QString ordner = QStringLiteral("sys/class/net/%1/statistics/").arg(schnittstelle);
    dateiSchreiben(ordner + QStringLiteral("tx_bytes"), QByteArray::number(static_cast<qint64>(gesendet)) + '\n');
    dateiSchreiben(ordner + QStringLiteral("rx_bytes"), QByteArray::number(static_cast<qint64>(empfangen)) + '\n');
}

void PppdBaum::schnittstelleEntfernen(const QString& name)
{
    // The /sys entry and the table entry both go, so the fake query answers std::nullopt for this
    // name.
    entfernen(QStringLiteral("sys/class/net/") + name);
    m_schnittstellen->erase(name);
}

void PppdBaum::adresseSetzen(const QString& schnittstelle, const QString& adresse)
{
    const auto it = m_schnittstellen->find(schnittstelle);
    // An address can only be set on an interface that already exists; otherwise the test fails and
    // the function returns without creating an entry.
    ASSERT_NE(it, m_schnittstellen->end()) << "erst die Schnittstelle anlegen: " << schnittstelle.toStdString();
    it->second.adresse = adresse;
}

} // namespace tarimon::test
