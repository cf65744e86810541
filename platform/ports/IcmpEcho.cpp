#include "platform/ports/IcmpEcho.h"

#include <QStringList>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <arpa/inet.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarimon {

namespace {

constexpr char Nutzlast[] = "Echo This.";
constexpr std::size_t Nutzlaenge = sizeof(Nutzlast) - 1; // without the final zero

const QString KeinEcho = QStringLiteral("Das Aufrechterhalten der Verbindung ist nicht möglich: ");

QString systemfehler(int nummer)
{
    return QString::fromLocal8Bit(std::strerror(nummer));
}

// The Internet checksum (RFC 1071): the ones' complement of the ones'
// complement sum of the 16-bit words, in network byte order throughout.
std::uint16_t pruefsumme(const unsigned char* daten, std::size_t laenge)
{
    std::uint32_t summe = 0;
    for (std::size_t i = 0; i + 1 < laenge; i += 2)
        summe += static_cast<std::uint32_t>(daten[i] << 8 | daten[i + 1]);
    if (laenge % 2 != 0)
        summe += static_cast<std::uint32_t>(daten[laenge - 1] << 8);
    while (summe >> 16)
        summe = (summe & 0xffff) + (summe >> 16);
    return htons(static_cast<std::uint16_t>(~summe));
}

} // namespace

IcmpEcho::~IcmpEcho()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

Ergebnis<std::uint32_t> IcmpEcho::ipv4Lesen(const QString& adresse)
{
    const Fehler ungueltig{fehlernr::UngueltigesArgument,
                           QStringLiteral("„%1“ ist keine gültige IPv4-Adresse.").arg(adresse)};
    const QStringList teile = adresse.split(u'.');
    if (teile.size() != 4)
        return ungueltig;
    std::uint32_t ergebnis = 0;
    for (const QString& teil : teile) {
        if (teil.isEmpty() || teil.size() > 3)
            return ungueltig;
        std::uint32_t wert = 0;
        for (const QChar z : teil) {
            if (z < u'0' || z > u'9')
                return ungueltig;
            wert = wert * 10 + static_cast<std::uint32_t>(z.unicode() - u'0');
        }
        if (wert > 255)
            return ungueltig;
        ergebnis = ergebnis << 8 | wert;
    }
    return ergebnis;
}

Erfolg IcmpEcho::bereit()
{
    if (m_socket >= 0)
        return {};
    // The ping socket first: it needs no privilege where the administrator
    // allows our group, and the kernel fills identifier and checksum and
    // hands us only the replies to our own requests.
    const int art = SOCK_NONBLOCK | SOCK_CLOEXEC;
    m_socket = ::socket(AF_INET, SOCK_DGRAM | art, IPPROTO_ICMP);
    if (m_socket >= 0) {
        m_roh = false;
        return {};
    }
    const int fehlerPing = errno;
    m_socket = ::socket(AF_INET, SOCK_RAW | art, IPPROTO_ICMP);
    if (m_socket < 0) {
        const int fehlerRoh = errno;
        const bool verweigert = (fehlerPing == EACCES || fehlerPing == EPERM) && fehlerRoh == EPERM;
        if (verweigert)
            return Fehler{fehlernr::KeineBerechtigung,
                          KeinEcho + QStringLiteral("Dieses System erlaubt Programmen ohne besondere Rechte keine "
                                                    "Ping-Pakete (net.ipv4.ping_group_range).")};
        return Fehler{fehlernr::KeineBerechtigung,
                      KeinEcho + QStringLiteral("Es kann kein Socket für Ping-Pakete geöffnet werden (%1).")
                                     .arg(systemfehler(fehlerRoh))};
    }
    m_roh = true;
    // A raw ICMP socket receives a copy of every ICMP packet the machine
    // gets. Nobody reads them, so let none of them in.
    icmp_filter filter{};
    filter.data = ~0u;
    ::setsockopt(m_socket, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
    return {};
}

Erfolg IcmpEcho::senden(const QString& adresse)
{
    const Ergebnis<std::uint32_t> ziel = ipv4Lesen(adresse);
    if (!ziel)
        return ziel.fehler();
    if (Erfolg offen = bereit(); !offen)
        return offen;

    if (!m_roh) {
        // The replies to earlier requests wait in the ping socket; drop them
        // so they never fill its buffer.
        std::array<unsigned char, 512> weg{};
        while (::recv(m_socket, weg.data(), weg.size(), MSG_DONTWAIT) > 0) {
        }
    }

    std::array<unsigned char, sizeof(icmphdr) + Nutzlaenge> paket{};
    icmphdr kopf{};
    kopf.type = ICMP_ECHO;
    kopf.code = 0;
    kopf.un.echo.id = htons(static_cast<std::uint16_t>(::getpid() & 0xffff));
    kopf.un.echo.sequence = htons(++m_folgenummer);
    std::memcpy(paket.data(), &kopf, sizeof kopf);
    std::memcpy(paket.data() + sizeof kopf, Nutzlast, Nutzlaenge);
    // The ping socket computes the checksum itself; the raw one sends what we
    // give it.
    const std::uint16_t summe = pruefsumme(paket.data(), paket.size());
    std::memcpy(paket.data() + offsetof(icmphdr, checksum), &summe, sizeof summe);

    sockaddr_in an{};
    an.sin_family = AF_INET;
    an.sin_addr.s_addr = htonl(*ziel);
    const ssize_t gesendet = ::sendto(m_socket, paket.data(), paket.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                                      reinterpret_cast<const sockaddr*>(&an), sizeof an);
    if (gesendet < 0)
        return Fehler{fehlernr::GeraeteEinAusgabefehler, QStringLiteral("Das Ping-Paket an %1 konnte nicht gesendet "
                                                                        "werden: %2")
                                                             .arg(adresse, systemfehler(errno))};
    return {};
}

} // namespace tarimon
