// The run-time loaded CAPI library, here our fake: loading, the start-up
// queries, and a message travelling from the script to the caller.
#include "capi-monitor/Capi20Bibliothek.h"
#include "tests/support/TemporaeresProfil.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::capi;

// A path that does not exist is reported as DateiNichtGefunden, and the description names the path
// that was tried.
TEST(Capi20Bibliothek, FehlendeBibliothekIstEinFehler)
{
    const auto b = Capi20Bibliothek::laden(QStringLiteral("/nicht/vorhanden/libcapi20.so.3"));
    ASSERT_FALSE(b.ok());
    EXPECT_EQ(b.fehlernummer(), fehlernr::DateiNichtGefunden);
    EXPECT_TRUE(b.fehler().beschreibung.contains(QStringLiteral("/nicht/vorhanden/libcapi20.so.3")));
}

// A library that loads but lacks the CAPI symbols fails too; only the wording of the description
// is checked, not an error number.
TEST(Capi20Bibliothek, BibliothekOhneCapiFunktionen)
{
    // Any shared library without the CAPI functions: the C library.
    const auto b = Capi20Bibliothek::laden(QStringLiteral("libc.so.6"));
    ASSERT_FALSE(b.ok());
    EXPECT_TRUE(b.fehler().beschreibung.contains(QStringLiteral("fehlen Funktionen")));
}

// The fake library takes its behaviour from the script named in TARIMON_CAPI_SKRIPT, so the
// variable must be set before laden.
TEST(Capi20Bibliothek, AttrappeNachSkript)
{
    tarimon::test::TemporaeresProfil profil;
    const QString skript = profil.pfad("skript.txt");
    QFile f(skript);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script sets the manufacturer, the version (major 2, manufacturer minor 0x21), the
    // controller count and one raw message to deliver later.
    f.write("hersteller AVM GmbH\nversion 2 0 4 0x21\ncontroller 3\n"
            "roh 0C00 0500 04 82 0900 01010100\n");
    f.close();
    profil.setzeUmgebung("TARIMON_CAPI_SKRIPT", skript);

    auto geladen = Capi20Bibliothek::laden(QStringLiteral(CAPI_ATTRAPPE));
    ASSERT_TRUE(geladen.ok()) << geladen.fehler().beschreibung.toStdString();
    Capi20Bibliothek& capi = **geladen;
    EXPECT_EQ(capi.installiert(), capifehler::KeinFehler);
    const auto v = capi.version();
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->capiHaupt, 2u);
    EXPECT_EQ(v->herstellerNeben, 0x21u);
    EXPECT_EQ(capi.hersteller(), QByteArray("AVM GmbH"));
    EXPECT_EQ(capi.controllerAnzahl(), 3);

    unsigned appl = 0;
    // registrieren writes the application number into appl, and every later call uses it.
    ASSERT_EQ(capi.registrieren(2, 1, 128, appl), capifehler::KeinFehler);
    // Nothing comes before the trace is switched on.
    EXPECT_EQ(capi.warten(appl, 20), capifehler::WarteschlangeLeer);
    const QByteArray ein = QByteArray::fromHex("1D00 0500 FF 80 0000 01000000 41564D21 00000000 01000000 04800C0000");
    // Sending the trace request is what releases the queue: first its confirmation, then the
    // scripted raw message.
    ASSERT_EQ(capi.senden(appl, ein), capifehler::KeinFehler);

    QByteArray n;
    ASSERT_EQ(capi.warten(appl, 1000), capifehler::KeinFehler);
    ASSERT_EQ(capi.holen(appl, n), capifehler::KeinFehler);
    // In the CAPI message header, bytes 4 and 5 hold the command and subcommand, so only they are
    // compared here.
    EXPECT_EQ(n.mid(4, 2), QByteArray::fromHex("FF81")) << "the request is confirmed";
    ASSERT_EQ(capi.warten(appl, 1000), capifehler::KeinFehler);
    ASSERT_EQ(capi.holen(appl, n), capifehler::KeinFehler);
    EXPECT_EQ(n, QByteArray::fromHex("0C00 0500 04 82 0900 01010100"));
    // After the two messages the queue is empty again, and freigeben ends the registration.
    EXPECT_EQ(capi.warten(appl, 20), capifehler::WarteschlangeLeer);
    EXPECT_EQ(capi.freigeben(appl), capifehler::KeinFehler);
}
