// The number a pppd peers file dials, read from its connect option and chat
// script as pppd, the shell and chat would read them.
#include "platform/waehlverbindungen/PeerDatei.h"
#include "tests/platform/waehlverbindungen/Ausgabe.h"
#include "tests/support/TemporaeresProfil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarimon::test {
namespace {

struct Peer {
    const char* name;
    const char* peerdatei;  // "CHAT" stands for the chat script's path
    const char* chatskript; // nullptr: no chat script file
    const char* nummer;
};

class PeerRufnummer : public ::testing::TestWithParam<Peer> {
protected:
    TemporaeresProfil profil;
};

TEST_P(PeerRufnummer, WirdGefunden)
{
    const QString chat = profil.pfad(QStringLiteral("chatscripts/provider"));
    QDir().mkpath(profil.pfad(QStringLiteral("chatscripts")));
    if (GetParam().chatskript) {
        QFile datei(chat);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(GetParam().chatskript);
    }
    QFile peer(profil.pfad(QStringLiteral("provider")));
    ASSERT_TRUE(peer.open(QIODevice::WriteOnly));
    peer.write(QString::fromUtf8(GetParam().peerdatei).replace(QStringLiteral("CHAT"), chat).toUtf8());
    peer.close();

    const auto nummer = peerdatei::rufnummerLesen(peer.fileName());
    ASSERT_TRUE(nummer.ok()) << nummer.fehler().beschreibung.toStdString();
    EXPECT_EQ(*nummer, QString::fromUtf8(GetParam().nummer));
}

const char* const PapSkript = "# Kommentar mit ATDT999\n"
                              "ABORT\t\tBUSY\n"
                              "ABORT\t\t\"NO CARRIER\"\n"
                              "\"\"\t\tATZ\n"
                              "OK\t\tATDT\\T\n"
                              "CONNECT\t\t\"\"\n";

INSTANTIATE_TEST_SUITE_P(
    Peers, PeerRufnummer,
    ::testing::Values(
        // The Debian template: the number comes with -T and replaces \T.
        Peer{"DebianVorlage", "user \"ich\"\nconnect \"/usr/sbin/chat -v -f CHAT -T 0191011\"\n/dev/modem\n", PapSkript,
             "0191011"},
        Peer{"TAngehaengt", "connect \"/usr/sbin/chat -f CHAT -T0301234567\"\n", PapSkript, "0301234567"},
        // The script inline, with the shell's quoting inside pppd's quoting.
        Peer{"Inline", "connect \"/usr/sbin/chat -v ABORT BUSY '' ATZ OK ATDT0192658 CONNECT ''\"\n", nullptr,
             "0192658"},
        Peer{"InlineEscapedQuotes", "connect \"chat \\\"\\\" ATDP0192076 CONNECT\"\n", nullptr, "0192076"},
        Peer{"KleinUndMitTrennern", "connect \"chat '' atd030/123-45\"\n", nullptr, "03012345"},
        Peer{"WahlpausenUndModifikatoren", "connect \"chat '' ATDT0W,0191011\\\\d\"\n", nullptr, "00191011"},
        // pppd takes the last connect option; comments do not count.
        Peer{"LetztesConnectGilt",
             "# connect \"chat '' ATDT111\"\nconnect \"chat '' ATDT222\"\nconnect \"chat '' ATDT333\"\n", nullptr,
             "333"},
        // Nothing to dial: PPPoE, a template not filled in, no chat, a missing script.
        Peer{"Pppoe", "plugin rp-pppoe.so\nnic-eth0\nuser \"ich@t-online.de\"\n", nullptr, ""},
        Peer{"VorlageNichtAusgefuellt", "connect \"chat -f CHAT\"\n", "\"\" ATZ\nOK ATDT<put phone number here>\n", ""},
        Peer{"AnderesProgramm", "connect \"/usr/local/bin/waehle 0191011\"\n", nullptr, ""},
        Peer{"SkriptFehlt", "connect \"chat -f CHAT -T 0191011\"\n", nullptr, ""},
        Peer{"RelativesSkript", "connect \"chat -f chatscripts/provider -T 0191011\"\n", PapSkript, ""}),
    [](const ::testing::TestParamInfo<Peer>& info) { return std::string(info.param.name); });

TEST(PeerDatei, UnlesbarePeerDateiIstEinFehler)
{
    TemporaeresProfil profil;
    const auto nummer = peerdatei::rufnummerLesen(profil.pfad(QStringLiteral("gibtsnicht")));
    ASSERT_FALSE(nummer.ok());
    EXPECT_TRUE(nummer.fehler().beschreibung.contains(QStringLiteral("gibtsnicht")));
}

TEST(PeerDatei, ChatSkriptAlsFifoWirdNichtGelesen)
{
    // A FIFO named as chat script: a blocking open would wait here until
    // somebody writes into it, and the service would hang with it.
    TemporaeresProfil profil;
    QDir().mkpath(profil.pfad(QStringLiteral("chatscripts")));
    const QByteArray fifo = QFile::encodeName(profil.pfad(QStringLiteral("chatscripts/provider")));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    QFile peer(profil.pfad(QStringLiteral("provider")));
    ASSERT_TRUE(peer.open(QIODevice::WriteOnly));
    peer.write("connect \"/usr/sbin/chat -f " + fifo + "\"\n");
    peer.close();

    // The writer waits until the FIFO has a reader; if the reader were the
    // code under test, it would get a script that dials.
    std::thread schreiber([&fifo] {
        const int ende = open(fifo.constData(), O_WRONLY);
        if (ende >= 0) {
            const char skript[] = "'' ATDT0191011\n";
            EXPECT_EQ(write(ende, skript, sizeof skript - 1), static_cast<ssize_t>(sizeof skript - 1));
            close(ende);
        }
    });
    const auto nummer = peerdatei::rufnummerLesen(peer.fileName());
    const int leser = open(fifo.constData(), O_RDONLY | O_NONBLOCK); // lets the writer finish
    schreiber.join();
    close(leser);

    ASSERT_TRUE(nummer.ok()) << nummer.fehler().beschreibung.toStdString();
    EXPECT_EQ(*nummer, QString());
}

TEST(PeerDatei, WoerterWieSieDieDreiProgrammeTrennen)
{
    EXPECT_EQ(peerdatei::optionswoerter(QStringLiteral("a \"b c\" d\\ e # x y\n#z\nf#g")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("d e"), QStringLiteral("f#g")}));
    EXPECT_EQ(peerdatei::befehlswoerter(QStringLiteral("chat '' 'a b' \"c\\\"d\" e\\ f")),
              (QStringList{QStringLiteral("chat"), QString(), QStringLiteral("a b"), QStringLiteral("c\"d"),
                           QStringLiteral("e f")}));
    EXPECT_EQ(
        peerdatei::chatwoerter(QStringLiteral("# x\nABORT 'NO CARRIER'\n'' ATDT\\T\n")),
        (QStringList{QStringLiteral("ABORT"), QStringLiteral("NO CARRIER"), QString(), QStringLiteral("ATDT\\T")}));
}

} // namespace
} // namespace tarimon::test
