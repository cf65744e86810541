// The keep-alive echo: addresses are read strictly, a request to the loopback
// address leaves as a well-formed ICMP echo request, and a machine that
// allows no ping says why in German.
#include "platform/ports/IcmpEcho.h"

#include "tests/support/ports/FalschesEcho.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarimon;

namespace {

TEST(IcmpEchoAdresse, NurVierDezimaleTeileVonNullBis255)
{
    const struct {
        const char* adresse;
        std::optional<std::uint32_t> wert;
    } faelle[] = {
        {"127.0.0.1", 0x7f000001},
        {"0.0.0.0", 0},
        {"255.255.255.255", 0xffffffff},
        {"192.168.178.1", 0xc0a8b201},
        {"010.001.000.009", 0x0a010009}, // decimal, not octal
        {"256.0.0.1", std::nullopt},
        {"1.2.3.999", std::nullopt},
        {"1.2.3", std::nullopt},
        {"127.1", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.2.3.4.", std::nullopt},
        {"1..2.3", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {"1.2.3.x", std::nullopt},
        {"0x7f.0.0.1", std::nullopt},
        {"+1.2.3.4", std::nullopt},
        {"-1.2.3.4", std::nullopt},
        {" 1.2.3.4", std::nullopt},
        {"1.2.3.4 ", std::nullopt},
        {"0001.2.3.4", std::nullopt},
        {"１.2.3.4", std::nullopt}, // a full-width digit
        {"", std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.adresse);
        const QString adresse = QString::fromUtf8(fall.adresse);
        const Ergebnis<std::uint32_t> gelesen = IcmpEcho::ipv4Lesen(adresse);
        ASSERT_EQ(gelesen.ok(), fall.wert.has_value());
        // The fake of the tests refuses exactly what the real echo refuses.
        test::FalschesEcho falsch;
        EXPECT_EQ(falsch.senden(adresse).ok(), fall.wert.has_value());
        if (fall.wert) {
            EXPECT_EQ(*gelesen, *fall.wert);
            continue;
        }
        const Fehler erwartet{fehlernr::UngueltigesArgument,
                              QStringLiteral("„%1“ ist keine gültige IPv4-Adresse.").arg(adresse)};
        EXPECT_EQ(gelesen.fehler(), erwartet);
        // Refused before any socket is asked for.
        IcmpEcho echo;
        const Erfolg gesendet = echo.senden(adresse);
        ASSERT_FALSE(gesendet.ok());
        EXPECT_EQ(gesendet.fehler(), erwartet);
    }
}

// The echo traffic of one identifier on the loopback interface: the
// sequence numbers of the requests with our payload, and of the replies the
// machine gave to them.
struct Echoverkehr {
    std::vector<std::uint16_t> anfragen;
    std::set<std::uint16_t> antworten;

    bool vollstaendig(std::size_t anzahl) const
    {
        return anfragen.size() >= anzahl &&
               std::all_of(anfragen.begin(), anfragen.end(), [&](std::uint16_t f) { return antworten.count(f); });
    }
};

// Watches what a raw socket sees until one identifier (another program may
// ping at the same time) has `anzahl` requests, all answered, or a few
// seconds have passed; gives the identifier with the most requests.
Echoverkehr beobachteterVerkehr(int horcher, std::size_t anzahl)
{
    std::map<std::uint16_t, Echoverkehr> nachKennung;
    const Echoverkehr* meiste = nullptr;
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!meiste || !meiste->vollstaendig(anzahl)) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now()).count();
        pollfd warten{horcher, POLLIN, 0};
        if (rest <= 0 || ::poll(&warten, 1, static_cast<int>(rest)) <= 0)
            break;
        unsigned char paket[1500];
        const ssize_t laenge = ::recv(horcher, paket, sizeof paket, 0);
        if (laenge < static_cast<ssize_t>(sizeof(iphdr)))
            continue;
        const std::size_t kopf = static_cast<std::size_t>(reinterpret_cast<const iphdr*>(paket)->ihl) * 4;
        const unsigned char* icmp = paket + kopf;
        if (static_cast<std::size_t>(laenge) - kopf != sizeof(icmphdr) + 10 ||
            std::memcmp(icmp + sizeof(icmphdr), "Echo This.", 10) != 0)
            continue;
        icmphdr nachricht;
        std::memcpy(&nachricht, icmp, sizeof nachricht);
        Echoverkehr& verkehr = nachKennung[ntohs(nachricht.un.echo.id)];
        const std::uint16_t folgenummer = ntohs(nachricht.un.echo.sequence);
        if (nachricht.type == ICMP_ECHO && nachricht.code == 0)
            verkehr.anfragen.push_back(folgenummer);
        else if (nachricht.type == ICMP_ECHOREPLY)
            verkehr.antworten.insert(folgenummer);
        if (!meiste || verkehr.anfragen.size() > meiste->anfragen.size())
            meiste = &verkehr;
    }
    return meiste ? *meiste : Echoverkehr{};
}

bool echoWirdBeantwortet()
{
    QFile schalter(QStringLiteral("/proc/sys/net/ipv4/icmp_echo_ignore_all"));
    return !schalter.open(QIODevice::ReadOnly) || schalter.readAll().trimmed() == "0";
}

TEST(IcmpEchoSenden, SchicktWohlgeformteAnfragenMitSteigenderFolgenummer)
{
    IcmpEcho echo;
    if (const Erfolg bereit = echo.bereit(); !bereit)
        GTEST_SKIP() << "kein ICMP-Socket: " << bereit.fehler().beschreibung.toStdString();
    // To see the packets, the test needs a raw socket of its own.
    const int horcher = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);

    constexpr std::size_t anzahl = 3;
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Erfolg gesendet = echo.senden(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(gesendet.ok()) << gesendet.fehler().beschreibung.toStdString();
    }
    if (horcher < 0)
        GTEST_SKIP() << "gesendet, aber ohne Raw-Socket nicht nachzusehen (" << std::strerror(errno) << ")";

    const Echoverkehr verkehr = beobachteterVerkehr(horcher, anzahl);
    ::close(horcher);
    SCOPED_TRACE(echo.roh() ? "Raw-Socket" : "Ping-Socket");
    ASSERT_EQ(verkehr.anfragen.size(), anzahl);
    for (std::size_t i = 1; i < anzahl; ++i)
        EXPECT_EQ(verkehr.anfragen[i], static_cast<std::uint16_t>(verkehr.anfragen[0] + i));
    // The kernel answers only a request whose checksum is right.
    if (echoWirdBeantwortet()) {
        EXPECT_TRUE(verkehr.vollstaendig(anzahl)) << verkehr.antworten.size() << " Antworten";
    }
}

// Whether the ping sockets of the kernel are open to group `gruppe`.
std::optional<bool> pingFuerGruppe(gid_t gruppe)
{
    QFile bereich(QStringLiteral("/proc/sys/net/ipv4/ping_group_range"));
    if (!bereich.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> grenzen = bereich.readAll().simplified().split(' ');
    if (grenzen.size() != 2)
        return std::nullopt;
    return grenzen[0].toLongLong() <= gruppe && gruppe <= grenzen[1].toLongLong();
}

TEST(IcmpEchoRechte, OhneBesondereRechteSagtEsWarum)
{
    // Run as "nobody" in a child process: without CAP_NET_RAW only the ping
    // socket is left, and net.ipv4.ping_group_range decides.
    constexpr uid_t niemand = 65534;
    if (::geteuid() != 0)
        GTEST_SKIP() << "nur als root kann der Test die Rechte ablegen";
    const std::optional<bool> pingErlaubt = pingFuerGruppe(niemand);
    if (!pingErlaubt)
        GTEST_SKIP() << "net.ipv4.ping_group_range ist nicht lesbar";

    int rohr[2];
    ASSERT_EQ(::pipe2(rohr, O_CLOEXEC), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::close(rohr[0]);
        QByteArray bericht = "Rechte nicht abgelegt";
        if (::setgroups(0, nullptr) == 0 && ::setgid(niemand) == 0 && ::setuid(niemand) == 0) {
            IcmpEcho echo;
            const Erfolg bereit = echo.bereit();
            bericht = bereit.ok()
                          ? QByteArray("ok ") + (echo.roh() ? "roh" : "ping") + " " +
                                QByteArray(echo.senden(QStringLiteral("127.0.0.1")).ok() ? "gesendet" : "")
                          : QByteArray::number(bereit.fehler().nummer) + ' ' + bereit.fehler().beschreibung.toUtf8();
        }
        [[maybe_unused]] const ssize_t geschrieben = ::write(rohr[1], bericht.constData(), bericht.size());
        ::_exit(0);
    }
    ::close(rohr[1]);
    QByteArray bericht;
    char puffer[512];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
        bericht.append(puffer, n);
    ::close(rohr[0]);
    ::waitpid(kind, nullptr, 0);

    if (*pingErlaubt) {
        EXPECT_EQ(bericht, "ok ping gesendet");
    } else {
        EXPECT_EQ(
            QString::fromUtf8(bericht),
            QString::number(fehlernr::KeineBerechtigung) +
                QStringLiteral(" Das Aufrechterhalten der Verbindung ist nicht möglich: Dieses System erlaubt "
                               "Programmen ohne besondere Rechte keine Ping-Pakete (net.ipv4.ping_group_range)."));
    }
}

} // namespace
