// A temporary folder tree that looks like a running system to the pppd
// backend (peers, pid files, /proc, /sys) plus the interfaces the kernel
// reports; tests build exactly the situation they need and change it as pon
// and pppd would.
#pragma once

#include "platform/waehlverbindungen/PppdWaehlverbindungen.h"
#include "tests/platform/waehlverbindungen/FalscheSchnittstellen.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

namespace tarimon::test {

class PppdBaum {
public:
    // Flags of a ppp interface as SIOCGIFFLAGS reports them: one that is up
    // (UP|POINTOPOINT|RUNNING|NOARP|MULTICAST) and one that exists but is not
    // yet up. /sys shows the first as 0x1091: the kernel keeps RUNNING apart.
    static constexpr unsigned FlagsOben = 0x10d1;
    static constexpr unsigned FlagsUnten = 0x1090;

    explicit PppdBaum(const QString& wurzel);

    PppdWaehlverbindungen::Orte orte() const;
    // The interfaces made with schnittstelleAnlegen(), as the kernel reports them.
    std::unique_ptr<Schnittstellenabfrage> schnittstellenabfrage() const;

    // Writes a file below the root, creating folders; returns its full path.
    QString dateiSchreiben(const QString& relativ, const QByteArray& inhalt) const;
    void entfernen(const QString& relativ) const;

    void peerAnlegen(const QString& name, const QByteArray& inhalt) const;
    // A process as /proc shows it: its command name, arguments, run state
    // ('S' sleeping, 'Z' ended but not yet reaped) and start time (by default
    // its pid, so lower pids started earlier).
    void prozessAnlegen(std::int64_t pid, const QByteArray& name, const QStringList& argumente, char zustand = 'S',
                        std::optional<long long> startzeit = std::nullopt) const;
    void prozessBeenden(std::int64_t pid) const;
    void pidDatei(const QString& name, const QByteArray& inhalt) const;
    // An interface with these flags (as SIOCGIFFLAGS reports them) and byte
    // counts; its /sys entry shows the flags as the kernel writes them there.
    // Creating it again changes its flags and keeps its address.
    void schnittstelleAnlegen(const QString& name, unsigned flags, std::int64_t gesendet = 0,
                              std::int64_t empfangen = 0);
    void datenSetzen(const QString& schnittstelle, std::int64_t gesendet, std::int64_t empfangen) const;
    void schnittstelleEntfernen(const QString& name);
    void adresseSetzen(const QString& schnittstelle, const QString& adresse);

private:
    QString m_wurzel;
    std::shared_ptr<FalscheSchnittstellen::Tabelle> m_schnittstellen =
        std::make_shared<FalscheSchnittstellen::Tabelle>();
};

} // namespace tarimon::test
